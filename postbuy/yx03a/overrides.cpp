/*
 * Lets the user type ratings and projections for the spots marked for override, and writes them
 * back to the spots file. The marked records become text rows in a list, the form edits those rows
 * in place, and the list goes back to the records when the screen is left by a path that saves.
 * Each typed figure is checked on leaving its cell, and may recalculate its partner from the
 * universe of the spot's month. The mapping from screen position to stored demographic is shared
 * by loading, checking and saving, so it has to be built before the rows.
 */
#include "postbuy/yx03a/overrides.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "common/forms/qform.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/popmenu.h"
#include "postbuy/yx03a/printouts.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/stations.h"
#include "postbuy/yx03a/statetab.h"

namespace {

const char PB18ZM1[] =
    "PDPB18ZM1,23,0,23,79;HP*,;GDMENU;GM*,+AW;GB*,112;GH*,31;HG*,;"
    "FDREPORT,0,2,0,9;HF*,;FM*,+;FDMATCH,0,12,0,18;HF*,;FM*,+;FDPRINT,0,21,0,27;HF*,;FM*,+;"
    "FDMODIFY,0,30,0,37;HF*,;FM*,+;FDS&Q,0,40,0,44;HF*,;FM*,+;Z"
    "\x05" "\x17" "\x00" "\x01" "\x70" "\x02" "\x50" " "
    "\x05" "\x17" "\x02" " REPORT "
    "\x05" "\x17" "\x0c" " MATCH "
    "\x05" "\x17" "\x15" " PRINT "
    "\x05" "\x17" "\x1e" " MODIFY "
    "\x05" "\x17" "\x28" " S&Q "
    ";";

// Declared ahead because the procs table below names both checks before their definitions.
int16_t rtg_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**);
int16_t proj_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**);

// The widths count the terminators and follow the row layout: 6 + 9 + 7 = 22 is OV_RTG, and all
// nine add up to 55, which is OV_INFLIGHT. A change to one needs a change to the other.
const MQFLD cols[] = {{6, "BX1"}, {9, "BX2"}, {7, "BX3"}, {5, "BX4"}, {6, "BX5"},
                      {5, "BX6"}, {6, "BX7"}, {5, "BX8"}, {6, "BX9"}};
const MQPROC procs[] = {{nullptr, 0, 0},    {nullptr, 0, 0},     {nullptr, 0, 0},
                        {rtg_check, 0, 0},  {proj_check, 0, 0},  {rtg_check, 0, 0},
                        {proj_check, 0, 0}, {rtg_check, 0, 0},   {proj_check, 0, 0}};

// The shown demographics: count, and the stored demographic of each screen position.
int16_t shown = 0;
// Filled by collect_demos() for the first `shown` entries; the entries beyond that are not
// meaningful.
int stored_at[3];
char codes[3][7];

void must(int rc, const char* message) {
    if (rc != 0) log_fatal(message, rc);
}

// A projprec of '0' shows whole thousands; any other value shows one decimal.
int decimals() { return recc.projprec == '0' ? 0 : 1; }

// A stored figure of `width` characters as a number; false when blank.
bool figure(const char* text, int width, double* v) {
    // Record fields have no terminator, so the width bounds the copy before atof sees it.
    std::string s(text, static_cast<size_t>(width));
    if (s.find_first_not_of(' ') == std::string::npos) return false;
    *v = std::atof(s.c_str());
    return true;
}

// A projection in thousands, rounded, right-aligned in 5 (blank when absent).
void proj_text(double thousands, char* out) {
    char t[32];
    // The text is padded on the left to 5 characters and cut after the fifth, so `out` needs 6
    // bytes.
    rnd_to(thousands, static_cast<int16_t>(decimals()), t);
    std::snprintf(out, 6, "%5.5s", t);
}

void rtg_text(double rating, char* out) {
    char t[32];
    rnd_to(rating, 1, t);
    std::snprintf(out, 5, "%4.4s", t);
}

// Typed digits with at most one point (blanks removed); false otherwise.
bool typed_number(const char* text, double* v) {
    // Blanks are dropped wherever they stand, so " 1 2.5" gives 12.5. A sign or a letter fails,
    // which keeps the result from being negative.
    std::string s;
    int points = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') continue;
        if (*c == '.') points++;
        else if (*c < '0' || *c > '9') return false;
        s += *c;
    }
    // An empty text, a lone point or two points are not numbers; "5." and ".5" are.
    if (s.empty() || points > 1 || s == ".") return false;
    *v = std::atof(s.c_str());
    return true;
}

