/*
 * Runs an entry form over a linked list of records, in which a column is a fixed-width slot.
 * kvrqform loads the panel, opens the handle, draws, and then takes one key at a time until
 * running is 0. Before the cursor leaves a cell, qfldproc runs the column's check, whose result
 * decides whether the move goes on. Escape drops incomplete records through dropinc; F10 drops
 * empty ones through dropemt and stays in the form while chkreqd finds a required cell blank.
 * fld_changed carries the edit state from key to key.
 */
#include "common/forms/qform.h"

#include <cstring>
#include <vector>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/forms/nmore.h"
#include "common/screen/qel.h"
#include "common/forms/quematch.h"

int16_t fld_blank = 0;
// When set, it takes the keys the switch does not handle, in place of dlg_type. It is not handed
// the view flag, so it has to look at mode itself.
QFTYPE qform_typer = nullptr;

namespace {

// The column of a field: the first whose name, as a pattern, begins the field's name.
int column_of(const MQFLD* flds, int16_t ncols, const char* field) {
    // The first match wins: a column AMT placed before AMTX would also claim the fields of AMTX,
    // so the longer name has to come first.
    for (int c = 0; c < ncols; ++c)
        if (quematch(flds[c].name, field)) return c;
    return -1;
}

int current_column(const MQFLD* flds, int16_t ncols) {
    char field[42] = "";
    qel("FQ*;", field);
    return column_of(flds, ncols, field);
}

// A column's slot in a record.
char* slot(const MQFLD* flds, char* rec, int col) {
    // Widths 10, 2 and 30 put column 2 at byte 12.
    for (int c = 0; c < col; ++c) rec += flds[c].width;
    return rec;
}

bool in_list(LLSTHEAD* list, LLSTNODE* node) {
    // Compares addresses without reading through node, so it also works for a node already freed.
    for (LLSTNODE* n = list->first; n != llst_end(list); n = n->next)
        if (n == node) return true;
    return false;
}

void add_record(LLSTHEAD* list, MQUE* h, const void* tmpl) {
    int rc = mqueadd(list, h, tmpl);
    if (rc != 0) {
        debuglog("mqueadd error = ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
}

void redraw_all(LLSTHEAD* list, MQUE* h) {
    int rc = MQUEREF(h, 'A');
    if (rc != 0) {
        debuglog("MQUEREF Error = ", static_cast<int16_t>(rc));
        mqueclos(h);
        LLSTCLOS(list);
        fatal(3);
    }
}

}  // namespace

// Unlike column_of, this goes on after a match, so with overlapping names several checks run and
// the last result counts; a matching column without a check ends the search. The checks get the
// address of a pointer to running and can end the form through it.
int16_t qfldproc(const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t* key,
                 int16_t* running, MQUE* h) {
    (void)key;
    char field[42] = "";
    qel("FQ*;", field);
    int16_t result = 0;
    int16_t* run = running;
    for (int c = 0; c < ncols; ++c) {
        if (!quematch(flds[c].name, field)) continue;
        if (procs[c].check == nullptr) break;
        result = procs[c].check(h, flds, procs, ncols, &run);
    }
    // A result of 0 accepts the edit, so the cell no longer counts as changed; after another
    // result it still does.
    if (result == 0) fld_changed = 0;
    return result;
}

// Gives the text of the current cell, pointing into the record. The result is 1 only for a cell
// that is filled and was changed; an untouched cell yields 0.
int16_t qfldtext(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, char** text) {
    (void)procs;
    int col = current_column(flds, ncols);
    char* rec = nullptr;
    mquegetp(h, &rec);
    if (col < 0 || rec == nullptr) {
        *text = nullptr;
        fld_blank = 1;
        return 0;
    }
    *text = slot(flds, rec, col);
    fld_blank = dlg_blank(*text) ? 1 : 0;
    return (fld_blank == 0 && fld_changed != 0) ? 1 : 0;
}

// Drops the last record if it is wholly blank, then puts the cursor on the first blank required
// cell. 0 lets the form end, 1 keeps it open.
int16_t chkreqd(const MQFLD* flds, const MQPROC* procs, int16_t ncols, LLSTHEAD* list, MQUE* h) {
    if (list->count == 0) return 0;
    int rc = LLSTTOP(list);
    if (rc != 0) {
        debuglog("llsttop rc =", static_cast<int16_t>(rc));
        fatal(2);
    }
    LLSTNODE* last = list->last;
    bool all_empty = true;
    for (int c = 0; c < ncols && all_empty; ++c)
        if (!dlg_blank(slot(flds, static_cast<char*>(llst_rec(last)), c))) all_empty = false;
    if (all_empty) {
        // A single blank record passes as an empty form, even when it has required columns.
        if (list->count == 1) return 0;
        // Noted before the release, since cur must not go on naming the freed record.
        bool was_current = h->cur == last;
        rc = mque_free(h, last);
        if (rc != 0) {
            debuglog("chkreqd error releasing memory ", static_cast<int16_t>(rc));
            fatal(static_cast<int16_t>(rc));
        }
        if (was_current) h->cur = list->first;
    }
    for (LLSTNODE* node = list->first; node != llst_end(list); node = node->next) {
        for (int c = 0; c < ncols; ++c) {
            if (procs[c].required == 0) continue;
            if (!dlg_blank(slot(flds, static_cast<char*>(llst_rec(node)), c))) continue;
            // The record becomes the top row, so the home move lands on its first cell and c steps
            // lead to the blank one: two steps for column 2.
            h->first = h->cur = node;
            mquemove(h, 'H');
            for (int i = 0; i < c; ++i) mquemove(h, 'N');
            qel("ECh;");
            redraw_all(list, h);
            wr25('r', "This field is required");
            dlg_beep();
            return 1;
        }
    }
    return 0;
}

int16_t dropinc(const MQFLD* flds, const MQPROC* procs, int16_t ncols, LLSTHEAD* list, MQUE* h) {
    set_rtn("dropinc() 0.01");
    // The records are collected first, since freeing one during the walk would take away the link
    // to the next.
    std::vector<LLSTNODE*> drop;
    for (LLSTNODE* node = list->first; node != llst_end(list); node = node->next)
        for (int c = 0; c < ncols; ++c) {
            if (procs[c].required == 0) continue;
            if (!dlg_blank(slot(flds, static_cast<char*>(llst_rec(node)), c))) continue;
            drop.push_back(node);
            // One blank required cell is enough; going on could list the record twice and free it
            // twice.
            break;
        }
    // The window is not drawn again: freed from the last, each record's row
    // is still found where it stands on the screen and let go of.
    for (auto n = drop.rbegin(); n != drop.rend(); ++n) {
        int rc = mque_free(h, *n);
        if (rc != 0) {
            debuglog("Dropinc() error releasing memory ", static_cast<int16_t>(rc));
            fatal(static_cast<int16_t>(rc));
        }
    }
    return 0;
}

int16_t dropemt(const MQFLD* flds, const MQPROC* procs, int16_t ncols, LLSTHEAD* list, MQUE* h) {
    set_rtn("dropemt() 0.01");
    LLSTNODE* node = list->first;
    // At least one record stays; chkreqd then lets a lone blank one pass.
    while (node != llst_end(list) && list->count > 1) {
        LLSTNODE* next = node->next;
        bool empty = true;
        for (int c = 0; c < ncols && empty; ++c) {
            // A column marked skipempty does not count as content, so a record filled only there
            // is dropped as empty.
            if (procs[c].skipempty != 0) continue;
            if (!dlg_blank(slot(flds, static_cast<char*>(llst_rec(node)), c))) empty = false;
        }
        if (empty) {
            // mquedel is given no node, so the one to delete is picked by making it current.
            h->cur = node;
            // the rows below move up: none may keep the record just freed
            if (mquedel(list, h) == 0) redraw_all(list, h);
        }
        node = next;
    }
    return 0;
}

int kvrqform(const char* panel, const char* group, const char* prefix, int16_t* key, char load,
             const char* definition, const int16_t* exit_keys, LLSTHEAD* list, uint16_t flags,
             const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t add,
             const char* start, const void* tmpl, QFHOOK del_hook, QFHOOK entry_hook,
             QFHOOK move_hook) {
    set_rtn("kvrqform 0.04");
    dlg_must(dlg_load(load, panel, definition));
    dlg_must(qel("GS$;", group));
    cursize(0);
    if (top_text[0] != '\0') wr01(top_text, 'w', ' ');

    MQUE* h = nullptr;
    int rc = MQUEOPEN(panel, group, prefix, list, flags, flds, ncols, &h);
    if (rc != 0) {
        debuglog("MQUEOPEN Error = ", static_cast<int16_t>(rc));
        LLSTCLOS(list);
        fatal(2);
    }
    // Only 1 lets the list grow; with another value Alt-I and Alt-D beep and Down stops at the
    // last record.
    bool growing = add == 1;
    if (list->count > 0) {
        rc = LLSTTOP(list);
        if (rc != 0) {
            debuglog("llsttop rc =", static_cast<int16_t>(rc));
            fatal(2);
        }
        redraw_all(list, h);
    } else if (growing) {
        add_record(list, h, tmpl);
        MQUEREF(h, 'C');
        qel("ECh;");
    }
    mquemove(h, 'H');
    if (start != nullptr) {
        rc = qel("FS$;", start);
        // A start field the driver refuses is no failure: the home field is tried instead, and
        // only that result reaches dlg_must.
        if (rc != 0) rc = qel("FS*,h;");
    } else {
        rc = qel("FS*,h;");
    }
    dlg_must(rc);
    qel("ECh;");
    int16_t running = 1;
    if (entry_hook != nullptr) entry_hook(h, flds, procs, ncols, &running);
    nmore(list, h);
    // Cleared after the entry hook, so what the hook did is not taken for an edit by the user.
    fld_changed = 0;
    bool insert = false;
    bool view = mode == MODE_VIEW;

    auto check = [&]() { return qfldproc(flds, procs, ncols, key, &running, h); };
    // After a move on: a cell that cannot take the cursor sends it back.
    auto settle_next = [&]() {
        if (qel("ECh;") != 0) {
            mquemove(h, 'P');
            dlg_beep();
        }
    };
    auto move_back = [&]() {
        if (mquemove(h, 'P') != 0) dlg_beep();
        qel("ECh;");
    };
    auto edge_message = [](const char* text) {
        wr25('w', text);
        dlg_beep();
    };

    while (running != 0) {
        char field[42] = "";
        qel("FQ*;", field);
        char* rec = nullptr;
        mquegetp(h, &rec);
        int col = column_of(flds, ncols, field);
        if (col >= 0 && flds[col].width == 2 && rec != nullptr && slot(flds, rec, col)[0] != '\0')
            qel("ECh;EM+r-x;");
        else
            qel("EM-r-x;");

        int k = rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', " ");
        if (insert) wr01("Ins", 'w', ' ');
        // Exit keys leave ahead of the switch, with no field check, no dropping of records and no
        // required test.
        if (dlg_exit_key(exit_keys, k)) {
            running = 0;
            continue;
        }
        // After the last record was deleted, a key needs a record to work on. Alt-I adds its own,
        // and Alt-D has to find the list empty.
        if (list->count == 0 && growing && k != KEY_ALT_I && k != KEY_ALT_D) {
            add_record(list, h, tmpl);
            MQUEREF(h, 'C');
            qel("ECh;");
        }

        // Staying at -1 keeps the move hook from running, as when Right only moves within a cell.
        int16_t c = -1;         // the check's result, when it ran
        bool moves = false;     // the key runs the move hook
        bool marker = false;    // the key brings the More marker up to date
        switch (k) {
        case KEY_ESC:
            if (fld_changed != 0) qel("ECh;ED*;");
            if (growing) dropinc(flds, procs, ncols, list, h);
            running = 0;
            break;
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) running = 0;
            break;
        case KEY_F10:
            c = check();
            if (c != 0 && c != 2) break;
            qel("ECh;");
            // Blank records go first; otherwise chkreqd would stop at one in the middle of the
            // list and ask for its required cells.
            if (growing) dropemt(flds, procs, ncols, list, h);
            if (chkreqd(flds, procs, ncols, list, h) == 0) running = 0;
            break;
        case KEY_BACKSPACE:
            if (view || qel("EK;") != 0) dlg_beep();
            if (!view) fld_changed = 1;
            break;
        case KEY_INS:
            if (view) {
                dlg_beep();
                break;
            }
            rc = qel("EM*i;");
            if (rc != 0) {
                debuglog("Error toggling insert. Rc = ", static_cast<int16_t>(rc));
                fatal(static_cast<int16_t>(rc));
            }
            insert = !insert;
            if (insert)
                wr01("Ins", 'w', ' ');
            else
                dlg_top_line();
            break;
        case KEY_DEL:
            if (view) {
                dlg_beep();
                break;
            }
            if (qel("ED;") != 0) dlg_beep();
            fld_changed = 1;
            break;
        case KEY_CTRL_END:
            if (view) {
                dlg_beep();
                break;
            }
            qel("ED*;");
            fld_changed = 1;
            break;
        case KEY_DOWN:
            moves = marker = true;
            c = check();
            // A result of 2 holds the cursor here, while F10 and Alt-I go on with it; the move
            // hook runs for it all the same.
            if (c != 0) break;
            rc = mquemove(h, 'D');
            qel("ECh;");
            if (rc != 0) {
                if (!growing) {
                    edge_message("At bottom of list.");
                } else {
                    add_record(list, h, tmpl);
                    redraw_all(list, h);
                    qel("ECh;");
                }
            }
            break;
        case KEY_UP:
            moves = marker = true;
            c = check();
            if (c != 0) break;
            rc = mquemove(h, 'U');
            qel("ECh;");
            if (rc == -1) edge_message("At top of list.");
            break;
        case KEY_RIGHT:
            moves = marker = true;
            qel("GM*,+w;");
            if (qel("ECr;") != 0) {
                // When the cursor can go no further right in the cell, EI32; is tried with insert
                // off. Only when the driver refuses that does the cursor go on to the next cell.
                qel("EM-i;");
                if (qel("EI32;") == 0) {
                    // EM*i; is a toggle, so it is sent only if insert was on before.
                    if (insert) qel("EM*i;");
                    qel("GM*,-w;");
                    // The break skips the shared reset below, so mode w is switched off here.
                    moves = marker = false;
                    break;
                }
                if (insert) qel("EM*i;");
                c = check();
                if (c == 0) {
                    mquemove(h, 'N');
                    settle_next();
                }
            }
            qel("GM*,-w;");
            break;
        case KEY_LEFT:
            moves = marker = true;
            qel("GM*,+w;");
            if (qel("ECl;") != 0) {
                c = check();
                if (c == 0) move_back();
            }
            qel("GM*,-w;");
            break;
        case KEY_TAB:
            moves = marker = true;
            qel("GM*,+w;");
            c = check();
            if (c == 0) {
                if (mquemove(h, 'N') != 0) dlg_beep();
                settle_next();
            }
            qel("GM*,-w;");
            break;
        case KEY_SHIFT_TAB:
            moves = marker = true;
            qel("GM*,+w;");
            c = check();
            if (c == 0) move_back();
            qel("GM*,-w;");
            break;
        case KEY_HOME:
        case KEY_END: {
            moves = marker = true;
            c = check();
            if (c != 0) break;
            bool home = k == KEY_HOME;
            // Window and cursor are both sent to the end, and the edge message waits until neither
            // could move.
            int a = mquescrl(h, home ? 'H' : 'E');
            int b = mquemove(h, home ? 'H' : 'E');
            // Six records in five rows need one more step down to bring in the sixth.
            if (!home && list->count == h->rows + 1) mquemove(h, 'D');
            qel("ECh;");
            if (a != 0 && b != 0) edge_message(home ? "At top of list." : "At bottom of list.");
            break;
        }
        case KEY_PGUP:
        case KEY_PGDN:
            moves = marker = true;
            c = check();
            if (c != 0) break;
            rc = mquescrl(h, k == KEY_PGUP ? 'P' : 'N');
            qel("ECh;");
            if (rc == -1) edge_message(k == KEY_PGUP ? "First page of list." : "Last page of list.");
            break;
        case KEY_ENTER: {
            moves = marker = true;
            c = check();
            if (c != 0) break;
            bool last_cell = col == ncols - 1 && h->cur == list->last && h->cur == h->last &&
                             h->cur != llst_end(list);
            if (last_cell) {
                if (!growing) {
                    moves = marker = false;
                    break;
                }
                // With four columns, three steps back reach the first, so entry in the new record
                // begins there.
                for (int i = 1; i < ncols; ++i) mquemove(h, 'P');
                qel("ECh;");
                add_record(list, h, tmpl);
                redraw_all(list, h);
                qel("ECh;");
            } else {
                mquemove(h, 'N');
                qel("ECh;");
            }
            break;
        }
        case KEY_ALT_D:
            marker = true;
            if (view || !growing) {
                dlg_beep();
                break;
            }
            // Runs before the deletion, while the record can still be read, and also when there
            // turns out to be nothing to delete.
            if (del_hook != nullptr) del_hook(h, flds, procs, ncols, &running);
            if (mquedel(list, h) != 0)
                wr25('r', "No records to delete - press any key to continue");
            else
                redraw_all(list, h);
            break;
        case KEY_ALT_I: {
            if (view) {
                dlg_beep();
                marker = true;
                break;
            }
            c = check();
            if (c != 0 && c != 2) break;
            moves = marker = true;
            if (!growing) {
                dlg_beep();
                break;
            }
            cursize(0);
            int here = current_column(flds, ncols);
            for (int i = 0; i < here; ++i) mquemove(h, 'P');
            qel("ECh;");
            add_record(list, h, tmpl);
            redraw_all(list, h);
            qel("ECh;");
            break;
        }
        default:
            if (qform_typer != nullptr) qform_typer(h, flds, ncols, k);
            else dlg_type(view, k);
            break;
        }
        if (moves && (c == 0 || c == 2) && move_hook != nullptr)
            move_hook(h, flds, procs, ncols, &running);
        if (marker) nmore(list, h);
    }

    rc = qel("EM-i;");
    if (rc != 0) {
        debuglog("Error turning off insert mode. rc =", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    dlg_top_line();
    // Has to come before mqueclos, which releases h. A current record no longer in the list is
    // passed on as null.
    list->current = in_list(list, h->cur) ? h->cur : nullptr;
    mqueclos(h);
    qel("M-c;");
    return 0;
}
