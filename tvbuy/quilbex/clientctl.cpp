#include "tvbuy/quilbex/clientctl.h"

#include "formats/ctlfile.h"

namespace {

// A code field as the one character it stands for; a blank field (0) is none.
std::string code_char(int code) {
    return code > 0 && code < 256 ? std::string(1, char(code)) : std::string();
}

}  // namespace

int read_client_ctl(ClientValues* out, const char* path) {
    *out = ClientValues{};
    CtlView v;
    if (ctl_read(path, &v) != 0) return MSG_CANT_OPEN;
    out->page_lines = v.lines - 6;
    out->cpi = code_char(v.cpi);
    out->ffeed = code_char(v.ffeed);
    std::string l1 = code_char(v.lpi), l2 = code_char(v.lpi2);
    out->lpi = l1 + l2;
    out->datapath = v.datapath;
    return 0;
}
