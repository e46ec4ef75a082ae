// wdtck, the saved schedules: the names of wdtsav.ctl listed, the marked ones
// deleted, or one loaded and handed to the program where it goes on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

// The actions, as the main menu's front_choice gives them.
enum : int { ACT_DISPLAY = 4, ACT_MODIFY = 5, ACT_DELETE = 6, ACT_CONTINUE = 7 };

constexpr int CK_ROWS = 17;                // names per column
constexpr int CK_PAGE = 3 * CK_ROWS;       // names per page
constexpr int CK_MAXNAMES = 500;

// wdtsav.ctl as read: its bytes, record 1's count (the number of names found
// when the two differ), record 2's n, and the live names sorted.
struct CkIndex {
    std::vector<uint8_t> bytes;
    int count = 0;
    int n = 0;
    bool count_differs = false;
    std::vector<std::string> names;
};

// Results of ck_index.
enum : int { CKI_OK = 0, CKI_DAMAGED = 1, CKI_EMPTY = 2 };
// Checks the layout (whole 32-byte records, at least two, record 2's n
// entries inside the file) before a record is read; then the names of the
// entries numbered above 0, at most 500, in ascending order. CKI_EMPTY when
// record 1 counts none, or none is found.
int ck_index(const std::vector<uint8_t>& bytes, CkIndex* ix);
// The number and record of entry record `rec` (3..n+2).
int ck_number(const CkIndex& ix, int rec);
// The first record among 3..n+2 with the name and a number above 0; 0 for none.
int ck_find(const CkIndex& ix, const std::string& name);
// Sets the number of each marked name's record to 0 in ix->bytes and lowers
// record 1's count by the schedules so deleted. One result per marked name,
// in order: the schedule number deleted, or 0 when the name had no record.
std::vector<int> ck_delete(CkIndex* ix, const std::vector<std::string>& marked);

// A move in the list: the new place, and the message at a limit (empty
// when the place changed).
struct CkMove {
    int pos;
    std::string limit;
};
// In a choosing list of `count` names: Up, Down, PgUp, PgDn, Home, End, and
// Left, Right, Tab, Shift-Tab a column (17 places) back or on.
CkMove ck_move(int pos, int count, int key);
// In the display: the same keys turn whole pages.
CkMove ck_page_move(int page, int count, int key);
int ck_pages(int count);

// The steps Modify may reopen for the schedule: label and program number.
struct CkStep {
    const char* label;
    int16_t program;
};
std::vector<CkStep> ck_steps(const BuyCommon& b);

// The screen: frames, title and prompt by action, the page's names.
void ck_screen(int action, int colour_set, int count);
void ck_names(const std::vector<std::string>& names, const std::vector<bool>& marks, int page, int colour_set);
void ck_pointer(int pos, bool on, int colour_set);

// The step window; the program chosen, or 0 after Esc.
int ck_stepwin(const BuyCommon& b);

int wdtck_run();
