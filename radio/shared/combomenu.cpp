// The combos screens: the menu, the station picker, deletion, the
// include/exclude box and the bar of the station rankers.
#include <algorithm>

#include "formats/dosfile.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/dos/dos.h"
#include "radio/shared/buychain.h"
#include "radio/shared/combos.h"
#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// These are extended key codes with CK_EXT taken off, and they coincide with plain characters: 68
// is also 'D', 71 'G' and 75 'K'. Key::plain tells the two apart.
constexpr int K_HOME = 71, K_UP = 72, K_LEFT = 75, K_RIGHT = 77, K_END = 79, K_DOWN = 80, K_F10 = 68,
              K_ALTF10 = 113, K_SHTAB = 15;

struct Key {
    int code;
    bool plain;
};

Key next_key()
{
    const int k = con_getkey();
    return k >= CK_EXT ? Key{k - CK_EXT, false} : Key{k, true};
}

// The block the screens work on: the planner's while combos_plain runs,
// else the buying block.
ComboBlock* g_block = nullptr;
// Without a planner's block, each call fills the same static block from BUYCOMMON again, so a
// reference taken earlier sees the refreshed contents too. Counts are reached through pointers in
// the block, and writing through them is how the screens change a setting.
ComboBlock& K()
{
    static ComboBlock buy;
    if (g_block != nullptr)
        return *g_block;
    buy = combo_block(BUYCOMMON);
    return buy;
}
// Text attributes with the background in the high four bits: colour set 0 gives 7 and 112, colour
// set 1 gives 23 and 113.
int normal() { return 16 * K().colour_set + 7; }
int highlight() { return K().colour_set + 112; }

// Longer text is cut to n as well, so a field cannot run into the next column.
std::string padded(std::string s, size_t n)
{
    s.resize(n, ' ');
    return s;
}

const char* const kChoices[] = {" Create a new Combo         ", " Delete a Combo             ",
                                " Include/Exclude Components "};

void menu_lines(int choice)
{
    for (int i = 1; i <= 3; ++i)
        ul_printat(kChoices[i - 1], 10 + i, 4, i == choice ? highlight() : normal());
}

// A slot outside 0 to max_stations gives an empty text, so a stray component number shows as
// blanks instead of reading beyond the call letters.
std::string slot_calls(int slot)
{
    return slot >= 0 && slot <= K().max_stations ? K().call_letters[slot] : std::string();
}

void summary()
{
    const ComboBlock& b = K();
    // Combos occupy the end of the station list. With 40 entries of which 3 are combos, base is 37
    // and the combos are entries 38 to 40.
    const int base = *b.n_stations_all - *b.n_combos;
    // All 15 rows are blanked first, otherwise rows of deleted combos would stay on the screen.
    for (int k = 1; k <= BUY_MAXCOMBOS; ++k)
        ul_printat(std::string(32, ' '), 5 + k, 40, 16 * b.colour_set);
    if (*b.n_combos == 0) {
        ul_printat("There are currently", 6, 54, normal());
        ul_printat("no user-defined", 7, 54, normal());
        ul_printat("combos.", 8, 54, normal());
        return;
    }
    for (int k = 1; k <= *b.n_combos; ++k) {
        ul_printat("  " + padded(slot_calls(base + k), 11), 5 + k, 39, normal());
        ul_printat(padded(slot_calls((*b.combos)(k, 1)), 10), 5 + k, 54, normal());
        ul_printat(padded(slot_calls((*b.combos)(k, 2)), 7), 5 + k, 65, normal());
    }
}

void ranker_exit_wait() { WAITFLAG(); }

int rankers_bar(BuyCommon&)
{
    int choice = 1;
    COMBOBAR(choice);
    return choice;
}

// True sends combos_run back to the combo menu; false ends the combos screens.
bool rankers_act(BuyCommon& b, int choice)
{
    switch (choice) {
    case 2:
        if (b.n_selected == 0) {
            MESSAGE("You must choose at least one station before proceeding.");
            ranker_exit_wait();
            return false;
        }
        WAITFLAG();
        // The state 3 needs fixsel before the next program starts; setting it to 2 keeps a later
        // pass from running fixsel again.
        if (b.selection(0, 0) == 3) {
            fixsel(b);
            b.selection(0, 0) = 2;
        }
        buy_chain(chain_name('m'));
        return false;   // the chain failed: back to the caller
    case 3:
        return true;
    case 4:
        savesched(b);
        // After saving, the bar is shown again and its new choice is handled by the same function,
        // so the result is that of the last choice.
        return rankers_act(b, rankers_bar(b));
    default:
        WAITFLAG();
        return false;
    }
}

}  // namespace