// Two columns belong to each demographic: BX4 and BX5 give 0, BX6 and BX7 give 1, and any other
// field gives 2.
int position_of(const char* field) {
    int n = field[2] - '0';
    if (n == 4 || n == 5) return 0;
    if (n == 6 || n == 7) return 1;
    return 2;
}

char* current(MQUE* h) {
    char* row = nullptr;
    mquegetp(h, &row);
    return row;
}

// The error tone and the message; the cursor at the field's start.
void refuse(const char* text) {
    placecur(1, 0);
    wr25('r', text);
}

// The cell under the cursor: its screen position, its row and text. False
// when the check has nothing to do: no row, a text not changed, or (market
// impressions) a text emptied, which empties its partner (at `partner`, the
// blanks `blanks`) too.
struct Cell {
    int pos = 0;
    char* row = nullptr;
    char* text = nullptr;
};

bool cell_to_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int partner, const char* blanks,
                   Cell* c) {
    char field[42] = "";
    qel("FQ*;", field);
    c->pos = position_of(field);
    c->row = current(h);
    int16_t changed = qfldtext(h, f, p, n, &c->text);
    if (c->row == nullptr || c->text == nullptr) return false;
    // This comes before the test for a change, so an empty cell blanks its partner on each pass.
    // The step of 11 is one rating (5) plus one projection (6).
    if (allblks(c->text) && mktimp) {
        std::strcpy(c->row + partner + 11 * c->pos, blanks);
        MQUEREF(h, 'C');
        return false;
    }
    if (!changed) return false;
    // A nonzero updstat later sends pb18z() on to ROW_NEXT instead of ROW_REPORTS.
    reca.updstat = 1;
    return true;
}

int16_t rtg_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    Cell c;
    if (!cell_to_check(h, f, p, n, OV_PROJ, "     ", &c)) return 0;
    char* row = c.row;
    char* text = c.text;
    // With market impressions the typed rating fills the projection shown beside it. With station
    // totals the shown projection is the station's own, so the result goes to the hidden market
    // projection, whose step is 6.
    char* proj = mktimp ? row + OV_PROJ + 11 * c.pos : row + OV_MKTPROJ + 6 * c.pos;
    double rating = 0;
    if (!typed_number(text, &rating) || rating >= 100) {
        refuse("Invalid entry.");
        return 1;
    }
    char r[32];
    // The rating is rounded before it is used, so that the projection agrees with the figure
    // shown. With a universe of 200000, a typed 5.26 becomes 5.3 and the projection 200000 * 5.3 /
    // 100000 = 10.6 thousand. The divisor joins the percent (100) and the thousands (1000).
    rnd_to(rating, 1, r);
    rating = std::atof(r);
    int32_t ue = detdemo(row);
    // no universe: no projection
    if (ue == 0) std::strcpy(proj, "     ");
    else proj_text(ue * rating / 100000.0, proj);
    rtg_text(rating, text);
    MQUEREF(h, 'C');
    return 0;
}

int16_t proj_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    Cell c;
    if (!cell_to_check(h, f, p, n, OV_RTG, "    ", &c)) return 0;
    char* row = c.row;
    char* text = c.text;
    int pos = c.pos;
    double v = 0;
    if (!typed_number(text, &v)) {
        refuse("Invalid entry.");
        return 1;
    }
    char t[32];
    // Rounded first, so the limits and the rating below work on the figure that will be shown.
    rnd_to(v, static_cast<int16_t>(decimals()), t);
    v = std::atof(t);
    if (mktimp) {
        int32_t ue = detdemo(row);
        // The universe is in persons and the projection in thousands. With a universe of 500000, a
        // projection of 25 gives 25000 / 500000 * 100 = 5.0. A projection equal to the universe
        // passes and would give 100, which is held at 99.9 to fit the four characters. A universe
        // of 0 lets through a projection of 0 and nothing larger.
        if (ue < v * 1000) {
            char msg[80];
            std::snprintf(msg, sizeof msg, "Projection cannot be greater than UE. UE is %ld.", static_cast<long>(ue));
            refuse(msg);
            return 1;
        }
        // a universe of 0 gives no rating (the no-data value), never a division by zero
        if (ue == 0) std::strcpy(row + OV_RTG + 11 * pos, "    ");
        else rtg_text(std::min(v * 1000 / ue * 100, 99.9), row + OV_RTG + 11 * pos);
    } else if ((decimals() == 1 && v > 999.9) || (decimals() == 0 && v > 99999)) {
        // Station totals have no universe to compare with, so the limit is what five characters
        // can hold: 999.9 with a decimal, 99999 without. The rating is left as typed.
        refuse("Projection too large. Please correct.");
        return 1;
    }
    proj_text(v, text);
    MQUEREF(h, 'C');
    return 0;
}

