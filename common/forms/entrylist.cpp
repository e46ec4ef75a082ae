/*
 * Shows a linked list of records through a window of panel fields, one record to a row and one
 * record part to a column, with the fields bound straight to the record bytes. The handle's first,
 * last and cur nodes describe the window and must stay in step with the field the driver has
 * selected. Moves and redraws run inside one shared screen context, and scrolling enters that
 * context itself, so moves leave it before they scroll. Adding and deleting adjust the three nodes
 * around the list operation.
 */
#include "common/forms/entrylist.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/forms/listwin.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"

namespace {

constexpr const char* MODE_LETTERS = "AWSVCBUH";

// The one screen context of the entry lists (apart from the pick lists').
LISTCTX ctx;

int ctx_enter(MQUE* h) { return listctx_enter(ctx, h->panel, h->group); }
int ctx_leave() { return listctx_leave(ctx); }

LISTWIN win(MQUE* h) { return {h->list, h->rows, h->cur, h->first, h->last}; }

LLSTNODE* end_of(const MQUE* h) { return llst_end(h->list); }
bool sideways(const MQUE* h) { return h->layout == MQ_SIDEWAYS; }

// The record step forward and back, and the step inside a record.
const char* rec_fwd(const MQUE* h) { return sideways(h) ? "FS*,R;" : "FS*,D;"; }
// In a sideways window the records stand side by side, so the parts of one record lie below each
// other; otherwise it is the other way round.
const char* in_rec_step(const MQUE* h) { return sideways(h) ? "FS*,D;" : "FS*,R;"; }

// "FS$," and n record steps (at most 25) and ";".
std::string row_command(const MQUE* h, int n) { return listwin_rowcmd(sideways(h), n); }

// Binds `n` window rows from `row0` on to the records from `node` on; rows
// past the list's end are bound to nothing (blank, not editable).
int draw_rows(MQUE* h, LLSTNODE* node, int row0, int n, bool recompute) {
    // The record is cut up in column order by adding the widths: columns of 5 and 3 bytes are
    // bound at offsets 0 and 5. The table must therefore follow the layout of the record.
    LLSTNODE* end = end_of(h);
    LLSTNODE* drawn = nullptr;
    int rc = 0;
    for (int i = 0; i < n && rc == 0; ++i) {
        std::string cmd = row_command(h, row0 + i);
        char* p = node != end ? static_cast<char*>(llst_rec(node)) : nullptr;
        for (int c = 0; c < h->ncols && rc == 0; ++c) {
            rc = qel(cmd.c_str(), h->flds[c].name);
            if (rc != 0) break;
            if (p != nullptr) {
                rc = qel("FX*,,$;", h->flds[c].width, p);
                p += h->flds[c].width;
            } else {
                rc = qel("FX*,,$;", 0, nullptr);
            }
        }
        if (node != end) {
            drawn = node;
            node = node->next;
        }
    }
    // With 3 records in 5 rows, last becomes the third record, not the fifth row; with nothing
    // drawn it is the list's end. A single-row redraw passes false, or last would land on that
    // row.
    if (recompute) h->last = drawn != nullptr ? drawn : end;
    return rc;
}

// Every row and the repaint.
int draw_window(void* handle) {
    MQUE* h = static_cast<MQUE*>(handle);
    // The repaint is sent even when a binding failed, so the rows that were bound still show; the
    // binding error wins as the result.
    int rc = draw_rows(h, h->first, 0, h->rows, true);
    int r = qel("GP*;");
    return rc == 0 ? r : rc;
}

// Redraws every row; inside the context.
int refresh_all(MQUE* h) { return listwin_redraw(h->prefix, draw_window, h); }
int redraw(void* handle) { return refresh_all(static_cast<MQUE*>(handle)); }

// The record that scrolls in, column by column; the last column's result.
int send_row(void* handle, const char* cmd, char* data) {
    MQUE* h = static_cast<MQUE*>(handle);
    int rc = 0;
    for (int c = 0; c < h->ncols; ++c) {
        rc = qel(cmd, h->flds[c].name, data);
        if (data != nullptr) data += h->flds[c].width;
    }
    return rc;
}

// Colours the current record's other fields (on: highlight, off: normal).
// `rec` is the group record when the caller has just read it.
void highlight(MQUE* h, bool on, const char* rec) {
    if (h->modes & MQ_FIELDWISE) return;
    char own[42];
    if (rec == nullptr) {
        if (qel("GR*;", own) != 0) return;
        rec = own;
    }
    if (!(listwin_word(rec, 36) & GRP_A)) return;
    char field[42] = "";
    qel("FQ*;", field);
    qel("GM*,-A;");
    int attr = on ? h->hiattr : h->loattr;
    // Takes ncols - 1 steps, so the field it starts from is not recoloured; a step the driver
    // refuses ends the walk early. The start field is selected again before the A mode returns.
    for (int k = 1; k < h->ncols; ++k) {
        if (qel(in_rec_step(h)) != 0) break;
        qel("FV*,$;", attr);
    }
    qel("FS$;", field);
    qel("GM*,+A;");
}

// Restores the group modes kept in `modes`.
void restore_modes(uint16_t modes) {
    qel("GM*,-AWSVCBUH;");
    std::string cmd = "GM*,+";
    // Bit b stands for letter b of MODE_LETTERS: modes 0x41 have bits 0 and 6 set and give
    // GM*,+AU;.
    for (int b = 0; b < 8; ++b)
        if (modes & (1u << b)) cmd += MODE_LETTERS[b];
    cmd += ";";
    qel(cmd.c_str());
}

// Next or previous field, on to the next or previous record; inside the
// context, which it leaves.
int fieldwise_move(MQUE* h, bool next) {
    char rec[42];
    int rc = qel("GR*;", rec);
    if (rc != 0) {
        ctx_leave();
        return rc;
    }
    uint16_t kept = listwin_word(rec, 36);
    bool stacked = h->layout == MQ_STACKED;
    const char* fwd = stacked ? "FS*,R;" : "FS*,D;";
    const char* back = stacked ? "FS*,L;" : "FS*,U;";
    const char* recstep = stacked ? (next ? "FS*,D;" : "FS*,U;") : (next ? "FS*,R;" : "FS*,L;");
    const char* wrap = stacked ? "GM*,+H;" : "GM*,+U;";
    // After the swap the code below serves both directions: fwd is the step wanted and back undoes
    // it.
    if (!next) std::swap(fwd, back);

    qel("GM*,-WUHABSCV;");
    // A trial step with the modes off tells whether the record has another field that way. If so
    // it is undone and repeated with the modes restored, so that the real move runs under them.
    if (qel(fwd) == 0) {
        qel(back);
        restore_modes(kept);
        qel(fwd);
        ctx_leave();
        return 0;
    }
    // At the record's end the step wraps inside the record, then goes one record on. In a stacked
    // window, Next from the last column of row 2 reaches the first column of row 3, and b holds
    // that field's name.
    qel(wrap);
    char a[42] = "", b[42] = "";
    qel("FQ*;", a);
    qel(fwd);
    int moved = qel(recstep);
    qel("FQ*;", b);
    // Past the window's edge record lie only blank rows (a short list).
    if (moved == 0 && h->cur != (next ? h->last : h->first)) {
        h->cur = next ? h->cur->next : h->cur->prev;
        // The start field is selected before the modes return and the target after, so the driver
        // sees one move from a to b under the group's own modes.
        qel("FS$;", a);
        restore_modes(kept);
        qel("FS$;", b);
        ctx_leave();
        return 0;
    }
    qel("FS$;", a);
    restore_modes(kept);
    if (h->modes & MQ_SCROLL) {
        // The scroll enters the context itself, so it is left first and entered again to select b.
        // Where the record step was refused, b lies in the edge row, which shows the new record
        // after the scroll. The B mode returns if it was on.
        qel("GM*,-B;");
        ctx_leave();
        rc = mquescrl(h, next ? 'D' : 'U');
        if (ctx_enter(h) == 0) {
            if (kept & GRP_B) qel("GM*,+B;");
            if (rc == 0) qel("FS$;", b);
            ctx_leave();
        }
        return rc;
    }
    rc = listwin_edge();
    ctx_leave();
    return rc;
}

// The window row of a node, or -1 when it is not on the screen.
int window_row(MQUE* h, LLSTNODE* node) {
    LLSTNODE* end = end_of(h);
    int row = 0;
    for (LLSTNODE* n = h->first; n != end && row < h->rows; n = n->next, ++row) {
        if (n == node) return row;
        if (n == h->last) break;
    }
    return -1;
}

// Binds the window row of a node to nothing; outside the context.
void unbind(MQUE* h, LLSTNODE* node) {
    // The fields point into the record, so a node must be unbound before its memory goes; a node
    // outside the window has nothing to undo. The node must still be linked, since its row is
    // found by walking the list.
    int row = window_row(h, node);
    if (row < 0 || ctx_enter(h) != 0) return;
    char field[42] = "";
    qel("FQ*;", field);
    std::string cmd = row_command(h, row);
    for (int c = 0; c < h->ncols; ++c) {
        if (qel(cmd.c_str(), h->flds[c].name) == 0) qel("FX*,,$;", 0, nullptr);
    }
    qel("FS$;", field);
    ctx_leave();
}

}  // namespace

