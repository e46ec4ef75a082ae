// The schedule's windows as both schedule screens show them: its figures,
// the lines with their fields, the current line's daypart group; the keys
// of the lines, the daypart status window and the printout.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tvbuy/kit/kitform.h"

struct Session;

// A line's texts as the screen shows them.
struct SchLine {
    char code[6], start[8], end[8], days[8], stat[7], dp[4], weeks[14][5], spotwk[7], tspot[6], cost[11];
};

struct SchedView {
    Session* s = nullptr;
    std::string prefix;                 // of the field names: "in_" or "sp_"
    const WmbObject *input = nullptr, *lines = nullptr, *group = nullptr;
    KitWindow lw, iw, gw;
    KitForm form, iform, gform;
    std::vector<KitDescriptor> descs;
    std::vector<int> rows;              // each line field's row for the first slot
    size_t slots = 4, top = 0;
    std::vector<SchLine> recs;
    bool focus = true;                  // the current line highlighted
};

// The view over the windows named, the schedule made when there is none,
// its goals set and the first line current.
bool view_make(SchedView* v, Session* s, const char* prefix, const char* input, const char* lines,
               const char* group, size_t slots);
void view_load_all(SchedView* v);
void view_draw(SchedView* v);
// One key on the lines: true when the view took it; otherwise the key
// ended the editing (its field taken) and is the screen's to act on.
bool view_key(SchedView* v, int key);
// After the menu: empty lines removed, one line kept to type on.
void view_after_menu(SchedView* v);
// F9: the daypart status window until Enter, Esc, F10 or F9.
void view_daypart_status(SchedView* v);
// A menu value F9 or SCH_PRINT acted on (the status window, the printout):
// true when it was one of them.
bool view_menu_value(SchedView* v, int r);

// The printout of the three windows: the figures, every line, the group.
std::vector<std::string> schedule_print_lines(Session* s);
// Menu value 28: the printout to the printer or the file chosen.
void schedule_print(Session* s);

constexpr int SCH_KEY_F9 = -28, SCH_PRINT = 28;
// The statuses the schedule's menus leave for.
bool sched_leaves_for(int r);
// Above 10 the schedule must hold spots: otherwise message 450.
bool sched_may_leave(Session* s, int r);
