// The menu bar after the selection, and the STATION RANKER print.
#include <string>

#include "planner/wdtpq/wdtpq.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/stationrank.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

bool selected(const PlanCommon& c, int station)
{
    for (int j = 1; j <= c.n_selected; ++j)
        if (c.selected_stations[static_cast<size_t>(j)] == station)
            return true;
    return false;
}

}  // namespace

int pq_bar(const PlanCommon& c, int choice)
{
    static const char* const labels[] = {" Menu ", " Print ", " Modify "};
    static const int columns[] = {17, 37, 59};
    OPENWIN(15, 21, 1, 23, 80, 2, 0);
    for (;;) {
        for (int i = 1; i <= 3; ++i)
            ul_printat(labels[i - 1], 22, columns[i - 1], i == choice ? 112 + c.colour_set : 16 * c.colour_set + 7);
        const int key = con_getkey();
        if (key == CK_SPACE || key == CK_TAB || key == CK_RIGHT) {
            choice = choice == 3 ? 1 : choice + 1;
        } else if (key == CK_LEFT || key == CK_SHIFT_TAB) {
            choice = choice == 1 ? 3 : choice - 1;
        } else if (key == CK_HOME) {
            choice = 1;
        } else if (key == CK_END) {
            choice = 3;
        } else if (key == 'P' || key == 'p') {
            choice = 2;
        } else if (key == 'M' || key == 'm') {
            choice = choice == 1 ? 3 : choice == 3 ? 1 : 3;
        } else if (key == CK_ENTER || key == CK_F10) {
            break;
        } else if (key == CK_ESC) {
            choice = 3;
            break;
        } else if (key == CK_ALT_F10) {
            std::string row(160, ' ');
            ul_saverow(row, 25, 1, 0);
            QUITASK();
            ul_restrow(row, 25, 1, 0);
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    return choice;
}

std::string pq_print_text(const PlanCommon& c, const Ranked& r, int lines)
{
    std::vector<RankerLine> entries;
    for (const int s : r.list)
        entries.push_back({c.call_letters[static_cast<size_t>(s)], r.audience[static_cast<size_t>(s)], selected(c, s)});
    std::string market = "   Market: " + c.market_name + " " + c.service;
    ranker_tab(&market, 55);
    market += "Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)];
    const std::vector<std::string> head = {std::string(33, ' ') + "STATION RANKER", std::string(37, ' ') + "Metro '00", "",
                                           market, "", "       6a-Mid  M-SU", std::string(26, '-')};
    return ranker_text("KVR Radio Planner", head, entries, lines, c.n_selected > 0,
                       std::string(1, static_cast<char>(c.page_eject_code)));
}

void pq_print(const PlanCommon& c, const Ranked& r)
{
    const int lines = ranker_choice(c.colour_set, static_cast<int>(r.list.size()));
    if (lines >= 0)
        ranker_send(pq_print_text(c, r, lines));
}