// After a move: the cursor stays on the ratings and projections. Back from
// the first of a row it goes to the last of the row above; any other move
// that lands on the call letters, date or time goes on to the row's first.
int16_t figures_only(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t*) {
    // The digit of the field name is the column number; the figures begin at column 4.
    char field[42] = "";
    qel("FQ*;", field);
    int c = field[2] - '0';
    if (c >= 4) return 0;
    if (key == KEY_LEFT || key == KEY_SHIFT_TAB) {
        // Going back from BX4 lands on BX3, and three more steps back pass BX2 and BX1 to the last
        // column of the row above. On the top row a step fails before the count is reached, so the
        // column is read again and the loop below moves forward to BX4.
        int i = 0;
        while (i < c && mquemove(h, 'P') == 0) i++;
        qel("ECh;");
        if (i == c) return 0;
        wr25('w', "At top of list.");
        qel("FQ*;", field);
        c = field[2] - '0';
    }
    for (; c < 4; c++) mquemove(h, 'N');
    qel("ECh;");
    return 0;
}

// ---- the rows ----

void collect_demos() {
    // Orders the demographics by demo_seq and leaves out blank slots. If slot 0 has sequence 2,
    // slot 1 is blank and slot 2 has sequence 1, then stored_at begins 2, 0 and shown is 2. Equal
    // sequence numbers fall back to slot order, as the slot is the second part of the pair.
    shown = 0;
    std::vector<std::pair<int, int>> order;   // screen position, stored demographic
    for (int k = 0; k < 3; k++) {
        std::string c(reca.demo[k], 6);
        if (c.find_first_not_of(' ') == std::string::npos || c[0] == '\0') continue;
        order.emplace_back(reca.demo_seq[k], k);
    }
    std::sort(order.begin(), order.end());
    for (auto& [pos, k] : order) {
        stored_at[shown] = k;
        std::snprintf(codes[shown], 7, "%.6s", reca.demo[k]);
        shown++;
    }
}

void build_row(const pbact_rec& a, int32_t recno, char* row) {
    // Zeroing the row supplies the terminators, and leaves the call letters empty when no station
    // in the list matches.
    std::memset(row, 0, OV_ROW);
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        const char* e = static_cast<const char*>(llst_rec(n));
        if (std::memcmp(e + 1, a.stncode, 5) == 0) {
            stn_display(e, row + OV_CALLS);
            break;
        }
    }
    std::snprintf(row + OV_DATE, 9, "%.2s/%.2s/%.2s", a.spotdate, a.spotdate + 2, a.spotdate + 4);
    std::snprintf(row + OV_TIME, 7, "%.2s:%.3s", a.spottime, a.spottime + 2);
    // A book month of 999999 marks a spot outside the flight; detdemo() then takes the universe of
    // the latest book instead of looking for the spot's month.
    row[OV_INFLIGHT] = std::memcmp(a.bkmnth, "999999", 6) == 0 ? '0' : '1';
    std::memcpy(row + OV_RECNO, &recno, 4);
    for (int pos = 0; pos < shown; pos++) {
        const pbact_demo& d = a.demo[stored_at[pos]];
        char* rtg = row + OV_RTG + 11 * pos;
        char* proj = row + OV_PROJ + 11 * pos;
        std::strcpy(rtg, "    ");
        std::strcpy(proj, "     ");
        std::strcpy(row + OV_MKTPROJ + 6 * pos, "     ");
        double v = 0;
        // An ovind of 1 means a rating, 2 a station projection and 3 both. Ratings are stored in
        // tenths, so " 53" shows as 5.3; projections are stored in units and shown in thousands.
        // The market projection is shown with market impressions and kept hidden with station
        // totals, where stnproj is the one shown.
        if (d.ovind == 1 || d.ovind == 3) {
            if (figure(d.zrxrtg, 3, &v)) rtg_text(v / 10, rtg);
            if (figure(d.zrxproj, 8, &v)) proj_text(v / 1000, mktimp ? proj : row + OV_MKTPROJ + 6 * pos);
            if (d.ovind == 3 && !mktimp && figure(d.stnproj, 9, &v)) proj_text(v / 1000, proj);
        } else if (d.ovind == 2 && figure(d.stnproj, 9, &v)) {
            proj_text(v / 1000, proj);
        }
    }
}

