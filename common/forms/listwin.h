// What the pick list and the entry list have in common: the screen context,
// the edge rule, the positioning command and the moves of the window onto
// the list. Each list keeps its own handle and context; these routines work
// on the handle's fields through a LISTWIN.
#pragma once
#include <cstdint>
#include <string>

#include "common/lists/llst.h"

// Group record of "GR": name at 0, attributes at 34 and 35, modes at 36,
// tone frequency at 38 and duration at 40.
enum : uint16_t { GRP_A = 1, GRP_S = 4, GRP_B = 32, GRP_U = 64, GRP_H = 128 };

// A 16-bit word of a group record.
uint16_t listwin_word(const char* rec, int off);

// The screen context of one kind of list: outside or inside, and the panel
// and group that were current when it was entered.
struct LISTCTX {
    bool inside;
    char saved_grp[42];
    char saved_pnl[42];
};

// Saves the current group and panel and selects the list's; -1 when inside.
int listctx_enter(LISTCTX& ctx, const char* panel, const char* group);
// Selects the saved panel and group again; -1 when outside.
int listctx_leave(LISTCTX& ctx);

// The window: the handle's own fields.
struct LISTWIN {
    LLSTHEAD* list;
    int rows;
    LLSTNODE*& cur;
    LLSTNODE*& first;
    LLSTNODE*& last;
};

// 1-based position of b counted forward from a.
int listwin_pos(LLSTNODE* a, LLSTNODE* b);
// Steps a node forward n times, not past the list's last node.
LLSTNODE* listwin_forward(LLSTHEAD* list, LLSTNODE* node, int n);
// "FS$," and n row steps (at most 25; R when the rows lie side by side) and ";".
std::string listwin_rowcmd(bool sideways, int n);
// At an edge: the group's tone and 0 with mode B, else -1.
int listwin_edge();

void listwin_upcase(char* s);
// A name of up to 16 characters.
void listwin_name(char* dst, const char* src);

// Sends one scroll command for the row that comes in (data null: a blank row).
using LISTSEND = int (*)(void* handle, const char* cmd, char* data);
// The window moves U L D R (scroll) and H E N P (page, then `redraw`), with
// the edge rule: 0, -1 at an edge (group without mode B) or for another
// letter, or a driver result. Inside the context.
int listwin_move(const LISTWIN& w, int letter, bool sideways, LISTSEND send,
                 int (*redraw)(void* handle), void* handle);
// Moves the cursor row by row with `step` onto the last visible row, with
// the group's highlight off on the way. Inside the context.
int listwin_to_last(const LISTWIN& w, const char* step);
// Draws the rows with `draw`, with the group's highlight off, from the
// prefix field and back to the field under the cursor: -2 when the prefix
// field cannot be selected. Inside the context.
int listwin_redraw(const char* prefix, int (*draw)(void* handle), void* handle);
