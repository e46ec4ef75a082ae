/*
 * Loads a buy file into the schedule. readqv2 reads the file, has buy_fault check all of it, and
 * only then lets the dump functions overwrite the global records, the form buffers, the station
 * and daypart lists and the work files. The order counts: dumpdp looks up call letters in the list
 * that dumpstat fills, and readbuy starts only once dumpbuy has written the scratch file. If that
 * write fails, the records and the form go back to copies taken before the first change.
 */
#include "postbuy/yx03a/buyimport.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/ctl/market.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/estttl.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/rnddbl.h"
#include "postbuy/shared/thsnds.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/shared/figfield.h"
#include "postbuy/yx03a/header.h"
#include "postbuy/yx03a/pbmain.h"

namespace {

constexpr size_t TEXT_MAX = 261;   // the longest text the import keeps

bool text_fits(const CountStr& s) { return s.text.size() <= TEXT_MAX; }

// The upper limit also lets readbuy keep the code in one byte.
bool qh_ok(int16_t q) { return q >= 1 && q <= 96; }
// Seven bits, one for each day of the week.
bool days_ok(int16_t d) { return d >= 0 && d <= 0x7F; }

// A figure the import turns into a whole number (a cost into 32 bits, the
// others rounded at their decimals): no value (-1), or a finite value whose
// whole number fits 32 bits. One wider than its text field is stored as '*'s.
bool fig_fits(float v, int decimals) {
    // Indexed by the number of decimals, so only 0 to 2 may be passed. A value of 30,000,000 fits
    // with no decimals, but with two it becomes 3,000,000,000 and fails.
    static const double kScale[] = {1e0, 1e1, 1e2};
    // no number, an infinity included, fails the comparison
    return v == BUY_NO_VALUE || std::fabs(static_cast<double>(v)) * kScale[decimals] < 2147483647.0;
}

// A figure kept as it comes (a float of the match file) must be a number.
bool all_finite(const float* v, int n) {
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool total_fits(const BuyTotal& t) {
    // The decimals here go with the rounding in estimate_of; a change to one needs the same change
    // in the other.
    for (int d = 0; d < BUY_DEMOS; d++) {
        if (!fig_fits(t.thousands[d], 1) || !fig_fits(t.avg_grp[d], 1) || !fig_fits(t.cpp[d], 2) ||
            !fig_fits(t.cpm[d], 2) || !fig_fits(t.grp[d], 0))
            return false;
    }
    return fig_fits(t.cost, 0);
}

// The ratings, shares and other figures by demographic need only be finite. The spot cost must
// also fit a whole number, as readbuy rounds it into a text field.
bool line_fits(const BuyLine& l) {
    for (const float* v : {l.proj_rating, l.proj_share, l.proj_thousands, l.est_rating, l.est_share,
                           l.est_thousands, l.cpp, l.cpm})
        if (!all_finite(v, BUY_DEMOS)) return false;
    return fig_fits(l.spot_cost, 0) && std::isfinite(l.line_cost);
}

bool code_ok(const CountStr& s) { return s.present && !s.text.empty() && s.text.size() <= 3; }

// Checks one demographic; a missing or empty one passes unless it is required. The text is tried
// on a copy with throwaway cell lists, so the schedule's own lists stay unchanged until dumphead.
bool demo_ok(const CountStr& s, bool required) {
    if (!s.present || s.text.empty()) return !required;
    char text[8] = {};
    // Six characters is the width of the record's field and leaves the copy below its closing NUL.
    if (s.text.size() > 6) return false;
    std::memcpy(text, s.text.data(), s.text.size());
    int16_t a[DEMO_CELLS], b[DEMO_CELLS];
    return edit_demo(text, a, b) == 0;
}

// The form buffer gets the text cut to its width; a missing text gives six
// blanks in the form and leaves the record's field as it is.
void put_text(FLDDEF* f, char* field, int width, const CountStr& s, bool upper) {
    if (!s.present) {
        std::snprintf(f->buffer, f->length, "      ");
        return;
    }
    // Capitals are made on a copy, as the buy itself is const.
    std::string t = s.text;
    if (upper)
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::snprintf(f->buffer, f->length, "%s", t.c_str());
    set_field(field, width, t.c_str());
}

// The figure right-aligned in the record's field; the form shows it as typed
// figures stand there: right-aligned, or from the left (`left`).
void put_number(FLDDEF* f, char* field, int width, long v, bool left) {
    fig_int(field, width, v);
    std::snprintf(f->buffer, f->length, "%.*s", width, field);
    char* p = f->buffer;
    while (left && *p == ' ') p++;
    // Source and target overlap, hence memmove; the extra byte carries the NUL. With `left`, "
    // 85" becomes "85"; otherwise the text moves onto itself.
    std::memmove(f->buffer, p, std::strlen(p) + 1);
}

// The code is built the same way for the station list, the estimates and the match records, so it
// can be compared byte by byte.
void stncode_of(int16_t number, char* code) { fig_int(code, 5, number); }

// A float of -1 is no value and leaves the field blank.
void put_rounded(char* field, int width, float v, int decimals) {
    // The field is left untouched, so the caller must have blanked it beforehand.
    if (v == BUY_NO_VALUE) return;
    rnd_put(field, width, v, static_cast<int16_t>(decimals));
}

void dumpactg(const BuyFile& buy) {
    set_rtn("readqv 1.00 [dumpactg()]");
    recz.type = 'Z';
    recz.buycode = static_cast<int32_t>(buy.buy_code);
    recz.buyrev = static_cast<int32_t>(buy.revision);
}

// Fills the records and the form from the buy's header. It relies on buy_fault for demographics
// that edit_demo accepts, since the result is not tested again here.
void dumphead(const BuyFile& buy, FLDDEF** t) {
    set_rtn("readqv 1.00 [dumphead()]");
    const BuyHeader& h = buy.hdr;
    reca.updstat = 1;
    reca.avgtype = 'F';
    recc.estkind = 'D';
    recc.fldate1 = recc.fldate2 = recc.firstspot = recc.lastspot = 0;
    put_text(t[HF_AGENCY], recb.agency, 25, h.agency, false);
    put_text(t[HF_CLIENT], recb.client, 25, h.client, false);
    put_text(t[HF_BRAND], reca.brand, 25, h.brand, true);

    // A market the names file does not give leaves the schedule's market as
    // it was, in the record as on the form, so that the save keeps the buy.
    // An ARB market comes as its code + 1000: outside the range, not cut to
    // a KVR code of three digits.
    char code[8];
    std::snprintf(code, sizeof code, "%d", h.market);
    char name[74] = "";
    // A code outside 100-499 skips the lookup and takes result 3 directly.
    int rc = h.market < 100 || h.market > 499 ? 3 : getmkt(code, name);
    if (rc == 0) {
        fig_put(reca.mktcode, 3, code);
        set_field(reca.mktname, 26, name);
        std::snprintf(t[HF_MARKET]->buffer, t[HF_MARKET]->length, "%.3s", code);
        std::snprintf(mktcode_text, sizeof mktcode_text, "%.3s", code);
        std::snprintf(mktname_text, sizeof mktname_text, "%.26s", name);
    } else if (rc == 1) {
        wr25('r', "\\TVBKDATA\\ZRXNAME.MKT file not found.");
    } else if (rc == 2) {
        wr25('w', "Market code not found in the names file.");
    } else if (rc == 3) {
        wr25('w', "Invalid market from Quilbexer.");
    } else {
        wr25('r', "Internal error while processing mkt code.");
    }

    // A non-zero area selects station totals. mktimp must agree with imptype, as files_per_book
    // and bldstns go by it.
    if (h.area != 0) {
        reca.imptype = 'S';
        mktimp = 0;
        std::strcpy(zrxst_choice, "F2121");
    } else {
        reca.imptype = 'D';
        mktimp = 1;
        std::strcpy(zrxst_choice, "F1121");
    }
    put_number(t[HF_BUDGET], recc.budget, 7, h.budget, false);
    put_number(t[HF_GRP], recc.grp, 4, h.grp_goal, true);
    put_text(t[HF_CAMP], recb.camp, 25, h.campaign, false);
    for (int i = 0; i < BUY_DEMOS; i++) {
        char text[8] = {};
        if (h.demo[i].present) std::snprintf(text, sizeof text, "%s", h.demo[i].text.c_str());
        // An empty position keeps its former cell lists; bldstns passes over it because its
        // reca.demo is blank.
        if (text[0] != '\0') edit_demo(text, demo_cells_a[i], demo_cells_b[i]);
        std::snprintf(t[HF_DEMO1 + i]->buffer, t[HF_DEMO1 + i]->length, "%s", text);
        set_field(reca.demo[i], 6, text);
        // Each position uses the cell list of its own number, which bldstns reads through
        // demo_seq.
        reca.demo_seq[i] = static_cast<uint8_t>(i);
    }
    recc.projprec = h.hundreds_mode != 0 ? '1' : '0';
    std::strcpy(avg_choice, "4WEEK");
    show_options();
}

void add_or_die(LLSTHEAD* head, const void* rec, const char* message) {
    int rc = LLSTADD(head, rec);
    if (rc != 0) log_fatal(message, rc);
}

// Fills stnhead from the buy's stations. It has to run before dumpdp, which finds its call letters
// there.
void dumpstat(const BuyFile& buy) {
    set_rtn("readqv 1.00 [dumpstat()]");
    for (const BuyStation& s : buy.stations) {
        pbrece e;
        blank_rece(&e);
        e.rptable = 'Y';
        stncode_of(s.code, e.stncode);
        const std::string& n = s.name.text;
        // The name is split by position, with blanks where it is too short: WXYZTV gives calls
        // WXYZ, marker T and V as the first extra character.
        for (size_t i = 0; i < 4; i++) e.calls[i] = i < n.size() ? n[i] : ' ';
        e.marker = n.size() > 4 ? n[4] : ' ';
        e.extra[0] = n.size() > 5 ? n[5] : ' ';
        uint8_t node[STN_NODE] = {};
        put_rece(e, node);
        add_or_die(stnhead, node, "error creating stnlist llst, rc = ");
    }
}

// The six call-letter bytes of a station of the list.
const uint8_t* calls_of(int16_t number) {
    // The result points into the list node itself, so it holds only as long as the node does. A
    // station not in the list gives null.
    char code[5];
    stncode_of(number, code);
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        const uint8_t* e = static_cast<const uint8_t*>(llst_rec(n));
        if (std::memcmp(e + 1, code, 5) == 0) return e + 6;
    }
    return nullptr;
}

// Up to three characters in capitals, so that codes differing only in case become the same
// daypart.
void dptcode_of(const CountStr& s, char* out) {
    char text[4] = {};
    for (size_t i = 0; i < 3 && i < s.text.size(); i++)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s.text[i])));
    set_field(out, 3, text);
}

