// qbkeys: a headless run of the common key handler over a new session
// whose header names two demographics, with
// quilbex.wmb from Z: and the command menu "testcmd" of QBTEST.WMB in the
// current directory. Each key's result goes to the standard output; a
// result of 0 ends the run, and so does the write-failure hook ("recovered").
#include <cstdio>

#include "platform/console/console.h"
#include "tvbuy/kit/kitfile.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/session.h"

int main() {
    qb_use_types();
    WmbDirectory test;
    if (wmb_open("Z:\\QUILBEX.WMB", &qb_screens) != 0 || wmb_open("QBTEST.WMB", &test) != 0) return 9;
    wk_add_directory(&qb_screens);
    wk_add_directory(&test);
    add_program_messages(&qb_screens);
    wk_write_hook(qb_write_failed);
    if (!session_new(&qb_session)) return 8;
    // A header of two named demographics, for the demographic item.
    Header h;
    h.demos = {"W25-54", "", "HH"};
    qb_session.head = h;
    build_demo_menu(h);
    int rc = 0;
    try {
        for (;;) {
            int r = qb_key_handler(nullptr, "testcmd", wk_getkey());
            std::printf("%d\n", r);
            std::fflush(stdout);
            if (r == 0) break;
        }
    } catch (const QbRecover&) {
        std::printf("recovered\n");
        rc = 3;
    }
    session_close(&qb_session);
    con_shutdown();
    return rc;
}
