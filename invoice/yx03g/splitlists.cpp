/*
 * Builds the rows of the two lists on the pairing screen for the invoice in s_keep. rdspots walks
 * the match index over the invoice's unpaired spots, puts their costs into a temporary index and
 * reads that back, so that add_est or add_act appends the rows in cost order. build_split_lists
 * resets the pair-up code, creates the lists and adds the blank or message rows that the screen
 * and prt_umat count on. The match file, its index and, for aired spots, the spots file must be
 * open. Failures of the files or lists end in log_fatal.
 */
#include "invoice/yx03g/splitlists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "formats/le.h"
#include "invoice/yx03g/mtchio.h"
#include "invoice/yx03g/pairing.h"
#include "invoice/yx03g/tmpdir.h"
#include "postbuy/shared/pbstate.h"

LLSTHEAD* sna_lst = nullptr;
LLSTHEAD* uos_lst = nullptr;

namespace {

// The last code given. It runs on from row to row, so build_split_lists has to reset it before the
// ordered spots are read.
char code[3];
bool first_aired;

void add_row(LLSTHEAD* list, const char* row, const char* failure) {
    const int rc = LLSTADD(list, row);
    if (rc != 0) log_fatal(failure, rc);
}

// Lays out one ordered spot. The row starts as blanks, so whatever is not filled in prints as a
// blank, and the zero bytes end the columns before them as strings.
void add_est(const mtchrec& e, int32_t recno) {
    char r[SNA_ROW];
    std::memset(r, ' ', SNA_ROW);
    next_code(code);
    std::memcpy(r, code, 2);
    char d[10];
    mdy_of_julian(e.wk_jul, d);
    std::memcpy(r + 3, d, 8);
    static const char letters[] = "MTWTFSS";
    // Bit 0 is Monday and bit 6 Sunday, each with its own column: days = 5 gives "M W" and four
    // blanks.
    for (int i = 0; i < 7; ++i)
        if (e.days & (1 << i)) r[12 + i] = letters[i];
    char clk[8];
    if (QT_to_CLK(e.st_qh, clk) == 0) std::memcpy(r + 20, clk, 6);
    r[26] = '-';
    if (QT_to_CLK(e.end_qh, clk) == 0) std::memcpy(r + 27, clk, 6);
    std::memcpy(r + 34, e.cost, 6);
    r[41] = 0;
    std::memcpy(r + 42, e.filmnum, 8);
    r[50] = 0;
    std::memcpy(r + 51, e.dur, 3);
    r[54] = 0;
    std::memcpy(r + SNA_COMMENT, e.comment, 10);
    le_put32(reinterpret_cast<uint8_t*>(r) + SNA_RECNR, static_cast<uint32_t>(recno));
    add_row(sna_lst, r, "bld_sna: llstadd returned an error. , rc =  ");
}

void add_act(const mtchrec& a, int32_t recno) {
    uint8_t b[ACT_RECLEN], del = 0;
    // dbc_recnr links the aired spot to its record in the spots file, which holds the time,
    // invoice number and contract that the match record is not asked for.
    if (dbgetr(pbact, static_cast<int32_t>(a.dbc_recnr), b, &del) != 0)
        log_fatal("rdspots: error in dbgetr of the spots file, _dbcerr =  ", _dbcerr);
    pbact_rec s;
    get_pbact(b, &s);
    // The invoice number and contract come from the first aired spot listed, which is the cheapest
    // one because the rows arrive in cost order.
    if (first_aired) {
        std::snprintf(inv_num, sizeof inv_num, "%.9s", s.invnum);
        std::snprintf(contract, sizeof contract, "%.9s", s.contrct);
        first_aired = false;
    }
    char r[UOS_ROW];
    std::memset(r, ' ', UOS_ROW);
    char d[10];
    mdy_of_julian(a.wk_jul, d);
    std::memcpy(r + 1, d, 8);
    char ymd[8];
    JTOC(a.wk_jul, ymd);
    int16_t n = 0;
    std::memcpy(r + 10, day_of_week(ymd, &n), 3);
    // The time is stored without its colon: five characters abcde become ab:cde.
    std::memcpy(r + 15, s.spottime, 2);
    r[17] = ':';
    std::memcpy(r + 18, s.spottime + 2, 3);
    r[21] = 0;
    std::memcpy(r + 22, a.cost, 6);
    r[28] = 0;
    r[UOS_APPR] = a.appr == 'Y' || a.appr == 'N' ? static_cast<char>(a.appr) : ' ';
    r[30] = 0;
    r[33] = 0;
    std::memcpy(r + 34, a.filmnum, 8);
    r[42] = 0;
    std::memcpy(r + 43, a.dur, 3);
    r[46] = 0;
    std::memcpy(r + UOS_COMMENT, a.comment, 10);
    le_put32(reinterpret_cast<uint8_t*>(r) + UOS_RECNR, static_cast<uint32_t>(recno));
    le_put32(reinterpret_cast<uint8_t*>(r) + UOS_SPOTNR, a.dbc_recnr);
    add_row(uos_lst, r, "bld_uos: llstadd returned an error. , rc =  ");
}

// Turns mmddyy into a number that orders by date within a century: "103189" becomes 891031.
int32_t ymd_number(const char* mmddyy) {
    const char t[7] = {mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3], 0};
    return std::atol(t);
}