// Writes two nodes to dpthead for each daypart, the F record and then its station list. Entries
// are collected first so that those with the same code can be placed together.
void dumpdp(const BuyFile& buy) {
    set_rtn("readqv 1.00 [dumpdp()]");
    struct Entry {
        std::vector<uint8_t> f;   // 29 bytes and a NUL
        std::string s;            // 'S' and the station list
        bool taken = false;
    };
    std::vector<Entry> entries;
    // each station's call letters looked up in the list once for all dayparts
    std::vector<std::pair<int16_t, const uint8_t*>> seen;
    // Remembers each lookup, so a station used by many dayparts is searched for once. The pointers
    // stay usable because stnhead does not change during this function.
    auto calls = [&seen](int16_t st) {
        for (const auto& [code, at] : seen)
            if (code == st) return at;
        seen.emplace_back(st, calls_of(st));
        return seen.back().second;
    };
    for (const BuyDaypart& d : buy.dayparts) {
        pbrecf f;
        blank_recf(&f);
        char clk[8];
        QT_to_CLK(d.start, clk);
        // The hour is in the first two places of the clock text. The third is skipped, and the
        // next three go into the minutes field.
        std::memcpy(f.sthour, clk, 2);
        std::memcpy(f.stmin, clk + 3, 3);
        QT_to_CLK(d.end, clk);
        std::memcpy(f.endhour, clk, 2);
        std::memcpy(f.endmin, clk + 3, 3);
        dptcode_of(d.code, f.dptcode);
        set_field(f.dptname, 14, d.definition.present ? d.definition.text.c_str() : "");
        f.days = static_cast<uint8_t>(d.days & 0xFF);
        Entry e;
        e.f.assign(RECF_LEN + 1, 0);
        put_recf(f, e.f.data());
        e.s = "S";
        // The list is one run of STATLEN bytes a station without separators. buy_fault has already
        // refused dayparts with unlisted stations, so each lookup finds one.
        for (int16_t st : d.stations) e.s.append(reinterpret_cast<const char*>(calls(st)), STATLEN);
        entries.push_back(e);
    }
    for (size_t i = 0; i < entries.size(); i++) {
        // Byte 0 is the record type, so the code starts at 1. Dayparts coded $$$ are not put in
        // the list.
        if (entries[i].taken || std::memcmp(entries[i].f.data() + 1, "$$$", 3) == 0) continue;
        // Starting at i writes the entry itself first, then later ones with the same code:
        // dayparts A, B, A come out as A, A, B.
        for (size_t j = i; j < entries.size(); j++) {
            if (entries[j].taken || std::memcmp(entries[j].f.data() + 1, entries[i].f.data() + 1, 3) != 0)
                continue;
            entries[j].taken = true;
            add_or_die(dpthead, entries[j].f.data(), "error in adding to dpthead llst, rc = ");
            add_or_die(dpthead, entries[j].s.c_str(), "error in adding to dpthead llst, rc = ");
        }
    }
}

