/*
 * Keeps a window of rows in step with a linked list of records. listwin_move shifts the window by
 * one row through the send callback, or picks a new first row and calls redraw, and turns a
 * refused move into the edge rule. The LISTWIN members cur, first and last are references, so
 * changes land directly in the list handle even through a const LISTWIN. These moves expect the
 * list's panel and group to be current, which listctx_enter arranges and listctx_leave undoes.
 */
#include "common/forms/listwin.h"

#include <cctype>
#include <cstring>

#include "common/screen/qel.h"
#include "formats/le.h"

uint16_t listwin_word(const char* rec, int off) {
    return le_get16(reinterpret_cast<const uint8_t*>(rec) + off);
}

int listctx_enter(LISTCTX& ctx, const char* panel, const char* group) {
    // Refusing a second entry keeps the saved names from being overwritten with the list's own
    // panel and group.
    if (ctx.inside) return -1;
    if (qel("GR*;", ctx.saved_grp) != 0) ctx.saved_grp[0] = '\0';
    if (qel("PR*;", ctx.saved_pnl) != 0) ctx.saved_pnl[0] = '\0';
    int rc = qel("PS$;", panel);
    if (rc == 0) rc = qel("GS$;", group);
    // A failed selection goes back to the old screen and leaves inside false, so no listctx_leave
    // is due.
    if (rc != 0) {
        if (ctx.saved_pnl[0] != '\0') qel("PS$;", ctx.saved_pnl);
        if (ctx.saved_grp[0] != '\0') qel("GS$;", ctx.saved_grp);
        return rc;
    }
    ctx.inside = true;
    return 0;
}

int listctx_leave(LISTCTX& ctx) {
    if (!ctx.inside) return -1;
    // Cleared before the driver calls, so the context counts as left even if one fails; the first
    // failure is the one returned.
    ctx.inside = false;
    int rc = 0;
    if (ctx.saved_pnl[0] != '\0') rc = qel("PS$;", ctx.saved_pnl);
    if (ctx.saved_grp[0] != '\0') {
        int r = qel("GS$;", ctx.saved_grp);
        if (rc == 0) rc = r;
    }
    return rc;
}

int listwin_pos(LLSTNODE* a, LLSTNODE* b) {
    int n = 1;
    // b must lie at or after a: the same node gives 1, the node two further on gives 3.
    for (LLSTNODE* node = a; node != b && n < 65535; node = node->next) ++n;
    return n;
}

LLSTNODE* listwin_forward(LLSTHEAD* list, LLSTNODE* node, int n) {
    LLSTNODE* end = llst_end(list);
    for (; n > 0 && node != end && node->next != end; --n) node = node->next;
    return node;
}

std::string listwin_rowcmd(bool sideways, int n) {
    if (n < 0) n = 0;
    if (n > 25) n = 25;
    // The $ stays in the text for the caller's field name: three rows down give "FS$,DDD;".
    return "FS$," + std::string(static_cast<size_t>(n), sideways ? 'R' : 'D') + ";";
}

int listwin_edge() {
    char rec[42];
    int rc = qel("GR*;", rec);
    if (rc != 0) return rc;
    if (listwin_word(rec, 36) & GRP_B) {
        qel("T$,$;", listwin_word(rec, 38), listwin_word(rec, 40));
        return 0;
    }
    return -1;
}

