// The PGA work file: one row per station and ordered daypart row.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/screen/elog.h"
#include "invoice/shared/invlist.h"
#include "invoice/yx03j/pga.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"

// Builds the work file behind the GRP list, one record for each station, start time, end time and
// days. For each invoice get_inv() loads `invoice` and bld_pga_fil() walks its ordered spots in
// the match index, from the first to the last invoice date. add_spot() then adds each spot to its
// work record or starts a new one, and for a spot paired on this invoice paired_cost() brings the
// aired cost. That look-up uses the same match index as the walk, so the walk must find its place
// again after each spot.
dbcfile* fp_pga = nullptr;
dbcindex* fp_pgax = nullptr;

namespace {

mtchrec invoice;

float rating(const mtchrec& e) {
    // An index above 2 would run past the three demographics, so the first one is used instead.
    const int d = reca.demo_seq[0] <= 2 ? reca.demo_seq[0] : 0;
    return e.mdata[d].rating;
}

// A blank count byte counts as 0.
int count_of(uint8_t b) { return b == ' ' ? 0 : b; }

void put_cost(uint8_t* rec, int at, int32_t cost) {
    char t[16];
    // The remainder keeps a positive cost within its six columns: 1234567 is stored as 234567.
    std::snprintf(t, sizeof t, "%6ld", static_cast<long>(cost % 1000000));
    std::memcpy(rec + at, t, 6);
}

void put_cpp(uint8_t* rec, int at, int32_t cost, int grp) {
    char t[16];
    // Guards the division; otherwise a cost of 1500 over 12 GRP gives "  125.00", always eight
    // characters.
    if (grp == 0) std::memcpy(t, "    0.00", 8);
    else std::snprintf(t, sizeof t, "%8.2f", static_cast<double>(cost) / grp);
    std::memcpy(rec + at, t, 8);
}

// Rounds down. GRP is held as a whole number in one byte and rounded after each spot, so two spots
// rated 2.7 give 2 and then 4.
int whole(float v) { return static_cast<int>(std::floor(v)); }

// The aired cost of the A record paired with E record `erec` (its rating in *r).
int32_t paired_cost(const mtchrec& e, int32_t erec, float* r) {
    char key[PMX_KEYLEN];
    key[0] = 'A';
    std::memcpy(key + 1, invoice.stncode, 5);
    mdy_to_ymd(invoice.invdate, key + 6);
    // The status of a paired E record is the last part of its A record's key, which is how the two
    // are joined.
    std::memcpy(key + 12, e.m_status, 4);
    key[16] = '\0';
    int32_t arec = 0;
    // Only an exact match will do: the next higher key would belong to another spot.
    if (dbtkey(fpmtchx, key, &arec) != 0) dbc_fatal("bld_pga_fil: could not find the 'A' for this 'E', _dbcerr =  ");
    uint8_t b[MTCH_RECLEN], del = 0;
    if (dbgetr(fpmtch, erec, b, &del) != 0) dbc_fatal("bld_pga_fil: 1st record err dbgetr for 'E' for ratings , _dbcerr =  ");
    mtchrec again;
    get_mtch(b, &again);
    *r = rating(again);
    if (dbgetr(fpmtch, arec, b, &del) != 0) dbc_fatal("bld_pga_fil: error in dbgetr for 'A', _dbcerr =  ");
    mtchrec a;
    get_mtch(b, &a);
    return text_number(a.cost, 6);
}

void add_spot(const mtchrec& e, int32_t erec) {
    uint8_t key[8];
    std::memcpy(key, e.stncode, 5);
    key[5] = e.st_qh;
    key[6] = e.end_qh;
    key[7] = e.days;
    int32_t row = 0;
    const int rc = dbtkey(fp_pgax, key, &row);
    const bool found = rc == 0;
    // These three codes all mean there is no record yet for this daypart row; any other one is a
    // real error.
    if (rc != 0 && rc != DBC_NOTFOUND && rc != DBC_GREATER && rc != DBC_END)
        dbc_fatal("bld_pga_fil: dbtkey return an error for fp_pga file., _dbcerr =  ");
    uint8_t rec[PGA_RECLEN];
    const int32_t cost = text_number(e.cost, 6);
    const float r = rating(e);
    if (found) {
        uint8_t del = 0;
        if (dbgetr(fp_pga, row, rec, &del) != 0) dbc_fatal("bld_pga_fil: error in getting a PGA record, _dbcerr =  ");
        rec[PGA_OR_SPOTS] = static_cast<uint8_t>(rec[PGA_OR_SPOTS] + 1);
        const int32_t or_cost = text_number(reinterpret_cast<char*>(rec) + PGA_OR_COST, 6) + cost;
        put_cost(rec, PGA_OR_COST, or_cost);
        rec[PGA_OR_GRP] = static_cast<uint8_t>(whole(static_cast<float>(rec[PGA_OR_GRP]) + r));
        put_cpp(rec, PGA_OR_CPP, or_cost, rec[PGA_OR_GRP]);
    } else {
        // The approved fields stay blank until a first approved spot. count_of() reads a blank
        // count as 0, and daypart_row() prints it as blank.
        std::memset(rec, ' ', sizeof rec);
        std::memcpy(rec, key, 8);
        rec[PGA_OR_SPOTS] = 1;
        put_cost(rec, PGA_OR_COST, cost);
        rec[PGA_OR_GRP] = static_cast<uint8_t>(whole(r));
        if (rec[PGA_OR_GRP] > 0) put_cpp(rec, PGA_OR_CPP, cost, rec[PGA_OR_GRP]);
    }
    // approved under the invoice it is paired on (a pairing gives the ordered
    // spot that invoice's first date): a spot in the period of two invoices
    // of the station but paired on the other is ordered here, not approved
    if (std::memcmp(e.m_status, "0000", 4) != 0 && std::memcmp(e.invdate, invoice.invdate, 6) == 0) {
        float er = 0;
        const int32_t acost = paired_cost(e, erec, &er);
        rec[PGA_APP_GRP] = static_cast<uint8_t>(whole(static_cast<float>(count_of(rec[PGA_APP_GRP])) + er));
        rec[PGA_APP_SPOTS] = static_cast<uint8_t>(count_of(rec[PGA_APP_SPOTS]) + 1);
        const char* was = reinterpret_cast<char*>(rec) + PGA_APP_COST;
        const int32_t app_cost = text_number(was, 6) + acost;
        put_cost(rec, PGA_APP_COST, app_cost);
        put_cpp(rec, PGA_APP_CPP, app_cost, rec[PGA_APP_GRP]);
    }
    if (found) {
        if (dbupdr(fp_pga, row, rec) != 0) dbc_fatal("bld_pga_fil: error updating the PGA record, _dbcerr =  ");
        return;
    }
    // Records are numbered from 1, so the new one gets the present size plus one. The index entry
    // and the record must both use that number.
    int32_t n = 0;
    dbsize(fp_pga, &n);
    if (dbakey(fp_pgax, key, n + 1) != 0) dbc_fatal("bld_pga_fil: err in adding a key to PGA index file _dbcerr =  ");
    if (dbputr(fp_pga, n + 1, rec) != 0) dbc_fatal("bld_pga_fil: error in adding a record tp PGA file, _dbcerr =  ");
}

}  // namespace

