// Match file upkeep: the A records of the aired spots and the S records of
// the invoices, made once and then kept in step with spot entry's NEWVAL marks.
//
// An S record's U_STATUS stays the number of live A records of its invoice and
// its M_STATUS the number of paired ones: a spot moved to another invoice
// leaves the counts of the one it left and joins the other's as a new spot
// would, and no count goes below zero.
#include "invoice/shared/pbmupd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

// Shared by the whole upkeep: read_spot fills it, the record routines take their spot from it and
// add_rec sets pbmnum in it. Changes reach work.pbs only when the caller runs write_spot
// afterwards.
pbact_rec actrec;

namespace {

// One buffer for the keys built here. find_srec, add_key and erec_key each overwrite it, so
// get_erec has to follow erec_key directly.
char keybuf[PMX_KEYLEN];

// The invoice of the A record get_arec read, and whether the spot left it.
bool moved = false;
// Kept apart from mtchbuf because later reads of E and S records overwrite the A record there;
// get_srec uses these two while moved is true.
char former_stn[5];
char former_date[6];

[[noreturn]] void die_dbc(const char* message, int code) {
    debuglog(message, _dbcerr);
    fatal(static_cast<int16_t>(code));
}

void read_mtch(int32_t recno, uint8_t* deleted, const char* message) {
    uint8_t b[MTCH_RECLEN];
    uint8_t del = 0;
    int rc = dbgetr(fpmtch, recno, b, &del);
    if (rc != 0) die_dbc(message, rc);
    get_mtch(b, &mtchbuf);
    if (deleted) *deleted = del;
}

// Adds a record at a number the caller has already counted, one past the last. Records that exist
// are rewritten with upd_mrec instead. No key is added here.
void append_mtch(int32_t recno, const char* message) {
    uint8_t b[MTCH_RECLEN];
    put_mtch(mtchbuf, b);
    int rc = dbputr(fpmtch, recno, b);
    if (rc != 0) die_dbc(message, rc);
}

void flush_mtch() {
    int rc = dbflush(fpmtch);
    if (rc != 0) die_dbc("error in  .pbm file, _dbcerr =  ", rc);
}

void read_spot(int32_t recno, uint8_t* deleted, const char* message) {
    uint8_t b[ACT_RECLEN];
    int rc = dbgetr(pbact, recno, b, deleted);
    if (rc != 0) die_dbc(message, rc);
    get_pbact(b, &actrec);
}

void write_spot(int32_t recno, const char* message) {
    uint8_t b[ACT_RECLEN];
    put_pbact(actrec, b);
    int rc = dbupdr(pbact, recno, b);
    if (rc != 0) die_dbc(message, rc);
}

void sizes(int32_t* pbm, int32_t* pbs) {
    int rc = dbsize(fpmtch, pbm);
    if (rc != 0) die_dbc("error in  .pbm file, _dbcerr =  ", rc);
    rc = dbsize(pbact, pbs);
    if (rc != 0) die_dbc("error in  .pbs file, _dbcerr =  ", rc);
}

// A 4-character count field as a number, and back right-aligned.
int count_of(const char* field) {
    char t[5];
    std::memcpy(t, field, 4);
    t[4] = 0;
    return std::atoi(t);
}

// Stops at zero, so lowering "   0" gives "   0" again. Counts written here are padded with blanks
// while fresh records carry "0000"; count_of reads both as 0, so compare spot and pair counts
// through it, not as text.
void set_count(char* field, int value) {
    char t[8];
    std::snprintf(t, sizeof t, "%4d", value < 0 ? 0 : value);
    std::memcpy(field, t, 4);
}

void lower_count(char* field) { set_count(field, count_of(field) - 1); }

// The key of mtchbuf (type, station, date, status and degree as they stand).
void key_of_buf() { pmx_key(mtchbuf, keybuf); }

void add_key(int32_t recno, const char* message) {
    key_of_buf();
    int rc = dbakey(fpmtchx, keybuf, recno);
    if (rc != 0) die_dbc(message, rc);
}

void flush_index(const char* message) {
    int rc = dbiflush(fpmtchx);
    if (rc != 0) die_dbc(message, rc);
}

// A new S record of an invoice in mtchbuf.
void new_srec(const char* stn, const char* date1, const char* date2, int count) {
    blank_mtch(&mtchbuf);
    mtchbuf.rectype = 'S';
    std::memcpy(mtchbuf.stncode, stn, 5);
    std::memcpy(mtchbuf.invdate, date1, 6);
    std::memcpy(mtchbuf.invdat2, date2, 6);
    set_count(mtchbuf.u_status, count);
    std::memcpy(mtchbuf.m_status, "0000", 4);
    mtchbuf.deg_mtch = 0;
    mtchbuf.wk_jul = 0;
    mtchbuf.appr = 0;
}

// Appends a new S record for a spot's invoice and keys it.
void append_srec(int32_t* count, const char* message) {
    // The S record is keyed at once, unlike the A record in add_rec, so that the next spot of the
    // same invoice finds it through find_srec in the same run instead of starting a second one.
    ++*count;
    new_srec(actrec.stncode, actrec.inv_dat1, actrec.inv_dat2, 1);
    append_mtch(*count, message);
    flush_mtch();
    add_key(*count, "error in adding invoice key to .pmx, _dbcerr =  ");
    flush_index("error in adding invoice key to .pmx, _dbcerr =  ");
}

// A spot joins the invoice whose S record (number srec, deleted or not) is
// in mtchbuf, as a new spot does.
void join_srec(int32_t srec, uint8_t deleted) {
    // Changes mtchbuf only, apart from the recall; the caller must follow with upd_mrec. A deleted
    // S record starts over with one spot and no pairs, whatever counts it held. A live one goes
    // from "   1" to "   2", and degree 1 becomes 2 because the newcomer has no pair yet.
    if (deleted) {
        int rc = dbrecall(fpmtch, srec);
        if (rc != 0) {
            debuglog("unable to recall 'S' record. recno =  ", static_cast<int16_t>(srec));
            fatal(rc);
        }
        set_count(mtchbuf.u_status, 1);
        mtchbuf.deg_mtch = 0;
        std::memcpy(mtchbuf.m_status, "0000", 4);
        mtchbuf.wk_jul = 0;
    } else {
        set_count(mtchbuf.u_status, count_of(mtchbuf.u_status) + 1);
        if (mtchbuf.deg_mtch == 1) mtchbuf.deg_mtch = 2;
    }
    mtchbuf.appr = 0;
}

// A spot leaves the invoice whose S record is in mtchbuf: counts down, the
// record marked deleted when no spot is left.
void leave_srec(int32_t srec, bool paired) {
    // Unlike join_srec, this writes the record itself. An invoice with 2 spots, 1 pair and degree
    // 1 that loses its paired spot ends with "   1", "   0" and degree 2; losing the other spot as
    // well brings U_STATUS to "   0" and the record is marked deleted.
    lower_count(mtchbuf.u_status);
    mtchbuf.appr = 0;
    if (paired) {
        if (mtchbuf.deg_mtch == 1) mtchbuf.deg_mtch = 2;
        lower_count(mtchbuf.m_status);
    }
    upd_mrec(srec);
    flush_mtch();
    if (count_of(mtchbuf.u_status) == 0) {
        int rc = dbdelete(fpmtch, srec);
        if (rc != 0) die_dbc("error deleting invoice record, recno = ", rc);
    }
}

// Seeks the first key at or after the invoice's. DBC_GREATER is a normal answer, because status
// and degree in the stored key may differ from those of the probe; the record is therefore
// compared by type, station and date before it counts as found. A deleted S record is found too,
// with its mark in deleted. When 0 comes back, mtchbuf may hold some other record.
int32_t find_srec(const char* stn, const char* mmddyy, uint8_t* deleted) {
    int rc = dbrewind(fpmtchx);
    if (rc != 0) die_dbc("get_srec: error in rewinding .pbx file, _dbcerr =  ", rc);
    mtchrec k;
    blank_mtch(&k);
    k.rectype = 'S';
    std::memcpy(k.stncode, stn, 5);
    std::memcpy(k.invdate, mmddyy, 6);
    k.deg_mtch = 0;
    pmx_key(k, keybuf);
    int32_t recno = 0;
    rc = dbtkey(fpmtchx, keybuf, &recno);
    if (rc != 0 && rc != DBC_GREATER && rc != DBC_END)
        die_dbc("error accessing pmx index file for S,_dbcerr = ", rc);
    if (rc == DBC_END || recno == 0) return 0;
    uint8_t del = 0;
    read_mtch(recno, &del, "error accessing pbm S record, _dbcerr = ");
    if (mtchbuf.rectype != 'S' || std::memcmp(mtchbuf.stncode, stn, 5) != 0 ||
        std::memcmp(mtchbuf.invdate, mmddyy, 6) != 0)
        return 0;
    if (deleted) *deleted = del;
    return recno;
}

uint8_t srec_deleted = 0;

// The E key of a pair: the A record's station, invoice date and pair number.
void erec_key(const mtchrec& a) {
    // M_STATUS is carried over unchanged: on a paired A record it is the pair number, and the E
    // record is looked up by the same one. Pass the A record as it was read, since bld_arec resets
    // that field to "0000".
    mtchrec k = a;
    k.rectype = 'E';
    k.deg_mtch = 0;
    pmx_key(k, keybuf);
}

// The record fields have no terminating zero, so the text is copied before atof sees it; len must
// stay below 16.
float number(const char* text, int len) {
    char t[16];
    std::memcpy(t, text, len);
    t[len] = 0;
    return static_cast<float>(std::atof(t));
}

// The two "given by hand" flags from an override indicator.
void override_flags(uint8_t ovind, mtch_demo* d) {
    // The same code means different things by imptype: 1 sets both flags under 'D' but is unknown
    // otherwise, where 2 sets the projection flag alone and 3 sets both. Unknown codes, a blank
    // included, leave both flags blank rather than 0.
    const bool market = reca.imptype == 'D';
    if (ovind == 0 || ovind == 'O') {
        d->rtg_given = d->proj_given = 0;
    } else if (market && ovind == 1) {
        d->rtg_given = d->proj_given = 1;
    } else if (!market && ovind == 2) {
        d->rtg_given = 0;
        d->proj_given = 1;
    } else if (!market && ovind == 3) {
        d->rtg_given = d->proj_given = 1;
    } else {
        d->rtg_given = d->proj_given = ' ';
    }
}

}  // namespace

