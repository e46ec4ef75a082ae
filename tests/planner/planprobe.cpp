// A stand-in planner program for the planner's whole-program tests. It acts by
// the name it was started under:
//   wdta         says whether it came with a block, and ends
//   wdtph        says what the block holds, puts three demographics in it,
//                then goes on as the header does after F10: to the chosen
//                program, or back to the menu for 7. With PLANPROBE_BOOKS
//                (survey bases in header order) it fills the header from
//                those surveys of data_dir, the station list from the most
//                recent; PLANPROBE_COMBOS ("1+4,2+3"), PLANPROBE_SELECT
//                ("3,1,5-7"), PLANPROBE_DEMOS (1..3), PLANPROBE_NAMES and
//                PLANPROBE_AVAIL add to it; every program then also says the selection
//   wdtcm        a buying program: hands a BUYCOMMON on to wdtpt
//   wdtcc        the cost analysis's demographic picker on a buying block
//                of three demographics and three areas: F2 picks and says
//                the demographic and each area's universe, Esc ends
//   other names  say what the block holds, then answer keys: Esc back to the
//                menu, Alt-F10 the quit question
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "formats/radiosurvey.h"

#include "planner/shared/planchain.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/console/settings.h"
#include "platform/dos/chain.h"
#include "planner/shared/plandemo.h"
#include "radio/shared/buychain.h"
#include "radio/shared/pickdemo.h"
#include "tests/planner/msghook.h"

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

const char* books_setting() { return std::getenv("PLANPROBE_BOOKS"); }

void report(const std::string& name, int rc)
{
    const PlanCommon& c = PLANCOMMON;
    std::printf("%s kept=%d chosen=%d prev=%d dir=%s colour=%d codes=%d/%d/%d depth=%d\n", name.c_str(),
                rc == PLAN_KEPT ? 1 : 0, c.chosen_program, c.prev_program, c.data_dir.c_str(), c.colour_set,
                c.printer_start_code, c.printer_end_code, c.page_eject_code, c.window_depth);
    if (books_setting() != nullptr) {
        std::printf("selected=%d:", c.n_selected);
        for (int i = 1; i <= c.n_selected; ++i)
            std::printf("%s%d", i > 1 ? "," : "", c.selected_stations[static_cast<size_t>(i)]);
        std::printf(" demo=%d\n", c.current_demo);
    }
    std::fflush(stdout);
}

