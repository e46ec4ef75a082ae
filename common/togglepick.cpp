/*
 * Runs a pick list in which Space switches a 't' mark on and off inside the item text itself, at a
 * fixed offset. kvpqtogl loads the panel if asked, opens the queue over the caller's list, then
 * loops: colour the rows, read a key, act on it, until an exit key, Enter, F10, Esc or a confirmed
 * Alt-F10 ends it. Marks are written straight into the list, so they stay whichever key ends the
 * loop. For the movement keys a positive list result is fatal and a negative one means there was
 * nowhere to go.
 */
#include "common/togglepick.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/elog.h"
#include "common/keys.h"
#include "common/menu.h"
#include "common/msgline.h"
#include "common/nmore.h"
#include "common/qel.h"

namespace {

void beep() { qel("T200,2;"); }

void must(int rc) {
    if (rc != 0) fatal(static_cast<int16_t>(rc));
}

bool is_exit_key(const int16_t* keys, int key) {
    // The key list ends at 0, so 0 itself cannot be an exit key; null means the caller has none.
    if (keys == nullptr) return false;
    for (; *keys != 0; ++keys)
        if (*keys == key) return true;
    return false;
}

// The mark byte of an item, or null when the item's text does not reach it.
char* mark_of(PQUE* h, LLSTNODE* node, int16_t offset) {
    if (node == llst_end(h->list) || offset < 0) return nullptr;
    char* text = static_cast<char*>(llst_rec(node));
    size_t len = std::strlen(text);
    if (static_cast<size_t>(offset) >= len) return nullptr;
    return text + offset;
}

bool marked(PQUE* h, LLSTNODE* node, int16_t offset) {
    const char* m = mark_of(h, node, offset);
    return m != nullptr && *m == 't';
}

// Colours every visible row by its mark, and the current row on top.
void recolour(PQUE* h, const int16_t attrs[4], int16_t offset) {
    qel("GM*,-a;");
    // The walk below moves h->cur, so the current row is remembered by its node and looked up
    // again afterwards.
    LLSTNODE* keep = h->cur;
    pquesel(h, 'H');
    for (;;) {
        qel("FV*,$;", attrs[marked(h, h->cur, offset) ? 1 : 0]);
        if (h->cur == h->last) break;
        pquesel(h, 'N');
    }
    pquesel(h, 'H');
    while (h->cur != keep) {
        if (h->cur == h->last) {
            debuglog("Error in recolor, current not found!!! ", 99);
            fatal(99);
        }
        pquesel(h, 'N');
    }
    // Done last so that it replaces the colour the walk gave this row. attrs holds, in order:
    // unmarked, marked, current unmarked, current marked.
    qel("FV*,$;", attrs[marked(h, h->cur, offset) ? 3 : 2]);
}

void copy_current(PQUE* h, char* buffer) {
    // buffer needs room for the longest item text and its terminator.
    if (buffer != nullptr) std::strcpy(buffer, pque_text(h, h->cur));
}

void at_edge(int rc, const char* message) {
    if (rc > 0) fatal(static_cast<int16_t>(rc));
    if (rc < 0) {
        beep();
        wr25('w', message);
    }
}

}  // namespace

int kvpqtogl(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             int16_t* key, char load, const char* definition, const int16_t* exit_keys,
             const char* initial, int start_row, const int16_t attrs[4], int16_t offset,
             const char* message, TOGLCHECK check, char* buffer) {
    set_rtn("kvpqtogl 0.02");
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(load)));
    if (l == 'd') {
        std::string file = std::string(panel) + ".pnl";
        must(qel("R;PLD,$;", file.c_str()));
    } else if (l == 'm') {
        must(qel("R;PLM;", definition));
    }
    if (message != nullptr) qel("FPmessage.fld1,$;", message);
    must(qel("GS$;GM*,-ab;FS*,h;", group));
    PQUE* h = nullptr;
    must(pqueopen(panel, group, prefix, list, PQ_FIRSTCOUNT | PQ_SCROLL, &h));
    must(pqueref(h, 'A'));
    // The result is dropped: an initial text that is not found is no error.
    if (initial != nullptr) pquefind(h, initial, start_row, 1);
    nmore(list, h);

    bool done = false;
    while (!done) {
        recolour(h, attrs, offset);
        int k = cl_rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', "  ");
        // Tested before the switch, so the caller can take over any key, even Space or Esc. This
        // break leaves the loop, while those inside the switch only end the case.
        if (is_exit_key(exit_keys, k)) {
            copy_current(h, buffer);
            break;
        }
        switch (k) {
        case KEY_ALT_F10: {
            int16_t answer = 0;
            int rc = brnoyes(1, &answer);
            if (rc != 0) {
                debuglog("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
                fatal(static_cast<int16_t>(rc));
            }
            if (answer == 1) done = true;
            break;
        }
        case KEY_ESC:
            done = true;
            break;
        case KEY_ENTER:
        case KEY_F10:
            copy_current(h, buffer);
            done = true;
            break;
        case KEY_SPACE: {
            char* m = mark_of(h, h->cur, offset);
            if (m == nullptr) {
                beep();
                break;
            }
            if (*m == 't') {
                *m = ' ';
            } else {
                if (check != nullptr) {
                    // check gets a copy, so changes it makes to that text do not reach the list. A
                    // result other than 0 skips both the mark and the step to the next row. Taking
                    // a mark away is not put to check.
                    std::string copy = pque_text(h, h->cur);
                    int16_t refused = check(copy.data(), h);
                    set_rtn("kvpqtogl 0.02");
                    if (refused != 0) break;
                }
                *m = 't';
            }
            pquesel(h, 'N');
            break;
        }
        case KEY_UP:
            at_edge(pquesel(h, 'P'), "At top of list.");
            break;
        case KEY_DOWN:
            at_edge(pquesel(h, 'N'), "At bottom of list.");
            break;
        case KEY_HOME: {
            int a = pquemove(h, 'H');
            int b = pquesel(h, 'H');
            if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
            // The message comes only when neither the page nor the row could move; if just one of
            // them did, Home had an effect.
            if (a != 0 && b != 0) at_edge(-1, "At top of list.");
            break;
        }
        case KEY_END: {
            int a = pquemove(h, 'E');
            int b = pquesel(h, 'E');
            if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
            if (a != 0 && b != 0) at_edge(-1, "At bottom of list.");
            // The extra step is for a list exactly one item longer than h->rows, e.g. 11 items
            // with rows at 10.
            if (list->count == h->rows + 1) {
                int c = pquesel(h, 'D');
                if (c > 0) fatal(static_cast<int16_t>(c));
            }
            break;
        }
        case KEY_PGUP:
            at_edge(pquemove(h, 'P'), "First page of list.");
            break;
        case KEY_PGDN:
            at_edge(pquemove(h, 'N'), "Last page of list.");
            break;
        default:
            if (k >= 33 && k <= 122) {
                // Kept as a copy because pquefind can move h->cur. Landing on an item with the
                // same text counts as no move and beeps.
                std::string before = pque_text(h, h->cur);
                char one[2] = {static_cast<char>(k), '\0'};
                int rc = pquefind(h, one, -1, 1);
                if (rc > 0) fatal(static_cast<int16_t>(rc));
                if (rc != 0 || before == pque_text(h, h->cur)) beep();
            } else {
                beep();
            }
            break;
        }
        if (!done) nmore(list, h);
    }
    pqueclos(h);
    return 0;
}