// Puts the year first for ctoj: "030491" gives 91063, the 63rd day of 1991.
int32_t spot_julian(const char* mmddyy) {
    char ymd[8];
    mdy_ymds(mmddyy, ymd);
    int32_t j = 0;
    ctoj(ymd, &j);
    return j;
}

// Builds the record afresh from actrec and keeps nothing of an earlier A record, so a changed spot
// comes out unpaired. The override flags depend on reca.imptype, which must be set by then. Only
// mtchbuf changes; the caller writes it.
void bld_arec(int32_t spotnr) {
    blank_mtch(&mtchbuf);
    mtchbuf.rectype = 'A';
    std::memcpy(mtchbuf.m_status, "0000", 4);
    std::memcpy(mtchbuf.u_status, "0000", 4);
    mtchbuf.deg_mtch = 0;
    mtchbuf.wk_jul = spot_julian(actrec.spotdate);
    // Codes '2' to '8' become bits 0 to 6: '5' gives 1 << 3, which is 8. Any other code leaves the
    // blank that blank_mtch put there.
    if (actrec.daycode >= '2' && actrec.daycode <= '8')
        mtchbuf.days = static_cast<uint8_t>(1 << (actrec.daycode - '2'));
    const uint8_t qh = static_cast<uint8_t>(number(actrec.qhcode, 2));
    mtchbuf.st_qh = mtchbuf.end_qh = qh;
    std::memcpy(mtchbuf.dur, actrec.duratn, 3);
    std::memcpy(mtchbuf.cost, actrec.cost, 6);
    std::memcpy(mtchbuf.filmnum, actrec.filmnum, 8);
    mtchbuf.appr = ' ';
    for (int k = 0; k < 3; ++k) {
        const pbact_demo& d = actrec.demo[k];
        // The rating has an implied decimal point before its last digit: "123" becomes "12.3" and
        // " 45" becomes " 4.5".
        const char rtg[4] = {d.zrxrtg[0], d.zrxrtg[1], '.', d.zrxrtg[2]};
        mtchbuf.mdata[k].rating = number(rtg, 4);
        mtchbuf.mdata[k].proj = number(d.stnproj, 9);
        override_flags(static_cast<uint8_t>(d.ovind), &mtchbuf.mdata[k]);
    }
    std::memcpy(mtchbuf.pgmname, actrec.pgmname, 14);
    mtchbuf.newval = 1;
    std::memcpy(mtchbuf.stncode, actrec.stncode, 5);
    std::memcpy(mtchbuf.invdate, actrec.inv_dat1, 6);
    std::memcpy(mtchbuf.invdat2, actrec.inv_dat2, 6);
    mtchbuf.dbc_recnr = static_cast<uint32_t>(spotnr);
}