std::vector<std::string> split(const char* text)
{
    std::vector<std::string> out;
    std::stringstream in(text == nullptr ? "" : text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            out.push_back(item);
    return out;
}

int sort_key(const std::string& base)
{
    const std::string s = base.substr(3, 2);
    return (s == "WI" ? 1 : s == "SP" ? 2 : s == "SU" ? 3 : 4) + 10 * std::atoi(base.substr(5, 2).c_str());
}

// The header of the named surveys, as the header program would leave it.
bool fill_from_surveys(PlanCommon& c)
{
    const std::vector<std::string> books = split(books_setting());
    c.book_count = static_cast<int16_t>(books.size());
    size_t latest = 0;
    for (size_t b = 0; b < books.size(); ++b) {
        c.book_files[b + 1] = books[b];
        if (sort_key(books[b]) > sort_key(books[latest]))
            latest = b;
        ArbSurvey s;
        if (arb_read((c.data_dir + books[b] + ".ARB").c_str(), 100, &s) != 0)
            return false;
        c.book_names[b + 1] = s.period;
    }
    const char l = books.empty() ? 'F' : books[0][7];
    c.service = l >= 'F' && l <= 'I' ? "Birch   " : "Arbitron";
    const char* avail = std::getenv("PLANPROBE_AVAIL");
    c.avail_books = static_cast<int16_t>(avail ? std::atoi(avail) : c.book_count);
    ArbSurvey ref;
    if (books.empty() || arb_read((c.data_dir + books[latest] + ".ARB").c_str(), 100, &ref) != 0)
        return false;
    c.book_index = static_cast<int16_t>(latest + 1);
    c.market_name = ref.market;
    int n = 0;
    for (const auto& line : ref.stations) {
        ++n;
        c.call_letters[static_cast<size_t>(n)] = line[0];
        c.station_desc[static_cast<size_t>(n)] = line[1];
    }
    for (const std::string& combo : split(std::getenv("PLANPROBE_COMBOS"))) {
        const int a = std::atoi(combo.c_str());
        const int b = std::atoi(combo.substr(combo.find('+') + 1).c_str());
        ++c.n_combos;
        c.combos(c.n_combos, 1) = static_cast<int16_t>(a);
        c.combos(c.n_combos, 2) = static_cast<int16_t>(b);
        ++n;
        c.call_letters[static_cast<size_t>(n)] = c.call_letters[static_cast<size_t>(a)].substr(0, 4) + "+" +
                                                 c.call_letters[static_cast<size_t>(b)].substr(1, 3);
        c.station_desc[static_cast<size_t>(n)] = "COMBO";
    }
    c.n_stations_all = static_cast<int16_t>(n);
    c.n_selected = 0;
    for (const std::string& item : split(std::getenv("PLANPROBE_SELECT"))) {
        const int from = std::atoi(item.c_str());
        const size_t dash = item.find('-');
        const int to = dash == std::string::npos ? from : std::atoi(item.substr(dash + 1).c_str());
        for (int e = from; e <= to; ++e)
            c.selected_stations[static_cast<size_t>(++c.n_selected)] = static_cast<int16_t>(e);
    }
    for (int j = 0; j < 16; ++j)
        c.cell_universe[static_cast<size_t>(j)] = static_cast<int16_t>(ref.universes[static_cast<size_t>(j)]);
    const char* demos = std::getenv("PLANPROBE_DEMOS");
    if (demos != nullptr)
        c.demo_cells(0, 0) = static_cast<int16_t>(std::atoi(demos));
    c.demo_universe = 0;
    for (int j = 0; j < 16; ++j)
        if (c.demo_cells(1, j) > 0)
            c.demo_universe += static_cast<float>(c.cell_universe[static_cast<size_t>(j)]);
    return true;
}

// PLANPROBE_NAMES ("WOMEN 25-54,TEENS 12-17"): demographics 1.. of those
// names instead, their cells by the first word (MEN, WOMEN, TEENS, else both).
void set_demo_names(PlanCommon& c)
{
    const std::vector<std::string> names = split(std::getenv("PLANPROBE_NAMES"));
    if (names.empty())
        return;
    c.demo_cells(0, 0) = static_cast<int16_t>(std::min<size_t>(3, names.size()));
    for (size_t d = 1; d <= 3 && d <= names.size(); ++d) {
        const std::string& n = names[d - 1];
        c.demo_names[d] = n;
        for (int j = 0; j < 16; ++j) {
            const bool men = j < 8, teen = j % 8 == 0;
            const int16_t on = n.rfind("MEN", 0) == 0 ? men && !teen
                             : n.rfind("WOMEN", 0) == 0 ? !men && !teen
                             : n.rfind("TEENS", 0) == 0 ? teen
                                                          : !teen;
            c.demo_cells(static_cast<int>(d), j) = on;
        }
    }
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
    if (name == "wdtcc") {
        buy_start();
        BuyCommon& b = BUYCOMMON;
        b.colour_set = 1;
        b.demo_cells(0, 0) = 3;
        b.current_demo = 1;
        b.demo_names = {"", "ADULTS 25-54", "WOMEN 18+", "TEENS 12-17"};
        for (int j = 0; j < 16; ++j) {
            b.demo_cells(1, j) = (j % 8 >= 2 && j % 8 <= 5) ? 1 : 0;
            b.demo_cells(2, j) = j >= 9;
            b.demo_cells(3, j) = j % 8 == 0;
            for (int a = 0; a < 3; ++a)
                b.universes(a, j) = static_cast<int16_t>(1000 * (a + 1) + j);
        }
        for (;;) {
            const int key = con_getkey();
            if (key == CK_ESC)
                return 0;
            if (key != CK_F1 + 1)
                continue;
            const bool chosen = PICKDEMO(b);
            std::printf("chosen=%d demo=%d universes=%.0f/%.0f/%.0f\n", chosen ? 1 : 0, b.current_demo,
                        static_cast<double>(b.book_universe[0]), static_cast<double>(b.book_universe[1]),
                        static_cast<double>(b.book_universe[2]));
            std::fflush(stdout);
        }
    }
    if (name == "wdtcm") {
        BUYCOMMON.n_selected = 3;
        buy_chain_untested("wdtpt.exe");
        return 1;
    }
    say_messages();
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
        set_demo_names(c);
        if (books_setting() != nullptr && !fill_from_surveys(c)) {
            std::printf("no such surveys\n");
            return 1;
        }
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
