// The ranking's run: start-up, the list and its function keys, the menu
// bar, the selection written back and the chains on.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/dos/chain.h"
#include "platform/console/keycodes.h"
#include "radio/shared/buychain.h"
#include "radio/shared/combos.h"
#include "radio/shared/fixer.h"
#include "radio/shared/menubar.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedzones.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcr/wdtcr.h"

namespace {

// Station numbers sit in slots 1 to n_selected. Slot 0 holds status bits, so the walk starts at 1.
// A count outside 0 to CR_MAXSELECTED is clamped before it serves as the bound.
std::vector<int> selection_of(const BuyCommon& b)
{
    std::vector<int> v;
    const int n = std::clamp<int>(b.n_selected, 0, CR_MAXSELECTED);
    for (int k = 1; k <= n; ++k)
        v.push_back(b.selection(0, k));
    return v;
}

// Turns the selection into flags indexed by station number, with index 0 unused. Numbers outside 1
// to n_stations_all are skipped, so a zero slot marks nothing.
std::vector<bool> marks_of(const BuyCommon& b)
{
    std::vector<bool> m(BUY_MAXSTATIONS + 1, false);
    for (const int s : selection_of(b))
        if (s >= 1 && s <= BUY_MAXSTATIONS && s <= b.n_stations_all)
            m[static_cast<size_t>(s)] = true;
    return m;
}

// The marked entries into the selection in ranked order.
void store(BuyCommon* b, const RankWork& w, const std::vector<bool>& marks, const std::vector<int>& at_arrival)
{
    // Walking w.list rather than the marks gives the ranked order; a marked entry that is not in
    // the list drops out of the selection.
    std::vector<int> now;
    for (const int e : w.list)
        if (marks[static_cast<size_t>(e)] && static_cast<int>(now.size()) < CR_MAXSELECTED)
            now.push_back(e);
    for (int k = 1; k <= CR_MAXSELECTED; ++k)
        b->selection(0, k) = static_cast<int16_t>(k <= static_cast<int>(now.size()) ? now[static_cast<size_t>(k - 1)] : 0);
    b->n_selected = static_cast<int16_t>(now.size());
    b->current_program = PRG_WDTCR;
    // Vectors compare by order as well, so the same stations under a new ranking count as a
    // change.
    if (now != at_arrival) {
        // With an earlier selection, bit 0 of slot 0 records the change: 2 becomes 3, the value
        // refit() looks for.
        if (!at_arrival.empty())
            b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) | 1);
        // A change sets progress back to this program even if it had gone further; the branch
        // below can only raise it.
        b->progress = PRG_WDTCR;
    } else if (b->progress < PRG_WDTCR) {
        b->progress = PRG_WDTCR;
    }
}

// A schedule laid out whose selection changed is re-fitted first.
void refit(BuyCommon* b)
{
    // 3 is the laid-out value 2 plus the change bit. Going back to 2 makes a second call do
    // nothing until store() sets the bit again.
    if (b->selection(0, 0) == 3) {
        fixsel(*b);
        b->selection(0, 0) = 2;
    }
}

void leave_for(BuyCommon* b, char letter)
{
    // The target is looked up before anything is touched, so a missing program leaves the
    // selection and its bits as they were.
    const std::string target = chain_name(letter);
    if (!dos_chain_exists(target.c_str())) {
        MESSAGE("Program file missing.");
        return;
    }
    WAITFLAG();
    refit(b);
    b->combos(0, 1) = PRG_WDTCR;
    buy_chain(target);
    ul_printat("    ", 1, 77, 7);
}

void say(const RankWork& w)
{
    for (const std::string& m : w.messages)
        MESSAGE(m);
}