const ComboExit COMBO_RANKERS = {rankers_bar, rankers_act};

// Clears and redraws the whole screen, with `mode` as the highlighted item. The windows opened
// here pass 1 as the last argument and have no CLOSEWIN; the other screens pass 0 and close each
// window they open. Keep to that pairing when adding a window.
void COMBOMENU(int mode)
{
    const ComboBlock& b = K();
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 1, 1, 3, 10, 2, 1);
    ul_printat("COMBOS", 2, 3, 15);
    OPENWIN(14, 8, 3, 14, 32, 1, 1);
    ul_printat("     Combo Menu Choices     ", 9, 4, normal());
    menu_lines(mode);
    OPENWIN(16 * b.colour_set, 2, 39, 20, 72, 0, 1);
    ul_printat("Summary of Existing Combos", 2, 43, normal());
    ul_printat("Combo Name", 4, 41, normal());
    ul_printat("Component Stations", 4, 54, normal());
    ul_printat(std::string(32, '\xC4'), 5, 40, normal());
    summary();
    OPENWIN(14, 21, 1, 23, 80, 1, 1);
    KEYLINE(0);
    PROMPT("Move cursor to option or type initial of menu choice, then press Enter.");
}

// The choice comes in as the item to start from and goes out as 1 to 3 for an item, 0 for F10 or
// -1 for Esc.
void COMBOPICK(int& choice)
{
    if (choice < 1 || choice > 3)
        choice = 1;
    for (;;) {
        const Key k = next_key();
        if (k.code == 'C' || k.code == 'c' || (k.code == K_HOME && !k.plain))
            choice = 1;
        else if ((k.code == 'D' && k.plain) || k.code == 'd')
            choice = 2;
        else if (k.code == 'I' || k.code == 'i' || k.code == K_END)
            choice = 3;
        else if (k.code == K_UP)
            choice = choice == 1 ? 3 : choice - 1;
        else if (k.code == K_DOWN)
            choice = choice == 3 ? 1 : choice + 1;
        else if (k.code == CK_ENTER)
            return;
        else if (k.code == CK_ESC) {
            choice = -1;
            WAITFLAG();
            return;
        } else if (k.code == K_F10) {
            // A typed 'D' has the same code 68 but was taken as Delete further up, so only F10
            // gets here.
            choice = 0;
            WAITFLAG();
            return;
        } else if (k.code == K_ALTF10)
            QUITASK();
        menu_lines(choice);
    }
}

void COMBOHINT(int step)
{
    static const char* const hints[] = {"Move pointer to first station, [Space Bar] to mark.",
                                        "Select second station, [Space Bar] to mark.",
                                        "[F10] to record combo.  [Space Bar] unmarks a selected station."};
    PROMPT(hints[std::clamp(step, 0, 2)]);
}