// Leaves the index alone: a key made from the old status or degree stays as it is until bld_index
// runs.
void upd_mrec(int32_t recno) {
    uint8_t b[MTCH_RECLEN];
    put_mtch(mtchbuf, b);
    int rc = dbupdr(fpmtch, recno, b);
    if (rc != 0) die_dbc("error updating record to pbm file, _dbcerr = ", rc);
}

int16_t pbm_cre() {
    set_rtn("pbm_cre 0.01");
    read_mtch(1, nullptr, "pbm_cre: error in  dbgetr, _dbcerr =  ");
    if (mtchbuf.rectype != 'H') log_fatal("first record in .pbm file is not an H type.", 99);
    if (mtchbuf.deg_mtch != '1') log_fatal("Version number does not match for .pbm file.", 99);
    if (std::memcmp(mtchbuf.m_status, "0000", 4) != 0) return 0;
    std::memcpy(mtchbuf.m_status, "0002", 4);
    uint8_t b[MTCH_RECLEN];
    put_mtch(mtchbuf, b);
    int rc = dbupdr(fpmtch, 1, b);
    if (rc != 0) die_dbc("error in updating the H record in .pbm file, _dbcerr =  ", rc);
    int32_t count = 0, spots = 0;
    sizes(&count, &spots);
    // count starts as the last record number in use, so the A records follow the existing ones.
    // Five live spots on two invoices add five A records here and two S records in stat_rec.
    for (int32_t n = 1; n <= spots; ++n) {
        uint8_t deleted = 0;
        read_spot(n, &deleted, "pbm_cre: error in  dbgetr, _dbcerr =  ");
        if (deleted) continue;
        bld_arec(n);
        append_mtch(++count, "error in adding 'A' records to index., _dbcerr =  ");
        // Ties the two files together: the spot keeps the number of its A record, and the A record
        // has the spot's number in DBC_RECNR. NEWVAL 0 tells pbm_updt that nothing is pending.
        actrec.pbmnum = static_cast<uint32_t>(count);
        actrec.newval = 0;
        // at its own number: a stale PBSNUM must not overwrite another spot
        write_spot(n, " error in updating the .pbs file, _dbcerr =  ");
        add_key(count, "error in adding 'A' records to index., _dbcerr =  ");
    }
    // stat_rec finds the invoices by walking these keys, so all the A keys have to be in before it
    // starts.
    flush_index("error in adding 'A' records to index., _dbcerr =  ");
    stat_rec();
    return 1;
}

