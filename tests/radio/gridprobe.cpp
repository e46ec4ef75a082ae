// The criteria grid as it runs, with each message it shows written to
// standard output as "message [TEXT]" when it is shown.
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcg/wdtcg.h"

int main()
{
    settings_check();
    wdt_delay_hook = [](double) {
        std::string row;
        for (int c = 0; c < 80; ++c)
            row += static_cast<char>(con_get(24, c).ch);
        std::printf("message [%s]\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
        std::fflush(stdout);
    };
    const int rc = wdtcg_run();
    con_shutdown();
    return rc;
}
