/*
 * Stores what was typed on the header form in the global records reca, recb and recc, and clears
 * work data that the new values no longer fit. scnsave goes through the form's values in turn and
 * tests the sensitive ones against the stored record before overwriting it. Moved flight dates
 * adjust the month list, a changed market empties the station and daypart lists and drops the work
 * files, and changed demographics or averaging drop ratings. match_demos decides which stored
 * demographic slots keep their code, so that data can be dropped slot by slot.
 */
#include "postbuy/yx03a/hdrsave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/yx03a/datafiles.h"
#include "postbuy/yx03a/header.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/statetab.h"

namespace {

// A typed date (the form's text) as a julian date; 0 when blank or invalid.
int32_t julian_of(const char* typed) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%s", typed);
    const char* mdy = date_ed(text);
    if (mdy == nullptr) return 0;
    char ymd[8];
    stripdat(mdy, ymd);
    int32_t jul = 0;
    ctoj(ymd, &jul);
    return jul;
}

// A julian date's month as YYYYMM (two-digit years below 80 are 20YY).
int month_of(int32_t julian) {
    // 250301 gives yy 25, which is below 80, so the result is 2025 * 100 + 3 = 202503; numbers in
    // this form compare in calendar order.
    char ymd[8];
    JTOC(julian, ymd);
    int yy = (ymd[0] - '0') * 10 + (ymd[1] - '0');
    return ((yy < 80 ? 2000 : 1900) + yy) * 100 + (ymd[2] - '0') * 10 + (ymd[3] - '0');
}

// A D record's flight month (MMYYYY) as YYYYMM.
int month_of(const LLSTNODE* n) {
    const char* d = static_cast<const char*>(llst_rec(n));
    return std::atoi(std::string(d + 3, 4).c_str()) * 100 + std::atoi(std::string(d + 1, 2).c_str());
}

// The book months pair the flight months with the D records in order, so the
// D records follow a moved flight start: the months now before it go, the
// months new before the old first one come in without a book.
void follow_start(int32_t start) {
    if (flthead == nullptr || flthead->first == llst_end(flthead)) return;
    int first = month_of(start);
    while (flthead->first != llst_end(flthead) && month_of(flthead->first) < first) {
        int rc = llst_delnode(flthead, flthead->first);
        if (rc != 0) log_fatal("error deleting leftover bookmonths, rc = ", rc);
    }
    if (flthead->first == llst_end(flthead)) return;
    // Works backwards from the old first month and inserts each record at the front, so the list
    // stays ascending. With a start in 202411 and a first record of 202502 it adds 202501, 202412
    // and 202411; January steps back by 202501 - 100 + 11 = 202412.
    for (int m = month_of(flthead->first); m > first;) {
        m = m % 100 == 1 ? m - 100 + 11 : m - 1;
        pbrecd r;
        blank_recd(&r);
        char text[8];
        std::snprintf(text, sizeof text, "%02d%04d", m % 100, m / 100);
        std::memcpy(r.fltmonth, text, 6);
        uint8_t node[FLT_NODE] = {};
        put_recd(r, node);
        int rc = llst_addafter(flthead, llst_end(flthead), node);
        if (rc != 0) log_fatal("error adding to flthead llst, rc = ", rc);
    }
}

// Stored codes fill their field without a terminator, so n must not exceed the field's width; out
// needs seven bytes.
void cut_code(const char* in, int n, char* out) {
    int i = 0;
    for (; i < n && i < 6 && in[i] != '\0' && in[i] != ' '; i++) out[i] = in[i];
    out[i] = '\0';
}

// The cells of a stored code, in the decoded slot of its screen position.
void decode_cells(const char* code, int pos) {
    char text[8] = {};
    std::snprintf(text, sizeof text, "%.6s", code);
    if (text[0] == '\0' || text[0] == ' ') return;
    edit_demo(text, demo_cells_a[pos], demo_cells_b[pos]);
}