// Closes the list from an earlier call first, so the screen can be rebuilt without a
// free_split_lists in between.
void new_list(LLSTHEAD** list, int size, const char* failure) {
    if (*list) LLSTCLOS(*list);
    *list = nullptr;
    const int rc = LLSTCREA(list, 'b', 'f', size, 0, 0);
    if (rc != 0) log_fatal(failure, rc);
}

}  // namespace

// Two passes: the first picks the spots by their index keys, the second reads them back by cost.
// The lists must exist already, as rows are only added.
void rdspots(char type) {
    const std::string dir = tmpdir_make();
    const std::string sort_name = dir + "\\SORT.PMX";
    dbcindex* sort = nullptr;
    if (dbicreate(sort_name.c_str(), "COST", 6, 'C') != 0)
        log_fatal("sort_pmx: error in creating sort.pmx file, _dbcerr =  ", _dbcerr);
    if (dbiopen(sort_name.c_str(), &sort) != 0) log_fatal("sort_pmx: error in opening sort.pmx file, _dbcerr =  ", _dbcerr);
    char key[PMX_KEYLEN];
    key[0] = type;
    std::memcpy(key + 1, s_keep.stncode, 5);
    const int32_t first = ymd_number(s_keep.invdate), last = ymd_number(s_keep.invdat2);
    std::snprintf(key + 6, 7, "%06d", static_cast<int>(first));
    // The key is type, station, yymmdd, status and one last byte, for example 'A', " 5011",
    // "891030", "0000", 0. The status overwrites the zero that snprintf left at 12, and the zero
    // at 16 puts the search ahead of the other keys that begin the same.
    std::memcpy(key + 12, "0000", 4);
    key[16] = 0;
    if (dbrewind(fpmtchx) != 0) log_fatal("rdspots: dbtkey was not successful., _dbcerr =  ", _dbcerr);
    int32_t recno = 0;
    int16_t rc = dbtkey(fpmtchx, key, &recno);
    // DBC_GREATER means there is no such exact key and the index stands on the next one, which the
    // loop then tests itself.
    if (rc == DBC_OK || rc == DBC_GREATER) {
        for (;;) {
            char k[PMX_KEYLEN];
            if (dbckey(fpmtchx, k, &recno) != 0) break;
            if (k[0] != type || std::memcmp(k + 1, s_keep.stncode, 5) != 0) break;
            char ymd[7];
            std::memcpy(ymd, k + 6, 6);
            ymd[6] = 0;
            const int32_t d = std::atol(ymd);
            const bool unpaired = std::memcmp(k + 12, "0000", 4) == 0;
            // Aired spots are filed under the invoice's first date, so their unpaired keys lie
            // together and the first other key ends the walk.
            if (type == 'A' && (!unpaired || d != first)) break;
            // Ordered spots spread over the dates from first to last, so a paired one is passed
            // over below and does not end the walk.
            if (type == 'E' && (d < first || d > last)) break;
            if (unpaired && static_cast<uint8_t>(k[16]) <= 0x1F) {
                uint8_t b[MTCH_RECLEN], del = 0;
                if (dbgetr(fpmtch, recno, b, &del) != 0) log_fatal("rdspots: error in getting a key., _dbcerr =  ", _dbcerr);
                mtchrec m;
                get_mtch(b, &m);
                // Costs are right-justified, so text order is number order: "   300" comes before
                // "  1200".
                if (dbakey(sort, m.cost, recno) != 0) log_fatal("rdspots: error in adding a key, _dbcerr =  ", _dbcerr);
            }
            rc = dbnkey(fpmtchx, k, &recno);
            if (rc == DBC_END || rc == DBC_NOTFOUND) break;
            if (rc != 0) log_fatal("rdspots: error in getting a key., _dbcerr =  ", _dbcerr);
        }
    } else if (rc != DBC_END && rc != DBC_NOTFOUND) {
        log_fatal("rdspots: dbtkey was not successful., _dbcerr =  ", _dbcerr);
    }
    first_aired = true;
    for (;;) {
        char k[6];
        rc = dbnkey(sort, k, &recno);
        if (rc != 0) break;
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) log_fatal("rdspots: error in getting a record, _dbcerr =  ", _dbcerr);
        mtchrec m;
        get_mtch(b, &m);
        // Deleted records are dropped here and not in the first pass; skipping them before add_est
        // means they use up no code.
        if (del) continue;
        if (type == 'A') add_act(m, recno);
        else add_est(m, recno);
    }
    // The index lies in the temporary folder, so it is closed before the folder is removed.
    if (dbiclose(sort) != 0) log_fatal("sort_pmx: error in closing sort.pmx file, _dbcerr =  ", _dbcerr);
    tmpdir_remove(dir);
}

