// Modify's step window: the steps of the schedule that may be reopened,
// up to the furthest it reached.
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtck/wdtck.h"

// The list is never empty, since Header Data goes in first; ck_stepwin relies on that when it
// divides by the number of steps.
std::vector<CkStep> ck_steps(const BuyCommon& b)
{
    std::vector<CkStep> steps = {{" Header Data        ", PRG_WDTCH}};
    // front_choice has to hold the schedule's own route, 1 or 2, by now. With a menu action of 4
    // to 7 neither the ranking steps nor Stations would be listed.
    const bool ranking = b.front_choice == 2;
    // Progress beyond the last step is held at PRG_WDTCS.
    for (int p = 2; p <= b.progress && p <= PRG_WDTCS; ++p) {
        switch (p) {
        case PRG_WDTCB:
            // The service is compared with its padding to eight characters.
            if (b.service == "Birch   " && ranking)
                steps.push_back({" Counties           ", PRG_WDTCB});
            break;
        case PRG_WDTCD: steps.push_back({" Dayparts           ", PRG_WDTCD}); break;
        case PRG_WDTCQ:
            if (b.front_choice == 1)
                steps.push_back({" Stations           ", PRG_WDTCQ});
            break;
        case PRG_WDTCR:
            if (ranking)
                steps.push_back({" Ranking            ", PRG_WDTCR});
            break;
        case PRG_WDTCC:
            if (ranking)
                steps.push_back({" Cost Analysis      ", PRG_WDTCC});
            break;
        case PRG_WDTCM: steps.push_back({" Schedule Selection ", PRG_WDTCM}); break;
        default: steps.push_back({" Station Schedule   ", PRG_WDTCS}); break;
        }
    }
    return steps;
}

int ck_stepwin(const BuyCommon& b)
{
    const std::vector<CkStep> steps = ck_steps(b);
    const int n = static_cast<int>(steps.size());
    const int normal = b.colour_set * 16 + 7;
    // The frame grows with the list: seven steps take rows 7 to 13, with the bottom edge at 14.
    OPENWIN(14, 6, 28, 7 + n, 51, 1, 0);
    for (int i = 0; i < n; ++i)
        ul_printat(steps[static_cast<size_t>(i)].label, 7 + i, 30, normal);
    PROMPT("Use Arrow keys to move cursor to choice, then press Enter.");
    ul_printat("    ", 1, 77, 7);   // loaded: no WAIT while the steps wait for a key
    int current = 0;
    for (;;) {
        // Drawn at the start of each turn, so a key that moves nothing leaves the bar where it
        // was.
        ul_printat(steps[static_cast<size_t>(current)].label, 7 + current, 30, b.colour_set + 112);
        const int key = con_getkey();
        int next = current;
        switch (key) {
        case CK_ENTER:
        case CK_F10:
            CLOSEWIN();
            return steps[static_cast<size_t>(current)].program;
        case CK_ESC:
            CLOSEWIN();
            // Not a program number, so the caller can tell Esc from a choice and go back to its
            // list.
            return 0;
        case CK_ALT_F10: QUITASK(); continue;
        // Adding n - 1 steps back without going negative: from 0 of 7 it gives 6, the last step.
        case CK_UP: next = (current + n - 1) % n; break;
        case CK_DOWN: next = (current + 1) % n; break;
        case CK_HOME: next = 0; break;
        case CK_END: next = n - 1; break;
        default: con_tone(200, 2); continue;
        }
        // The old label goes back to normal before current changes, or two bars would show.
        ul_printat(steps[static_cast<size_t>(current)].label, 7 + current, 30, normal);
        current = next;
    }
}
