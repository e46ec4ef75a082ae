/*
 * Looks a market code up in the market list, line by line, and copies out the name from the first
 * line that matches.
 */
#include "common/ctl/market.h"

#include <cstring>
#include <string>
#include <vector>

#include "formats/dosfile.h"
#include "formats/mktlist.h"
#include "formats/textfile.h"

int getmkt(char* code, char* name) {
    code[3] = '\0';
    if (strcmp(code, "100") < 0 || strcmp(code, "499") > 0) return 3;
    std::vector<uint8_t> bytes;
    if (fmt_read_file(MKT_ROOT_PATH, &bytes) != 0) return 1;
    size_t pos = 0;
    std::string line;
    while (text_getline(bytes, &pos, 77, &line)) {
        // The code stands in the second to fourth characters, the name after it.
        if (line.empty() || strncmp(line.c_str() + 1, code, 3) != 0) continue;
        std::string found = line.size() > 4 ? line.substr(4) : std::string();
        memcpy(name, found.c_str(), found.size() + 1);
        return 0;
    }
    return 2;
}