// The estimates record of a daypart and station from its totals.
void estimate_of(const BuyTotal& t, const char* dptcode, pbest_rec* r) {
    // Blanking comes first because figures without a value are skipped below and must show as
    // blanks.
    blank_pbest(r);
    stncode_of(t.station, r->stncode);
    std::memcpy(r->dptcode, dptcode, 3);
    r->stn_day = 'D';
    for (int d = 0; d < BUY_DEMOS; d++) {
        if (t.thousands[d] != BUY_NO_VALUE) thsnds_put(t.thousands[d], r->thsnds[d]);
        put_rounded(r->avgrtg[d], 3, t.avg_grp[d], 1);
        put_rounded(r->cpp[d], 7, t.cpp[d], 2);
        put_rounded(r->cpm[d], 6, t.cpm[d], 2);
        put_rounded(r->grps[d], 4, t.grp[d], 0);
    }
    fig_int(r->nospots, 4, t.spots);
    // Adding a half before the cut rounds to whole units: 1234.5 gives 1235. A cost of -1 becomes
    // -0.5 and so 0.
    fig_int(r->cost, 7, static_cast<long>(static_cast<int32_t>(t.cost + 0.5f)));
}

// The scratch file's spot lines, written in runs of whole records.
int write_lines(const std::vector<uint8_t>& lines) {
    // oswrite takes a 16-bit count, so a run is the largest multiple of RECG_LEN that does not
    // exceed 65535.
    constexpr size_t kRun = 65535 / RECG_LEN * RECG_LEN;
    for (size_t at = 0; at < lines.size(); at += kRun) {
        const size_t n = std::min(kRun, lines.size() - at);
        int rc = oswrite(tmpfh, lines.data() + at, static_cast<uint16_t>(n));
        if (rc != 0) {
            debuglog("error writing to tmpfile, rc = ", static_cast<int16_t>(rc));
            return rc;
        }
    }
    return 0;
}

