// The main menu's screen and keys: the choices in a column, first letters and
// the arrows move the highlight, Enter or F10 takes it.
#include "formats/ctlfile.h"
#include "outside/wdta/wdta.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/dos/chain.h"
#include "platform/dos/dos.h"
#include "radio/shared/buychain.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

#include <vector>

namespace {

constexpr int kTop = 7;     // row of the first choice
constexpr int kLeft = 25;   // column of the choices
constexpr int kExit = WDTA_CHOICES - 1;

int normal_attr(int colour_set) { return colour_set * 16 + 7; }
int highlight_attr(int colour_set) { return colour_set + 112; }

[[noreturn]] void leave()
{
    con_shutdown();
    dos_exit(0);
}

// Yes in the quit question: back to the data system menu.
void quit_to_menu() { leave(); }

void draw_choice(int i, bool current, int colour_set)
{
    ul_printat(WDTA_MENU[i].label, kTop + i, kLeft, current ? highlight_attr(colour_set) : normal_attr(colour_set));
}

void draw_screen(int colour_set)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 1, 24, 3, 57, 2, 1);
    ul_printat("RADIO QUILBEXER MAIN MENU", 2, 28, 15);
    OPENWIN(colour_set * 16 + 14, kTop - 1, kLeft - 2, kTop + WDTA_CHOICES, kLeft + 33, 1, 1);
    for (int i = 0; i < WDTA_CHOICES; ++i)
        draw_choice(i, false, colour_set);
    KEYLINE(0);
}

// The next choice after `from` whose label starts with the letter, from the
// top again when none follows; -1 when no label has it.
int by_initial(int from, int key)
{
    const char upper = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
    for (int n = 1; n <= WDTA_CHOICES; ++n) {
        const int i = (from + n) % WDTA_CHOICES;
        if (WDTA_MENU[i].label[1] == upper)
            return i;
    }
    return -1;
}

void clear_wait() { ul_printat("    ", 1, 77, 0); }

// Chains to the choice's program; returns only when it could not be started.
void take(const WdtaChoice& c, const RadioCtl& ctl)
{
    WAITFLAG();
    if (c.front_choice != 0) {
        BUYCOMMON = wdta_block(ctl, c);
        // a new schedule starts without the comments of an unsaved one
        if (BUYCOMMON.start_mode == 1)
            dos_delete((BUYCOMMON.data_dir + "comments.xxx").c_str());
        buy_chain(c.program);
    } else if (!dos_chain_exists(c.program) || dos_chain_fresh(c.program) != 0) {
        MESSAGE("Program file missing.");
    }
    clear_wait();
}

// client.ctl is missing: said on row 25, and the program ends after Enter.
void no_control_file()
{
    ul_printat("Configuration file is missing! Call for help.", 25, 1, 4);
    con_tone(500, 4);
    ul_printat("Press Enter to continue.", 25, 57, 14);
    for (int i = 0; i < 16 && con_keyready(); ++i)
        con_getkey();
    while (con_getkey() != CK_ENTER) {
    }
}

}  // namespace

int wdta_run()
{
    // Whatever block came, of either family, ends here unread.
    std::vector<uint8_t> ignored;
    dos_chain_receive(BUY_KIND, BUY_VERSION, 0, &ignored);
    BUYCOMMON = BuyCommon{};
    wdt_bind(buy_winstack(BUYCOMMON), quit_to_menu);

    CtlView view;
    if (ctl_read(CTL_PATH, &view) != 0) {
        no_control_file();
        return 0;
    }
    const RadioCtl ctl = radio_ctl(std::string(view.columns, view.length));
    con_cursorvisible(false);
    draw_screen(ctl.colour_set);
    int current = 0;
    for (;;) {
        draw_choice(current, true, ctl.colour_set);
        PROMPT(WDTA_MENU[current].help);
        const int key = con_getkey();
        int next = current;
        switch (key) {
        case CK_ENTER:
        case CK_F10:
            if (current == kExit)
                return 0;
            take(WDTA_MENU[current], ctl);
            continue;
        case CK_ESC:
            return 0;
        case CK_ALT_F10:
            QUITASK();
            continue;
        case CK_DOWN:
        case CK_TAB:
        case CK_SPACE:
        case CK_RIGHT:
            next = (current + 1) % WDTA_CHOICES;
            break;
        case CK_UP:
        case CK_SHIFT_TAB:
        case CK_LEFT:
            next = (current + WDTA_CHOICES - 1) % WDTA_CHOICES;
            break;
        case CK_HOME:
            next = 0;
            break;
        case CK_END:
            next = kExit;
            break;
        default:
            next = key < CK_EXT ? by_initial(current, key) : -1;
            if (next < 0) {
                con_tone(200, 2);
                continue;
            }
        }
        draw_choice(current, false, ctl.colour_set);
        current = next;
    }
}