void COMBONEW()
{
    ComboBlock& b = K();
    // Room is checked before the window opens, so this return has nothing to close.
    if (const int room = combo_room(b); room != COMBO_MADE) {
        MESSAGE(room == COMBO_MAX ? COMBO_MAXTEXT : COMBO_FULLTEXT);
        return;
    }
    // The list holds station numbers, whereas the grid and `marks` use positions in it counted
    // from 1; list[p - 1] turns one into the other.
    const std::vector<int> list = combo_picklist(b);
    const int n = static_cast<int>(list.size());
    if (n == 0) {
        MESSAGE("You must choose two stations to make a combo.  Press <Esc> to leave screen.");
        return;
    }
    const int cols = std::min(n, 5);
    // Adding 0.9 before truncating rounds up for whole counts: 10 stations give 2.9 and so 2 rows,
    // 11 give 3.1 and so 3.
    const int rows = static_cast<int>(n / 5.0 + 0.9);
    // The last column takes what is left, but at least one row so that the pointer can stand
    // there. With 11 stations in 3 rows, four columns claim 12 places and the remainder is -1,
    // which becomes 1. Such places beyond n are blank and are turned away when the space bar is
    // pressed.
    auto count_in = [&](int x) { return x < cols ? rows : std::max(1, n - (cols - 1) * rows); };
    auto pos = [&](int x, int y) { return (x - 1) * rows + y; };   // 1-based list position
    OPENWIN(14, 1, 12, rows + 2, 11 * cols + 13, 1, 0);
    std::vector<int> marks;
    auto draw = [&](int p, int attr) {
        // The reverse of pos: with 3 rows, position 11 is column 4, row 2.
        const int x = (p - 1) / rows + 1, y = (p - 1) % rows + 1;
        ul_printat(" " + padded(b.call_letters[list[static_cast<size_t>(p - 1)]], 8) + " ", y + 1,
                   11 * x + 3, attr);
    };
    for (int p = 1; p <= n; ++p)
        draw(p, normal());
    int x = 1, y = 1;
    auto pointer = [&](bool on) {
        ul_printat(on ? "\x10" : " ", y + 1, 11 * x + 2, 14);
        ul_printat(on ? "\x11" : " ", y + 1, 11 * x + 12, 14);
    };
    for (;;) {
        COMBOHINT(static_cast<int>(marks.size()));
        pointer(true);
        const Key k = next_key();
        // The arrows are erased before the key is acted on, while x and y still name the old cell.
        pointer(false);
        if (k.code == K_UP && !k.plain) {
            if (--y < 1) {
                x = x == 1 ? cols : x - 1;
                y = count_in(x);
            }
        } else if (k.code == K_DOWN && !k.plain) {
            if (++y > count_in(x)) {
                y = 1;
                x = x == cols ? 1 : x + 1;
            }
        } else if ((k.code == K_LEFT && !k.plain) || (k.code == K_SHTAB && !k.plain)) {
            // Left from the first column goes to the last one and a row up, from the top row to
            // the bottom of that column.
            if (--x < 1) {
                x = cols;
                y = y == 1 ? count_in(x) : std::min(y - 1, count_in(x));
            }
            // The last column may be shorter than the one just left, so the row is limited to what
            // it has.
            y = std::min(y, count_in(x));
        } else if ((k.code == K_RIGHT && !k.plain) || k.code == CK_TAB) {
            if (++x > cols) {
                x = 1;
                y = y + 1 > rows ? 1 : y + 1;
            }
            y = std::min(y, count_in(x));
        } else if (k.code == K_HOME && !k.plain) {
            x = 1, y = 1;
        } else if (k.code == K_END && !k.plain) {
            x = cols, y = count_in(cols);
        } else if (k.code == CK_SPACE) {
            const int p = pos(x, y);
            if (p > n)
                continue;   // a blank cell of the grid
            // Marks are kept in the order they were made, and that is the order in which
            // combo_make receives the two stations.
            const auto at = std::find(marks.begin(), marks.end(), p);
            if (at != marks.end()) {
                marks.erase(at);
                draw(p, normal());
            } else if (marks.size() == 2) {
                MESSAGE("You cannot choose more than two stations.");
            } else {
                marks.push_back(p);
                draw(p, highlight());
            }
        } else if (k.code == CK_ENTER || (k.code == K_F10 && !k.plain)) {
            if (marks.size() != 2) {
                MESSAGE("You must choose two stations to make a combo.  Press <Esc> to leave screen.");
                continue;
            }
            bool switched = false;
            const int r = combo_make(b, list[static_cast<size_t>(marks[0] - 1)], list[static_cast<size_t>(marks[1] - 1)],
                                     &switched);
            // An existing combo leaves the picker open with both marks in place, so another pair
            // can be tried.
            if (r == COMBO_EXISTS) {
                MESSAGE("This combo already exists.");
                continue;
            }
            if (switched)
                MESSAGE("You must now include combo component stations.");
            break;
        } else if (k.code == CK_ESC) {
            break;
        } else if (k.code == K_ALTF10 && !k.plain) {
            QUITASK();
        }
    }
    // The picker closes before the menu is redrawn, and the redraw brings the summary up to date.
    // This also happens after Esc.
    CLOSEWIN();
    COMBOMENU(1);
}

