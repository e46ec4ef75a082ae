// A stand-in program for the field editor tests: edits one field at row 5,
// column 10 and prints what came back.
//   editprobe text VALUE OPTION ALLOWED ENDING    (low ' ', high '~')
//   editprobe num VALUE DECIMALS OPTION [ALLOWED]  (label "Cost: ")
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/edit.h"

int main(int argc, char** argv)
{
    settings_check();
    if (argc < 5)
        return 2;
    const std::string kind = argv[1];
    std::string value = argv[2];
    int option = 0;
    if (kind == "text") {
        option = std::atoi(argv[3]);
        EDITTEXT(value, 5, 10, 0x1f, ' ', '~', argv[4], argc > 5 ? argv[5] : "", option);
    } else {
        option = std::atoi(argv[4]);
        EDITNUM("Cost: ", 7, value, 5, 10, 0x1f, std::atoi(argv[3]), '0', '9', argc > 5 ? argv[5] : "", option);
    }
    std::printf("[%s] %d\n", value.c_str(), option);
    con_shutdown();
    return 0;
}
