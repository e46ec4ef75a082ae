// qbprint TEXT: a headless run of the report output: options from
// quilbex.opt, client.ctl's codes, quilbex.wmb from Z:; writes TEXT to the
// output chosen. Exit 0 printed, 1 given up, 9 no screen file.
#include <cstring>

#include "platform/console/console.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/printing.h"

int main(int argc, char** argv) {
    WmbDirectory prog;
    if (argc != 2 || wmb_open("Z:\\QUILBEX.WMB", &prog) != 0) return 9;
    wk_add_directory(&prog);
    Options o = read_options();
    ClientValues ctl;
    read_client_ctl(&ctl);
    ReportOut out;
    int r = 1;
    if (start_report(&prog, o, ctl, &out)) {
        report_write(&out, argv[1]);
        r = close_report(&out) == 0 ? 0 : 2;
    }
    con_shutdown();
    return r;
}