// The marked spots in the order of the spots' invoice index: station,
// invoice dates, sequence.
void load_rows(LLSTHEAD* rows) {
    std::vector<std::pair<std::string, int32_t>> order;
    std::vector<pbact_rec> spots;
    uint8_t b[ACT_RECLEN];
    // Records are read by number from 1 until the file reports that the number is out of range.
    // With no open spots file the list stays empty.
    for (int32_t r = 1; pbact != nullptr; r++) {
        uint8_t deleted = 0;
        int rc = dbgetr(pbact, r, b, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("Error in dbgetr in pb18z(). Rc = ", rc);
        if (deleted) continue;
        pbact_rec a;
        get_pbact(b, &a);
        // A spot is listed when at least one stored demographic has a nonzero ovind, including one
        // that is not shown.
        if (a.demo[0].ovind == 0 && a.demo[1].ovind == 0 && a.demo[2].ovind == 0) continue;
        char key[PAX_KEYLEN];
        pax_key(a, key);
        order.emplace_back(std::string(key, PAX_KEYLEN), static_cast<int32_t>(spots.size()));
        spots.push_back(a);
        // In this copy pbsnum is overwritten with the record number, which goes through the sort
        // into OV_RECNO and lets save_rows() find the record.
        spots.back().pbsnum = static_cast<uint32_t>(r);
    }
    // The key is compared as raw bytes of fixed length; spots with equal keys stay in record
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [k, i] : order) {
        char row[OV_ROW];
        build_row(spots[static_cast<size_t>(i)], static_cast<int32_t>(spots[static_cast<size_t>(i)].pbsnum), row);
        must(LLSTADD(rows, row), "llstcrea error. Rc = ");
    }
}

// Writes exactly `width` characters with no terminator, right-aligned: 53 in a width of 3 becomes
// " 53". A longer number keeps its first characters.
void put_figure(char* field, int width, const char* format, double v) {
    char t[32];
    std::snprintf(t, sizeof t, format, v);
    // The text is copied to a string first because snprintf may not read from the buffer it is
    // writing.
    std::snprintf(t, sizeof t, "%*.*s", width, width, std::string(t).c_str());
    std::memcpy(field, t, static_cast<size_t>(width));
}

void save_rows(LLSTHEAD* rows) {
    uint8_t b[ACT_RECLEN];
    for (LLSTNODE* n = rows->first; n != llst_end(rows); n = n->next) {
        const char* row = static_cast<const char*>(llst_rec(n));
        int32_t recno = 0;
        std::memcpy(&recno, row + OV_RECNO, 4);
        uint8_t deleted = 0;
        // The record is read afresh, so fields that this screen does not handle, and demographics
        // that are not shown, go back unchanged.
        must(dbgetr(pbact, recno, b, &deleted), "Error in dbgetr in pb18z(). Rc = ");
        pbact_rec a;
        get_pbact(b, &a);
        for (int pos = 0; pos < shown; pos++) {
            pbact_demo& d = a.demo[stored_at[pos]];
            // Blanked before the figures are put in, so a cell the user emptied is blank in the
            // record too.
            std::memset(d.zrxproj, ' ', 8);
            std::memset(d.zrxrtg, ' ', 3);
            std::memset(d.stnproj, ' ', 9);
            const char* rtg = row + OV_RTG + 11 * pos;
            const char* proj = row + OV_PROJ + 11 * pos;
            const char* mkt = row + OV_MKTPROJ + 6 * pos;
            bool has_r = !allblks(rtg), has_p = !allblks(proj);
            if (has_r) put_figure(d.zrxrtg, 3, "%3.0f", std::atof(rtg) * 10);
            // With market impressions the projection decides the mark. Without one it is the
            // letter 'O', which is not 0, so load_rows() lists the spot again the next time with
            // blank cells.
            if (mktimp) {
                if (!has_p) {
                    d.ovind = 'O';
                    continue;
                }
                d.ovind = 3;
                put_figure(d.zrxproj, 8, "%8.0f", std::atof(proj) * 1000);
                continue;
            }
            // With station totals the mark follows from what is filled in: both 3, projection 2,
            // rating 1, neither 'O'. A shown 12.3 is stored as 12300.
            d.ovind = has_r && has_p ? 3 : has_p ? 2 : has_r ? 1 : 'O';
            if (has_p) put_figure(d.stnproj, 9, "%9.0f", std::atof(proj) * 1000);
            // The market projection is derived from the rating, so it is stored only together with
            // one.
            if (has_r && !allblks(mkt)) put_figure(d.zrxproj, 8, "%8.0f", std::atof(mkt) * 1000);
        }
        put_pbact(a, b);
        must(dbupdr(pbact, recno, b), "Error in dbupdr, rc = ");
    }
}

