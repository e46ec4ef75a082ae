// The command bar after the selection, and the STATION RANKER print.
#include <algorithm>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/schedzones.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcq/wdtcq.h"

// Gives the new highlight for a choice of 0 to 4, or -1 for a key that does not move it, which
// cq_bar then tries as Enter, F10, Esc or Alt-F10. A step left adds 4 modulo 5 so that it never
// goes negative: 0 becomes 4.
int cq_bar_move(int choice, int key)
{
    switch (key) {
    case CK_RIGHT:
    case CK_TAB:
    case CK_SPACE: return (choice + 1) % 5;
    case CK_LEFT:
    case CK_SHIFT_TAB: return (choice + 4) % 5;
    case CK_UP:
    // Up and Down make the same swap, 0 with 3 and 1 with 4. Choice 2 has no partner and returns
    // itself, as -1 would sound the tone.
    case CK_DOWN: return choice == 0 ? 3 : choice == 3 ? 0 : choice == 1 ? 4 : choice == 4 ? 1 : choice;
    case 'S':
    // Two labels begin with S: from 0 the key goes to Save, from anywhere else to 0, so from Print
    // it takes two presses to reach Save.
    case 's': return choice == 0 ? 4 : 0;
    case 'C':
    case 'c': return 1;
    case 'P':
    case 'p': return 2;
    case 'M':
    case 'm': return 3;
    default: return -1;
    }
}

int cq_bar(const BuyCommon& b)
{
    OPENWIN(15, 21, 1, 23, 80, 2, 0);
    static const char* const labels[] = {" Schedule Selection ", " Criteria ", " Print ", " Modify ", " Save "};
    static const int columns[] = {3, 29, 45, 58, 73};
    int choice = 0;
    for (;;) {
        for (int i = 0; i < 5; ++i)
            ul_printat(labels[i], 22, columns[i], i == choice ? 112 + b.colour_set : 16 * b.colour_set + 15);
        const int key = con_getkey();
        if (const int to = cq_bar_move(choice, key); to >= 0) {
            choice = to;
        } else if (key == CK_ENTER || key == CK_F10) {
            break;
        } else if (key == CK_ESC) {
            // Esc counts as Modify whatever is highlighted, which sends wdtcq_run back to the
            // selection screen.
            choice = 3;
            break;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    return choice;
}

std::string cq_print_text(const BuyCommon& b, const QRanked& r, int lines)
{
    std::vector<RankerLine> entries;
    // The list is in rank order but holds station numbers, and those index both the call letters
    // and the audiences.
    for (const int s : r.list) {
        const std::string& call = b.call_letters[static_cast<size_t>(s)];
        const bool chosen = std::find(r.chosen.begin(), r.chosen.end(), call) != r.chosen.end();
        entries.push_back({call, r.audience[static_cast<size_t>(s)], chosen});
    }
    const std::string area = std::string(area_name(b.primary_area)).substr(1);
    std::string market = "   Market: " + b.market_name + " " + b.service;
    ranker_tab(&market, 55);
    const int demo = std::clamp<int>(b.current_demo, 0, BUY_MAXDEMOS);
    market += "Demo: " + b.demo_names[static_cast<size_t>(demo)];
    std::string period = "   Period: " + b.book;
    ranker_tab(&period, 50);
    period += "Flt Dates: " + b.flight_text;
    // The area is padded on the left so that it ends at column 40.
    const std::vector<std::string> head = {std::string(33, ' ') + "STATION RANKER",
                                           std::string(40 - area.size(), ' ') + area + " '00",
                                           market,
                                           period,
                                           "",
                                           "       6a-Mid  M-SU",
                                           std::string(26, '-')};
    return ranker_text("KVR Radio Quilbexer", head, entries, lines, b.n_selected > 0, b.page_eject);
}

void cq_print(const BuyCommon& b, const QRanked& r)
{
    const int lines = ranker_choice(b.colour_set, static_cast<int>(r.list.size()));
    // A negative answer prints nothing.
    if (lines >= 0)
        ranker_send(cq_print_text(b, r, lines));
}