// Counts from 1 for the same node, which is why callers subtract 1 to get a window row.
int mquepos(LLSTNODE* a, LLSTNODE* b) { return listwin_pos(a, b); }

// Returns -1 without memory, -3 when the group cannot be read and -2 when its fields cannot be
// counted, with *handle null in these cases. The list and the column table are kept by pointer, so
// both must outlive the handle. Nothing is drawn yet; MQUEREF with 'A' does that.
int MQUEOPEN(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             uint16_t flags, const MQFLD* flds, int16_t ncols, MQUE** handle) {
    MQUE* h = static_cast<MQUE*>(memget(sizeof(MQUE)));
    if (h == nullptr) {
        *handle = nullptr;
        return -1;
    }
    listwin_name(h->panel, panel);
    listwin_name(h->group, group);
    listwin_name(h->prefix, prefix);
    h->count1 = h->count2 = 0;
    h->layout = flags & 3;
    h->list = list;
    // Until a full redraw works out last, the window counts as one record high.
    h->cur = h->first = h->last = list->first;
    char rec[42];
    if (qel("GR$;", h->group, rec) != 0) {
        memfree(h);
        *handle = nullptr;
        return -3;
    }
    listwin_upcase(h->prefix);
    // Scrolling is on when either the group's own S mode or the caller's flag asks for it; moving
    // field by field comes from the flag alone.
    h->modes = static_cast<uint16_t>(((listwin_word(rec, 36) & GRP_S) ? MQ_SCROLL : 0) |
                                     (flags & (MQ_SCROLL | MQ_FIELDWISE)));
    h->hiattr = static_cast<uint8_t>(rec[35]);
    h->loattr = static_cast<uint8_t>(rec[34]);
    if (qel("FC$.$.$;", h->panel, h->group, h->prefix, &h->count1, &h->count2) != 0) {
        memfree(h);
        *handle = nullptr;
        return -2;
    }
    // Counts of 10 and 1 give a stacked window 10 rows and a sideways one 1.
    h->rows = static_cast<int16_t>((flags & MQ_STACKED) ? h->count1 : h->count2);
    h->flds = flds;
    h->ncols = ncols;
    *handle = h;
    return 0;
}