void hide_missing() {
    static const int heads[3] = {66, 50, 34};
    // Works from the right: with two demographics shown it handles BX9 and BX8, with one also BX7
    // and BX6. The first of the ten rows has no suffix, the others run from _2 to _10.
    for (int missing = 0; missing < 3 - shown; missing++) {
        int col = 9 - 2 * missing;
        for (int half = 0; half < 2; half++) {
            for (int r = 1; r <= 10; r++) {
                char name[16];
                if (r == 1) std::snprintf(name, sizeof name, "BX%d", col - half);
                else std::snprintf(name, sizeof name, "BX%d_%d", col - half, r);
                qel("FKBODY.$;", name);
            }
        }
        qel("BO6,$, 6, +9, 32;", heads[missing]);
    }
    for (int pos = 0; pos < 3; pos++) {
        char name[24];
        std::snprintf(name, sizeof name, "DEMOS.DEMO%d", pos + 1);
        if (pos < shown) qel("FP$,$;", name, codes[pos]);
        std::snprintf(name, sizeof name, "ZRX_ST.D_ST%d", pos + 1);
        if (pos < shown) qel("FP$,$;", name, mktimp ? "D" : "S");
    }
}

void run_form(LLSTHEAD* rows) {
    // Three text columns and two for each demographic, so one demographic uses 5 entries of cols
    // and procs and three use all 9. The form starts at BX4, the first column that can be typed
    // in.
    int16_t ncols = static_cast<int16_t>(3 + 2 * shown);
    must(kvrqform("pb18zd1", "body", "BX1", &key, ' ', nullptr, nullptr, rows, 14, cols, procs, ncols, 0,
                  "BX4", nullptr, nullptr, nullptr, figures_only),
         "error in kvrqform, rc = ");
    qel("FV*,23;");
}

}  // namespace

int16_t allblks(const char* text) {
    // An empty text never enters the loop and counts as blank.
    for (; *text; ++text)
        if (*text != ' ') return 0;
    return 1;
}

// Depends on the cursor as well as the row: the current field selects the demographic, so call it
// while the cursor is still in the cell being checked.
int32_t detdemo(const char* row) {
    char field[42] = "";
    qel("FQ*;", field);
    int pos = position_of(field);
    const uint8_t* best = nullptr;
    pbrecd d;
    if (row[OV_INFLIGHT] == '1') {
        const char* date = row + OV_DATE;
        char key[7];
        // Builds month and four-digit year from mm/dd/yy: "03/15/97" gives "031997" and "03/15/05"
        // gives "032005". A decade digit below 8 means 20xx, so the years run from 1980 to 2079.
        std::snprintf(key, sizeof key, "%.2s%s%.2s", date, date[6] < '8' ? "20" : "19", date + 6);
        for (LLSTNODE* n = flthead->first; n != llst_end(flthead); n = n->next) {
            const uint8_t* rec = static_cast<const uint8_t*>(llst_rec(n));
            if (std::memcmp(rec + 1, key, 6) == 0) {
                best = rec;
                break;
            }
        }
        // A spot counted as in the flight must have its month in the flight list, so a missing one
        // is an error and not a universe of 0.
        if (best == nullptr) log_fatal("No flight month found for overridden spot", 1);
    } else {
        std::string latest;
        for (LLSTNODE* n = flthead->first; n != llst_end(flthead); n = n->next) {
            const uint8_t* rec = static_cast<const uint8_t*>(llst_rec(n));
            const char* bk = reinterpret_cast<const char*>(rec) + 7;
            // The book month is stored month first; it is turned to year first so that text order
            // is date order: "121996" becomes "199612", which sorts before "199701". On a tie the
            // earlier node stays.
            std::string ym = std::string(bk + 2, 4) + std::string(bk, 2);
            if (best == nullptr || ym > latest) {
                best = rec;
                latest = ym;
            }
        }
        if (best == nullptr) return 0;
    }
    get_recd(best, &d);
    // A position beyond the demographics shown falls back to the first, so an unset stored_at
    // entry is not used.
    return d.univ[stored_at[pos < shown ? pos : 0]];
}

