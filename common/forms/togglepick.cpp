/*
 * Runs a pick list on a dialog panel until a key ends it, letting Space set or clear a mark byte
 * inside the items' own text. Each pass recolours the visible rows from those bytes, reads a key,
 * and either finishes or moves and toggles. The marks live in the caller's list records, so they
 * remain there however the dialog ends, while the buffer is filled only on an exit key, Enter or
 * F10.
 */
#include "common/forms/togglepick.h"

#include <cstring>
#include <string>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/forms/nmore.h"
#include "common/screen/qel.h"

namespace {

// The mark byte of an item, or null when the item's text does not reach it.
char* mark_of(PQUE* h, LLSTNODE* node, int16_t offset) {
    if (node == llst_end(h->list) || offset < 0) return nullptr;
    char* text = static_cast<char*>(llst_rec(node));
    size_t len = std::strlen(text);
    // An offset equal to the length would hit the terminating NUL; marking there would join the
    // text to whatever follows it.
    if (static_cast<size_t>(offset) >= len) return nullptr;
    return text + offset;
}

bool marked(PQUE* h, LLSTNODE* node, int16_t offset) {
    const char* m = mark_of(h, node, offset);
    // An item too short to have a mark byte counts as unmarked.
    return m != nullptr && *m == 't';
}

// Colours every visible row by its mark, and the current row on top.
void recolour(PQUE* h, const int16_t attrs[4], int16_t offset) {
    qel("GM*,-a;");
    // Colouring moves the selection through the rows, so the starting node is remembered and found
    // again below.
    LLSTNODE* keep = h->cur;
    pquesel(h, 'H');
    for (;;) {
        qel("FV*,$;", attrs[marked(h, h->cur, offset) ? 1 : 0]);
        // Tested after colouring and before stepping, so the last row gets its colour and the
        // selection does not run past it.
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
    // Entries 2 and 3 are the current-row colours; this must come after the loop above, which
    // painted this row as an ordinary one.
    qel("FV*,$;", attrs[marked(h, h->cur, offset) ? 3 : 2]);
}

void copy_current(PQUE* h, char* buffer) {
    if (buffer != nullptr) std::strcpy(buffer, pque_text(h, h->cur));
}

}  // namespace

int kvpqtogl(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             int16_t* key, char load, const char* definition, const int16_t* exit_keys,
             const char* initial, int start_row, const int16_t attrs[4], int16_t offset,
             const char* message, TOGLCHECK check, char* buffer) {
    set_rtn("kvpqtogl 0.02");
    dlg_must(dlg_load(load, panel, definition));
    if (message != nullptr) qel("FPmessage.fld1,$;", message);
    dlg_must(qel("GS$;GM*,-ab;FS*,h;", group));
    PQUE* h = nullptr;
    dlg_must(pqueopen(panel, group, prefix, list, PQ_FIRSTCOUNT | PQ_SCROLL, &h));
    dlg_must(pqueref(h, 'A'));
    if (initial != nullptr) pquefind(h, initial, start_row, 1);
    nmore(list, h);

    bool done = false;
    while (!done) {
        recolour(h, attrs, offset);
        int k = cl_rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', "  ");
        // Exit keys are tested first, so a key listed there ends the dialog even if the switch
        // below also handles it.
        if (dlg_exit_key(exit_keys, k)) {
            copy_current(h, buffer);
            break;
        }
        switch (k) {
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) done = true;
            break;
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
                dlg_beep();
                break;
            }
            // Any byte other than 't' counts as unmarked: an 'x' becomes 't' on the first Space
            // and a blank on the second.
            if (*m == 't') {
                *m = ' ';
            } else {
                if (check != nullptr) {
                    // The check works on a copy, so it cannot change the list item through its
                    // text argument.
                    std::string copy = pque_text(h, h->cur);
                    int16_t refused = check(copy.data(), h);
                    // Restores this routine's name in case the check set its own.
                    set_rtn("kvpqtogl 0.02");
                    // Leaves the switch only: the mark and the current row stay as they were and
                    // the dialog goes on.
                    if (refused != 0) break;
                }
                *m = 't';
            }
            pquesel(h, 'N');
            break;
        }
        case KEY_END: {
            int a = pquemove(h, 'E');
            int b = pquesel(h, 'E');
            if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
            // The edge message comes before the extra step down.
            if (a != 0 && b != 0) dlg_pick_edge(-1, "At bottom of list.");
            if (list->count == h->rows + 1) {
                int c = pquesel(h, 'D');
                if (c > 0) fatal(static_cast<int16_t>(c));
            }
            break;
        }
        default:
            if (dlg_pick_move(h, k)) break;
            if (k >= 33 && k <= 122)
                dlg_pick_find(h, k);
            else
                dlg_beep();
            break;
        }
        if (!done) nmore(list, h);
    }
    pqueclos(h);
    return 0;
}
