/*
 * Keeps h->first, h->cur and h->last in step with the rows on the screen while a cursor and a
 * window travel over a linked list. pqueopen reads the group's layout but draws nothing, so a
 * refresh with 'A' has to follow before last is right. Screen work happens between ctx_enter and
 * ctx_leave on one shared context that does not nest; pquesel therefore leaves it before calling
 * pquemove to scroll. Window moves go to listwin_move, which gets send_row and redraw as
 * callbacks, while cursor moves and searches are worked out here.
 */
#include "common/forms/picklist.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/forms/listwin.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"
#include "common/forms/quematch.h"

namespace {

// The one screen context of the pick lists.
LISTCTX ctx;

int ctx_enter(PQUE* h) { return listctx_enter(ctx, h->panel, h->group); }
int ctx_leave() { return listctx_leave(ctx); }

LISTWIN win(PQUE* h) { return {h->list, h->rows, h->cur, h->first, h->last}; }

bool sideways(const PQUE* h) { return h->flags == PQ_SIDEWAYS; }
const char* step_fwd(const PQUE* h) { return sideways(h) ? "FS*,R;" : "FS*,D;"; }
const char* step_back(const PQUE* h) { return sideways(h) ? "FS*,L;" : "FS*,U;"; }

LLSTNODE* end_of(const PQUE* h) { return llst_end(h->list); }

// The rows, from the first visible item on; blank rows once the list has ended.
int draw_rows(void* handle) {
    PQUE* h = static_cast<PQUE*>(handle);
    LLSTNODE* end = end_of(h);
    LLSTNODE* node = h->first;
    LLSTNODE* drawn = nullptr;
    int rc = 0;
    // Five rows take five writes and four steps, since no step follows the bottom row.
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
    // With items 3 to 6 in five rows, last rests on item 6 and not on the blank fifth row. When
    // nothing was drawn, as with an empty list, it becomes the end mark.
    h->last = drawn != nullptr ? drawn : end;
    return rc;
}

// Draws every row from the first visible item; inside the context.
int refresh_all(PQUE* h) { return listwin_redraw(h->prefix, draw_rows, h); }
int redraw(void* handle) { return refresh_all(static_cast<PQUE*>(handle)); }

// The item that scrolls in, on the prefix field; a blank row goes as a bare
// null pointer.
int send_row(void* handle, const char* cmd, char* data) {
    PQUE* h = static_cast<PQUE*>(handle);
    return data != nullptr ? qel(cmd, h->prefix, data) : qel(cmd, h->prefix, nullptr);
}

}  // namespace

const char* pque_text(const PQUE* h, LLSTNODE* node) {
    if (node == nullptr || node == llst_end(h->list)) return "";
    return static_cast<const char*>(llst_rec(node));
}

int pquepos(LLSTNODE* a, LLSTNODE* b) { return listwin_pos(a, b); }

int pqueopen(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             uint16_t flags, PQUE** handle) {
    PQUE* h = static_cast<PQUE*>(memget(sizeof(PQUE)));
    if (h == nullptr) {
        *handle = nullptr;
        return -1;
    }
    listwin_name(h->panel, panel);
    listwin_name(h->group, group);
    listwin_name(h->prefix, prefix);
    // pquesel compares this with an upper-cased field name through strcmp, so a prefix in lower
    // case would not match.
    listwin_upcase(h->prefix);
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
    // Scrolling is on when the group has GRP_S or the caller passes PQ_SCROLL; the other open
    // flags stay out of modes.
    h->modes = static_cast<uint16_t>(((listwin_word(rec, 36) & GRP_S) ? PQ_SCROLL : 0) |
                                     (flags & PQ_SCROLL));
    h->rows = static_cast<int16_t>((flags & PQ_FIRSTCOUNT) ? h->count1 : h->count2);
    // On an empty list these start at the end mark.
    h->cur = h->first = h->last = list->first;
    *handle = h;
    return 0;
}

int pqueclos(PQUE* h) { return memfree(h); }

