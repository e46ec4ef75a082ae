/*
 * Keeps a window over a linked list in step with a line of fields on a screen panel. The handle
 * holds the first and last visible items and the current one, while the driver holds the selected
 * field; moves change both so that they stay on the same row. pqueopen comes first, then pqueref
 * with 'A', which finds the last visible item, then moves and searches, and pqueclos at the end.
 * Screen work runs between ctx_enter and ctx_leave, which switch to the list's panel and group and
 * back.
 */
#include "common/picklist.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/mempool.h"
#include "common/qel.h"
#include "common/quematch.h"

namespace {

// Group record of "GR": name at 0, attributes at 34 and 35, modes at 36,
// tone frequency at 38 and duration at 40.
constexpr uint16_t MODE_A = 1, MODE_S = 4, MODE_B = 32, MODE_U = 64, MODE_H = 128;

// Low byte first; the casts keep a byte above 127 from being sign-extended. Bytes 0x2C and 0x01
// give 300.
uint16_t word_at(const char* rec, int off) {
    return static_cast<uint16_t>(static_cast<uint8_t>(rec[off]) |
                                 (static_cast<uint8_t>(rec[off + 1]) << 8));
}

// The one screen context of the pick lists.
bool inside = false;
char saved_grp[42];
char saved_pnl[42];

// Returns -1 when a context is open already, since a second entry would overwrite the saved names.
// If a selection fails, the caller's panel and group are put back and inside stays false, so no
// ctx_leave is due.
int ctx_enter(PQUE* h) {
    if (inside) return -1;
    if (qel("GR*;", saved_grp) != 0) saved_grp[0] = '\0';
    if (qel("PR*;", saved_pnl) != 0) saved_pnl[0] = '\0';
    int rc = qel("PS$;", h->panel);
    if (rc == 0) rc = qel("GS$;", h->group);
    if (rc != 0) {
        if (saved_pnl[0] != '\0') qel("PS$;", saved_pnl);
        if (saved_grp[0] != '\0') qel("GS$;", saved_grp);
        return rc;
    }
    inside = true;
    return 0;
}

// The panel comes before the group, as on entry. The group is tried even when the panel failed,
// and the first error is returned.
int ctx_leave() {
    if (!inside) return -1;
    inside = false;
    int rc = 0;
    if (saved_pnl[0] != '\0') rc = qel("PS$;", saved_pnl);
    if (saved_grp[0] != '\0') {
        int r = qel("GS$;", saved_grp);
        if (rc == 0) rc = r;
    }
    return rc;
}

bool sideways(const PQUE* h) { return h->flags == PQ_SIDEWAYS; }
const char* step_fwd(const PQUE* h) { return sideways(h) ? "FS*,R;" : "FS*,D;"; }
const char* step_back(const PQUE* h) { return sideways(h) ? "FS*,L;" : "FS*,U;"; }

LLSTNODE* end_of(const PQUE* h) { return llst_end(h->list); }

// "FS$," and `n` row steps (at most 25) and ";".
std::string row_command(const PQUE* h, int n) {
    // The steps count from the prefix field: n = 3 gives "FS$,DDD;" and ends on the fourth row.
    if (n < 0) n = 0;
    if (n > 25) n = 25;
    return "FS$," + std::string(static_cast<size_t>(n), sideways(h) ? 'R' : 'D') + ";";
}

// At an edge: the group's tone and 0 with mode B, else -1.
int edge() {
    char rec[42];
    int rc = qel("GR*;", rec);
    if (rc != 0) return rc;
    if (word_at(rec, 36) & MODE_B) {
        qel("T$,$;", word_at(rec, 38), word_at(rec, 40));
        return 0;
    }
    return -1;
}

void upcase(char* s) {
    for (; *s != '\0'; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

// strncpy writes no terminator for 16 or more characters, so dst needs 17 bytes and is closed by
// hand. Longer names are cut, and null becomes an empty name.
void copy_name(char* dst, const char* src) {
    std::strncpy(dst, src != nullptr ? src : "", 16);
    dst[16] = '\0';
}

// Draws every row from the first visible item; inside the context.
int refresh_all(PQUE* h) {
    char rec[42];
    bool high = qel("GR*;", rec) == 0 && (word_at(rec, 36) & MODE_A);
    if (high) qel("GM*,-A;");
    char field[42] = "";
    // Drawing moves the selection from row to row, so the field selected now is noted and selected
    // again at the end. pquemove counts on this when it places cur by row number.
    qel("FQ*;", field);
    if (qel("FS$;", h->prefix) != 0) return -2;
    LLSTNODE* end = end_of(h);
    LLSTNODE* node = h->first;
    LLSTNODE* drawn = nullptr;
    int rc = 0;
    for (int i = 0; i < h->rows && rc == 0; ++i) {
        if (node != end) {
            rc = qel("EX*;", static_cast<char*>(llst_rec(node)));
            drawn = node;
            node = node->next;
        } else {
            rc = qel("EX*;", nullptr);
        }
        if (rc == 0 && i + 1 < h->rows) rc = qel(step_fwd(h));
    }
    // This is the last item drawn, not the bottom row: 3 items in 10 rows make it the third item.
    h->last = drawn != nullptr ? drawn : end;
    qel("FS$;", field);
    if (high) qel("GM*,+A;");
    return rc;
}

// Steps a node forward n times, not past the list's last item.
LLSTNODE* forward(const PQUE* h, LLSTNODE* node, int n) {
    LLSTNODE* end = end_of(h);
    for (; n > 0 && node != end && node->next != end; --n) node = node->next;
    return node;
}

}  // namespace

// Points into the record without a copy, so the text lasts only as long as the node. Null and the
// end marker give an empty string.
const char* pque_text(const PQUE* h, LLSTNODE* node) {
    if (node == nullptr || node == llst_end(h->list)) return "";
    return static_cast<const char*>(llst_rec(node));
}

// Counts both ends: a equal to b gives 1, items 3 to 7 give 5, and callers subtract 1 to get
// steps. b has to lie at or after a, or the count may run up to its cap.
int pquepos(LLSTNODE* a, LLSTNODE* b) {
    int n = 1;
    for (LLSTNODE* node = a; node != b && n < 65535; node = node->next) ++n;
    return n;
}

// Gives -1 when the pool is full, -2 when the fields cannot be counted and -3 when the group
// cannot be read; the handle is then null and nothing stays allocated. Nothing is drawn yet, so
// last equals first until pqueref 'A' has run. The list is not copied and must outlive the handle.
int pqueopen(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             uint16_t flags, PQUE** handle) {
    PQUE* h = static_cast<PQUE*>(memget(sizeof(PQUE)));
    if (h == nullptr) {
        *handle = nullptr;
        return -1;
    }
    copy_name(h->panel, panel);
    copy_name(h->group, group);
    copy_name(h->prefix, prefix);
    upcase(h->prefix);
    h->flags = flags;
    h->count1 = h->count2 = 0;
    h->list = list;
    if (qel("FC$.$.$;", h->panel, h->group, h->prefix, &h->count1, &h->count2) != 0) {
        memfree(h);
        *handle = nullptr;
        return -2;
    }
    char rec[42];
    if (qel("GR$;", h->group, rec) != 0) {
        memfree(h);
        *handle = nullptr;
        return -3;
    }
    // Either the group's mode S or the caller's flag turns scrolling on. This is fixed at opening,
    // while the wrap modes are read afresh at each edge in pquesel.
    h->modes = static_cast<uint16_t>(((word_at(rec, 36) & MODE_S) ? PQ_SCROLL : 0) |
                                     (flags & PQ_SCROLL));
    h->rows = static_cast<int16_t>((flags & PQ_FIRSTCOUNT) ? h->count1 : h->count2);
    h->cur = h->first = h->last = list->first;
    *handle = h;
    return 0;
}

// Frees the handle alone; the list and its records stay the caller's.
int pqueclos(PQUE* h) { return memfree(h); }

// While a caller holds the context through this, pqueref, pquemove and pquesel return -1, because
// they enter it themselves.
int pquectx(PQUE* h, int leave) { return leave == 0 ? ctx_enter(h) : ctx_leave(); }

int pqueref(PQUE* h, int letter) {
    letter = std::toupper(letter);
    if (letter != 'A' && letter != 'C') return -1;
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    if (letter == 'C') {
        LLSTNODE* cur = h->cur;
        rc = cur != end_of(h) ? qel("EX*;", static_cast<char*>(llst_rec(cur)))
                              : qel("EX*;", nullptr);
    } else {
        rc = refresh_all(h);
    }
    ctx_leave();
    return rc;
}

int pquegetp(PQUE* h, char** data) {
    *data = h->cur != end_of(h) ? static_cast<char*>(llst_rec(h->cur)) : nullptr;
    return 0;
}

// Moves the window by one item (D, R, U, L), by a page (N, P) or to an end (H, E). The selection
// stays on its screen row and cur becomes the item now shown there. An end already reached gives
// -1, or 0 after the tone with mode B.
int pquemove(PQUE* h, int letter) {
    letter = std::toupper(letter);
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    LLSTNODE* end = end_of(h);
    LLSTHEAD* list = h->list;
    // The cursor's row counted from 1, taken before first and cur change; cur later lies row - 1
    // steps from the new first.
    int row = pquepos(h->first, h->cur);
    bool redraw = false;
    switch (letter) {
    case 'D':
    case 'R': {
        const char* cmd = sideways(h) ? "FX$,L;" : "FX$,U;";
        if (h->cur == list->last) {
            rc = -1;
            break;
        }
        // With no item left to bring in, a null row enters and last stays, so the window can run
        // partly empty until the cursor is on the list's last item.
        if (h->last == list->last) {
            rc = qel(cmd, h->prefix, nullptr);
        } else {
            h->last = h->last->next;
            rc = qel(cmd, h->prefix, static_cast<char*>(llst_rec(h->last)));
        }
        if (rc != 0) break;
        h->first = h->first->next;
        h->cur = h->cur->next;
        rc = qel("GP*;");
        break;
    }
    case 'U':
    case 'L': {
        const char* cmd = sideways(h) ? "FX$,R;" : "FX$,D;";
        if (h->first == list->first) {
            rc = -1;
            break;
        }
        // With 10 rows and items 5 to 11 visible the count is 7, so item 4 pushes nothing out and
        // last must stay. With 10 items visible the last one leaves the window.
        bool full = pquepos(h->first, h->last) >= h->rows;
        rc = qel(cmd, h->prefix, static_cast<char*>(llst_rec(h->first->prev)));
        if (rc != 0) break;
        if (full) h->last = h->last->prev;
        h->first = h->first->prev;
        h->cur = h->cur->prev;
        rc = qel("GP*;");
        break;
    }
    case 'H':
        if (h->first == list->first) {
            rc = -1;
            break;
        }
        h->first = list->first;
        h->cur = forward(h, h->first, row - 1);
        redraw = true;
        break;
    case 'E': {
        if (h->last == list->last) {
            rc = -1;
            break;
        }
        // Back from the last item by a window's rows; one forward again when
        // all were taken and the list's first was not reached, so the last
        // page is full.
        LLSTNODE* node = list->last;
        // With 10 rows and 25 items, ten steps back reach item 15 and one forward gives 16, so 16
        // to 25 show.
        int steps = 0;
        while (steps < h->rows && node != list->first) {
            node = node->prev;
            ++steps;
        }
        if (steps == h->rows && node != list->first) node = node->next;
        h->first = node;
        h->cur = forward(h, node, row - 1);
        redraw = true;
        break;
    }
    case 'N': {
        if (h->last == list->last) {
            rc = -1;
            break;
        }
        // The last visible item becomes the first. With 10 rows and 25 items, a window ending at
        // 10 becomes 10 to 19; from 19 only 7 items remain, so three steps back give 16 to 25.
        LLSTNODE* node = h->last;
        int left = 0;
        for (LLSTNODE* n = node; n != end && left < h->rows; n = n->next) ++left;
        for (; left < h->rows && node != list->first; ++left) node = node->prev;
        h->first = node;
        h->cur = forward(h, node, row - 1);
        redraw = true;
        break;
    }
    case 'P': {
        if (h->first == list->first) {
            rc = -1;
            break;
        }
        LLSTNODE* node = h->first;
        // One step fewer than the rows keeps the old first item in view: from 16 with 10 rows the
        // window becomes 7 to 16.
        for (int i = 0; i < h->rows - 1 && node != list->first; ++i) node = node->prev;
        h->first = node;
        h->cur = forward(h, node, row - 1);
        redraw = true;
        break;
    }
    default:
        ctx_leave();
        return -1;
    }
    if (redraw) rc = refresh_all(h);
    // edge() reads the selected group, so it has to run before ctx_leave.
    if (rc == -1) rc = edge();
    ctx_leave();
    return rc;
}

// Moves the cursor inside the window. At the window's edge PQ_SCROLL shifts the window by one
// item; otherwise the wrap mode, H sideways and U if not, jumps to the other end, and without it
// this is an edge. An rc of 1 marks a scroll, with its direction in scroll_to.
int pquesel(PQUE* h, int letter) {
    letter = std::toupper(letter);
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    LLSTNODE* end = end_of(h);
    int scroll_to = 0;
    switch (letter) {
    case 'H':
        if (h->cur == h->first) {
            char field[42] = "";
            qel("FQ*;", field);
            upcase(field);
            // cur may be the first item while another field is selected, so -1 comes only when the
            // selected field is the prefix too.
            rc = std::strcmp(field, h->prefix) != 0 ? qel("FS$;", h->prefix) : -1;
        } else {
            h->cur = h->first;
            rc = qel("FS$;", h->prefix);
        }
        break;
    case 'E': {
        if (h->cur == h->last) {
            rc = -1;
            break;
        }
        char from[42] = "", target[42] = "";
        qel("FQ*;", from);
        // With mode A off, the walk only finds the target's name and the selection returns to its
        // start. Once A is on again, a single FS$ goes straight to the target. From row 3 to row
        // 10 pquepos gives 8, so 7 steps.
        qel("GM*,-a;");
        int steps = pquepos(h->cur, h->last) - 1;
        for (int i = 0; i < steps && rc == 0; ++i) rc = qel(step_fwd(h));
        qel("FQ*;", target);
        qel("FS$;", from);
        qel("GM*,+a;");
        int r = qel("FS$;", target);
        if (rc == 0) rc = r;
        if (rc == 0) h->cur = h->last;
        break;
    }
    case 'N':
    case 'D':
    case 'R':
        if (h->cur == h->last) {
            if (h->modes & PQ_SCROLL) {
                rc = 1;
                scroll_to = 'D';
                break;
            }
            char rec[42];
            rc = qel("GR$;", h->group, rec);
            if (rc != 0) break;
            if (word_at(rec, 36) & (sideways(h) ? MODE_H : MODE_U)) {
                rc = qel("FS$;", h->prefix);
                if (rc == 0) h->cur = h->first;
            } else {
                rc = -1;
            }
        } else {
            rc = qel(step_fwd(h));
            if (rc == 0 && h->cur != end) h->cur = h->cur->next;
        }
        break;
    case 'P':
    case 'U':
    case 'L':
        if (h->cur == h->first) {
            if (h->modes & PQ_SCROLL) {
                rc = 1;
                scroll_to = 'U';
                break;
            }
            char rec[42];
            rc = qel("GR$;", h->group, rec);
            if (rc != 0) break;
            if (word_at(rec, 36) & (sideways(h) ? MODE_H : MODE_U)) {
                std::string cmd = row_command(h, pquepos(h->first, h->last) - 1);
                rc = qel(cmd.c_str(), h->prefix);
                if (rc == 0) h->cur = h->last;
            } else {
                rc = -1;
            }
        } else {
            rc = qel(step_back(h));
            if (rc == 0) h->cur = h->cur->prev;
        }
        break;
    default:
        ctx_leave();
        return -1;
    }
    if (rc == 1) {
        // Scroll with the edge tone off, so that the window's own edge is seen.
        char rec[42];
        bool tone = qel("GR*;", rec) == 0 && (word_at(rec, 36) & MODE_B);
        qel("GM*,-B;");
        // pquemove enters the context itself and would be refused while this one is open. It is
        // entered once more afterwards only to switch mode B back on.
        ctx_leave();
        rc = pquemove(h, scroll_to);
        if (ctx_enter(h) == 0) {
            if (tone) qel("GM*,+B;");
            ctx_leave();
        }
        return rc;
    }
    if (rc == -1) rc = edge();
    ctx_leave();
    return rc;
}

// Finds the next match for text, ignoring case, and moves the cursor there. The search begins
// after cur, or after the item start rows below first; that starting item is tested last, and only
// with wrap, so repeating a letter goes on to the next match. Without a match the result is -1 and
// nothing moves.
int pquefind(PQUE* h, const char* text, int start, int wrap) {
    char pattern[41];
    std::strncpy(pattern, text != nullptr ? text : "", 40);
    pattern[40] = '\0';
    upcase(pattern);

    LLSTHEAD* list = h->list;
    LLSTNODE* end = end_of(h);
    if (list->count == 0) return -1;
    LLSTNODE* from = h->cur;
    if (start != -1) {
        from = h->first;
        for (int i = 0; i < start && from != list->last; ++i) from = from->next;
    }
    if (from == end) from = list->last;

    // Items match from their first letter or digit on, up to 40 characters.
    auto matches = [&](LLSTNODE* node) {
        const char* s = static_cast<const char*>(llst_rec(node));
        while (*s != '\0' && !std::isalnum(static_cast<unsigned char>(*s))) ++s;
        if (*s == '\0') return false;
        char item[41];
        std::strncpy(item, s, 40);
        item[40] = '\0';
        upcase(item);
        return quematch(pattern, item);
    };

    LLSTNODE* found = nullptr;
    LLSTNODE* node = from;
    for (;;) {
        node = node->next;
        if (node == end) {
            if (!wrap) break;
            node = list->first;
        }
        if (matches(node)) {
            found = node;
            break;
        }
        // Back at the start with the whole list tested; this ends a wrapped search that has no
        // match.
        if (node == from) break;
    }
    if (found == nullptr) return -1;
    if (found == h->cur) return 0;

    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    bool in_window = false;
    for (LLSTNODE* n = h->first; n != end; n = n->next) {
        if (n == found) in_window = true;
        if (n == h->last || in_window) break;
    }
    bool all_shown = h->first == list->first && h->last == list->last;
    // A match outside the window becomes its first row; one inside leaves the window as it is.
    if (!in_window && !all_shown) {
        h->first = found;
        rc = refresh_all(h);
    }
    if (rc == 0) {
        // For item 7 in a window starting at 4, pquepos gives 4, so three steps from the prefix
        // field reach it.
        std::string cmd = row_command(h, pquepos(h->first, found) - 1);
        rc = qel(cmd.c_str(), h->prefix);
    }
    // cur follows only when the selection succeeded, so a failed command leaves it on the old
    // item.
    if (rc == 0) h->cur = found;
    ctx_leave();
    return rc;
}