// The menu bar until Modify: false when the list is to be worked out again.
void menu(BuyCommon* b, const RankWork& w, const std::vector<DaypartEntry>& e, const std::vector<bool>& marks)
{
    const std::vector<std::string> labels = {" Cost Analysis ", " Schedule Selection ", " Criteria ",
                                             " Print         ", " Modify             ", " Save     "};
    const std::vector<int> columns = {9, 30, 55, 9, 30, 55};
    int choice = 0;
    for (;;) {
        MENUBAR(labels, columns, choice, 5);
        const bool any = b->n_selected > 0;
        switch (choice) {
        case 0:
        case 1:
        case 2:
            // The three chains need a selection; print and save are reached without one.
            if (!any) {
                MESSAGE(CR_NONE);
                break;
            }
            leave_for(b, choice == 0 ? 'c' : choice == 1 ? 'm' : 'g');
            break;
        case 3: rank_print(b, w, e, marks); break;
        case 5:
            refit(b);
            SAVESCHED();
            break;
        default: return;
        }
    }
}

}  // namespace

int wdtcr_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    // Taken once, before a key can change it; store() measures each later selection against it.
    const std::vector<int> at_arrival = selection_of(*b);
    std::vector<DaypartEntry> entries = daypart_entries(b);
    if (!entries.empty()) {
        const int d = b->current_daypart;
        // Moves the current daypart to the first one of its entry; a value below 1 takes entry 0.
        b->current_daypart = static_cast<int16_t>(entries[static_cast<size_t>(d >= 1 ? entry_of(entries, d) : 0)].first);
    }
    // Lives outside the loop, so dayparts marked in one window survive the recomputing between
    // them. With entries 0 and 2 marked, the first F2 shows 0, the second 2, and the third opens
    // the window again.
    std::deque<int> queued;
    for (;;) {
        CountyData c;
        bool mismatch = false;
        county_load(b, &c, &mismatch);
        if (mismatch) {
            WAITFLAG();
            buy_chain(chain_name('h'));
            return 1;
        }
        RankWork w;
        rank_compute(*b, c, b->current_daypart, &w);
        RankScreen s;
        // Marks are rebuilt from the stored selection, so they last over a recompute because
        // store() has run first.
        s.selected = marks_of(*b);
        rank_draw(*b, w, entries, s);
        say(w);
        for (bool again = false; !again;) {
            const int key = rank_keys(b, w, &s);
            // Must come before the switch: the combos, the menu and the chains work from the
            // selection in b.
            store(b, w, s.selected, at_arrival);
            switch (key) {
            case CK_F1 + 1:   // F2: the next daypart
                if (entries.size() <= 1) {
                    MESSAGE("The current daypart is the only available one.");
                    break;
                }
                if (queued.empty()) {
                    bool cancelled = false;
                    const std::vector<int> marked = daypart_window(*b, entries, &cancelled);
                    queued.assign(marked.begin(), marked.end());
                }
                if (!queued.empty()) {
                    b->current_daypart = static_cast<int16_t>(entries[static_cast<size_t>(queued.front())].first);
                    queued.pop_front();
                    again = true;
                }
                break;
            case CK_F1 + 2:   // F3: the combos
                refit(b);
                combos_run(*b, COMBO_RANKERS);
                again = true;
                break;
            case CK_F1 + 3:   // F4: another demographic
                if (zone_demo_change(b))
                    again = true;
                break;
            case CK_F1 + 4: {   // F5: another ranking column
                const int code = rank_choose(*b, w);
                if (code >= 0) {
                    b->rank_statistic = static_cast<int16_t>(code);
                    // rank_statistic keeps the code, rank_code the index of its column. The
                    // figures stay valid, so a re-sort is enough; the cursor goes home because
                    // positions now mean other entries.
                    w.rank_code = rank_column(w.columns, code, *b);
                    rank_sort(*b, &w);
                    s.cursor = s.top = 0;
                    rank_draw(*b, w, entries, s);
                }
                break;
            }
            case CK_ESC:
                leave_for(b, 'd');
                break;
            default:   // F10
                menu(b, w, entries, s.selected);
                rank_draw(*b, w, entries, s);
                break;
            }
            // F5 and F10 have drawn what they need, and with `again` set the outer loop draws.
            if (!again && key != CK_F1 + 4 && key != CK_F10)
                rank_draw(*b, w, entries, s);
        }
    }
}