void COMBODEL()
{
    ComboBlock& b = K();
    const int n = *b.n_combos;
    if (n == 0) {
        MESSAGE("There are no combos to delete.");
        return;
    }
    // Two windows are opened here and two closed at the end. The second covers the menu choices,
    // and the summary on the right serves as the list to mark.
    OPENWIN(14, 21, 1, 23, 80, 1, 0);
    ul_printat(padded("Move arrow pointer to combos to delete. [Space Bar] to mark. [F10] when done.", 78), 22, 2,
               normal());
    OPENWIN(16 * b.colour_set, 8, 3, 14, 32, 0, 0);
    const int base = *b.n_stations_all - n;
    // Marks are only collected here and handed to combo_delete together, so the numbers of the
    // rows do not shift while the user is still marking. Entry k - 1 belongs to combo k.
    std::vector<bool> marked(static_cast<size_t>(n), false);
    int k = 1;
    bool remove = false;
    auto pointer = [&](bool on) {
        ul_printat(on ? "\x10" : " ", 5 + k, 39, 14);
        ul_printat(on ? "\x11" : " ", 5 + k, 51, 14);
    };
    for (;;) {
        pointer(true);
        const Key key = next_key();
        pointer(false);
        if (key.code == K_UP && !key.plain)
            k = k == 1 ? n : k - 1;
        else if (key.code == K_DOWN && !key.plain)
            k = k == n ? 1 : k + 1;
        else if (key.code == K_HOME && !key.plain)
            k = 1;
        else if (key.code == K_END && !key.plain)
            k = n;
        else if (key.code == CK_SPACE) {
            // A combo that is among the selected stations cannot be marked, so it does not reach
            // combo_delete.
            if (combo_selected(b, k)) {
                MESSAGE("You cannot delete a combo you have previously selected.");
                continue;
            }
            marked[static_cast<size_t>(k - 1)] = !marked[static_cast<size_t>(k - 1)];
            ul_printat(" " + padded(b.call_letters[base + k], 10), 5 + k, 40,
                       marked[static_cast<size_t>(k - 1)] ? highlight() : normal());
        } else if (key.code == K_ALTF10 && !key.plain)
            QUITASK();
        else if (key.code == CK_ENTER || (key.code == K_F10 && !key.plain)) {
            remove = true;
            break;
        } else if (key.code == CK_ESC)
            break;
    }
    if (remove)
        combo_delete(b, marked);
    // Repaints from the block in both cases: after a deletion the rows close up, after Esc the
    // highlighted marks disappear.
    summary();
    CLOSEWIN();
    CLOSEWIN();
}

void COMBOINC()
{
    ComboBlock& b = K();
    // Excluding components while one of them is selected is refused before anything is drawn.
    if (combo_component_selected(b)) {
        MESSAGE("You must include combo component stations, since you have selected some.");
        return;
    }
    OPENWIN(14, 5, 16, 14, 66, 1, 0);
    ul_printat("Use the [Space Bar] toggle to select whether", 7, 18, normal());
    ul_printat("you wish to include or exclude all individual", 8, 18, normal());
    ul_printat("combo component stations from the station list.", 9, 18, normal());
    PROMPT("[Space Bar] toggles your choice.  Press Enter when done.");
    // A stored value other than 0 counts as Include, since the toggle 1 - value works only on 0
    // and 1.
    int value = *b.include_components != 0 ? 1 : 0;
    for (;;) {
        ul_printat(" Exclude ", 12, 23, value == 0 ? highlight() : normal());
        ul_printat(" Include ", 12, 50, value == 1 ? highlight() : normal());
        const Key k = next_key();
        // Enter, Esc and F10 all leave the loop and store the value shown; Esc does not bring the
        // old one back.
        if (k.code == CK_SPACE)
            value = 1 - value;
        else if (k.code == CK_ENTER || k.code == CK_ESC || (k.code == K_F10 && !k.plain))
            break;
        else if (k.code == K_ALTF10 && !k.plain)
            QUITASK();
    }
    *b.include_components = static_cast<int16_t>(value);
    CLOSEWIN();
    COMBOMENU(3);
}

void COMBOSAVE()
{
    const ComboBlock& b = K();
    WAITFLAG();
    const std::string& path = b.path;
    // The old file goes first and a new one is written only when there are combos, so an empty set
    // leaves no file behind.
    if (FNEXIST(path))
        dos_delete(path.c_str());
    if (*b.n_combos > 0)
        fmt_write_file(path.c_str(), combo_bytes(b));
}

