// The television data files of a kind, KVR or ARB (states 2 and 4): the
// ratings books on the left, the station totals on the right, and the
// deletion of the books the user marks.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/forms/picklist.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"

namespace {

// Two screens over the same pair of columns: disp_pdd shows the books and zap_pdd deletes those
// marked. Both load the panel, call tv_choose, build the file lists and then the rows by market,
// paint, and loop on the active column until a key ends the screen. They return their own state,
// which menu_main checks, and leave the wanted transition in menu_action and the last key in
// lastkey. The lists hang on a local Screen, which closes them on return.
const char PANEL[] = "yxmnu09";

// files holds what bld_llst found, rows what is shown of it after the market lookup. rows stays
// null in a column without files, and nrows can be 0 while nfiles is not.
struct Column {
    const char* group;       // "zrx" left, "totals" right
    char kind;               // 'd' ratings books, 't' station totals
    const char* note;        // the averages note under the column
    int16_t empty_col;       // where "No files!" goes
    LLSTHEAD* files = nullptr;
    int16_t nfiles = 0;
    LLSTHEAD* rows = nullptr;
    int16_t nrows = 0;
};

struct Screen {
    Column left{"zrx", 'd', "AAGRP1.AAFLD1", 3};
    Column right{"totals", 't', "AAGRP2.AAFLD2", 43};
    LLSTHEAD* markets = nullptr;

