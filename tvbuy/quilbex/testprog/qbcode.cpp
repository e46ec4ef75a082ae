// qbcode NEWCODE: a headless run of the options' buy-code question. Loads
// quilbex.wmb from the program folder (Z:), reads quilbex.opt, takes the
// new code, asks, writes quilbex.opt. Exit 0 kept, 1 put back, 2 no file.
#include <cstdlib>

#include "platform/console/console.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/askyn.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    WmbDirectory prog;
    if (wmb_open("Z:\\QUILBEX.WMB", &prog) != 0) return 2;
    wk_add_directory(&prog);
    Options o = read_options();
    uint32_t at_entry = o.buycode;
    o.buycode = uint32_t(std::strtoul(argv[1], nullptr, 10));
    bool kept = confirm_buycode(&o, at_entry);
    write_options(o);
    con_shutdown();
    return kept ? 0 : 1;
}
