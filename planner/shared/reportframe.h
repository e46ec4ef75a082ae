// The frame every planner report shares: its attributes, the temporary
// "all stations" selection, the scrolling station list, the command bar, the
// print choice and the common part of the printed page header.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "planner/shared/plancommon.h"
#include "radio/shared/lprint.h"

struct ReportAttr {
    int normal, reverse, bright, frame, title, hint;
};
ReportAttr report_attr(int colour_set);

// What SELECTALL(0) did, for SELECTALL(1) to undo.
struct Selection {
    bool filled = false;                   // the selection was empty and is the whole list
    std::vector<std::pair<int, int>> combos;   // (position, entry) taken out, in order
};
// SELECTALL: mode 0 at start, mode 1 before every way back to the planner
// menu. `without_combos` is the form of the reports that leave combos out.
void SELECTALL(PlanCommon& c, Selection& s, int mode, bool without_combos = false);

// The scrolling list. The report draws the station of list index `index`
// (1..n_selected) at page position `pos` (1..rows); `blank` clears a page
// position; `scroll` moves the list area by one row, up (Down key) or down.
struct ReportList {
    int rows = 4;
    int msg_width = 30;
    bool two_blocks = false;   // rows in two blocks of rows/2: a scroll moves both
    std::function<void(int pos, int index)> draw;
    std::function<void(int pos)> blank;
    std::function<void(bool up)> scroll;
    std::vector<int> extra_keys;   // console keys the list hands back besides Enter, Esc, F10
};
// The list's prompt for `n` stations on pages of `rows`.
std::string list_prompt(int n, int rows);
// The top of the page after a key (console key code) for `n` stations, or
// the message the key gives instead ("" when it does nothing).
struct ListMove {
    int top;
    std::string message;
    enum Kind { NONE, SCROLL_UP, SCROLL_DOWN, REDRAW } kind;
};
ListMove list_move(int top, int key, int n, int rows);
// Draws the page at `top` and runs the list until Enter, Esc, F10 or one of
// the extra keys, which is returned (console key code). `top` is kept.
int report_list(const ReportList& list, int n, int& top);
// The same with a prompt of the report's own.
int report_list(const ReportList& list, int n, int& top, const std::string& prompt);

// REPORTMENU: the command bar on row 22. Returns the item chosen (1..), or
// `esc_item` after Esc.
struct BarItem {
    const char* label;
    int column;
};
// The highlight after a key (console key code); -1 when the key does not move it.
// With `next_initial` a letter goes to the next item of that initial after
// the highlighted one, round the bar.
int bar_move(const std::vector<BarItem>& items, int current, int key, bool next_initial = false);
int REPORTMENU(const std::vector<BarItem>& items, int choice, int esc_item, int colour_set, bool next_initial = false);

// PRINTCHOICE: 0 cancelled, 1 all stations, 2 top 10, 3 top 20.
int PRINTCHOICE(int n_selected, int colour_set);
// How many stations a choice prints.
int print_count(int choice, int n_selected);

// The common start of a page header: "KVR Radio Planner", then the page line
// ("Page" + STR$(page) at `page_column` when the report has more pages than
// one, otherwise an empty line).
void header_start(Printout* p, bool paged, int page, int page_column);

// STR$ of a whole number: a leading blank for a number not below 0.
std::string str_num(long n);

std::string FNLOWER(const std::string& text);
std::string FNUPPER(const std::string& text);
std::string FNNOBLANKS(const std::string& text);