// Counts the A keys in groups. Spots of one invoice stand side by side in key order, so three keys
// of one invoice followed by two of the next give S records with counts 3 and 2. A group is
// written when the next one begins, and the last one after the loop.
void stat_rec() {
    set_rtn("pbm_cre 0.01");
    int32_t count = 0, spots = 0;
    sizes(&count, &spots);
    int rc = dbrewind(fpmtchx);
    if (rc != 0) die_dbc("error in rewinding .pbx file, _dbcerr =  ", rc);
    std::vector<int32_t> made;
    mtchrec last;              // the remembered invoice: the group's last record
    char last_key[12] = {};    // type, station and YYMMDD date of the previous key
    int spotcount = 0;
    auto write_s = [&] {
        // from the A records walked; none walked, no invoice to write
        if (spotcount == 0) return;
        mtchrec keep = mtchbuf;
        new_srec(last.stncode, last.invdate, last.invdat2, spotcount);
        append_mtch(++count, "error in adding 'S' records to index., _dbcerr =  ");
        // The number is only noted here. The S keys are added once the walk is over, so that the
        // index does not change under dbnkey.
        made.push_back(count);
        mtchbuf = keep;
    };
    for (;;) {
        char key[PMX_KEYLEN];
        int32_t recno = 0;
        rc = dbnkey(fpmtchx, key, &recno);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) die_dbc("error in getting a key., _dbcerr =  ", rc);
        // The A keys come first in the index, so the first key of another type ends the walk.
        if (key[0] != 'A') break;
        // The first 12 characters are type (1), station (5) and date (6). What follows them does
        // not tell invoices apart and is left out.
        if (spotcount > 0 && std::memcmp(key, last_key, 12) == 0) {
            ++spotcount;
        } else {
            write_s();
            spotcount = 1;
        }
        read_mtch(recno, nullptr, "stat_rec: error in  dbgetr, _dbcerr =  ");
        last = mtchbuf;
        std::memcpy(last_key, key, 12);
    }
    write_s();
    flush_mtch();
    for (int32_t r : made) {
        read_mtch(r, nullptr, "stat_rec: error in  dbgetr, _dbcerr =  ");
        add_key(r, "error in adding 'S' records to index., _dbcerr =  ");
    }
    flush_index("error in adding 'S' records to index., _dbcerr =  ");
}