    // Closing here lets the screens return early at any step. A copy would close the same lists
    // twice, so a Screen is passed by reference.
    ~Screen() {
        for (LLSTHEAD* l : {left.files, right.files, markets, left.rows, right.rows})
            if (l) LLSTCLOS(l);
    }
};

// The averages mark sits in column 2 of a file entry but in column 0 of a display row, so the
// caller passes the column that suits its list.
bool any_avg(LLSTHEAD* list, int col) {
    if (list == nullptr) return false;
    for (LLSTNODE* n = list->first; n != llst_end(list); n = n->next)
        if (static_cast<const char*>(llst_rec(n))[col] == '*') return true;
    return false;
}

void headings() {
    bool arb = std::strcmp(tv_kind.name, "ARB") == 0;
    qel("FPSHDG.ZRX,$;", arb ? "ADI" : "ZRX");
    // The blanks around TSA bring it to 14 characters, the length of STATION TOTALS, so either
    // text covers the other.
    qel("FPSHDG.STN,$;", arb ? "      TSA     " : "STATION TOTALS");
    if (other_kinds()) qel("FPSSWT.SKEY,[F5];FPSSWT.SNAM,Other;FPSSWT.DATA,Data;");
}

// The two file lists. false when the screen cannot go on; *none when neither
// column has a book.
bool build_files(Screen& s, bool* none) {
    int16_t rc = bld_llst(&s.left.files, 'd', &s.left.nfiles);
    if (rc != 0) {
        debugmsg("zrxbld error = ", rc);
        return false;
    }
    rc = bld_llst(&s.right.files, 't', &s.right.nfiles);
    if (rc != 0) {
        debugmsg("totbld error = ", rc);
        return false;
    }
    if (any_avg(s.left.files, 2)) qel("FS$;", s.left.note);
    if (any_avg(s.right.files, 2)) qel("FS$;", s.right.note);
    *none = s.left.nfiles == 0 && s.right.nfiles == 0;
    // No files is still a success: the user has been told, and *none lets each screen decide where
    // to go. *none is not set when false is returned.
    if (*none) {
        wr01("    ", ' ', ' ');
        tell("No files found - Press any key to continue.");
    }
    return true;
}

// The rows of both columns by market. false when the screen cannot go on.
bool build_rows(Screen& s) {
    int16_t rc = read_mkt(&s.markets);
    if (rc == 1) {
        qel("T500,4;");
        wr01("    ", ' ', ' ');
        std::string text = tv_kind.dir + tv_kind.market_file + " control file not found.";
        wr25('r', text.c_str());
        rdcon();
        wr25(' ', " ");
        return false;
    }
    if (rc != 0) {
        debugmsg("read_mkt error = ", rc);
        return false;
    }
    bool unknown = false;
    for (Column* c : {&s.left, &s.right}) {
        // A column without files keeps its null rows and a count of 0, which the later steps test.
        if (c->nfiles == 0) continue;
        rc = bld_rec(s.markets, c->files, &c->rows, &c->nrows);
        if (rc != 0) {
            debugmsg(c->kind == 'd' ? "zrx bld_rec error = " : "tot bld_rec error = ", rc);
            return false;
        }
        // With 5 files and 4 rows, one file had a market code that the list lacks. It only causes
        // a warning, and the screen goes on with the other rows.
        if (c->nrows < c->nfiles) unknown = true;
    }
    if (unknown) {
        qel("T200,2;");
        wr25('r', "Warning - Files with invalid market codes were found. Press any key.");
        cl_rdcon();
        wr25(' ', " ");
    }
    return true;
}

// A column painted without a cursor.
void paint(const Column& c) {
    PQUE* h = nullptr;
    // A queue that cannot be opened leaves the column unpainted, and the screen goes on.
    if (pqueopen(PANEL, c.group, "fil", c.rows, PQ_FIRSTCOUNT | PQ_SCROLL, &h) != 0) return;
    pqueref(h, 'A');
    pqueclos(h);
}

// Only the right column is painted here. The left one, when it has rows, becomes the active column
// and is drawn by the pick list itself. "No files!" also appears when all files of a column were
// dropped for their market codes.
void show_columns(const Screen& s) {
    wr01("    ", ' ', ' ');
    for (const Column* c : {&s.left, &s.right})
        if (c->nrows == 0) wrt_msg(6, c->empty_col, 31, "No files!");
    if (s.right.nrows > 0) paint(s.right);
}

// The array is static and ends with 0, so the next call overwrites the result. At most three keys
// and the 0 fill its four places; a further key needs a larger array.
const int16_t* column_keys(const Column& c, bool deleting) {
    static int16_t keys[4];
    int n = 0;
    keys[n++] = static_cast<int16_t>(c.kind == 'd' ? KEY_RIGHT : KEY_LEFT);
    if (deleting) keys[n++] = KEY_F10;
    if (other_kinds()) keys[n++] = KEY_F5;
    keys[n] = 0;
    return keys;
}

// Right or Left towards the other column: it, or the same one after the
// error tone when the other is empty.
Column* other_column(Screen& s, Column* active) {
    Column* other = active == &s.left ? &s.right : &s.left;
    if (other->nrows == 0) {
        qel("T200,2;");
        return active;
    }
    return other;
}

// Used by disp_pdd alone. In zap_pdd F10 and Enter start the deletion instead of leaving, so it
// tests its keys itself.
bool ends_screen(int key) {
    return key == KEY_ESC || key == KEY_F10 || key == KEY_ALT_F10 || key == KEY_ENTER || key == KEY_F5;
}

// Does not return, so rebuild goes on after its checks without a failure path of its own.
[[noreturn]] void rebuild_failure(const char* message, int rc) {
    debugmsg(message, static_cast<int16_t>(rc));
    kvrexit(rc);
}

// The column again from its unmarked rows; the fields are bound to the new
// rows before the old ones are freed.
void rebuild(Column& c) {
    LLSTHEAD* kept = nullptr;
    int rc = LLSTCREA(&kept, 'b', 'v', 0, 0, 0);
    if (rc != 0) rebuild_failure("Error creating llst(temp). Rc = ", rc);
    for (LLSTNODE* n = c.rows->first; n != llst_end(c.rows); n = n->next) {
        const char* row = static_cast<const char*>(llst_rec(n));
        // A mark still standing means that the book file is gone; zap_marked has already cleared
        // the marks of books that stayed.
        if (row[TV_ROW_MARK] != 't') {
            rc = LLSTADD(kept, row);
            if (rc != 0) rebuild_failure("Error in llstdata(head). Rc = ", rc);
        }
    }
    // The averages note is left as it is while at least one remaining row has its star.
    if (!any_avg(kept, 0)) qel("FV$,17;", c.note);
    qel("GS$;GM*,-ab;FS*,h;", c.group);
    PQUE* h = nullptr;
    rc = pqueopen(PANEL, c.group, "fil", kept, PQ_FIRSTCOUNT | PQ_SCROLL, &h);
    if (rc != 0) rebuild_failure("Error in pqueopen. Rc = ", rc);
    rc = pqueref(h, 'A');
    if (rc != 0) rebuild_failure("Error in pqueref. Rc = ", rc);
    // The kept rows are all unmarked, so one attribute is set for each of them. The test for the
    // last row comes before the step: 3 rows get 3 settings and 2 steps, and an empty list must
    // not enter the loop.
    if (kept->count > 0) {
        pquesel(h, 'H');
        for (;;) {
            rc = qel("FV*,$;", 23);
            if (rc != 0) rebuild_failure("Error in FV. Rc = ", rc);
            if (h->cur == h->last) break;
            rc = pquesel(h, 'N');
            if (rc != 0) rebuild_failure("Error in pquesel(N). Rc = ", rc);
        }
        pquesel(h, 'H');
    }
    rc = pqueclos(h);
    if (rc != 0) rebuild_failure("Error in pqueclos. Rc = ", rc);
    // The old rows can go only now that the queue on the new list has been opened, drawn and
    // closed. Pointers into the old rows are invalid from here on.
    rc = LLSTCLOS(c.rows);
    if (rc != 0) rebuild_failure("Error in llstclos(head). Rc = ", rc);
    c.rows = kept;
    c.nrows = static_cast<int16_t>(kept->count);
    if (c.nrows == 0) wrt_msg(6, c.empty_col, 31, "No files!");
}

// Deletes the marked books of a column. A file that stays is reported; a book
// that stays is kept in the list, unmarked.
void zap_marked(Column& c) {
    // A column that had no files has no rows to walk or rebuild.
    if (c.rows == nullptr) return;
    for (LLSTNODE* p = c.rows->first; p != llst_end(c.rows); p = p->next) {
        char* row = static_cast<char*>(llst_rec(p));
        if (row[TV_ROW_MARK] != 't') continue;
        std::string failed;
        bool gone = false;
        int rc = zap_book(row, c.kind, &failed, &gone);
        if (rc == 0) continue;
        // Only a book whose own file is still there loses its mark and stays listed. If the book
        // went but its names or averages file did not, the mark stands and rebuild drops the row.
        if (!gone) row[TV_ROW_MARK] = ' ';
        char text[80];
        std::snprintf(text, sizeof text, "%s was not deleted (DOS error %d). Press any key.", failed.c_str(), rc);
        tell(text);
    }
    // Runs even when this column had no marked rows; it then copies and redraws the same list.
    rebuild(c);
}

}  // namespace