// Frees the handle alone; the list, its records and the column table stay with the caller.
int mqueclos(MQUE* h) { return memfree(h); }

int mquectx(MQUE* h, int leave) { return leave == 0 ? ctx_enter(h) : ctx_leave(); }

int MQUEREF(MQUE* h, int letter) {
    letter = std::toupper(letter);
    if (letter != 'A' && letter != 'C') return -1;
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    if (letter == 'A') {
        rc = refresh_all(h);
        ctx_leave();
        return rc;
    }
    char field[42] = "";
    qel("FQ*;", field);
    char rec[42];
    bool high = qel("GR*;", rec) == 0 && (listwin_word(rec, 36) & GRP_A);
    if (high) qel("GM*,-A;");
    // The row comes from the distance to the first record: the third record shown has position 3
    // and row 2.
    rc = draw_rows(h, h->cur, mquepos(h->first, h->cur) - 1, 1, false);
    int r = qel("GP*;");
    if (rc == 0) rc = r;
    qel("FS$;", field);
    if (high) qel("GM*,+A;");
    ctx_leave();
    return rc;
}

// Hands out the address inside the list that the fields are bound to, not a copy, so it dies with
// the node; null means no current record.
int mquegetp(MQUE* h, char** data) {
    *data = h->cur != end_of(h) ? static_cast<char*>(llst_rec(h->cur)) : nullptr;
    return 0;
}