void COMBOBAR(int& choice)
{
    BuyCommon& b = BUYCOMMON;
    OPENWIN(14, 21, 1, 23, 80, 1, 0);
    static const int cols[] = {3, 24, 53, 70};
    auto item = [&](int i) -> std::string {
        switch (i) {
        case 1: return b.front_choice == 2 ? " Ranking " : " Stations ";
        case 2: return " Schedule Selection ";
        case 3: return " Modify ";
        default: return " Save ";
        }
    };
    // The value passed in is not used; the bar starts at its first item each time.
    choice = 1;
    for (;;) {
        for (int i = 1; i <= 4; ++i)
            ul_printat(item(i), 22, cols[i - 1], i == choice ? highlight() : normal());
        const int raw = con_getkey();
        // Plain keys are made negative so that one number tells both kinds apart: a typed 'M' is
        // -77, the right arrow 77.
        const int code = raw >= CK_EXT ? raw - CK_EXT : -raw;
        if (code == K_RIGHT || code == -CK_SPACE || code == -CK_TAB)
            choice = choice == 4 ? 1 : choice + 1;
        else if (code == K_LEFT || code == K_SHTAB)
            choice = choice == 1 ? 4 : choice - 1;
        else if (code == -'R' || code == -'r') {
            if (b.front_choice == 2)
                choice = 1;
        } else if (code == -'S' || code == -'s') {
            // Several items begin with S, so the key steps through them. With Ranking in front it
            // goes from 1 to 2, 2 to 4 and 4 to 2; with Stations in front, 1 to 2, 2 to 4 and 4 to
            // 1.
            if (b.front_choice == 2)
                choice = choice == 2 || choice == 3 ? 4 : 2;
            else
                choice = choice == 1 ? 2 : choice == 2 ? 4 : 1;
        } else if (code == -'M' || code == -'m')
            choice = 3;
        else if (code == -CK_ENTER || code == K_F10)
            break;
        else if (code == -CK_ESC) {
            // Esc counts as Modify, which rankers_act answers by going back to the combo menu.
            choice = 3;
            break;
        } else if (code == K_ALTF10) {
            // The bottom row is saved around the quit question and put back if the program goes
            // on: 80 columns of character and attribute make 160 bytes.
            std::string row(160, ' ');
            ul_saverow(row, 25, 1, 0);
            QUITASK();
            ul_restrow(row, 25, 1, 0);
        }
    }
    CLOSEWIN();
}

namespace {

// The menu until F10 (0) or Esc (-1), the combos then written.
int menu_until_left()
{
    COMBOMENU(1);
    int choice = 1;
    while (choice > 0) {
        COMBOPICK(choice);
        if (choice == 1)
            COMBONEW();
        else if (choice == 2)
            COMBODEL();
        else if (choice == 3)
            COMBOINC();
    }
    // The combos are written for F10 and Esc alike, so Esc leaves the menu but does not undo
    // changes.
    COMBOSAVE();
    return choice;
}

}  // namespace

void combos_plain(ComboBlock& b)
{
    // The previous block is put back at the end, so that later calls of K() do not reach a block
    // whose owner has gone on. It is set before the menu runs because every screen gets its data
    // through K().
    ComboBlock* const before = g_block;
    g_block = &b;
    OPENWIN(16 * b.colour_set, 1, 1, 25, 80, 0, 0);
    menu_until_left();
    CLOSEWIN();
    g_block = before;
}

void combos_run(BuyCommon& b, const ComboExit& exit)
{
    // the caller's screen comes back on every return
    OPENWIN(16 * b.colour_set, 1, 1, 25, 80, 0, 0);
    for (;;) {
        // F10 leads to the exit's bar and action, and an action returning true starts another
        // round of the menu. Esc skips both and leaves at once, with a wait if the exit asks for
        // it.
        const int choice = menu_until_left();
        if (choice == -1) {
            if (exit.esc_waits)
                WAITFLAG();
            break;
        }
        if (!exit.act(b, exit.bar(b)))
            break;
    }
    CLOSEWIN();
}

void COMBOS() { combos_run(BUYCOMMON, COMBO_RANKERS); }
