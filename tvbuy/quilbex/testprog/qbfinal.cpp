// qbfinal [NAME [full]]: a headless run of the final save over the test buy
// (a new session, named NAME or unnamed; with "full" drive C: is full once
// the buy is built), with quilbex.wmb from Z: and quilbex.opt
// of the current directory. Enter runs the final save and writes the buy
// code and revision the session then has; Esc ends. The write-failure hook
// ends the run with 3 ("recovered").
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/testprog/buyfixture.h"

int main(int argc, char** argv) {
    qb_use_types();
    if (wmb_open("Z:\\QUILBEX.WMB", &qb_screens) != 0) return 9;
    wk_add_directory(&qb_screens);
    add_program_messages(&qb_screens);
    wk_write_hook(qb_write_failed);
    qb_options = read_options();
    std::vector<int> numbers;
    if (!buy_fixture(&qb_session, BuyShape{}, &numbers)) return 8;
    if (argc > 1) qb_session.name = argv[1];
    if (argc > 2 && std::strcmp(argv[2], "full") == 0) setenv("KVR_DISKFULL", "C:", 1);
    int rc = 0;
    try {
        for (;;) {
            int key = wk_getkey();
            if (key == WK_ESC) break;
            if (key != WK_ENTER) continue;
            final_save(&qb_session);
            std::printf("%u %u\n", unsigned(qb_session.block.buy_code), unsigned(qb_session.block.revision));
            std::fflush(stdout);
        }
    } catch (const QbRecover&) {
        std::printf("recovered\n");
        rc = 3;
    }
    session_close(&qb_session);
    con_shutdown();
    return rc;
}
