// The column routines of the estimates grid, the moves they end with, and
// the hooks of the daypart-estimates form.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03e/estgrid.h"
#include "postbuy/yx03e/estimage.h"
#include "postbuy/yx03e/pb08m.h"

EstScreen scr;

namespace {

void tone() { qel("T200,2;"); }

estrow* row_of(LLSTNODE* n) { return static_cast<estrow*>(llst_rec(n)); }

bool daypart_row(MQUE* h) {
    return h->cur != nullptr && h->cur != llst_end(h->list) && row_of(h->cur)->type == 'd';
}

// The value column under the cursor (0 for the label, 1-7 the values).
int cursor_col() {
    // The grid's fields are BX0 to BX7, so a value column's number here is one above its EstCol:
    // BX3 gives 3, while COL_GRPS is 2. A cursor in some other field gives -1.
    char field[42] = "";
    qel("FQ*;", field);
    return field[0] == 'B' && field[1] == 'X' && field[2] >= '0' && field[2] <= '7' ? field[2] - '0' : -1;
}

// A row move; for daypart estimates it goes on past station and totals rows.
// At an edge the cursor goes back where it was and false is returned.
bool row_move(MQUE* h, int letter) {
    // Counts the moves made so that a failed search can be undone. Going down from the last
    // daypart row onto its totals row and then meeting the end makes one step, which one 'U' takes
    // back.
    int steps = 0;
    for (;;) {
        if (mquemove(h, letter) != 0) break;
        ++steps;
        if (stnmode != 0 || daypart_row(h)) return true;
    }
    int back = letter == 'U' ? 'D' : 'U';
    while (steps-- > 0) mquemove(h, back);
    return false;
}

// A field-wise move over the value columns (the label column is passed).
void field_move(MQUE* h, int letter) {
    // Row and field are kept for the way back. The limit of 4 x 8 = 32 moves is enough to cross a
    // totals row and a station row of 8 fields each and the next label: BX1 is reached on move 18.
    LLSTNODE* from = h->cur;
    int col_from = cursor_col();
    // past a totals row and the next station's row at most
    for (int i = 0; i < 4 * GRID_COLS; ++i) {
        if (mquemove(h, letter) != 0) break;
        if (cursor_col() == 0) continue;
        if (stnmode == 0 && !daypart_row(h)) continue;
        return;
    }
    // nowhere to go: back to the field it started from
    for (int i = 0; i < 4 * GRID_COLS && (h->cur != from || cursor_col() != col_from); ++i)
        if (mquemove(h, letter == 'N' ? 'P' : 'N') != 0) break;
    tone();
}

void to_first_value(MQUE* h) {
    for (int i = 0; i < GRID_COLS && cursor_col() > 1; ++i) mquemove(h, 'P');
    if (cursor_col() == 0) mquemove(h, 'N');
}

void end_move(MQUE* h, bool home) {
    LLSTNODE* was = h->cur;
    int col_was = cursor_col();
    qel("GH*,17;");
    int a = mquescrl(h, home ? 'H' : 'E');
    mquemove(h, home ? 'H' : 'E');
    to_first_value(h);
    if (stnmode == 0 && !daypart_row(h)) row_move(h, home ? 'D' : 'U');
    qel("GH*,113;");
    // The message needs both a nonzero result from the scroll and a cursor back where it began, so
    // Home pressed in a later column of the top row goes to the first value in silence.
    if (a != 0 && h->cur == was && cursor_col() == col_was) {
        wr25('w', home ? "At top of list." : "At bottom of list.");
        tone();
    }
}

// Moves the cursor as the last key asks.
void move_by_key(MQUE* h) {
    qel("GM*,-w;");
    switch (key) {
    case KEY_HOME: end_move(h, true); break;
    case KEY_END: end_move(h, false); break;
    case KEY_UP:
        if (!row_move(h, 'U')) { wr25('w', "At top of list."); tone(); }
        break;
    case KEY_DOWN:
        if (!row_move(h, 'D')) { wr25('w', "At bottom of list."); tone(); }
        break;
    case KEY_PGUP:
        if (mquescrl(h, 'P') == -1) { wr25('w', "First page of list."); tone(); }
        break;
    case KEY_PGDN:
        if (mquescrl(h, 'N') == -1) { wr25('w', "Last page of list."); tone(); }
        break;
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_RIGHT: field_move(h, 'N'); break;
    case KEY_SHIFT_TAB:
    case KEY_LEFT: field_move(h, 'P'); break;
    default: break;
    }
    qel("GM*,+w;");
    qel("ECh;");
    // column() takes a nonzero fld_changed as a typed figure; left set, it would make the next
    // column store and recalculate untouched text.
    fld_changed = 0;
}

bool leaves_row(int col) {
    return key == KEY_DOWN || key == KEY_UP || (key == KEY_LEFT && col == COL_SPOTS) ||
           ((key == KEY_ENTER || key == KEY_RIGHT) && col == COL_CPM);
}

void incomplete_warning(int col, const estrow* r) {
    if (!leaves_row(col)) return;
    int blanks = 0;
    for (int c = 0; c < EST_COLS; ++c)
        if (fig_blank(col_text(r, c))) ++blanks;
    // A row with no blanks is complete and one with seven holds no figures; 1 to 6 blanks bring
    // the warning. It is given before the move, while r is still the row being left.
    if (blanks == 0 || blanks == EST_COLS) return;
    wr25('w', "Incomplete line, total line affected.");
    tone();
}

// A typed figure checked and stored right-aligned; false when refused.
bool take_figure(estrow* r, int col) {
    char* text = col_text(r, col);
    char t[24];
    std::snprintf(t, sizeof t, "%s", text);
    if (col == COL_SPOTS || col == COL_COST) {
        if (!fig_blank(t) && chkcls1(t) != 0) return false;
    } else if (!fig_check(text, col_size(col, scr.g.th_dec), t)) {
        tone();
        wr25('r', "Invalid entry.");
        return false;
    }
    const char* s = t;
    while (*s == ' ') ++s;
    if (*s == '\0') s = "";
    // Right-aligns and cuts to the column's length, so the text cannot run into the next slot of
    // estrow. A rating typed as 7 comes back from fig_check as 7.0 and is stored with one blank
    // before it.
    std::snprintf(text, static_cast<size_t>(col_len(col)) + 1, "%*s", col_len(col), s);
    return true;
}

int16_t column(MQUE* h, int col) {
    if (h->cur != scr.g.node) make_current(h->cur);
    estrow* r = scr.g.node != nullptr ? row_of(scr.g.node) : nullptr;
    if (r != nullptr && fld_changed != 0) {
        // start_hook shows the import panel while this file exists, so a changed figure deletes
        // it.
        if (pbexists(WORK_PBM)) osdelete(WORK_PBM);
        if (take_figure(r, col))
            recalc(scr.g, col);
        else   // refused: the figure stays as it was
            std::strcpy(col_text(r, col), col_text(&scr.g.old, col));
        MQUEREF(h, 'A');
    }
    cursize(0);
    if (r != nullptr) incomplete_warning(col, r);
    move_by_key(h);
    // Renews the old values even when the cursor stays in the row. After GRPs go from 40 to 45 in
    // a total of 75, typing 50 must give 80; with 40 still held as old, it would be 75 - 40 + 50 =
    // 85.
    make_current(h->cur);
    return 2;
}

// The form's table takes plain function pointers, so the column number is fixed at compile time,
// with one function per column.
template <int C>
int16_t bx(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t**) {
    return column(h, C);
}

// The station whose rows the top of the window shows, on the STATION line.
void station_line(MQUE* h) {
    char text[16];
    LLSTNODE* top = h->first;
    if (top == nullptr || top == llst_end(h->list) || row_of(top)->type == 's') {
        std::memset(text, ' ', 13);
        text[13] = '\0';
    } else {
        LLSTNODE* st = top;
        while (st != llst_end(h->list) && row_of(st)->type != 's') st = st->prev;
        std::string calls = st != llst_end(h->list) ? std::string(row_of(st)->label, 5) : "";
        while (!calls.empty() && calls.back() == ' ') calls.pop_back();
        // The row before the top one is the station row only when the station's first row below it
        // leads the window; further down " cont'd" is added. Five letters, these seven characters
        // and the NUL fit in the 16 bytes.
        std::snprintf(text, sizeof text, "%s%s", calls.c_str(), top->prev != st ? " cont'd" : "");
    }
    qel("FPSTATION.STN,$;", text);
}

// The imported-buy warning panel: a double-line box on rows 11-20, columns 43-77.
std::string mo_msg_p() {
    static const char* const lines[6] = {
        "  This screen contains data", "  imported from Quilbexer. Any ", "  changes to this data will",
        "  negate your ability to do", "   invoice matching.", "",
    };
    // The finished definition is handed on as a C string, so a row, column, count or attribute of
    // 0 in the image would end it early.
    PanelImage m;
    m.d = "PDMO_MSG_P,11,43,20,77;HP*,;Z";
    m.attr(0x1f);
    m.box(11, 43, 20, 77, DOUBLE_LINE);
    for (int i = 0; i < 6; ++i) m.text(13 + i, 44, lines[i]);
    m.text(19, 44, " >> press any key to continue <<");
    m.d += ';';
    return m.d;
}

}  // namespace