// A new market: nothing of the old one stays. Its stations, dayparts, the
// ordered spots of a buy and the match file go; the schedule is set up as
// one typed by hand, through the stations screen.
void drop_market() {
    // Leaves an empty list in place of the old one, so that stnhead and dpthead stay usable; a
    // failure to make it is fatal.
    auto renew = [](LLSTHEAD** list, int (*make)(LLSTHEAD**), const char* message) {
        if (*list != nullptr) LLSTCLOS(*list);
        *list = nullptr;
        int rc = make(list);
        if (rc != 0) log_fatal(message, rc);
    };
    renew(&stnhead, new_stnlist, "error re-creating llst header(stnhead), rc = ");
    renew(&dpthead, new_dptlist, "error re-creating llst header(dpthead), rc = ");
    if (rptstns != nullptr) LLSTCLOS(rptstns);
    rptstns = nullptr;
    close_pbm();
    for (const char* f : {WORK_PBM, WORK_PMX, SPTS_WK})
        if (pbexists(f)) osdelete(f);
    recc.estkind = 'N';
    exits |= 1 | 2 | 4 | 8 | PBM_DROPPED;
    // The schedule no longer counts as imported, so the way back kept in left must not point to
    // the import row any more.
    if (imported != 0) {
        imported = 0;
        if (left == ROW_IMPORTED) left = mode == PB_ENTER ? ROW_NEW : ROW_EXISTING;
    }
}

}  // namespace

// Pairs in two passes. Exact matches go first, so a code that was only moved keeps its stored
// slot; the typed codes left over then fill the unmatched slots in order. With stored A, B, C and
// typed B, D, A the first pass gives seq 2, 0, 4 and changed 4, and slot 2 then takes D with seq
// 1. A blank matches a blank like any other code.
DemoMatch match_demos(const char stored[3][6], const char* const typed[3]) {
    DemoMatch m{};
    char have[3][7], want[3][7];
    bool taken[3] = {};
    for (int i = 0; i < 3; i++) {
        cut_code(stored[i], 6, have[i]);
        cut_code(typed[i], 6, want[i]);
        std::strcpy(m.code[i], have[i]);
        m.seq[i] = 4;
    }
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            if (!taken[j] && std::strcmp(have[i], want[j]) == 0) {
                m.seq[i] = static_cast<uint8_t>(j);
                taken[j] = true;
                break;
            }
    for (int i = 0; i < 3; i++)
        if (m.seq[i] == 4) m.changed = static_cast<int16_t>(m.changed | (1 << i));
    if (m.changed == 0) return m;
    // Every match uses up one slot and one position, so as many positions are left over as slots,
    // and each finds its place.
    for (int j = 0; j < 3; j++) {
        if (taken[j]) continue;
        for (int i = 0; i < 3; i++) {
            if (m.seq[i] != 4) continue;
            std::strcpy(m.code[i], want[j]);
            m.seq[i] = static_cast<uint8_t>(j);
            if (want[j][0] == '\0') m.emptied = static_cast<int16_t>(m.emptied | (1 << i));
            break;
        }
    }
    return m;
}