// 0, or the result of a failed write of the scratch file.
int dumpbuy(const BuyFile& buy) {
    // Writes one spot line and one estimates record for each station total, in the same order. On
    // a failure before the close, tmpfh is left open for readqv2 to close.
    set_rtn("readqv 2.00 [dumpbuy()]");
    remove_old(SPTS_WK);
    // the created file stays open for the spot lines
    int rc = oscreat(SPTS_WK, 0, &tmpfh);
    if (rc != 0) return rc;
    new_est_work(true, "error opening dbc est file, rc = ");
    // the spot lines go out before the estimates file is written
    size_t count = 0;
    // Counting the totals first lets both vectors reserve their full size once.
    for (const BuyGroup& g : buy.groups) count += g.totals.size();
    std::vector<pbest_rec> estimates;
    std::vector<uint8_t> lines;
    estimates.reserve(count);
    lines.reserve(count * RECG_LEN);
    for (const BuyGroup& g : buy.groups) {
        char dptcode[3];
        dptcode_of(g.code, dptcode);
        for (const BuyTotal& t : g.totals) {
            pbest_rec e;
            estimate_of(t, dptcode, &e);
            pbrecg gl;
            blank_recg(&gl);
            std::memcpy(gl.stncode, e.stncode, 5);
            std::memcpy(gl.dptcode, dptcode, 3);
            for (int w = 0; w < BUY_WEEKS; w++) gl.spots[w] = t.week[w];
            // The buffer grows by one record, and put_recg fills that new tail.
            lines.resize(lines.size() + RECG_LEN);
            put_recg(gl, lines.data() + lines.size() - RECG_LEN);
            estimates.push_back(e);
        }
    }
    rc = write_lines(lines);
    // Returning here leaves the estimates unwritten; readqv2 then deletes the work files.
    if (rc != 0) return rc;
    // Records are numbered from 1, and the index key carries the same number as its record.
    int32_t recno = 1;
    for (const pbest_rec& e : estimates) {
        uint8_t rec[EST_RECLEN];
        put_pbest(e, rec);
        rc = dbputr(pbest, recno, rec);
        if (rc != 0) log_fatal("error in building pbest dbc file, rc = ", rc);
        char key[PEX_KEYLEN];
        pex_key(e, key);
        rc = dbakey(pbestx, key, recno);
        if (rc != 0) log_fatal("error adding a key to est's index, rc = ", rc);
        recno++;
    }
    rc = osclose(tmpfh);
    // Cleared before the result is tested, so that readqv2 does not close the handle a second time
    // after a failed close.
    tmpfh = -1;
    if (rc != 0) {
        debuglog("error in closing tmpfile(final close). ", static_cast<int16_t>(rc));
        return rc;
    }
    est_ttl_held(estimates);
    dbiclose(pbestx);
    // The null pointer keeps the clean-up in readqv2 and later users from closing the index again.
    pbestx = nullptr;
    osdelete(WORK_PEX);
    return 0;
}