// A caller that stays inside makes pqueref, pquemove and pquesel fail, as they enter the context
// themselves.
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

int pquemove(PQUE* h, int letter) {
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    rc = listwin_move(win(h), std::toupper(letter), sideways(h), send_row, redraw, h);
    ctx_leave();
    return rc;
}

// Moves the cursor inside the window where it can. For a step past an edge with scrolling on, rc 1
// and scroll_to put off the work until after the switch, where pquemove does it; without scrolling
// the cursor wraps if the group's modes allow it, and otherwise rc -1 goes through listwin_edge.
int pquesel(PQUE* h, int letter) {
    letter = std::toupper(letter);
    int rc = ctx_enter(h);
    if (rc != 0) return rc;
    LLSTNODE* end = end_of(h);
    int scroll_to = 0;
    switch (letter) {
    case 'H':
        // The cursor may have been put on another field of the group although cur is still the
        // first item; going back to the row then counts as a move, not as an edge.
        if (h->cur == h->first) {
            char field[42] = "";
            qel("FQ*;", field);
            listwin_upcase(field);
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
        rc = listwin_to_last(win(h), step_fwd(h));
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
            // The group's modes are read again here, so a wrap mode switched on after pqueopen
            // takes effect at once.
            char rec[42];
            rc = qel("GR$;", h->group, rec);
            if (rc != 0) break;
            if (listwin_word(rec, 36) & (sideways(h) ? GRP_H : GRP_U)) {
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
            if (listwin_word(rec, 36) & (sideways(h) ? GRP_H : GRP_U)) {
                // Three visible items give position 3 and so two steps down from the first row,
                // sent as "FS$,DD;".
                std::string cmd = listwin_rowcmd(sideways(h), pquepos(h->first, h->last) - 1);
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
        bool tone = qel("GR*;", rec) == 0 && (listwin_word(rec, 36) & GRP_B);
        qel("GM*,-B;");
        ctx_leave();
        rc = pquemove(h, scroll_to);
        if (ctx_enter(h) == 0) {
            if (tone) qel("GM*,+B;");
            ctx_leave();
        }
        return rc;
    }
    if (rc == -1) rc = listwin_edge();
    ctx_leave();
    return rc;
}

int pquefind(PQUE* h, const char* text, int start, int wrap) {
    char pattern[41];
    std::strncpy(pattern, text != nullptr ? text : "", 40);
    pattern[40] = '\0';
    listwin_upcase(pattern);

    LLSTHEAD* list = h->list;
    LLSTNODE* end = end_of(h);
    if (list->count == 0) return -1;
    LLSTNODE* from = h->cur;
    if (start != -1) {
        from = h->first;
        // start 2 means the third visible item; a start beyond the list stops at the last item.
        for (int i = 0; i < start && from != list->last; ++i) from = from->next;
    }
    // cur can still be the end mark when items were added after the list was opened empty.
    // Starting from the last item makes a wrapping search begin with the first one.
    if (from == end) from = list->last;

    // Items match from their first letter or digit on, up to 40 characters.
    auto matches = [&](LLSTNODE* node) {
        const char* s = static_cast<const char*>(llst_rec(node));
        while (*s != '\0' && !std::isalnum(static_cast<unsigned char>(*s))) ++s;
        if (*s == '\0') return false;
        char item[41];
        std::strncpy(item, s, 40);
        item[40] = '\0';
        listwin_upcase(item);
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
        // The starting item is tried last, and only when wrapping, so a second search for the sole
        // match finds it again.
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
    if (!in_window && !all_shown) {
        // The match becomes the top row, even if blank rows then follow: Houston, ninth of twelve,
        // is shown with three items and a blank row below it.
        h->first = found;
        rc = refresh_all(h);
    }
    if (rc == 0) {
        std::string cmd = listwin_rowcmd(sideways(h), pquepos(h->first, found) - 1);
        rc = qel(cmd.c_str(), h->prefix);
    }
    if (rc == 0) h->cur = found;
    ctx_leave();
    return rc;
}