int mquemove(MQUE* h, int letter) {
    letter = std::toupper(letter);
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    if ((h->modes & MQ_FIELDWISE) && (letter == 'N' || letter == 'P'))
        return fieldwise_move(h, letter == 'N');
    if (letter == 'N') letter = (h->layout & 1) ? 'R' : 'D';
    if (letter == 'P') letter = (h->layout & 1) ? 'L' : 'U';
    int scroll_to = 0;
    switch (letter) {
    case 'H': {
        char field[42] = "";
        qel("FQ*;", field);
        // The prefix was upper-cased when the window was opened, so the field name must be too
        // before strcmp.
        listwin_upcase(field);
        if (h->cur == h->first) {
            rc = std::strcmp(field, h->prefix) != 0 ? qel("FS$;", h->prefix) : -1;
        } else {
            highlight(h, false, nullptr);
            rc = qel("FS$;", h->prefix);
            h->cur = h->first;
            highlight(h, true, nullptr);
        }
        break;
    }
    case 'E': {
        if (h->cur == h->last) {
            rc = -1;
            break;
        }
        highlight(h, false, nullptr);
        rc = listwin_to_last(win(h), rec_fwd(h));
        highlight(h, true, nullptr);
        break;
    }
    case 'D':
    case 'R':
    case 'U':
    case 'L': {
        bool fwd = letter == 'D' || letter == 'R';
        char rec[42];
        rc = qel("GR*;", rec);
        if (rc != 0) break;
        highlight(h, false, rec);
        // Tells a step to another record from a step between the fields of one: in a stacked
        // window Down changes the record and Right the column. A step inside the record leaves
        // h->cur alone.
        bool recstep = ((letter == 'R' || letter == 'L') && h->layout == MQ_SIDEWAYS) ||
                       ((letter == 'D' || letter == 'U') && h->layout == MQ_STACKED);
        const char* cmd = letter == 'D' ? "FS*,D;" : letter == 'R' ? "FS*,R;"
                        : letter == 'U' ? "FS*,U;" : "FS*,L;";
        if (recstep) {
            LLSTNODE* edge_rec = fwd ? h->last : h->first;
            // At the window's edge scrolling comes first, then wrapping if the group allows it,
            // else the edge is reported. The 1 puts the scroll off until the highlight is back and
            // the context has been left.
            if (h->cur == edge_rec) {
                uint16_t wrapbit = (letter == 'R' || letter == 'L') ? GRP_H : GRP_U;
                if (h->modes & MQ_SCROLL) {
                    rc = 1;
                    scroll_to = fwd ? 'D' : 'U';
                } else if (listwin_word(rec, 36) & wrapbit) {
                    if (fwd) {
                        rc = qel("FS$;", h->prefix);
                        if (rc == 0) h->cur = h->first;
                    } else {
                        // The row is computed because a short list ends above the window's bottom:
                        // with 3 records in 10 rows the cursor goes to row 2, not to blank row 9.
                        std::string pos = row_command(h, mquepos(h->first, h->last) - 1);
                        rc = qel(pos.c_str(), h->prefix);
                        if (rc == 0) h->cur = h->last;
                    }
                } else {
                    rc = -1;
                }
            } else {
                rc = qel(cmd);
                if (rc == 0) h->cur = fwd ? h->cur->next : h->cur->prev;
            }
        } else {
            rc = qel(cmd) == 0 ? 0 : -1;
        }
        highlight(h, true, rec);
        break;
    }
    default:
        ctx_leave();
        return -1;
    }
    if (rc == 1) {
        ctx_leave();
        return mquescrl(h, scroll_to);
    }
    if (rc == -1) rc = listwin_edge();
    ctx_leave();
    return rc;
}

int mquescrl(MQUE* h, int letter) {
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    rc = listwin_move(win(h), std::toupper(letter), sideways(h), send_row, redraw, h);
    ctx_leave();
    return rc;
}