void get_arec() {
    const int32_t recno = static_cast<int32_t>(actrec.pbmnum);
    uint8_t b[MTCH_RECLEN];
    uint8_t del = 0;
    int rc = dbgetr(fpmtch, recno, b, &del);
    if (rc != 0) {
        debuglog("error reading .pbm file record ", static_cast<int16_t>(recno));
        fatal(rc);
    }
    if (del) log_fatal("attempted access to inactive .pbm record ", static_cast<int>(actrec.pbsnum));
    get_mtch(b, &mtchbuf);
    // INV_DAT2 is not compared: a new second date alone does not move the spot to another invoice,
    // and cng_rec copies it into the S record.
    moved = mtchbuf.rectype != 'A' || std::memcmp(mtchbuf.stncode, actrec.stncode, 5) != 0 ||
            std::memcmp(mtchbuf.invdate, actrec.inv_dat1, 6) != 0;
    std::memcpy(former_stn, mtchbuf.stncode, 5);
    std::memcpy(former_date, mtchbuf.invdate, 6);
}

int32_t get_srec() {
    srec_deleted = 0;
    char stn[5], date[6];
    // Copies are needed because find_srec reads the S record into mtchbuf; pointers into that
    // buffer would make it compare the record with itself. While moved is false, mtchbuf must
    // still hold the spot's A record when this is called.
    std::memcpy(stn, moved ? former_stn : mtchbuf.stncode, 5);
    std::memcpy(date, moved ? former_date : mtchbuf.invdate, 6);
    return find_srec(stn, date, &srec_deleted);
}

