// The budget and the four goals: number fields, the conflict window of a
// goal typed into a complete triangle, the goals derived after each.
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/edit.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtch/goals.h"
#include "radio/wdtch/navigate.h"
#include "radio/wdtch/wdtch.h"

namespace {

// How one goal is edited: its index in Goals::v, the prompt, the screen place, and the picture
// that formats the old value for editing.
struct NumSpec {
    int goal;
    const char* prompt;
    int row, col;
    const char* picture;
    int decimals;
};

// Any field other than the first four cases gets the cost-per-point entry, so callers must pass
// only the five number fields.
const NumSpec& spec_of(int field)
{
    static const NumSpec specs[] = {
        {GOAL_BUDGET, "Type your budget target goal, then press Enter.", 17, 19, "#######", 1},
        {GOAL_FREQ, "Type your frequency target goal, then press Enter.", 13, 59, "###.#", 2},
        {GOAL_REACH, "Type your reach target goal, then press Enter.", 14, 60, "##.#", 2},
        {GOAL_GRP, "Type your gross rating points target goal, then press Enter.", 16, 57, "#####.#", 2},
        {GOAL_CPP, "Type your cost-per-point target goal, then press Enter.", 17, 59, "###.##", 3},
    };
    switch (field) {
    case F_BUDGET: return specs[0];
    case F_FREQ: return specs[1];
    case F_REACH: return specs[2];
    case F_GRP: return specs[3];
    default: return specs[4];
    }
}

Goals goals_of(const BuyCommon& b)
{
    Goals g;
    g.v[GOAL_BUDGET] = b.budget;
    g.v[GOAL_FREQ] = b.freq_goal;
    g.v[GOAL_REACH] = b.reach_goal;
    g.v[GOAL_GRP] = b.grp_goal;
    g.v[GOAL_CPP] = b.cpp_goal;
    return g;
}

// The four goals are kept as float and the budget is not narrowed here, so a goal read back
// through goals_of may differ slightly from the double that was computed.
void store(BuyCommon* b, const Goals& g)
{
    b->budget = g.v[GOAL_BUDGET];
    b->freq_goal = static_cast<float>(g.v[GOAL_FREQ]);
    b->reach_goal = static_cast<float>(g.v[GOAL_REACH]);
    b->grp_goal = static_cast<float>(g.v[GOAL_GRP]);
    b->cpp_goal = static_cast<float>(g.v[GOAL_CPP]);
}

std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// The conflict window: which of two goals gives way.
int conflict(const BuyCommon& b, int changed, int a, int c, int window)
{
    // The second question's window lies one row lower and one column further right than the first.
    const int top = 1 + window, left = 2 + window;
    OPENWIN(14, top, left, top + 8, left + 60, 1, 0);
    const std::string lines[] = {"Your new " + std::string(goal_name(changed)) + " goal will necessitate a",
                                 "change in one of the other goals shown below.",
                                 "Use the [Space Bar] toggle to indicate which", "other goal you want to change, then press",
                                 "Enter after your selection:"};
    for (int i = 0; i < 5; ++i)
        ul_printat(lines[i], top + 1 + i, left + 4, 14);
    bool second = false;
    // Only Enter ends the loop and Esc is ignored, so one of the two goals is always returned.
    for (;;) {
        // Both names are repainted on each turn, as the toggle moves the highlight from one to the
        // other.
        ul_printat(pad(goal_name(a), 19), top + 7, left + 6, second ? 14 : hdr_high(b));
        ul_printat(pad(goal_name(c), 19), top + 7, left + 29, second ? hdr_high(b) : 14);
        const int key = con_getkey();
        if (key == CK_SPACE)
            second = !second;
        else if (key == CK_ENTER)
            break;
    }
    CLOSEWIN();
    return second ? c : a;
}

}  // namespace

int fld_number(BuyCommon* b, Header* h, int field)
{
    (void)h;
    const NumSpec& s = spec_of(field);
    PROMPT(s.prompt);
    Goals g = goals_of(*b);
    // Taken before the edit, since goal_typed needs the former value to tell whether the goal
    // changed.
    const double old = g.v[s.goal];
    std::string value = FNMASK(old, s.picture);
    int option = ED_CTRLHOME | ED_FIRSTCLEARS;
    EDITNUM("", hdr_normal(*b), value, s.row, s.col, hdr_high(*b), s.decimals, ' ', '~', "0123456789. ", option);
    const int key = hdr_ended(option);
    // Esc and Ctrl-Home drop what was typed, but the deriving, storing and redrawing below still
    // run.
    if (key != CK_ESC && key != CK_CTRL_HOME) {
        // Text without a number reads as 0, which means the goal is not set and raises no
        // question.
        g.v[s.goal] = std::atof(FNTRIM(value, 3).c_str());
        goal_typed(&g, s.goal, old,
                   [b](int changed, int a, int c, int window) { return conflict(*b, changed, a, c, window); });
    }
    // A goal cleared to 0 comes back here when its two partners are set: with GRP 100 and
    // cost-per-point 50, an emptied budget becomes 5000 again.
    goal_derive(&g);
    // Must come before hdr_show_goals, which draws from the common block and not from g.
    store(b, g);
    hdr_show_goals(*b);
    return key;
}