int16_t pb18z() {
    set_rtn("pb18z 2.00");
    must(qel("R;PLD,pb18zd1.pnl;"), "error on panel load, rc is ");
    wr01("WAIT", 'r', 'b');
    // Set before the headings and rows are built, as both depend on the impressions type.
    mktimp = reca.imptype == 'D' ? 1 : 0;
    collect_demos();
    if (shown < 1 || shown > 3) log_fatal("invalid number of demos, no_demos = ", shown);
    hide_missing();
    LLSTHEAD* rows = nullptr;
    must(LLSTCREA(&rows, 'b', 'f', OV_ROW, 0, 0), "llstcrea error. Rc = ");
    load_rows(rows);
    std::snprintf(top_text, sizeof top_text, "%s", schname[0] != '\0' ? schname : "        ");
    run_form(rows);
    bool save = false;
    // The form or the menu leaves its last key in `key`, and that decides the next pass. Esc saves
    // except in view mode, and Alt-F10 leaves without saving.
    for (;;) {
        if (key == KEY_ESC) {
            save = mode != PB_VIEW;
            break;
        }
        if (key == KEY_ALT_F10) break;
        char choice[17] = "";
        // View mode offers a single pop-up and then leaves with `save` still false, so the records
        // are not written.
        if (mode == PB_VIEW) {
            std::strcpy(choice, "PROCEED");
            pop_show(PB03ZM3, "error in loading panel, rc is ");
            pop_run("pb03zm3", choice, choice, "error in kvrcmenu, rc is ");
            set_rtn("pb18z 2.00");
            if (direct()) break;
            wr01("WAIT", 'r', 'b');
            tabrow = ROW_VIEW;
            break;
        }
        std::strcpy(choice, "REPORT");
        pop_show(PB18ZM1, "error in loading panel, rc is ");
        pop_run("pb18zm1", choice, choice, "error in kvrcmenu, rc is ");
        set_rtn("pb18z 2.00");
        if (key == KEY_ESC) {
            save = true;
            break;
        }
        if (key == KEY_ALT_F10) break;
        if (std::strcmp(choice, "MODIFY") == 0) {
            pop_close("pb18zm1");
            run_form(rows);
            continue;
        }
        if (std::strcmp(choice, "PRINT") == 0) {
            pop_close("pb18zm1");
            if (prnstat("prn") == 0 && ov_prn(rows, shown, codes) != 0)
                msg25("The printer failed: the override printout is not complete.");
            set_rtn("pb18z 2.00");
            // The key is set to F10 so that the next pass gets by the Esc and Alt-F10 tests and
            // shows the menu again.
            key = KEY_F10;
            continue;
        }
        if (std::strcmp(choice, "MATCH") == 0) {
            // Matching needs the work match file; without it the user returns to the menu and
            // nothing is saved yet.
            if (!pbexists(WORK_PBM)) {
                pop_close("pb18zm1");
                msg25("Matching cannot be done with this schedule. Press any key.");
                key = KEY_F10;
                continue;
            }
            wr01("WAIT", 'r', 'b');
            save = true;
            tabrow = ROW_MATCH;
            break;
        }
        wr01("WAIT", 'r', 'b');
        save = true;
        if (std::strcmp(choice, "S&Q") == 0) {
            tabrow = ROW_SAVE;
            namesave = 1;
            rtgflag = 1;
        } else {
            // When nothing has been changed since the schedule was completed (updstat 0) the
            // reports can follow directly.
            tabrow = reca.updstat == 0 ? ROW_REPORTS : ROW_NEXT;
            flow();
        }
        break;
    }
    // Saving must come before the list is closed, since the edited figures exist only in its rows.
    if (save) save_rows(rows);
    LLSTCLOS(rows);
    // The key is judged last, so Esc and Alt-F10 override any row set in the loop.
    if (key == KEY_ALT_F10) tabrow = ROW_QUIT;
    else if (key == KEY_ESC) tabrow = left;
    return ST_OVERRIDES;
}
