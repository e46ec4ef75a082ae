// qbopts: a headless run of the options screen over quilbex.wmb from the
// program folder (Z:) and quilbex.opt of the current directory. The exit
// code is what the screen returns.
#include "platform/console/console.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/optscreen.h"

int main() {
    WmbDirectory prog;
    if (wmb_open("Z:\\QUILBEX.WMB", &prog) != 0) return 9;
    wk_add_directory(&prog);
    Options o = read_options();
    int r = options_screen(&prog, &o);
    con_shutdown();
    return r;
}