void listwin_upcase(char* s) {
    for (; *s != '\0'; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

void listwin_name(char* dst, const char* src) {
    std::strncpy(dst, src != nullptr ? src : "", 16);
    dst[16] = '\0';
}

namespace {

// Scrolls the window by one row, forward or back: -1 at the list's edge, else
// the driver's result.
int scroll(const LISTWIN& w, bool fwd, bool sideways, LISTSEND send, void* handle) {
    LLSTHEAD* list = w.list;
    int rc;
    if (fwd) {
        // A new row enters at the bottom: the next record, or a blank row
        // once the list has ended.
        if (w.cur == list->last) return -1;
        char* data = nullptr;
        if (w.last != list->last) {
            w.last = w.last->next;
            data = static_cast<char*>(llst_rec(w.last));
        }
        rc = send(handle, sideways ? "FX$,L;" : "FX$,U;", data);
        if (rc != 0) return rc;
        w.first = w.first->next;
        w.cur = w.cur->next;
    } else {
        if (w.first == list->first) return -1;
        // If blank rows fill the bottom, the row pushed out is blank and last stays; only a full
        // window loses its last record.
        bool full = listwin_pos(w.first, w.last) >= w.rows;
        rc = send(handle, sideways ? "FX$,R;" : "FX$,D;",
                  static_cast<char*>(llst_rec(w.first->prev)));
        if (rc != 0) return rc;
        if (full) w.last = w.last->prev;
        w.first = w.first->prev;
        w.cur = w.cur->prev;
    }
    return qel("GP*;");
}

// Page moves H E N P: -1 at the list's edge, 0 when the window moved.
int page(const LISTWIN& w, int letter) {
    LLSTHEAD* list = w.list;
    LLSTNODE* end = llst_end(list);
    int row = listwin_pos(w.first, w.cur);
    LLSTNODE* node = nullptr;
    switch (letter) {
    case 'H':
        if (w.first == list->first) return -1;
        node = list->first;
        break;
    case 'E': {
        if (w.last == list->last) return -1;
        // Back from the last item by a window's rows; one forward again when
        // all were taken and the list's first was not reached, so the last
        // page is full.
        node = list->last;
        int steps = 0;
        while (steps < w.rows && node != list->first) {
            node = node->prev;
            ++steps;
        }
        // With ten records and four rows the walk ends on record 6, and the step forward makes the
        // page 7 to 10.
        if (steps == w.rows && node != list->first) node = node->next;
        break;
    }
    case 'N': {
        if (w.last == list->last) return -1;
        node = w.last;
        int left = 0;
        // The old last row becomes the new first, unless too few records follow: with ten records
        // and rows 5 to 8 showing, only 8, 9 and 10 count, so the start backs up to 7.
        for (LLSTNODE* n = node; n != end && left < w.rows; n = n->next) ++left;
        for (; left < w.rows && node != list->first; ++left) node = node->prev;
        break;
    }
    case 'P':
        if (w.first == list->first) return -1;
        node = w.first;
        for (int i = 0; i < w.rows - 1 && node != list->first; ++i) node = node->prev;
        break;
    default:
        return -1;
    }
    w.first = node;
    // The cursor keeps its row in the window, or stops at the list's last record. The member last
    // is not set here; listwin_move calls redraw next.
    w.cur = listwin_forward(list, node, row - 1);
    return 0;
}

}  // namespace

int listwin_move(const LISTWIN& w, int letter, bool sideways, LISTSEND send,
                 int (*redraw)(void* handle), void* handle) {
    int rc;
    switch (letter) {
    case 'D':
    case 'R':
    case 'U':
    case 'L':
        rc = scroll(w, letter == 'D' || letter == 'R', sideways, send, handle);
        break;
    case 'H':
    case 'E':
    case 'N':
    case 'P':
        rc = page(w, letter);
        if (rc == 0) rc = redraw(handle);
        break;
    default:
        return -1;
    }
    // A -1 from send or redraw is also treated as an edge.
    return rc == -1 ? listwin_edge() : rc;
}

int listwin_to_last(const LISTWIN& w, const char* step) {
    char from[42] = "", target[42] = "";
    qel("FQ*;", from);
    qel("GM*,-a;");
    int rc = 0;
    int steps = listwin_pos(w.cur, w.last) - 1;
    for (int i = 0; i < steps && rc == 0; ++i) rc = qel(step);
    qel("FQ*;", target);
    // Going back to the start before the highlight returns makes the visible move a single one,
    // from the old row straight to the new.
    qel("FS$;", from);
    qel("GM*,+a;");
    int r = qel("FS$;", target);
    if (rc == 0) rc = r;
    if (rc == 0) w.cur = w.last;
    return rc;
}

int listwin_redraw(const char* prefix, int (*draw)(void* handle), void* handle) {
    char rec[42];
    bool high = qel("GR*;", rec) == 0 && (listwin_word(rec, 36) & GRP_A);
    // Switched off only if it was on, so a group without highlight does not gain one afterwards.
    if (high) qel("GM*,-A;");
    char field[42] = "";
    qel("FQ*;", field);
    if (qel("FS$;", prefix) != 0) return -2;
    int rc = draw(handle);
    qel("FS$;", field);
    if (high) qel("GM*,+A;");
    return rc;
}