int16_t disp_pdd() {
    // Set before anything can fail, so an early return goes back to the main menu. Left at -1,
    // menu_main would report an error.
    menu_action = ACT_BACK;
    int rc = qel("R;PLD,yxmnu09.pnl;");
    if (rc != 0) {
        debugmsg("PLM error = ", static_cast<int16_t>(rc));
        return ST_FILES;
    }
    wr01("WAIT", 'r', 'b');
    tv_choose(std::strcmp(datatype, "ARBTV") == 0);
    wrt_msg(1, 32, 15, (std::string(tv_kind.name) + " DATA FILES").c_str());
    headings();

    Screen s;
    bool none = false;
    // The order matters: build_rows needs the file lists and is skipped when there are none.
    if (!build_files(s, &none) || none || !build_rows(s)) return ST_FILES;
    show_columns(s);

    Column* active = s.left.nrows > 0 ? &s.left : &s.right;
    char choice[TV_ROW_LEN + 1] = "";
    for (;;) {
        kvpqmenu(PANEL, active->group, "fil", active->rows, choice, &lastkey, ' ', nullptr,
                 column_keys(*active, false), nullptr, 0);
        qel("FV*,$;", 23);
        if (ends_screen(lastkey)) break;
        // The keys that do not end the screen ask for the other column, which becomes active only
        // if it has rows.
        active = other_column(s, active);
    }
    // The other ending keys keep ACT_BACK; lastkey still tells which one it was.
    if (lastkey == KEY_ALT_F10) menu_action = ACT_QUIT;
    return ST_FILES;
}