// The book value, or the buy's when it differs (marked as given by hand).
void given(float book, float buy, float* value, uint8_t* flag) {
    *value = book;
    *flag = 0;
    // An exact comparison: book 5.0 and buy 5.5 give 5.5 with the flag set, while equal figures
    // keep the flag at 0.
    if (buy != book) {
        *value = buy;
        *flag = 1;
    }
}

// Rebuilds the match file: record 1 is the header, and from record 2 on there is one record for
// each spot placed in a week.
void readbuy(const BuyFile& buy) {
    set_rtn("readbuy 1.02 ");
    mtchrec h;
    header_mtch(&h);
    // The old file is closed before it is removed and created anew.
    if (fpmtch != nullptr) dbclose(fpmtch);
    fpmtch = nullptr;
    remove_old(WORK_PBM);
    int rc = dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST);
    if (rc != 0) log_fatal("error creating dbc match file.", _dbcerr);
    rc = pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT);
    if (rc != 0) log_fatal("error opening dbc match file, rc = ", rc);
    uint8_t rec[MTCH_RECLEN];
    put_mtch(h, rec);
    rc = dbputr(fpmtch, 1, rec);
    if (rc != 0) log_fatal("error in building match dbc file, rc = ", rc);
    int32_t recno = 2;
    int dropped = 0;
    for (const BuyLine& l : buy.lines) {
        // Each line starts as a copy of the header record, so fields not set below keep the
        // header's values.
        mtchrec e = h;
        e.rectype = 'E';
        e.deg_mtch = 0;
        std::memcpy(e.m_status, "0000", 4);
        // buy_fault has limited days and quarter hours to ranges that fit one byte.
        e.days = static_cast<uint8_t>(l.days & 0xFF);
        e.st_qh = static_cast<uint8_t>(l.start & 0xFF);
        e.end_qh = static_cast<uint8_t>(l.end & 0xFF);
        stncode_of(l.station, e.stncode);
        set_field(e.pgmname, 14, l.program.present ? l.program.text.c_str() : "");
        for (int d = 0; d < BUY_DEMOS; d++) {
            given(l.proj_rating[d], l.est_rating[d], &e.mdata[d].rating, &e.mdata[d].rtg_given);
            given(l.proj_thousands[d], l.est_thousands[d], &e.mdata[d].proj, &e.mdata[d].proj_given);
        }
        // put_rounded writes nothing for a missing cost, and without the blanks the header's bytes
        // would remain.
        std::memset(e.cost, ' ', sizeof e.cost);
        put_rounded(e.cost, 6, l.spot_cost, 0);
        std::memset(e.dur, ' ', sizeof e.dur);
        if (l.length.present) {
            // The length is cut at the inch mark, so 30\" gives 30; without a mark the whole text
            // is used.
            std::string dur = l.length.text.substr(0, l.length.text.find('"'));
            fig_put(e.dur, 3, dur.c_str());
        }
        set_field(e.filmnum, 8, l.film.present ? l.film.text.c_str() : "");
        e.wk_jul = 0;
        e.dbc_recnr = 0;
        // the line's spots differ only in their week
        put_mtch(e, rec);
        int16_t week[BUY_WEEKS];
        // A copy is counted down, as the buy is const.
        std::memcpy(week, l.week, sizeof week);
        int w = 1;
        // Hands out the line's spots week by week. Four spots with weekly counts 2, 0, 1 and zeros
        // after that give two records for week 1 and one for week 3; the fourth finds no week and
        // is counted as dropped. Each pass either uses up a spot or moves on a week, so the loop
        // ends.
        for (int n = l.spots; n > 0;) {
            if (w > BUY_WEEKS) {
                dropped++;
                n--;
            } else if (week[w - 1] <= 0) {
                w++;
            } else {
                week[w - 1]--;
                n--;
                // Only this byte changes between the spots of a line, so the record is not packed
                // again.
                rec[MTCH_NEWVAL_AT] = static_cast<uint8_t>(w);
                rc = dbputr(fpmtch, recno++, rec);
                if (rc != 0) log_fatal("error in building match dbc file, rc = ", rc);
            }
        }
    }
    // The user is told how many spots were left out, and the import goes on after a key.
    if (dropped > 0) {
        char msg[80];
        std::snprintf(msg, sizeof msg, "%d spot(s) dropped; not assigned to a week in Quilbexer. Press any key.",
                      dropped);
        wr25('w', msg);
        qel("T200,2;");
        rdcon();
        wr25(' ', " ");
    }
}

