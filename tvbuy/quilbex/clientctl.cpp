#include "tvbuy/quilbex/clientctl.h"

#include "formats/ctlfile.h"
#include "tvbuy/kit/kitmsg.h"

ClientValues qb_ctl;

namespace {

// A code field as the one character it stands for; a blank field (0) is none.
std::string code_char(int code) {
    return code > 0 && code < 256 ? std::string(1, char(code)) : std::string();
}

// A page needs a line beyond the six kept back; blank or unreadable is 66.
int page_length(const CtlView& v) { return v.lines > 6 ? v.lines : CTL_DEFAULT_LINES; }

}  // namespace

int read_client_ctl(ClientValues* out, const char* path, int* dos_error) {
    *out = ClientValues{};
    CtlView v;
    int rc = ctl_read(path, &v);
    if (dos_error) *dos_error = rc;
    if (rc != 0) return MSG_CANT_OPEN;
    out->page_lines = page_length(v) - 6;
    out->cpi = code_char(v.cpi);
    out->ffeed = code_char(v.ffeed);
    std::string l1 = code_char(v.lpi), l2 = code_char(v.lpi2);
    out->lpi = l1 + l2;
    out->datapath = v.datapath;
    return 0;
}

int read_client_control(const char* path) {
    int err = 0;
    if (read_client_ctl(&qb_ctl, path, &err) == 0) return 0;
    wk_message(MSG_CANT_OPEN, path, err);
    return MSG_CANT_OPEN;
}