// The widths are the slot sizes of estrow's texts from label to cpm, NUL included: 7 + 5 + 8 + 5 +
// 5 + 7 + 9 + 8 = 54. A change to those slots must be made here too.
const MQFLD grid_flds[GRID_COLS] = {
    {7, "BX0"}, {5, "BX1"}, {8, "BX2"}, {5, "BX3"}, {5, "BX4"}, {7, "BX5"}, {9, "BX6"}, {8, "BX7"},
};

const MQPROC grid_procs[GRID_COLS] = {
    {nullptr, 0, 0}, {bx<COL_SPOTS>, 0, 0}, {bx<COL_COST>, 0, 0}, {bx<COL_GRPS>, 0, 0},
    {bx<COL_RATING>, 0, 0}, {bx<COL_THSNDS>, 0, 0}, {bx<COL_CPP>, 0, 0}, {bx<COL_CPM>, 0, 0},
};

void make_current(LLSTNODE* node) {
    scr.g.list = scr.rows;
    scr.g.node = node;
    // Cleared first, so that the early returns for no row and for station mode do not leave the
    // totals row of an earlier position behind.
    scr.g.tot = nullptr;
    scr.tot_known = 0;
    if (node == nullptr || node == llst_end(scr.rows)) {
        scr.g.node = nullptr;
        return;
    }
    scr.g.old = *row_of(node);
    if (stnmode != 0) return;
    for (LLSTNODE* n = node; n != llst_end(scr.rows); n = n->next) {
        if (row_of(n)->type == 't') {
            scr.g.tot = row_of(n);
            scr.tot_known = 1;
            return;
        }
    }
}

int16_t start_hook(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t*) {
    mquemove(h, 'D');
    qel("ECh;");
    make_current(h->cur);
    if (pbexists(WORK_PBM)) {
        std::string def = mo_msg_p();
        qel("PLMP;", def.c_str());
        tone();
        rdcon();
        qel("PKmo_msg_p;");
        qel("SR;");
    }
    return 0;
}

int16_t move_hook(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t*) {
    if (key != KEY_RIGHT && key != KEY_LEFT && key != KEY_END && key != KEY_HOME && key != KEY_SHIFT_TAB &&
        key != KEY_TAB && key != KEY_ENTER && key != KEY_DOWN && key != KEY_UP && key != KEY_PGDN &&
        key != KEY_PGUP)
        return 0;
    if (key == KEY_PGDN || key == KEY_PGUP) {
        // A page move can land on a totals row with the next station's row below it, so up to two
        // steps down are made to reach a daypart row.
        for (int i = 0; i < 2 && !daypart_row(h); ++i) mquemove(h, 'D');
    }
    qel("ECh;");
    station_line(h);
    make_current(h->cur);
    return 0;
}
