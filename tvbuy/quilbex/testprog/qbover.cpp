// qbover NAME: a headless run of the estimate overview over the saved
// session NAME, as the trend screen's menu value 53 starts it, with
// quilbex.wmb from Z:, the options and client.ctl. Exit 0 after the
// overview, 8 when the session cannot be opened, 9 without the screen file.
#include <cstdio>

#include "platform/console/console.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"

int main(int argc, char** argv) {
    qb_use_types();
    if (argc != 2 || wmb_open("Z:\\QUILBEX.WMB", &qb_screens) != 0) return 9;
    wk_add_directory(&qb_screens);
    add_program_messages(&qb_screens);
    read_client_control();
    qb_options = read_options();
    if (!session_open(&qb_session, argv[1])) return 8;
    qb_status = 3;
    estimate_overview(&qb_session);
    std::printf("%d\n", qb_status);
    session_close(&qb_session);
    con_shutdown();
    return 0;
}