int16_t scnsave(FLDDEF** t) {
    set_rtn("scnsave 2.00");
    set_field(recb.agency, 25, t[HF_AGENCY]->buffer);
    set_field(recb.client, 25, t[HF_CLIENT]->buffer);
    set_field(reca.brand, 25, t[HF_BRAND]->buffer);

    bool dates_moved = false;
    int32_t start = julian_of(t[HF_FLDATE1]->buffer);
    // mthchg reports a flight that grew at its start. A blank start is 0 and counts as earlier,
    // but leaves the D records alone.
    if (start != recc.fldate1) {
        dates_moved = true;
        if (start < recc.fldate1) mthchg = 1;
        lead_month[0] = '\0';
        if (start != 0) follow_start(start);
    }
    recc.fldate1 = start;
    int32_t end = julian_of(t[HF_FLDATE2]->buffer);
    if (end != recc.fldate2) {
        dates_moved = true;
        if (end > recc.fldate2) mthchg = 1;
    }
    recc.fldate2 = end;
    if (recc.firstspot != 0 && dates_moved && (recc.firstspot < start || recc.lastspot > end)) hung_spt();

    set_field(recb.camp, 25, t[HF_CAMP]->buffer);
    set_field(recc.grp, 4, t[HF_GRP]->buffer);
    const char* date = t[HF_DATE]->buffer;
    bool dated = std::strlen(date) >= 8;
    set_field(recc.date_mm, 2, dated ? date : "");
    set_field(recc.date_dd, 2, dated ? date + 3 : "");
    set_field(recc.date_yy, 2, dated ? date + 6 : "");

    // A schedule without a market yet (a buy imported without its market)
    // takes its first one with what it holds: only a change of market drops.
    char code[4] = {};
    set_field(code, 3, t[HF_MARKET]->buffer);
    bool had_market = reca.mktcode[0] != ' ' && reca.mktcode[0] != '\0';
    if (had_market && std::memcmp(code, reca.mktcode, 3) != 0) {
        // The data collected for the old market goes before drop_market resets the lists; updstat
        // 0 and 1 become 8, and other states are kept.
        if (work_count(pbact) > 0) {
            if (reca.updstat == 0 || reca.updstat == 1) reca.updstat = 8;
            rtgflag = 0;
            drop_act(0);
        }
        if (work_count(pbest) > 0) drop_est(0);
        drop_market();
    }
    std::memcpy(reca.mktcode, code, 3);
    set_field(reca.mktname, 26, mktname_text);
    set_field(recc.budget, 7, t[HF_BUDGET]->buffer);

    const char* typed[3] = {t[HF_DEMO1]->buffer, t[HF_DEMO2]->buffer, t[HF_DEMO3]->buffer};
    // A first entry stores the codes in typed order. Later the stored slots stay put and demo_seq
    // alone records a new order, so swapping two codes drops nothing.
    if (mode == PB_ENTER && bookset == 0) {
        for (int i = 0; i < 3; i++) {
            reca.demo_seq[i] = static_cast<uint8_t>(i);
            set_field(reca.demo[i], 6, typed[i][0] == ' ' ? "" : typed[i]);
        }
    } else {
        char norm[3][8] = {};
        const char* cut[3];
        for (int j = 0; j < 3; j++) {
            std::snprintf(norm[j], sizeof norm[j], "%s", typed[j]);
            int16_t a[DEMO_CELLS], b[DEMO_CELLS];
            if (norm[j][0] != '\0' && norm[j][0] != ' ') edit_demo(norm[j], a, b);
            cut[j] = norm[j];
        }
        DemoMatch m = match_demos(reca.demo, cut);
        for (int i = 0; i < 3; i++) {
            reca.demo_seq[i] = m.seq[i] > 2 ? static_cast<uint8_t>(i) : m.seq[i];
            set_field(reca.demo[i], 6, m.code[i]);
        }
        if (m.changed != 0) {
            if (work_count(pbact) > 0) {
                drop_act(m.changed);
                reca.updstat = 1;
            }
            // Slots that were only emptied are dropped without asking. With changed 5 and emptied
            // 4, an answer of 0 drops slots 0 and 2; any other answer drops slot 2 alone and keeps
            // slot 0's estimates under its new code.
            if (work_count(pbest) > 0 && ck_recs() == 0) {
                if (m.emptied == m.changed)
                    drop_est(m.changed);
                else if (kvryn(PB03ZM4, "One or more DEMOGRAPHIC definitions have changed.") == 0)
                    drop_est(m.changed);
                else if (m.emptied != 0)
                    drop_est(m.emptied);
            }
        }
    }
    // Has to wait until demo_seq is final, because the cells are filed by screen position and not
    // by slot.
    for (int i = 0; i < 3; i++) decode_cells(reca.demo[i], reca.demo_seq[i]);

    if (flthead != nullptr) {
        for (LLSTNODE* n = flthead->first; n != llst_end(flthead); n = n->next) {
            pbrecd d;
            get_recd(static_cast<uint8_t*>(llst_rec(n)), &d);
            // univ goes by stored slot, so a second or third slot without a code must not keep the
            // value of its former one.
            if (reca.demo[1][0] == ' ') d.univ[1] = 0;
            if (reca.demo[2][0] == ' ') d.univ[2] = 0;
            put_recd(d, static_cast<uint8_t*>(llst_rec(n)));
        }
    }

    reca.imptype = std::strcmp(zrxst_choice, "F1121") == 0 ? 'D' : 'S';
    char avg = std::strcmp(avg_choice, "PURE") == 0 ? 'P' : 'F';
    // Tested before avgtype is overwritten below. Mask 7 has the bits of all three demographic
    // slots.
    if (avg != reca.avgtype && work_count(pbact) > 0) {
        // the ratings dropped are to be collected again
        drop_act(7);
        if (reca.updstat == 0) reca.updstat = 1;
    }
    reca.avgtype = avg;
    return 0;
}
