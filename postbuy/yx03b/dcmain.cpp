/*
 * Fills in the audience figures of a schedule's spots from the ratings book of each spot's book
 * month. init builds a fresh index over the spot file, reads the flights and fetches the first
 * spot; collect then rates, writes and fetches in turn until the spots run out; finish records
 * whether the work was complete and picks the exit code. rate_spot depends on index order: the
 * flight list is walked only forward, and a book or file position is reused while month, station
 * and day stay the same. The current spot lives in shared state (spotrec, spot_recno, look), so it
 * must be written back before the next is fetched.
 */
#include "postbuy/yx03b/dcmain.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "common/lists/mempool.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/digits.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03b/lookup.h"
#include "postbuy/yx03b/project.h"
#include "postbuy/yx03b/spotwalk.h"

const char yx03b_version[] = "version=yx03b 0.03";

pbact_rec spotrec;
// Record number of the spot in spotrec, taken from the index walk; write_spot updates that record,
// so the two must change together.
int32_t spot_recno;
// Set by next_spot when the clock time cannot be converted or the day code is outside '2' to '8'.
// Such a spot is still returned, and rate_spot turns it into NODATA.
bool spot_bad;
// True for impressions type 'D': fileload is then called with 2 instead of 4, and the
// station-total fields are blanked rather than filled.
bool notot;
// True once a spot has gone to write_spot, with figures or with the no-data marks; finish bases
// its exit code on it.
bool any_rewritten;
// True once a spot was left untouched because something failed on it; a single one keeps finish
// from setting rtgdone.
bool any_kept;
bool no_spots;

namespace {

const char RTN[] = "yx03b 0.03";
constexpr int POOL_BLOCKS = 45;

// The book of the month being worked on.
enum BookState { BOOK_NONE, BOOK_FAILED, BOOK_OPEN };
// NONE means no flight has the spot's month and gives NODATA; FAILED means the book would not load
// and gives KEPT, so existing figures are not overwritten because of a load error.
BookState book_state = BOOK_NONE;
char open_month[6];          // BKMNTH whose book was asked for last
bool month_valid = false;
// Station and day code at which the book files stand.
char open_pos[6];
// While false, rate_spot must call repos before reading, even if open_pos happens to match the
// spot.
bool pos_valid = false;
// The next flight of the flight list to consider.
LLSTNODE* flt_next = nullptr;

// The program's end of job: nothing to close or delete.
int eoj_rtg(int16_t) { return 0; }

}  // namespace

