/*
 * Builds the control line from a record and takes a read line apart again. Both directions rest on
 * fixed columns: ctl_build only appends, so each piece must keep its width for the next to land
 * where ctl_parse looks for it.
 */
#include "formats/ctlfile.h"

#include <cctype>
#include <cstring>

namespace {

void put_code(std::string* out, const char* field) {
    for (int i = 0; i < 2; ++i) {
        // Testing field[0] first keeps an empty field from being read past its NUL; "1" becomes
        // "1" and a blank.
        char c = field[0] == '\0' || (i == 1 && field[1] == '\0') ? ' ' : field[i];
        out->push_back(c >= '0' && c <= '9' ? c : ' ');
    }
}

char drive_or(char c, char fallback) {
    return std::isalpha(static_cast<unsigned char>(c)) ? c : fallback;
}

}  // namespace

std::string ctl_build(const CtlRecord& rec) {
    std::string out;
    out.reserve(CTL_LEN + 2);
    put_code(&out, rec.lines);
    put_code(&out, rec.cpi);
    put_code(&out, rec.ffeed);
    put_code(&out, rec.lpi);
    put_code(&out, rec.lpi2);
    out.push_back(drive_or(rec.loaddrive, 'A'));
    out.push_back(':');
    out.push_back(drive_or(rec.datadrive, 'C'));
    out += ":\\";
    out += rec.optical ? std::string(9, ' ') : std::string(CTL_DATA_DIR);
    out += rec.mono ? "MONO" : "COLO";
    out += "\r\n";
    return out;
}

// The limit n matters because neighbouring codes touch: "6015" at column 0 must give 60, not 6015.
int ctl_code(const char* field, size_t n) {
    size_t i = 0;
    bool neg = false;
    if (i < n && (field[i] == '-' || field[i] == '+')) {
        neg = field[i] == '-';
        ++i;
    }
    int v = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) v = v * 10 + (field[i] - '0');
    return neg ? -v : v;
}

CtlView ctl_parse(const uint8_t* data, size_t size) {
    CtlView v;
    size_t n = 0;
    // Stopping at CTL_LEN leaves the last element of columns as its NUL.
    while (n < size && n < CTL_LEN && data[n] != '\r' && data[n] != '\n') {
        v.columns[n] = static_cast<char>(data[n]);
        ++n;
    }
    v.length = n;
    // Absent columns stay NUL, which every field below reads as empty.
    const char* c = v.columns;
    v.lines = ctl_code(c + 0);
    v.cpi = ctl_code(c + 2);
    v.ffeed = ctl_code(c + 4);
    v.lpi = ctl_code(c + 6);
    v.lpi2 = ctl_code(c + 8);
    memcpy(v.loaddrive, c + 10, 2);
    memcpy(v.datapath, c + 12, 12);
    // Only 12 of the 13 bytes were copied, so strchr is sure to meet a NUL.
    char* blank = strchr(v.datapath, ' ');
    if (blank) {
        *blank = '\0';
        v.optical_path = true;
    }
    memcpy(v.display, c + 24, 4);
    return v;
}