// The file's base name in capitals, for the messages.
std::string file_name(const char* path) {
    const char* p = std::strrchr(path, '\\');
    // A path without a backslash is used whole.
    std::string n = p ? p + 1 : path;
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

void refuse(const char* path, const char* fault) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "%s: %s", file_name(path).c_str(), fault);
    // nothing is under way while the refusal waits for its key
    qel("M+c;");
    // An empty schedule name, or one blank, is shown as eight blanks.
    wr01(std::strcmp(schname, " ") == 0 || schname[0] == '\0' ? "        " : schname, 'w', ' ');
    msg25(msg);
}

// The four global records as they stood before the import, for going back after a failed scratch
// file.
struct Saved {
    pbreca a;
    pbrecb b;
    pbrecc c;
    pbrecz z;
};

}  // namespace

// Returns the text of the first fault found, or null. It changes nothing outside itself, and the
// functions that write the schedule rely on its checks instead of repeating them.
const char* buy_fault(const BuyFile& buy) {
    const BuyHeader& h = buy.hdr;
    if (buy.buy_code < 1 || buy.buy_code > 999999) return "unknown buy code.";
    // Only the first demographic is required.
    for (int i = 0; i < BUY_DEMOS; i++)
        if (!demo_ok(h.demo[i], i == 0)) return "invalid demographic.";
    // a text too long is told only when nothing else is wrong
    bool long_text = false;
    auto text = [&long_text](const CountStr& s) { long_text = long_text || !text_fits(s); };
    for (const CountStr* s : {&h.agency, &h.client, &h.brand, &h.extra_text, &h.campaign, &h.demo[0], &h.demo[1],
                              &h.demo[2]})
        text(*s);
    // the station codes of the buy, one bit for each 16-bit code
    std::bitset<65536> codes;
    // The cast maps negative codes into the set as well: -1 becomes bit 65535. Totals, dayparts
    // and lines can then be checked without searching the station list.
    for (const BuyStation& s : buy.stations) codes.set(static_cast<uint16_t>(s.code));
    auto known = [&codes](int16_t st) { return codes.test(static_cast<uint16_t>(st)); };
    for (const BuyStation& s : buy.stations) text(s.name);
    for (const BuyDaypart& d : buy.dayparts) {
        text(d.code);
        text(d.definition);
        if (!code_ok(d.code)) return "a daypart without a code of 1-3 characters.";
        if (!qh_ok(d.start) || !qh_ok(d.end)) return "a quarter-hour code outside 1-96.";
        if (!days_ok(d.days)) return "a day mask above 0x7F.";
        for (int16_t st : d.stations)
            if (!known(st)) return "a daypart's station is missing from the stations.";
    }
    for (const BuyGroup& g : buy.groups) {
        text(g.code);
        if (!code_ok(g.code)) return "a daypart without a code of 1-3 characters.";
        for (const BuyTotal& t : g.totals) {
            if (!known(t.station)) return "a total's station is missing from the stations.";
            if (!total_fits(t)) return "a station total's figure is too large or no number.";
        }
    }
    for (const BuyLine& l : buy.lines) {
        text(l.program);
        text(l.length);
        text(l.film);
        if (!qh_ok(l.start) || !qh_ok(l.end)) return "a quarter-hour code outside 1-96.";
        if (!days_ok(l.days)) return "a day mask above 0x7F.";
        if (!known(l.station)) return "a spot's station is missing from the stations.";
        if (!line_fits(l)) return "a spot's figure is too large or no number.";
    }
    return long_text ? "a text longer than 261 characters." : nullptr;
}