namespace {

// The live S record that a spot leaves; none, or one marked deleted, is fatal.
int32_t live_srec(const char* none) {
    const int32_t srec = get_srec();
    if (srec == 0 || srec_deleted) {
        debuglog(srec == 0 ? none : "invoice record inactive for deletion of  ", static_cast<int16_t>(actrec.pbmnum));
        fatal(1);
    }
    return srec;
}

}  // namespace

void get_erec() {
    int rc = dbrewind(fpmtchx);
    if (rc != 0) die_dbc("get_erec: error accessing pmx index file for E,_dbcerr = ", rc);
    int32_t recno = 0;
    rc = dbtkey(fpmtchx, keybuf, &recno);
    // DBC_GREATER is an error here, not a near hit as in find_srec: the neighbouring key belongs
    // to some other record, and un-pairing that one would undo the wrong pair.
    if (rc == DBC_END || rc == DBC_GREATER || rc == DBC_NOTFOUND) {
        debuglog("estimate key not found for ", static_cast<int16_t>(actrec.pbmnum));
        fatal(static_cast<int16_t>(actrec.pbsnum));
    }
    if (rc != 0) die_dbc("get_erec: error accessing pmx index file for E,_dbcerr = ", rc);
    uint8_t del = 0;
    read_mtch(recno, &del, "error accessing pbm E record - _dbcerr = ");
    if (del) die_dbc("accessed inactive E record - _dbcerr = ", 1);
    std::memcpy(mtchbuf.m_status, "0000", 4);
    std::memcpy(mtchbuf.u_status, "0000", 4);
    mtchbuf.deg_mtch = 0;
    // NEWVAL stays 0: in an ordered spot anything else is the week number of
    // an ordered spot not dated yet, and a new schedule's save would date it
    // anew, in the flight's first week
    mtchbuf.appr = ' ';
    upd_mrec(recno);
}

void add_rec(int32_t* count, int32_t spotnr) {
    set_rtn("add_rec 0.00");
    // The A record takes the next number and gets no key yet; bld_index adds it at the end of
    // pbm_updt. A new invoice takes one number more: from a count of 62, the A record is 63 and
    // the S record 64.
    ++*count;
    actrec.pbmnum = static_cast<uint32_t>(*count);
    bld_arec(spotnr);
    append_mtch(*count, "error in adding 'A' record to pbm, _dbcerr =  ");
    // Makes get_srec look for the invoice of the A record just built in mtchbuf, not for one noted
    // by an earlier get_arec.
    moved = false;
    const int32_t srec = get_srec();
    if (srec == 0) {
        append_srec(count, "error in adding invoice record to .pbm., _dbcerr =  ");
        return;
    }
    join_srec(srec, srec_deleted);
    upd_mrec(srec);
    flush_mtch();
}