// Inserts the record after the current one and makes it current. The rows are not bound anew after
// the insertion, so the caller has to redraw with MQUEREF 'A' to show it.
int mqueadd(LLSTHEAD* list, MQUE* h, const void* record) {
    if (list == nullptr || list->check != 4) return 1;
    if (list->kind != 'f') return 9;
    // A sorted list needs one byte beyond the key: offset 5 and length 5 require a size of at
    // least 11, so 10 is refused.
    if ((list->order == 'a' || list->order == 'd') && list->keyoff + list->keylen + 1 > list->size)
        return 6;
    // Refuse before the window changes when the pool cannot take the node.
    if (memblocks() > 0 && memleft() < 8u + list->size) return 3;

    LLSTNODE* end = llst_end(list);
    LLSTNODE* after = h->cur;
    // On a blank row there is no current record, and the new one goes after the last.
    if (after == end && list->count > 0) after = list->last;
    int count = list->count;
    // Where the window's last row ends up: the new record, or (a full window
    // with the cursor above its last row) the record before the old last one.
    // During the cursor move the last row is marked as taken by the record to
    // come, so that the move goes down one row and never scrolls.
    bool new_is_last = true;
    bool move_down = true;
    LLSTNODE* last_after = nullptr;
    if (count == 0) {
        move_down = false;
    } else if (h->cur == h->last && h->cur != h->first && count >= h->rows) {
        // Counts the records really shown, since a long list can still leave blank rows. With
        // records 1 to 5 in 5 rows and the cursor on 5, the window slides to 2 to 5 plus the new
        // one, and the cursor keeps its row.
        int n = 0;
        for (LLSTNODE* node = h->first; node != end && n < h->rows; node = node->next) ++n;
        if (n >= h->rows) {
            move_down = false;
            h->first = h->first->next;
        }
    } else if (!(h->cur == h->first && h->cur == h->last) && count >= h->rows) {
        new_is_last = false;
        // With the cursor on 2 of 1 to 5, the rows become 1, 2, new, 3, 4, so record 4 is the last
        // one shown.
        last_after = h->last->prev;
    }
    if (move_down) {
        h->last = end;
        mquemove(h, 'D');
        if (!new_is_last) qel("ECh;");
    }
    int rc = llst_addafter(list, after, record);
    LLSTNODE* node = list->current;
    if (rc != 0) {
        // Not expected after the check above; the window stays on the records.
        h->last = last_after != nullptr ? last_after : after;
        return rc;
    }
    if (count == 0) h->first = node;
    h->last = new_is_last ? node : last_after;
    h->cur = node;
    return 0;
}

// Removes the current record and picks a neighbour to be current. The rows below do not move up
// until the caller redraws the window.
int mquedel(LLSTHEAD* list, MQUE* h) {
    if (list == nullptr || list->check != 4) return 1;
    LLSTNODE* end = llst_end(list);
    LLSTNODE* d = h->cur;
    if (d == nullptr || d == end || list->count == 0) return 7;
    unbind(h, d);

    LLSTNODE* prev = d->prev;
    LLSTNODE* next = d->next;
    // The neighbours are joined over the node, so that the moves and scrolls below pass it by. It
    // keeps its own two links, which is why restoring the neighbours' pointers is enough to relink
    // it later.
    prev->next = next;
    next->prev = prev;
    list->current = next != end ? next : nullptr;
    h->cur = next;

    bool adjusted = false;
    if (d == h->first) {
        // The window showed nothing but this record, so the page before it is brought in to give
        // the cursor a record to stand on.
        if (d == h->last) {
            h->first = prev;
            mquescrl(h, 'P');
            if (list->count < h->rows)
                h->cur = list->first;
            else
                qel("FS*,D;ECh;");
            adjusted = true;
        } else {
            h->first = next;
        }
    }
    if (d == h->last) {
        if (!adjusted) {
            mquemove(h, 'U');
            qel("ECh;");
            // The cursor went up from the row of the deleted record while h->cur already stood on
            // its successor, so the record is set outright.
            h->cur = prev;
        }
        h->last = prev;
        list->current = prev != end ? prev : nullptr;
    }
    // Put the node back in its place for the list's own release.
    prev->next = d;
    next->prev = d;
    int rc = llst_delnode(list, d);
    return rc == 0 ? 0 : 4;
}

// Releases a node that need not be the current one or even on the screen. Unlike mquedel it
// neither scrolls nor chooses a new current record.
int mque_free(MQUE* h, LLSTNODE* node) {
    LLSTHEAD* list = h->list;
    LLSTNODE* end = llst_end(list);
    if (node == nullptr || node == end) return 7;
    unbind(h, node);
    LLSTNODE* prev = node->prev;
    LLSTNODE* next = node->next;
    // Keep the window's pointers on records that stay.
    bool was_first = h->first == node;
    // A node that is both first and last hands both places to its successor, otherwise last steps
    // back one. Both links were read beforehand, because the node is gone after the release.
    if (h->last == node) h->last = was_first ? next : prev;
    if (was_first) h->first = next;
    // The list's end marks that no record is current, and mquegetp then gives null.
    if (h->cur == node) h->cur = end;
    int rc = llst_delnode(list, node);
    return rc == 0 ? 0 : 4;
}