void build_split_lists() {
    std::memcpy(code, PAIR_CODE_START, 3);
    new_list(&uos_lst, UOS_ROW, "not_mat: error in llstcrea for unodr spots, rc =  ");
    rdspots('A');
    char blank_uos[UOS_ROW] = {};
    std::memset(blank_uos, ' ', 41);
    if (uos_lst->count == 0) {
        std::memcpy(blank_uos + 1, "No unordered spots.", 19);
        add_row(uos_lst, blank_uos, "error adding blank rec to uos_lst.");
    }
    new_list(&sna_lst, SNA_ROW, "not_mat: error in llstcrea for spots not aired, rc =  ");
    char blank_sna[SNA_ROW] = {};
    std::memset(blank_sna, ' ', 41);
    for (int i = 0; i < 10; ++i) add_row(sna_lst, blank_sna, "error adding blank rec to sna_lst.");
    rdspots('E');
    // Only the ten leading blank rows are there, so no ordered spot is left. The list is made anew
    // with the message as its one row, and prt_umat knows that case by the count of 1; a single
    // spot would give 21 rows.
    if (sna_lst->count == 10) {
        new_list(&sna_lst, SNA_ROW, "not_mat: error in llstcrea for spots not aired, rc =  ");
        char all[SNA_ROW] = {};
        std::memset(all, ' ', 41);
        std::memcpy(all + 3, "All ordered spots have been matched", 35);
        add_row(sna_lst, all, "error adding blank rec to sna_lst.");
    } else {
        for (int i = 0; i < 10; ++i) add_row(sna_lst, blank_sna, "error adding blank rec to sna_lst.");
    }
}

// Setting the pointers to null lets this be called twice, and keeps new_list from closing a list
// again.
void free_split_lists() {
    for (LLSTHEAD** l : {&sna_lst, &uos_lst}) {
        if (*l) LLSTCLOS(*l);
        *l = nullptr;
    }
}