void cng_rec(int32_t* count, int32_t spotnr) {
    set_rtn("cng_rec 0.01");
    get_arec();
    // The old A record and the moved flag are saved because get_erec and leave_srec reuse mtchbuf,
    // and moved is cleared before the second lookup.
    const mtchrec arec = mtchbuf;
    const bool paired = count_of(arec.m_status) > 0;
    const bool left_invoice = moved;
    if (paired) {
        erec_key(arec);
        get_erec();
    }
    // Has to run while moved is still true, so that get_srec goes to the former invoice. The spot
    // leaves there before it is counted on the new one.
    if (left_invoice) leave_srec(live_srec("no invoice S record found for deletion of "), paired);
    bld_arec(spotnr);
    upd_mrec(static_cast<int32_t>(actrec.pbmnum));
    moved = false;
    const int32_t srec = get_srec();
    if (srec == 0) {
        append_srec(count, "cng_rec: error in adding new invoice record to .pbm., _dbcerr =  ");
        return;
    }
    if (left_invoice) {
        join_srec(srec, srec_deleted);
    } else {
        if (srec_deleted) {
            int rc = dbrecall(fpmtch, srec);
            if (rc != 0) {
                debuglog("unable to recall 'S' record. recno =  ", static_cast<int16_t>(srec));
                fatal(rc);
            }
        }
        // The spot stays on its invoice, so U_STATUS is untouched and just its pair comes off:
        // with 2 pairs and degree 1, M_STATUS becomes "   1" and the degree 0, not 2 as when a
        // spot joins or leaves.
        mtchbuf.appr = 0;
        mtchbuf.days = ' ';
        if (paired) lower_count(mtchbuf.m_status);
        if (mtchbuf.deg_mtch == 1) mtchbuf.deg_mtch = 0;
        if (std::memcmp(mtchbuf.invdat2, actrec.inv_dat2, 6) != 0) std::memcpy(mtchbuf.invdat2, actrec.inv_dat2, 6);
    }
    upd_mrec(srec);
    flush_mtch();
}

void del_rec() {
    set_rtn("del_rec 0.00");
    get_arec();
    const mtchrec arec = mtchbuf;
    const bool paired = count_of(arec.m_status) > 0;
    int rc = dbdelete(fpmtch, static_cast<int32_t>(actrec.pbmnum));
    if (rc != 0) {
        debuglog("error deleting .pbm record, actrec.pbm_num= ", static_cast<int16_t>(actrec.pbmnum));
        fatal(rc);
    }
    if (paired) {
        erec_key(arec);
        get_erec();
    }
    // the invoice whose count the A record was in
    moved = true;
    // With moved true, get_srec uses the station and date saved by get_arec. It could not rely on
    // mtchbuf, which holds the E record by now if the spot was paired.
    const int32_t srec = live_srec("no invoice record found for deletion of geo");
    moved = false;
    leave_srec(srec, paired);
}

void upd_hrec() {
    set_rtn("upd_hrec 0.00");
    // 'S' followed by blanks seeks the start of the S keys. An exact hit is not expected, so
    // DBC_GREATER counts as success below.
    keybuf[0] = 'S';
    std::memset(keybuf + 1, ' ', PMX_KEYLEN - 1);
    int32_t recno = 0;
    int rc = dbtkey(fpmtchx, keybuf, &recno);
    // no invoice record at all: no matched invoice either
    if (rc != DBC_END && rc != DBC_NOTFOUND) {
        if (rc != 0 && rc != DBC_GREATER) die_dbc("error in .pmx file S, _dbcerr= ", rc);
        uint8_t del = 0;
        read_mtch(recno, &del, "error getting first pbm S record, _dbcerr = ");
        for (;;) {
            // The degree is taken from the record, not from its key, because records rewritten
            // during the run still have their old keys. One live matched invoice is enough to
            // leave the H record as it is.
            if (mtchbuf.rectype == 'S' && !del && mtchbuf.deg_mtch == 1) return;
            char key[PMX_KEYLEN];
            rc = dbnkey(fpmtchx, key, &recno);
            if (rc == DBC_END) break;
            if (rc != 0) die_dbc("error getting pmx dbnkey, _dbcerr = ", rc);
            read_mtch(recno, &del, "error getting pbm S record, _dbcerr = ");
        }
    }
    read_mtch(1, nullptr, "error getting pbm H record, _dbcerr = ");
    std::memcpy(mtchbuf.m_status, "0002", 4);
    upd_mrec(1);
}