int16_t zap_pdd() {
    menu_action = ACT_BACK;
    int rc = qel("R;");
    if (rc != 0) {
        debuglog("ZAP_PDD(): qel reset error, rc = ", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    rc = qel("PLD,yxmnu09.pnl;");
    if (rc != 0) {
        debuglog("ZAP_PDD(): PLM error, rc = ", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    wr01("WAIT", 'r', 'b');
    tv_choose(std::strcmp(datatype, "ARBTV") == 0);
    wrt_msg(0, 25, 15, ("DELETING " + std::string(tv_kind.name) + " DATA FROM HARD DISK").c_str());
    const char toggle[] = "Toggle files for deletion with Space bar, then Press F10";
    // sizeof counts the terminating zero, so 1 is taken off. The text has 56 characters: (79 - 56)
    // / 2 gives column 11.
    wrt_msg(2, static_cast<int16_t>((79 - (sizeof toggle - 1)) / 2), 3, toggle);
    headings();

    Screen s;
    bool none = false;
    if (!build_files(s, &none)) return ST_DELETE;
    if (none) {
        // With no other kind to offer, the main menu follows. Otherwise the screen ends as if the
        // user had pressed F5 for the other kind.
        if (!other_kinds()) menu_action = ACT_MAIN;
        else lastkey = KEY_F5;
        return ST_DELETE;
    }
    if (!build_rows(s)) return ST_DELETE;
    show_columns(s);

    Column* active = s.left.nrows > 0 ? &s.left : &s.right;
    char current[TV_ROW_LEN + 1] = "";
    for (;;) {
        // Cleared on each pass, so that the row of an earlier pass is not taken for the present
        // one.
        current[0] = '\0';
        kvpqtogl(PANEL, active->group, "fil", active->rows, &lastkey, ' ', nullptr, column_keys(*active, true),
                 nullptr, 0, toggle_colours, TV_ROW_MARK, nullptr, nullptr, current);
        // The length is tested first because current may be empty. The row then keeps the colour
        // of its mark when the cursor leaves it.
        bool on = std::strlen(current) > TV_ROW_MARK && current[TV_ROW_MARK] == 't';
        qel("FV*,$;", on ? toggle_colours[1] : toggle_colours[0]);
        // Leaving with these keys deletes nothing; the marks vanish with the lists.
        if (lastkey == KEY_F5 || lastkey == KEY_ESC || lastkey == KEY_ALT_F10) break;
        if (lastkey != KEY_F10 && lastkey != KEY_ENTER) {
            active = other_column(s, active);
            continue;
        }
        // Marks in both columns count, whichever is active, so one F10 deletes from both. With
        // none marked the user returns to the list.
        if (marked_rows(s.left.rows, TV_ROW_MARK) + marked_rows(s.right.rows, TV_ROW_MARK) == 0) continue;
        int16_t answer = ask_delete();
        if (answer == 2) {
            lastkey = KEY_ALT_F10;
            break;
        }
        // Answer 1 deletes and 2 quits; after another answer the list comes back with its marks.
        if (answer != 1) continue;
        wr01("WAIT", 'r', 'b');
        zap_marked(s.right);
        zap_marked(s.left);
        wr01("    ", ' ', ' ');
        if (s.left.nrows == 0 && s.right.nrows == 0) {
            lastkey = KEY_F5;
            break;
        }
        // The active column may have lost its last row. The other one then has rows, because the
        // case of both being empty has just left the loop.
        if (active->nrows == 0) active = active == &s.left ? &s.right : &s.left;
    }
    if (lastkey == KEY_ALT_F10) menu_action = ACT_QUIT;
    return ST_DELETE;
}