// Builds the text of the "please stand by" panel that init loads through qel. The small lambdas
// append control sequences: 5 with row and column, 1 with an attribute, 2 with a repeat count and
// a character.
std::string yx03bm1() {
    std::string d = "PDYX03BM1,0,0,23,79;HP*,;Z";
    auto at = [&](int r, int c) {
        d += '\x05';
        d += static_cast<char>(r);
        d += static_cast<char>(c);
    };
    auto attr = [&](int a) {
        d += '\x01';
        d += static_cast<char>(a);
    };
    auto run = [&](int n, int ch) {
        d += '\x02';
        d += static_cast<char>(n);
        d += static_cast<char>(ch);
    };
    // Draws a box from its corner positions, both ends included. For columns 10 to 69 the run
    // across is 69 - 10 - 1 = 58 characters, leaving room for the two corners; the sides cover
    // only the rows between top and bottom.
    auto frame = [&](int r1, int c1, int r2, int c2, const unsigned char* k) {
        // k: top left, top right, bottom left, bottom right, across, down
        at(r1, c1);
        d += static_cast<char>(k[0]);
        run(c2 - c1 - 1, k[4]);
        d += static_cast<char>(k[1]);
        for (int r = r1 + 1; r < r2; ++r) {
            at(r, c1);
            d += static_cast<char>(k[5]);
            at(r, c2);
            d += static_cast<char>(k[5]);
        }
        at(r2, c1);
        d += static_cast<char>(k[2]);
        run(c2 - c1 - 1, k[4]);
        d += static_cast<char>(k[3]);
    };
    static const unsigned char single[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    static const unsigned char dbl[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    attr(0x17);
    // The blank background goes in ahead of the frames and the text, which are placed on the same
    // rows later in the string.
    for (int r = 1; r <= 23; ++r) {
        at(r, 0);
        run(80, ' ');
    }
    attr(0x1F);
    at(2, 32);
    d += "POSTBUY VIEWDESK";
    attr(0x17);
    frame(5, 10, 19, 69, single);
    attr(0x1E);
    // Row 5 is the top edge of the outer frame, so the title has to follow the frame to sit in its
    // border.
    at(5, 31);
    d += " DATA COLLECTION ";
    attr(0x1F);
    frame(9, 17, 14, 62, dbl);
    at(11, 20);
    d += "Actual data are now being collected for";
    at(12, 20);
    d += "the spots entered.  Please stand by...";
    d += ';';
    return d;
}

namespace {

// ---- start-up ----

int initvio() {
    // Indexes every record of the spot file afresh, then reads the postbuy file's header. Both
    // spot files are closed again here; init opens them anew for the collection, so this must have
    // succeeded first.
    dbcfile* f = nullptr;
    int rc = pbopen(WORK_PBS, &f, ACT_FIRST, ACT_COUNT);
    if (rc != 0) {
        debuglog("error opening dbc act's file, rc = ", static_cast<int16_t>(rc));
        return rc;
    }
    rc = dbicreate(WORK_PSX, PSX_EXPR, PSX_KEYLEN, 'C');
    if (rc != 0) {
        debuglog("error creating act's index file, rc = ", static_cast<int16_t>(rc));
        dbclose(f);
        return rc;
    }
    dbcindex* ix = nullptr;
    rc = dbiopen(WORK_PSX, &ix);
    if (rc != 0) {
        debuglog("error opening act's index file, rc = ", static_cast<int16_t>(rc));
        dbclose(f);
        return rc;
    }
    rc = dbrewind(ix);
    if (rc != 0) {
        debuglog("error rewinding dbc index file, rc = ", static_cast<int16_t>(rc));
        return rc;
    }
    uint8_t buf[ACT_RECLEN];
    // Records are taken by number from 1, and DBC_RANGE is the normal way out: the number has
    // passed the last record. Any other nonzero result stops the start-up.
    for (int32_t r = 1;; ++r) {
        uint8_t deleted = 0;
        rc = dbgetr(f, r, buf, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) {
            debuglog("error in read loop, building index, rc = ", static_cast<int16_t>(rc));
            return rc;
        }
        // Deleted records are indexed too; the spot loop passes them over.
        rc = dbakey(ix, buf, r);
        if (rc != 0) {
            debuglog("error writing dbc act file index, rc = ", static_cast<int16_t>(rc));
            return rc;
        }
    }
    rc = dbiclose(ix);
    if (rc != 0) {
        debuglog("error closing index ", static_cast<int16_t>(rc));
        return rc;
    }
    dbclose(f);

    // An existing list is kept. The 7 and 6 are the same offset and length at which switch_book
    // compares a flight's book month.
    if (!flthead) {
        rc = LLSTCREA(&flthead, 'a', 'f', FLT_NODE, 7, 6);
        if (rc != 0) {
            flthead = nullptr;
            debuglog("error creating llst header(flthead), rc = ", static_cast<int16_t>(rc));
            return rc;
        }
    }
    rc = osopen(WORK_PBH, DOS_O_READ, &pbfh);
    if (rc != 0) {
        debuglog("Error opening postbuy file, rc = ", static_cast<int16_t>(rc));
        return rc;
    }
    rc = readpbh(PBH_RATINGS);
    if (rc != 0) {
        debuglog("Error in readpbh (), rc = ", static_cast<int16_t>(rc));
        return rc;
    }
    rc = osclose(pbfh);
    pbfh = -1;
    if (rc != 0) {
        debuglog("Error closing postbuy file, rc = ", static_cast<int16_t>(rc));
        return rc;
    }
    return 0;
}

// Looks at exactly six bytes and needs no terminator, so it can be used directly on fixed-width
// record fields.
bool six_digits(const char* p) {
    for (int i = 0; i < 6; ++i)
        if (p[i] < '0' || p[i] > '9') return false;
    return true;
}

// Julian date of the spot's MMDDYY air date; 0 when it is not a date.
int32_t air_date(const char* mmddyy) {
    // The parts are range-checked before the conversion: "133199" gives month 13 and so 0. The
    // field has no terminator, which is why it is copied into a seven-byte buffer for mdy_ymds.
    if (!six_digits(mmddyy)) return 0;
    int mm = (mmddyy[0] - '0') * 10 + (mmddyy[1] - '0');
    int dd = (mmddyy[2] - '0') * 10 + (mmddyy[3] - '0');
    int yy = (mmddyy[4] - '0') * 10 + (mmddyy[5] - '0');
    if (mm < 1 || mm > 12 || dd < 1 || dd > month_days(mm, yy)) return 0;
    char text[7] = {};
    std::memcpy(text, mmddyy, 6);
    char ymd[7];
    mdy_ymds(text, ymd);
    int32_t j = 0;
    ctoj(ymd, &j);
    return j;
}

// Reads the next live spot in index order and works out its quarter hour.
// 0, or 1 at the end of the spots.
int next_spot() {
    // Loops only to pass over unreadable and deleted records. An unreadable one sets any_kept, so
    // the run does not count as complete; a deleted one leaves no trace.
    for (;;) {
        int32_t recno = 0;
        if (walk_next(&recno) != 0) return 1;
        uint8_t buf[ACT_RECLEN];
        uint8_t deleted = 0;
        int rc = dbgetr(pbact, recno, buf, &deleted);
        if (rc != 0) {
            // The spot cannot be read: it stays as it is, the others go on.
            debuglog("error reading spot record, rc = ", static_cast<int16_t>(rc));
            any_kept = true;
            continue;
        }
        if (deleted) continue;
        walk_ahead();
        get_pbact(buf, &spotrec);
        spot_recno = recno;
        // The key is the start of the raw record. rate_spot later replaces its quarter-hour digits
        // with the adjusted ones, while origqh keeps the value from the record.
        std::memcpy(look.key, buf, KEY_LEN);
        int o = 0;
        // A character that is not a digit counts as 0 in its place: " 7" gives 7 and "1 " gives
        // 10.
        for (int i = 0; i < 2; ++i) {
            char c = spotrec.qhcode[i];
            o = o * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        look.origqh = o;
        spot_bad = false;
        // Puts a colon into the five-character time for adj_qh, so "0730P" becomes "07:30P".
        char clock[7] = {spotrec.spottime[0], spotrec.spottime[1], ':', spotrec.spottime[2],
                         spotrec.spottime[3], spotrec.spottime[4], 0};
        rc = adj_qh(clock, &look.qh, &look.count);
        if (rc != 0) {
            debuglog("invalid spot time ", static_cast<int16_t>(rc));
            spot_bad = true;
        }
        if (spotrec.daycode < '2' || spotrec.daycode > '8') {
            debuglog("invalid day code ", static_cast<int16_t>(static_cast<uint8_t>(spotrec.daycode)));
            spot_bad = true;
        }
        // A bad air date leaves 0 here but does not set spot_bad, so the spot can still be rated.
        spot_julian = air_date(spotrec.spotdate);
        enter_rtn(RTN);
        return 0;
    }
}

// ---- the book of a month ----

// Opens the book of the spot's book month: the first flight whose book
// month it is. Flights and spots both come in ascending book-month order.
void switch_book() {
    // The month is noted before anything can fail, so further spots of the same month reuse the
    // outcome instead of trying the load again.
    close_book();
    std::memcpy(open_month, spotrec.bkmnth, 6);
    month_valid = true;
    pos_valid = false;
    book_state = BOOK_NONE;
    if (!six_digits(spotrec.bkmnth)) return;
    // Steps past flights of earlier months and never goes back. With flights 199801 and 199803, a
    // spot of 199802 stops at 199803 and gets no book, and that flight is still there for the
    // spots of 199803.
    while (flt_next != llst_end(flthead) &&
           std::memcmp(static_cast<const char*>(llst_rec(flt_next)) + 7, spotrec.bkmnth, 6) < 0)
        flt_next = flt_next->next;
    if (flt_next == llst_end(flthead) ||
        std::memcmp(static_cast<const char*>(llst_rec(flt_next)) + 7, spotrec.bkmnth, 6) != 0)
        return;
    pbrecd d;
    get_recd(static_cast<const uint8_t*>(llst_rec(flt_next)), &d);
    // The flight is used up: its book stays open for the whole month, and any further flights of
    // that month are skipped as smaller when a later month comes.
    flt_next = flt_next->next;
    int rc = fileload(notot ? 2 : 4, d);
    enter_rtn(RTN);
    if (rc != 0) {
        debuglog("fileload error ", static_cast<int16_t>(rc));
        book_state = BOOK_FAILED;
        return;
    }
    set_universes();
    book_state = BOOK_OPEN;
}

// Positions both data files at the spot's station and day; 0, or 1 when a
// file could not be read there.
int repos() {
    // pos_valid stays false until both files are placed, so an error return forces a new attempt.
    // A seek result of 2 means the station is not in the file, which is an answer and not an
    // error.
    enter_rtn("repos 0.01");
    pos_valid = false;
    fdata.found = true;
    int rc = seek_stn(&fdata, look.key);
    if (rc == 2) {
        fdata.found = false;
    } else if (rc != 0) {
        debuglog("repos seek1 error ", static_cast<int16_t>(rc));
        return 1;
    }
    if (fdata.found) {
        rc = rdrec(&fdata);
        if (rc != 0) {
            debuglog("repo osread error ", static_cast<int16_t>(rc));
            return 1;
        }
        // The first byte of a record is its quarter hour; rate_spot compares it with the wanted
        // one to choose between advance and retreat.
        fdata.lastqh = fdata.rec[0];
    }
    // Worked out afresh for each station and day, so a station absent from the totals does not
    // switch them off for the next one.
    ftot.found = ftot.fh >= 0;
    if (ftot.found) {
        rc = seek_stn(&ftot, look.key);
        if (rc == 2) {
            ftot.found = false;
        } else if (rc != 0) {
            debuglog("repos seek2 error ", static_cast<int16_t>(rc));
            return 1;
        }
        if (ftot.found) {
            rc = rdrec(&ftot);
            if (rc != 0) {
                debuglog("repo osread error ", static_cast<int16_t>(rc));
                return 1;
            }
            ftot.lastqh = ftot.rec[0];
        }
    }
    std::memcpy(open_pos, look.key + KEY_STN, 6);
    pos_valid = true;
    return 0;
}

// Average type 'F' goes through the four-week projection, which also takes the spot's count from
// adj_qh; other types use pureproj. rate_totals passes -1 for names, having no names file to give.
int project(bookfile* f, int16_t names, accum* a, projres* r) {
    if (reca.avgtype == 'F') return proj_4wk(look.count, f, names, a, r);
    return pureproj(f, names, a, r);
}

// RATED and NODATA both end in a rewritten record; KEPT leaves the record on disk as it was.
enum Outcome { RATED, NODATA, KEPT };

// The station-total audience of the spot; false when the file failed.
bool rate_totals() {
    // A day_qh result of 1 with rc 2 means there is no total for this spot. That still returns
    // true: the area figures stand and upd_spot writes -1 for the station total. The other
    // failures return false and keep the whole spot.
    int rc = 0;
    switch (day_qh(&ftot, look.qh, &rc)) {
    case 0:
        break;
    case 1:
        if (rc == 2) {
            ftot.found = false;
            return true;
        }
        debuglog("seek_stn1 error ", static_cast<int16_t>(rc));
        return false;
    case 2:
        debuglog("stn osread error ", static_cast<int16_t>(rc));
        return false;
    default:
        debuglog("stn advance error ", 0);
        return false;
    }
    getrtg(&ftot.cell, ftot.rec);
    rc = project(&ftot, -1, &acc_tot, &res_tot);
    if (rc != 0) {
        debuglog("stn projection mod error ", static_cast<int16_t>(rc));
        return false;
    }
    return true;
}

// Spots that can have no figures are sorted out before switch_book, so they neither open a book
// nor move the flight list. From there on, missing data gives NODATA and a failed read or
// projection gives KEPT.
Outcome rate_spot() {
    if (std::memcmp(spotrec.bkmnth, "999999", 6) == 0 || spotrec.bdar == 'D' || spot_bad) return NODATA;
    if (!month_valid || std::memcmp(spotrec.bkmnth, open_month, 6) != 0) switch_book();
    if (book_state == BOOK_NONE) return NODATA;
    if (book_state == BOOK_FAILED) return KEPT;
    if (!qh_range()) return NODATA;
    // Writes the quarter hour as two digits with a leading zero, 7 as "07" and 47 as "47".
    look.key[KEY_QH] = static_cast<char>('0' + look.qh / 10 % 10);
    look.key[KEY_QH + 1] = static_cast<char>('0' + look.qh % 10);

    // Spots in a row for the same station and day go on from the current file position; only a
    // change, or an invalidated position, costs a new seek.
    if (!pos_valid || std::memcmp(look.key + KEY_STN, open_pos, 6) != 0) {
        if (repos() != 0) return KEPT;
        enter_rtn(RTN);
    }
    if (!fdata.found) return NODATA;

    // Only a later quarter hour moves forward. One equal to the last read goes through retreat as
    // well, since several spots can share a quarter hour.
    if (look.qh > fdata.lastqh) {
        if (advance(&fdata, look.qh) != 0) {
            debuglog("advance error ", 0);
            return KEPT;
        }
    } else if (retreat(&fdata, look.qh) != 0) {
        debuglog("retreat error ", 0);
        return KEPT;
    }
    getrtg(&fdata.cell, fdata.rec);

    clear_spot();
    if (reca.avgtype == 'F') {
        char name[PGM_LEN + 1];
        // Results 4 and -1 are tolerated: the spot is rated without a name being copied to pgm1.
        // Other errors keep the spot.
        int rc = getpgm(fnames, fdata.cell.pgm, name);
        if (rc == 0) {
            std::memcpy(pgm1, name, PGM_LEN);
        } else if (rc != 4 && rc != -1) {
            debuglog("getpgm error ", static_cast<int16_t>(rc));
            return KEPT;
        }
    }
    int rc = project(&fdata, fnames, &acc_area, &res_area);
    if (rc != 0) {
        char msg[64];
        std::snprintf(msg, sizeof msg, "error from projection mod %.14s qh %d ", look.key, fdata.lastqh);
        debuglog(msg, static_cast<int16_t>(rc));
        return KEPT;
    }
    // Runs before anything is written, so a failure in the totals file cannot leave a record with
    // new area figures beside old station totals.
    if (ftot.fh >= 0 && ftot.found && !rate_totals()) return KEPT;
    enter_rtn(RTN);
    return RATED;
}

}  // namespace

// ---- figures ----

namespace {

// A number right-aligned in its field; a field of '*' when it does not fit.
// The digits go straight into the field from the right, two at a time.
inline void set_int(char* field, int width, int64_t v) {
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest 64-bit
    // value, where -v would overflow.
    uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // Room for the digits: they fit when the number is below ten to its power.
    const int room = v < 0 ? width - 1 : width;
    // A minus sign takes one place: in a field of 3, 999 and -99 fit, while 1000 and -100 become
    // "***". From 20 places on no test is needed, as a 64-bit number has at most 20 digits.
    if (room <= 0 || (room < 20 && u >= kTenTo[room])) {
        std::memset(field, '*', width);
        return;
    }
    std::memset(field, ' ', width);
    char* p = put_digits(u, field + width);
    if (v < 0) *--p = '-';
}

}  // namespace

void put_int(char* field, int width, int64_t v) { set_int(field, width, v); }

namespace {

// The averages are whole numbers of at most 32 bits, so their "%.0f" text is
// that of the integer.
void put_whole(char* field, int width, double v) { set_int(field, width, static_cast<int64_t>(v)); }

// Which fields an override indicator lets the collection write.
bool area_open(uint8_t ov) { return ov == 0 || ov == 'O' || ov == 2; }
// 0 and 'O' open both groups of fields; 1 opens the station total only and 2 the area figures
// only. Any other indicator protects both from being overwritten.
bool stn_open(uint8_t ov) { return ov == 0 || ov == 'O' || ov == 1; }

// Changes spotrec, packs it and updates the record at spot_recno. A failed update ends the program
// rather than counting as a kept spot.
void write_spot(Outcome o) {
    any_rewritten = true;
    if (o == RATED)
        upd_spot(&spotrec);
    else
        upd_nodata(&spotrec);
    uint8_t buf[ACT_RECLEN];
    put_pbact(spotrec, buf);
    int rc = dbupdr(pbact, spot_recno, buf);
    if (rc != 0) log_fatal(o == RATED ? "dbupdr error" : "nodata dbupdr error ", rc);
}

}  // namespace

// various is tested first, so it wins even when pgm2 holds a name; a blank pgm2 means that pgm1
// alone fills the field.
void set_pgmname(char pgmname[14]) {
    if (various) {
        std::memcpy(pgmname, "VARIOUS       ", PGM_LEN);
    } else if (std::memcmp(pgm2, "              ", PGM_LEN) == 0) {
        std::memcpy(pgmname, pgm1, PGM_LEN);
    } else {
        std::memcpy(pgmname, pgm1, 6);
        pgmname[6] = '(';
        std::memcpy(pgmname + 7, pgm2, 6);
    }
}

void upd_spot(pbact_rec* r) {
    // The highest of the four bits is week 1: spot_weeks of 10 (binary 1010) gives "1 3 ".
    for (int w = 0; w < 4; ++w) r->datawk[w] = (spot_weeks & (8 >> w)) ? static_cast<char>('1' + w) : ' ';
    set_pgmname(r->pgmname);
    for (int n = 0; n < DEMOS; ++n) {
        if (!demo_valid[n]) continue;
        pbact_demo& d = r->demo[n];
        uint8_t ov = static_cast<uint8_t>(d.ovind);
        if (area_open(ov)) {
            // Rating and projection are written as a pair, both from the same average or both -1,
            // so a demo never shows one without the other.
            if (res_area.ok[n]) {
                set_int(d.zrxrtg, 3, rating_tenths(res_area.avg[n], universe[n]));
                put_whole(d.zrxproj, 8, res_area.avg[n]);
            } else {
                set_int(d.zrxrtg, 3, -1);
                set_int(d.zrxproj, 8, -1);
            }
        }
        // Blanks mean that station totals are not collected for this impressions type; -1 means
        // they are, but none was found for this spot.
        if (stn_open(ov)) {
            if (notot)
                std::memset(d.stnproj, ' ', 9);
            else if (ftot.found && res_tot.ok[n])
                put_whole(d.stnproj, 9, res_tot.avg[n]);
            else
                set_int(d.stnproj, 9, -1);
        }
    }
}

// Marks the open figures as missing with -1. The week flags and the program name are not touched
// and keep what the record had.
void upd_nodata(pbact_rec* r) {
    for (int n = 0; n < DEMOS; ++n) {
        if (!demo_valid[n]) continue;
        pbact_demo& d = r->demo[n];
        uint8_t ov = static_cast<uint8_t>(d.ovind);
        if (area_open(ov)) {
            set_int(d.zrxproj, 8, -1);
            set_int(d.zrxrtg, 3, -1);
        }
        if (stn_open(ov)) {
            if (notot)
                std::memset(d.stnproj, ' ', 9);
            else
                set_int(d.stnproj, 9, -1);
        }
    }
}

void init() {
    enter_rtn(RTN);
    set_eoj(eoj_rtg);
    pure_running = false;
    any_rewritten = any_kept = no_spots = false;
    book_state = BOOK_NONE;
    month_valid = pos_valid = false;

    int rc = bldmem(POOL_BLOCKS);
    if (rc != 0) log_fatal("error from bldmem ", rc);

    // Static, so the text behind the pointer handed to qel outlives this call.
    static const std::string def = yx03bm1();
    rc = qel("M-c;");
    if (rc != 0) log_fatal("qel M-c error ", rc);
    rc = qel("R;");
    if (rc != 0) log_fatal("qel reset error ", rc);
    rc = qel("PLM;", def.c_str());
    if (rc != 0) log_fatal("panel load error ", rc);
    wr01("WAIT", 'r', 'b');

    rc = ctlpath();
    if (rc != 0) log_fatal("Client.ctl not found ", rc);

    // Must come before the spot file and index are opened below, because it creates that index.
    rc = initvio();
    if (rc != 0) {
        debuglog("initvio error ", static_cast<int16_t>(rc));
        log_fatal("init() error ", rc);
    }
    enter_rtn(RTN);

    rc = pbopen(WORK_PBS, &pbact, ACT_FIRST, ACT_COUNT);
    if (rc != 0) log_fatal("error opening spot file, _dbcerr = ", _dbcerr);
    rc = dbiopen(WORK_PSX, &pbactx);
    if (rc != 0) log_fatal("error opening index file, _dbcerr = ", _dbcerr);
    rc = dbrewind(pbactx);
    if (rc != 0) log_fatal("error rewinding dbc index file, rc = ", rc);
    walk_open(pbact, pbactx);

    notot = reca.imptype == 'D';

    // A demo whose code edit_demo rejects is marked invalid, and upd_spot and upd_nodata then
    // leave its fields unchanged. The code is copied to gain a terminator.
    for (int i = 0; i < DEMOS; ++i) {
        char code[7];
        std::memcpy(code, reca.demo[i], 6);
        code[6] = 0;
        demo_valid[i] = edit_demo(code, demo_rcells[i], demo_ucells[i]) == 0;
    }
    enter_rtn(RTN);

    rdlink_rtg();
    enter_rtn(RTN);

    // LLST_END is accepted, so a list without flights does not stop the program.
    rc = LLSTTOP(flthead);
    if (rc != 0 && rc != LLST_END) log_fatal("flthead llsttop rc ", rc);
    flt_next = flthead->first;

    // The first spot is fetched here because collect rates before it fetches; no_spots keeps
    // collect from rating an empty spotrec.
    if (next_spot() != 0) {
        no_spots = true;
        debuglog("No spots defined ", 0);
    }
}

void collect() {
    if (no_spots) return;
    // Each spot starts under the program's name: next_spot leaves it set.
    enter_rtn(RTN);
    for (;;) {
        Outcome o = rate_spot();
        // The rest of the next spot's records: the first of them were asked
        // for as its key was taken, so that the rating went on while they came.
        walk_prefetch(-1);
        if (o == KEPT) {
            // Nothing collected is written over; the files are positioned
            // afresh for the next spot.
            any_kept = true;
            // After a failure the files may stand anywhere, so the next spot may not rely on
            // open_pos even for the same station and day.
            pos_valid = false;
        } else {
            write_spot(o);
        }
        if (next_spot() != 0) break;
    }
}

int finish() {
    enter_rtn(RTN);
    // Has to be set before wrtlink_rtg. One kept spot, or no rewritten spot at all, leaves it 0.
    rtgdone = any_rewritten && !any_kept ? 1 : 0;
    wrtlink_rtg();
    enter_rtn(RTN);
    // The walk was opened on the spot file and its index, so it is ended before either is closed.
    walk_close();
    int rc = dbiclose(pbactx);
    pbactx = nullptr;
    if (rc != 0) log_fatal("error closing index, _dbcerr = ", _dbcerr);
    rc = dbclose(pbact);
    pbact = nullptr;
    if (rc != 0) log_fatal("error closing spots, _dbcerr = ", _dbcerr);
    close_book();
    if (flthead) LLSTCLOS(flthead);
    flthead = nullptr;

    // From "reports" the result is 50 when there are rewritten spots to report and 70 otherwise;
    // "savequit" gives 70 either way.
    if (std::strcmp(linkwhere, "reports") == 0) {
        if (any_rewritten) return 50;
        // Nothing new to report: back to the main program, which keeps the
        // schedule's work files.
        if (!no_spots && !any_kept) debuglog("No spot record rewritten ", 0);
        return 70;
    }
    if (std::strcmp(linkwhere, "savequit") == 0) return 70;
    // Any other linkwhere ends through fatal, with 1 when at least one spot was rewritten.
    fatal(any_rewritten ? 1 : 0);
}

int dcmain() {
    init();
    collect();
    return finish();
}
