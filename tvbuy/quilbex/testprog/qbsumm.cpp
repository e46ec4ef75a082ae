// qbsumm [WEEKS]: a headless run of the summaries over the test buy (a new
// session named ATL, WEEKS weeks, 4 unless given), with quilbex.wmb from Z:
// and quilbex.opt and client.ctl as the program reads them. Starts at the
// daypart summary and runs the summaries while the status word names one;
// each status left with goes to the standard output.
#include <cstdio>
#include <cstdlib>

#include "platform/console/console.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demomenu.h"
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
    read_client_control();
    qb_options = read_options();
    BuyShape shape;
    if (argc > 1) shape.weeks = int16_t(std::atoi(argv[1]));
    std::vector<int> numbers;
    if (!buy_fixture(&qb_session, shape, &numbers)) return 8;
    qb_session.name = "ATL";
    build_demo_menu(*qb_session.head);
    qb_status = 11;
    while (qb_status == 11 || qb_status == 12 || qb_status == 14) {
        if (qb_status == 11)
            daypart_summary_screen(&qb_session);
        else
            buy_summary_screen(&qb_session);
        std::printf("%d\n", qb_status);
        std::fflush(stdout);
    }
    session_close(&qb_session);
    con_shutdown();
    return 0;
}