// Keys of rewritten records are out of date and nothing here removes a key, so the index is made
// anew. Deleted records are keyed too, which lets find_srec hand a deleted S record to join_srec
// for recall.
void bld_index(int32_t count) {
    set_rtn("bld_index 0.00");
    int rc = dbiclose(fpmtchx);
    fpmtchx = nullptr;
    if (rc != 0) die_dbc("error in closing work.pmx file, _dbcerr =  ", rc);
    rc = osdelete(WORK_PMX);
    if (rc != 0) log_fatal("error deleting .pmx file, rc = ", rc);
    rc = dbicreate(WORK_PMX, PMX_EXPR, PMX_KEYLEN, 'C');
    if (rc != 0) die_dbc("error creating match index file, _dbcerr = ", rc);
    rc = dbiopen(WORK_PMX, &fpmtchx);
    if (rc != 0) die_dbc("error in opening work.pmx file, _dbcerr =  ", rc);
    for (int32_t r = 1; r <= count; ++r) {
        read_mtch(r, nullptr, "error reading .pbm file, _dbcerr = ");
        add_key(r, "error building .pmx file - _dbcerr =  ");
    }
    flush_index("error building .pmx file - _dbcerr =  ");
}

void pbm_updt() {
    set_rtn("pbm_updt 0.04");
    read_mtch(1, nullptr, "error in reading .pbm record 1, _dbcerr =  ");
    // An H status of 1 stands while some invoice is matched, and upd_hrec turns it to 2 when none
    // is left. "0000", a file pbm_cre has not built yet, is refused here.
    const int hstatus = count_of(mtchbuf.m_status);
    if (hstatus != 1 && hstatus != 2) log_fatal("corrupt .pbm file record 1, H m_status = ", hstatus);
    int32_t count = 0, spots = 0;
    sizes(&count, &spots);
    bool changed = false;
    for (int32_t n = 1; n <= spots; ++n) {
        // Set again for each spot because the routines called below put their own names there.
        set_rtn("pbm_updt 0.04");
        uint8_t deleted = 0;
        read_spot(n, &deleted, "error reading .pbs file, _dbcerr =  ");
        int newval = actrec.newval;
        if (deleted) {
            // A spot that never got an A record (entered and deleted before
            // this ran) stays deleted and gets none.
            if (newval == 0) continue;
            // With no A record there is nothing to undo in the match file, so just the mark is
            // cleared and changed stays as it was. dbdelete comes after the rewrite so that the
            // spot ends up deleted.
            if (newval == 2 || (newval == 1 && actrec.pbmnum == 0)) {
                actrec.newval = 0;
                write_spot(n, "error writing to .pbs file, _dbcerr = ");
                int rc = dbdelete(pbact, n);
                if (rc != 0) die_dbc("error deleting from .pbs file, _dbcerr = ", rc);
                continue;
            }
            // Changed and then deleted, with an A record on file: the deletion wins, and del_rec
            // works from the invoice in the A record, not from the changed spot.
            if (newval == 1) newval = 3;
        }
        // 1 is a changed spot, 2 a new one and 3 a deleted one. Both cng_rec and add_rec may
        // append records, so count is passed on from spot to spot.
        switch (newval) {
        case 0: continue;
        case 1: cng_rec(&count, n); break;
        case 2: add_rec(&count, n); break;
        case 3: del_rec(); break;
        default: log_fatal("error - .pbs newval field invalid", newval);
        }
        // Cleared only after the match file has been updated. This write also saves the PBMNUM
        // that add_rec put into actrec.
        actrec.newval = 0;
        write_spot(n, "error writing to .pbs file, _dbcerr = ");
        if (newval == 3) {
            int rc = dbdelete(pbact, n);
            if (rc != 0) die_dbc("error deleting from .pbs file, _dbcerr = ", rc);
        }
        changed = true;
    }
    // A run that applied nothing to the match file leaves the H record and the index as they are.
    // Otherwise one rebuild serves all the spots of the run.
    if (!changed) return;
    if (hstatus == 1) upd_hrec();
    int rc = dbsize(fpmtch, &count);
    if (rc != 0) die_dbc("error in  .pbm file, _dbcerr =  ", rc);
    bld_index(count);
}
