// A stand-in planner program for the planner's whole-program tests. It acts by
// the name it was started under:
//   wdta         says whether it came with a block, and ends
//   wdtph        says what the block holds, puts three demographics in it,
//                then goes on as the header does after F10: to the chosen
//                program, or back to the menu for 7
//   wdtcm        a buying program: hands a BUYCOMMON on to wdtpt
//   other names  say what the block holds, then answer keys: Esc back to the
//                menu, Alt-F10 the quit question
#include <cstdio>
#include <string>

#include "planner/shared/planchain.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/console/settings.h"
#include "platform/dos/chain.h"
#include "planner/shared/plandemo.h"
#include "radio/shared/buychain.h"

namespace {

std::string lower_base(const char* argv0)
{
    std::string n = argv0;
    const size_t slash = n.find_last_of("/\\");
    if (slash != std::string::npos)
        n = n.substr(slash + 1);
    for (char& ch : n)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    const size_t dot = n.find('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

void report(const std::string& name, int rc)
{
    const PlanCommon& c = PLANCOMMON;
    std::printf("%s kept=%d chosen=%d prev=%d dir=%s colour=%d codes=%d/%d/%d depth=%d\n", name.c_str(),
                rc == PLAN_KEPT ? 1 : 0, c.chosen_program, c.prev_program, c.data_dir.c_str(), c.colour_set,
                c.printer_start_code, c.printer_end_code, c.page_eject_code, c.window_depth);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    settings_check();
    const std::string name = lower_base(argv[0]);
    if (name == "wdta") {
        std::vector<uint8_t> bytes;
        const int rc = dos_chain_receive(PLAN_KIND, PLAN_VERSION, plan_maxsize(), &bytes);
        std::printf("wdta fresh=%d\n", rc == CHAIN_NONE ? 1 : 0);
        return 0;
    }
    if (name == "wdtcm") {
        BUYCOMMON.n_selected = 3;
        buy_chain_untested("wdtpt.exe");
        return 1;
    }
    // A message as it shows.
    wdt_delay_hook = [](double) {
        std::string row;
        for (int col = 0; col < 80; ++col)
            row += static_cast<char>(con_get(24, col).ch);
        std::printf("message=%s\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
        std::fflush(stdout);
    };
    const int rc = plan_start();
    report(name, rc);
    if (name == "wdtph") {
        PlanCommon& c = PLANCOMMON;
        c.demo_cells(0, 0) = 3;
        c.current_demo = 1;
        c.demo_names[1] = "ADULTS 18+";
        c.demo_names[2] = "WOMEN 25-54 WORKING";
        c.demo_names[3] = "MEN 35-49";
        for (int j = 0; j < 16; ++j) {
            c.cell_universe[static_cast<size_t>(j)] = static_cast<int16_t>(1000 + j);
            c.demo_cells(1, j) = j % 8 != 0;
        }
        for (int j : {10, 11, 12, 13})
            c.demo_cells(2, j) = 1;
        for (int j : {3, 4})
            c.demo_cells(3, j) = 1;
        const int chosen = c.chosen_program;
        plan_chain(chosen == PLN_WDTPH ? plan_program_file(0) : plan_program_file(chosen));
    }
    for (;;) {
        const int key = con_getkey();
        if (key == CK_ESC)
            plan_chain(plan_program_file(0));
        if (key == CK_ALT_F10)
            QUITASK();
        if (key == CK_F1 + 1) {
            PICKDEMO(PLANCOMMON);
            std::printf("demo=%d universe=%.1f status=%d depth=%d\n", PLANCOMMON.current_demo,
                        static_cast<double>(PLANCOMMON.demo_universe), PLANCOMMON.report_status,
                        PLANCOMMON.window_depth);
            std::fflush(stdout);
        }
    }
}