void bld_pga_fil(char type) {
    set_rtn("bld_pga_fil 0.02");
    char key[PMX_KEYLEN];
    std::memset(key, ' ', sizeof key);
    key[0] = type;
    // The rest of the key stays blank and sorts below digits, so the search starts at the first
    // record of the invoice's first date.
    std::memcpy(key + 1, invoice.stncode, 5);
    mdy_to_ymd(invoice.invdate, key + 6);
    char last[6];
    mdy_to_ymd(invoice.invdat2, last);
    const int32_t to = text_number(last, 6);
    if (dbrewind(fpmtchx) != 0) dbc_fatal("bld_pga_fil: error in rewinding .pbx file, _dbcerr =  ");
    int32_t recno = 0;
    int rc = dbtkey(fpmtchx, key, &recno);
    if (rc == DBC_END || rc == DBC_NOTFOUND) return;
    if (rc != 0 && rc != DBC_GREATER) dbc_fatal("bld_pga_fil: dbtkey return an error., _dbcerr =  ");
    if (dbckey(fpmtchx, key, &recno) != 0) dbc_fatal("bld_pga_fil: error in getting a key., _dbcerr =  ");
    // The search already set the lower date, so only the type, the station and the last date are
    // tested here.
    while (key[0] == type && std::memcmp(key + 1, invoice.stncode, 5) == 0 && text_number(key + 6, 6) <= to) {
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) dbc_fatal("bld_pga_fil: error in getting a .PBM record, _dbcerr =  ");
        if (!del) {
            mtchrec e;
            get_mtch(b, &e);
            add_spot(e, recno);
            // the look-up of the A record moved the index: back to this key and record
            char here[PMX_KEYLEN];
            std::memcpy(here, key, sizeof here);
            int32_t at = 0;
            // Several records can share a key, and the look-up gives the first of them. If records
            // 12 and 15 have the same key and 15 was just added, it lands on 12 and one dbnkey()
            // reaches 15. Without this the walk could repeat or skip spots.
            rc = dbtkey(fpmtchx, here, &at);
            while (rc == 0 && at != recno) rc = dbnkey(fpmtchx, here, &at);
            if (rc != 0 || at != recno) dbc_fatal("bld_pga_fil: error in getting a key., _dbcerr =  ");
        }
        rc = dbnkey(fpmtchx, key, &recno);
        if (rc == DBC_END) return;
        if (rc != 0) dbc_fatal("bld_pga_fil: error in getting a key., _dbcerr =  ");
    }
}

int16_t get_inv() {
    set_rtn("get_inv, in pgs.c 0.01");
    char row[INV_ROW];
    // There is no LLSTTOP() here: the walk starts from wherever the list stands, in pga() as
    // inv_list() left it.
    while (LLSTNEXT(invhead) == 0) {
        LLSTDATA(invhead, row);
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, std::atol(row + INV_RECNR), b, &del) != 0) dbc_fatal("error in  dbgetr, _dbcerr =  ");
        get_mtch(b, &invoice);
        mtchbuf = invoice;
        bld_pga_fil('E');
    }
    return 0;
}