// Returns 1 when the buy was imported, and 0 when it was refused or its scratch file failed. The
// form table must end with a null pointer.
int16_t readqv2(FLDDEF** table, const char* path) {
    set_rtn("readqv2 1.00");
    BuyFile buy;
    int rc = buy_read(path, &buy);
    // Results of 100 and up used here report a file with the wrong contents, which the user can
    // get past; other errors go to log_fatal.
    if (rc == 100 + BUY_EKIND) {
        refuse(path, "not a buy file (invalid code number).");
        return 0;
    }
    if (rc == 100 + BUY_ESHORT) {
        refuse(path, "the file is short (a count runs past its end).");
        return 0;
    }
    if (rc != 0) log_fatal("Unable to open quilbex file, rc = ", rc);
    const char* fault = buy_fault(buy);
    if (fault != nullptr) {
        refuse(path, fault);
        return 0;
    }

    // Both copies must be taken before dumpactg, the first step that changes a record.
    Saved saved{reca, recb, recc, recz};
    std::vector<std::string> form;
    // The texts are kept in table order, so the restore can match them by index.
    for (int i = 0; table[i] != nullptr; i++) form.push_back(table[i]->buffer);
    dumpactg(buy);
    dumphead(buy, table);
    dumpstat(buy);
    dumpdp(buy);
    rc = dumpbuy(buy);
    if (rc != 0) {
        // the scratch file failed: back to the schedule as it was
        if (tmpfh >= 0) osclose(tmpfh);
        tmpfh = -1;
        osdelete(SPTS_WK);
        // The files are closed before they are deleted, and the pointers cleared so that they are
        // not used again.
        if (pbestx != nullptr) dbiclose(pbestx);
        pbestx = nullptr;
        if (pbest != nullptr) dbclose(pbest);
        pbest = nullptr;
        osdelete(WORK_PBE);
        osdelete(WORK_PEX);
        reca = saved.a;
        recb = saved.b;
        recc = saved.c;
        recz = saved.z;
        for (int i = 0; table[i] != nullptr; i++)
            std::snprintf(table[i]->buffer, table[i]->length, "%s", form[i].c_str());
        initvars();
        reset_options();
        refuse(path, "the import could not write its scratch file.");
        return 0;
    }
    // Comes after the last point of return: the restore above does not bring back the match file
    // that readbuy replaces.
    readbuy(buy);
    new_act_work(true, "error opening dbc act file, rc = ");
    // Shows the form buffers that dumphead filled.
    show_form(table);
    return 1;
}
