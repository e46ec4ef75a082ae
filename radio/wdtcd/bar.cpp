// The daypart selection's command bar and the combinations module's bar.
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/buychain.h"
#include "radio/shared/combos.h"
#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcd/wdtcd.h"

// Runs two command bars, one for the daypart selection and one for the station combinations. In
// the first, dp_bar_move turns a key into the new highlight without touching the screen, and
// dp_bar draws, reads keys and returns the choice when Enter or F10 takes it. The second keeps its
// key handling inside combos_bar, and combos_act carries out what was chosen. Both bars change
// their labels and letters when front_choice is 2, the ranking.
int dp_bar_move(int choice, int key, bool ranking)
{
    switch (key) {
    case CK_RIGHT:
    case CK_TAB:
    case CK_SPACE: return (choice + 1) % 5;
    case CK_LEFT:
    // Adding 4 modulo 5 is one step left without going negative: 0 becomes 4.
    case CK_SHIFT_TAB: return (choice + 4) % 5;
    case CK_HOME: return 0;
    case CK_END: return 4;
    case 'P':
    case 'p': return 2;
    case 'M':
    case 'm': return 3;
    case 'R':
    case 'r': return ranking ? 0 : -1;
    case 'S':
    // Several labels begin with S, so the letter walks through them: 0, 1, 4 and back to 0. With
    // the ranking, label 0 begins with R, and 4 goes back to 1.
    case 's': return choice == 0 ? 1 : choice == 4 ? (ranking ? 1 : 0) : 4;
    default: return -1;
    }
}

int dp_bar(const BuyCommon& b)
{
    const bool ranking = b.front_choice == 2;
    KEYLINE(0);
    OPENWIN(16 * b.colour_set + 15, 20, 3, 22, 78, 2, 0);
    const std::string labels[] = {ranking ? " Ranking " : " Stations ", " Station Combos ", " Print ", " Modify ", " Save "};
    static const int columns[] = {8, 23, 44, 56, 69};
    int choice = 0;
    for (;;) {
        for (int i = 0; i < 5; ++i)
            ul_printat(labels[i], 21, columns[i], i == choice ? 112 + b.colour_set : 16 * b.colour_set + 15);
        const int key = con_getkey();
        // A result of -1 means the key does not move the highlight, so it is tried as a command
        // next.
        if (const int to = dp_bar_move(choice, key, ranking); to >= 0)
            choice = to;
        else if (key == CK_ENTER || key == CK_F10)
            break;
        else if (key == CK_ESC) {
            // Esc acts as Modify, wherever the highlight is.
            choice = 3;
            break;
        } else if (key == CK_ALT_F10)
            QUITASK();
        else
            con_tone(200, 2);
    }
    CLOSEWIN();
    return choice;
}

namespace {

// 0 Dayparts, 1 Stations or Ranking, 2 Modify, 3 Save.
int combos_bar(BuyCommon& b)
{
    const bool ranking = b.front_choice == 2;
    OPENWIN(15, 20, 2, 22, 79, 2, 0);
    const std::string labels[] = {" Dayparts ", ranking ? " Ranking " : " Stations ", " Modify ", " Save "};
    static const int columns[] = {5, 27, 52, 71};
    int choice = 0;
    for (;;) {
        for (int i = 0; i < 4; ++i)
            ul_printat(labels[i], 21, columns[i], i == choice ? 112 + b.colour_set : 15);
        // S goes straight to Save with the ranking; otherwise it goes to Stations, or from
        // Stations to Save.
        const int key = con_getkey();
        if (key == CK_RIGHT || key == CK_SPACE || key == CK_TAB)
            choice = (choice + 1) % 4;
        else if (key == CK_LEFT || key == CK_SHIFT_TAB)
            choice = (choice + 3) % 4;
        else if (key == 'D' || key == 'd')
            choice = 0;
        else if ((key == 'R' || key == 'r') && ranking)
            choice = 1;
        else if (key == 'S' || key == 's')
            choice = ranking || choice == 1 ? 3 : 1;
        else if (key == 'M' || key == 'm')
            choice = 2;
        else if (key == CK_ENTER || key == CK_F10)
            break;
        else if (key == CK_ESC) {
            choice = 2;
            break;
        } else if (key == CK_ALT_F10)
            QUITASK();
        else
            con_tone(200, 2);
    }
    CLOSEWIN();
    return choice;
}

// Returns true for Modify alone; Dayparts gives false, and so does a chain that comes back.
bool combos_act(BuyCommon& b, int choice)
{
    switch (choice) {
    case 1:
        WAITFLAG();
        buy_chain(chain_name(b.front_choice == 2 ? 'r' : 'q'));
        return false;
    case 2: return true;
    case 3:
        // Saving does not end the bar: it is shown again and the next choice decides the result,
        // one call deeper for each save.
        savesched(b);
        return combos_act(b, combos_bar(b));
    default: return false;
    }
}

}  // namespace

const ComboExit DP_COMBOS = {combos_bar, combos_act, false};
