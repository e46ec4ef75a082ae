// The key legend, prompt line, WAIT flag, message line and pause, and the
// module's binding.
#include <fstream>

#include "platform/console/console.h"
#include "platform/harness/harness_state.h"
#include "radio/shared/rround.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/shared/wdtstate.h"

// Writes the fixed lines of the text screen and holds the pause and message routines that go with
// them. Text goes out through ul_printat, and the two legend strings persist between calls of
// KEYLINE. MESSAGE saves row 25, writes over it, waits through DELAY and puts the row back. The
// window stack is this module's own until wdt_bind points it at a caller's storage, so the binding
// has to come before the first window is opened.
void (*wdt_delay_hook)(double seconds) = nullptr;

namespace {

struct OwnStack {
    int16_t window_depth = 0;
    // Depth counts from 1 and slot 0 stays unused, so six entries hold five windows.
    std::array<int16_t, 6> win_attr{}, win_top{}, win_left{}, win_bottom{};
    Arr2<std::string, 6, 26> win_save;
};

OwnStack own;
WinStack bound{&own.window_depth, &own.win_attr, &own.win_top, &own.win_left, &own.win_bottom, &own.win_save};
void (*main_chain)() = nullptr;

std::string legend23, legend24;

std::string blanks(int n) { return std::string(n, ' '); }

}  // namespace

WinStack& wdt_stack() { return bound; }

void wdt_to_main()
{
    if (main_chain)
        main_chain();
}

void wdt_bind(const WinStack& stack, void (*to_main)())
{
    // The stack is a set of pointers, so the storage behind it must outlive every later OPENWIN
    // and CLOSEWIN.
    bound = stack;
    main_chain = to_main;
}

void KEYLINE(int mode)
{
    const std::string process = "[F10]: Process ", back = "[Esc]: Back Up", quit = "[Alt-F10]: Quit";
    switch (mode) {
    case 0:
        legend23.clear();
        // The parts fill the row exactly: 15 + 18 + 14 + 18 + 15 = 80 columns.
        legend24 = process + blanks(18) + back + blanks(18) + quit;
        break;
    case 1:
        legend23.clear();
        legend24 = process + blanks(6) + "[Ctrl-Home]: Clear" + blanks(6) + back + blanks(6) + quit;
        break;
    case 2:
        legend23 = std::string("[F2]: Next Daypart   [F3]: Station Combos  ") + "[F4]: Demos   [F5]: Re-rank Statistic";
        legend24 = process + blanks(18) + back + blanks(18) + quit;
        break;
    case 3:
        legend23.clear();
        legend24 = " [F10]: Process" + blanks(4) + " [F3]: Station Combos" + blanks(4) + back + blanks(4) + " " + quit;
        break;
    // An unknown mode changes neither string, so the last legend is drawn again.
    default:
        break;
    }
    if (!legend23.empty())
        ul_printat(legend23, 23, 1, 7);
    ul_printat(legend24, 24, 1, 7);
}

void PROMPT(const std::string& text)
{
    // Columns 2 to 79 are blanked first, since a shorter prompt would leave the ends of a longer
    // one standing.
    ul_printat(blanks(78), 22, 2, 7);
    if (text.empty())
        return;
    if (text.size() > 78) {
        ul_printat(text.substr(0, 78), 22, 2, 15);
        return;
    }
    // Centred on 80 columns: 10 characters start at (80 - 10) / 2 + 1 = 36, and the longest, 78,
    // at column 2.
    const float len = static_cast<float>(text.size());
    ul_printat(text, 22, rround((80.0f - len) * 0.5f + 1.0f), 15);
}

void WAITFLAG() { ul_printat("WAIT", 1, 77, 0x84); }

int delay_ms(double now, double seconds)
{
    if (seconds <= 0)
        return 0;
    // The wait is cut off at midnight: with now at 86399 and 2 seconds asked for, 1 second is left
    // and the result is 1000.
    const double left = 86400.0 - now;
    const double wait = seconds < left ? seconds : (left > 0 ? left : 0);
    return static_cast<int>(wait * 1000.0 + 0.5);
}

void DELAY(double seconds)
{
    // The hook comes before the clock is read and does not replace the wait.
    if (wdt_delay_hook)
        wdt_delay_hook(seconds);
    const ConDateTime t = con_now();
    const double now = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
    con_wait_ms(delay_ms(now, seconds));
}

// Row 25 is kept aside here rather than on the window stack, which may be
// full: the caller's windows stay as they are.
void MESSAGE(const std::string& text)
{
    // Two bytes for each column, the size the window buffers use too.
    std::string under(2 * CON_COLS, ' ');
    ul_saverow(under, 25, 1, 0);
    ul_printat(blanks(CON_COLS), 25, 1, 0);
    ul_printat(text, 25, 1, 4);
    // Headless runs keep every message, as they keep the tones, for the tests.
    if (con_headless())
        std::ofstream(harness_snaps_dir() + "/messages", std::ios::app) << text << '\n';
    con_tone(500, 4);
    DELAY(2);
    ul_restrow(under, 25, 1, 0);
}
