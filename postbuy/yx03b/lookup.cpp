/*
 * Finds a spot's records in the ratings book of one month. fileload opens the book's files, builds
 * the station lists and fills the shared universes, week starts and day ranges, which must stand
 * before a spot is looked up. adj_qh turns a clock text into a quarter hour, qh_range fits the
 * target and day code in look to what the book reports, and day_qh and advance move a file there.
 * getrtg and getpgm convert what is found, while a mark per file and two small caches save
 * repeated work.
 */
#include "postbuy/yx03b/lookup.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "formats/book.h"
#include "formats/le.h"
#include "formats/pgmnames.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03b/bookmem.h"

// close_book empties the two files, the names handle and the month, but univcell, wkstart and rng
// keep their last values until the next load overwrites them.
bookfile fdata;
bookfile ftot;
int16_t fnames = -1;
uint32_t univcell[BK_UNIVS];
uint32_t wkstart[4];
int16_t rng[BK_DAYS][2];
char curbook[7];
spotlook look;

namespace {

const char* const months[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                "jul", "aug", "sep", "oct", "nov", "dec"};

// The extension's '.' of a file name: the first one after the directories.
const char* ext_dot(const char* name) {
    // Gives null when the name proper has no dot, even if a directory has one; callers test for
    // that before they subtract pointers.
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    return std::strchr(base, '.');
}

// Compares three letters without regard to case. Months count from 1 so that 0 can mean no month.
int month_of(const char* letters) {
    char low[4];
    for (int i = 0; i < 3; ++i) low[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
    low[3] = 0;
    for (int m = 0; m < 12; ++m)
        if (std::strcmp(low, months[m]) == 0) return m + 1;
    return 0;
}

bool digits(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
    return true;
}

int seek_to(int16_t fh, int32_t pos) {
    int32_t at = 0;
    if (oslseek(fh, DOS_SEEK_SET, pos, &at) != 0) return 1;
    // A seek that succeeds but lands elsewhere gets its own code; day_bounds passes the two on as
    // 3 and 4.
    if (at != pos) {
        debuglog("lseek byte diff ", 0);
        return 2;
    }
    return 0;
}

// Reads one whole record into buf; 0, the read's code, or -1 for a short one.
int read68(int16_t fh, uint8_t* buf) {
    uint16_t got = 0;
    int rc = bk_read(fh, buf, BK_REC, &got);
    if (rc == 0 && got != BK_REC) rc = -1;
    return rc;
}

// Station index record to list node: the 24-bit values widened.
void cnvt(const uint8_t* rec, stnnode* n) {
    BookStation s;
    book_decode_station(rec, &s);
    // The clearing supplies the NUL behind name, since five characters go into its six bytes.
    // calls is filled to its full five bytes and has no NUL, so readers must limit its length
    // themselves.
    std::memset(n, 0, sizeof *n);
    n->code = s.code;
    std::memcpy(n->name, s.name, 5);
    n->mark = s.mark;
    std::memcpy(n->calls, s.text, 5);
    n->spare = ' ';
    for (int i = 0; i < BK_SLOTS; ++i) n->slot[i] = s.slot[i];
}

const stnnode* node_of(LLSTNODE* n) { return static_cast<const stnnode*>(llst_rec(n)); }

// Handle and list are tested separately, so a file left half open by a failed load is released
// too, and a second call closes nothing twice. The mark is dropped because its position belongs to
// the file just closed.
void close_file(bookfile* f, const char* fmsg, const char* lmsg) {
    if (f->fh >= 0) {
        int rc = bk_close(f->fh);
        if (rc != 0) debuglog(fmsg, static_cast<int16_t>(rc));
    }
    f->fh = -1;
    if (f->list) {
        int rc = LLSTCLOS(f->list);
        if (rc != 0) debuglog(lmsg, static_cast<int16_t>(rc));
    }
    f->list = nullptr;
    f->found = false;
    f->lastqh = 0;
    f->mark.valid = false;
}

// The name of a sister file: the extension replaced.
bool sister(const char* name, const char* ext, char* out, size_t size) {
    // nov93.zrx with .dnm gives nov93.dnm; the directories in front are kept.
    const char* dot = ext_dot(name);
    if (!dot) return false;
    std::snprintf(out, size, "%.*s%s", static_cast<int>(dot - name), name, ext);
    return true;
}

}  // namespace

// Works from the five characters just before the dot, so directories and any longer stem are
// ignored: nov93.zrx gives 111993. The century is always written as 19, and digits that are not
// numeric fail with the same code as an unknown month.
int bldmonth(const char* name, char month[7]) {
    enter_rtn("bldmonth 0.01");
    const char* dot = ext_dot(name);
    if (!dot) return 1;
    if (dot - name < 5) return 2;
    int m = month_of(dot - 5);
    if (m == 0 || !digits(dot - 2, 2)) return 2;
    std::snprintf(month, 7, "%02d19%c%c", m, dot[-2], dot[-1]);
    return 0;
}

// After a failure past the open, the handle and any list stay in f, so the caller still has to
// close them. With no list wanted, the file is left at its start with nothing read.
int hdr_file(const char* name, bookfile* f, bool with_list) {
    f->mark.valid = false;
    const char* dot = ext_dot(name);
    bool totals = dot && (std::strcmp(dot, ".tot") == 0 || std::strcmp(dot, ".TOT") == 0);
    if (bk_open(name, &f->fh) != 0) {
        f->fh = -1;
        debuglog("error osopen ", 0);
        return 1;
    }
    if (!with_list) return 0;
    // Three header records come before the station index, each told by its first byte. An unknown
    // letter is logged but does not end the load.
    for (int i = 0; i < 3; ++i) {
        int rc = read68(f->fh, f->rec);
        if (rc != 0) {
            debuglog("error osread ", static_cast<int16_t>(rc));
            return 2;
        }
        switch (f->rec[0]) {
        case 'A':
            // wkstart and univcell are shared by both data files, so the station-total header must
            // not overwrite the market-area values.
            if (!totals) {
                BookHeaderA a;
                book_decode_a(f->rec, &a);
                for (int w = 0; w < 4; ++w) wkstart[w] = a.week_start[w];
            }
            break;
        case 'B':
            if (!totals) book_decode_b(f->rec, univcell);
            break;
        case 'C':
            if (!totals) book_decode_c(f->rec, univcell);
            break;
        default:
            debuglog("Mkt info sequence error ", 0);
            break;
        }
    }
    int rc = LLSTCREA(&f->list, 'b', 'f', sizeof(stnnode), 0, 0);
    if (rc != 0) {
        f->list = nullptr;
        debuglog("error llstcrea ", static_cast<int16_t>(rc));
        return 3;
    }
    for (;;) {
        rc = read68(f->fh, f->rec);
        if (rc != 0) {
            debuglog("error osread2 ", static_cast<int16_t>(rc));
            return 2;
        }
        // The first record that is not an X ends the index and has already been consumed, so the
        // file now stands one record into the data. That does no harm because seek_stn moves to an
        // absolute position before anything is read.
        if (f->rec[0] != 'X') break;
        stnnode n;
        cnvt(f->rec, &n);
        rc = LLSTADD(f->list, &n);
        if (rc != 0) {
            debuglog("cnvt llstadd error ", static_cast<int16_t>(rc));
            return 3;
        }
    }
    return 0;
}

int seek_stn(bookfile* f, const char key[KEY_LEN]) {
    enter_rtn("seek_stn 0.01");
    if (!f->list) return 1;
    // Characters other than digits are passed over, so 05000 and a blank followed by 5000 both
    // give station 5000.
    uint32_t stn = 0;
    for (int i = 0; i < 5; ++i) {
        char c = key[KEY_STN + i];
        if (c >= '0' && c <= '9') stn = stn * 10 + static_cast<uint32_t>(c - '0');
    }
    int s = key[KEY_DAY] - '2';
    const stnnode* at = nullptr;
    for (LLSTNODE* n = f->list->first; n != llst_end(f->list); n = n->next) {
        if (node_of(n)->code == stn) {
            at = node_of(n);
            break;
        }
    }
    // A day code outside 2 to 9 gives the same result as an unknown station; the test must come
    // before s is used as an index.
    if (!at || s < 0 || s >= BK_DAYS) return 2;
    // Slots hold record numbers counted from 0 at the start of the file, headers included: slot
    // value 100 is byte 6800.
    int32_t pos = static_cast<int32_t>(at->slot[s] * BK_REC);
    int32_t here = 0;
    // A held file goes straight to the day: the move to its start first
    // changes nothing there, and is made only to tell which seek failed.
    if (bk_serial(f->fh) != 0) {
        if (oslseek(f->fh, DOS_SEEK_SET, pos, &here) != 0)
            return oslseek(f->fh, DOS_SEEK_SET, 0, &here) != 0 ? 3 : 4;
    } else {
        if (oslseek(f->fh, DOS_SEEK_SET, 0, &here) != 0) return 3;
        if (oslseek(f->fh, DOS_SEEK_SET, pos, &here) != 0) return 4;
    }
    if (here != pos) {
        debuglog("lseek byte diff ", 0);
        return 5;
    }
    return 0;
}

int rdrec(bookfile* f) { return read68(f->fh, f->rec); }

// The first record of a day is found through station 5000, the last through the slots of the
// list's first node, so both ends describe one station when 5000 heads the index. Both reads move
// the file, so a lookup must seek afresh afterwards.
int day_bounds(bookfile* f) {
    char key[KEY_LEN];
    std::memset(key, ' ', KEY_LEN);
    std::memcpy(key + KEY_STN, "05000", 5);
    if (!f->list || f->list->first == llst_end(f->list)) {
        debuglog("rc from seek_stn ", 2);
        return 1;
    }
    const stnnode* first = node_of(f->list->first);
    for (int d = 2; d <= 9; ++d) {
        int s = d - 2;
        key[KEY_DAY] = static_cast<char>('0' + d);
        int rc = seek_stn(f, key);
        if (rc != 0) {
            debuglog("rc from seek_stn ", static_cast<int16_t>(rc));
            return 1;
        }
        rc = rdrec(f);
        if (rc != 0) {
            debuglog("read error ", static_cast<int16_t>(rc));
            return 2;
        }
        rng[s][0] = f->rec[0];
        // The day's last record, just before the next slot's first: its
        // quarter hour is the last one the book reports for the day.
        if (first->slot[s + 1] < 1) return 3;
        // With 500 as the next day's first record, this reads record 499 at byte 33932. The test
        // above keeps the unsigned subtraction from wrapping at 0. For day code 9 the next slot is
        // the ninth, which holds the end of that day.
        rc = seek_to(f->fh, static_cast<int32_t>((first->slot[s + 1] - 1) * BK_REC));
        if (rc == 1) return 3;
        if (rc == 2) return 4;
        rc = rdrec(f);
        if (rc != 0) {
            debuglog("read error ", static_cast<int16_t>(rc));
            return 2;
        }
        rng[s][1] = f->rec[0];
    }
    return 0;
}

// Stops at the first file that fails without closing the earlier ones, so close_book has to follow
// a failed load as well as a good one.
int fileload(int nfiles, const pbrecd& flight) {
    enter_rtn("fileload 0.01");
    if (!bookid_ok(flight.bookid)) {
        debuglog("invalid book id ", 0);
        return 3;
    }
    char name[40];
    std::snprintf(name, sizeof name, "%s%.8s.zrx", ctl_datapath, flight.bookid);
    int rc = bldmonth(name, curbook);
    if (rc != 0) {
        debuglog("bldmonth error ", static_cast<int16_t>(rc));
        return 4;
    }
    rc = hdr_file(name, &fdata, true);
    if (rc != 0) {
        debuglog("hdr_file error ", static_cast<int16_t>(rc));
        return 4;
    }
    rc = day_bounds(&fdata);
    if (rc != 0) {
        debuglog("bounds error ", static_cast<int16_t>(rc));
        return 4;
    }

    char other[40];
    if (!sister(name, ".dnm", other, sizeof other)) {
        debuglog("invalid file name ", 0);
        return 5;
    }
    bookfile names;
    rc = hdr_file(other, &names, false);
    // Taken over before the result is tested: names is a local, and its handle would be lost when
    // the function returns. It is -1 if the open failed.
    fnames = names.fh;
    if (rc != 0) {
        debuglog("hdr_file error ", static_cast<int16_t>(rc));
        return 5;
    }

    if (nfiles == 4) {
        if (!sister(name, ".tot", other, sizeof other)) {
            debuglog("invalid file name ", 0);
            return 6;
        }
        rc = bldmonth(other, curbook);
        if (rc != 0) {
            debuglog("bldmonth error ", static_cast<int16_t>(rc));
            return 6;
        }
        rc = hdr_file(other, &ftot, true);
        if (rc != 0) {
            debuglog("hdr_file error ", static_cast<int16_t>(rc));
            return 6;
        }
        // This fills the same rng again, so with four files qh_range works from the bounds of the
        // station-total file.
        rc = day_bounds(&ftot);
        if (rc != 0) {
            debuglog("bounds error ", static_cast<int16_t>(rc));
            return 6;
        }
    }
    return 0;
}

void close_book() {
    close_file(&fdata, "error closing fdata ", "error closing index ");
    if (fnames >= 0) {
        int rc = bk_close(fnames);
        if (rc != 0) debuglog("error closing fnames ", static_cast<int16_t>(rc));
    }
    fnames = -1;
    close_file(&ftot, "error closing ftot ", "error closing tindex ");
    curbook[0] = 0;
}

namespace {

// advance over a held file: the records passed over are looked at in its
// bytes and the handle is set once behind the last. False, with nothing
// moved, when a record would be short or past the end.
bool advance_held(bookfile* f, int target) {
    // Bytes are available for a held file; without them the caller falls back to reading. The seek
    // by 0 moves nothing and just asks for the position.
    const std::vector<uint8_t>* bytes = bk_bytes(f->fh);
    int32_t pos = 0;
    if (!bytes || oslseek(f->fh, DOS_SEEK_CUR, 0, &pos) != 0) return false;
    const int64_t size = static_cast<int64_t>(bytes->size());
    int64_t at = pos;
    int last = f->lastqh;
    while (target > last) {
        // Going from code 30 to 33 skips two records and looks at the third. If a quarter hour has
        // several records, that one may still be below 33, and the loop goes on from its code. The
        // target is not overshot as long as codes rise by at most one per record.
        at += static_cast<int64_t>(target - last - 1) * BK_REC;
        // Returning here before the handle moves lets advance repeat the walk with real reads and
        // report the error.
        if (at + BK_REC > size) return false;
        last = (*bytes)[static_cast<size_t>(at)];
        at += BK_REC;
    }
    int32_t here = 0;
    if (oslseek(f->fh, DOS_SEEK_SET, static_cast<int32_t>(at), &here) != 0) return false;
    // rec, lastqh and the position must agree as after a read, because later moves count from
    // them.
    std::memcpy(f->rec, bytes->data() + (at - BK_REC), BK_REC);
    f->lastqh = last;
    return true;
}

}  // namespace

// Goes forward only: a target at or below lastqh succeeds without moving. To reach an earlier
// quarter hour the caller needs retreat or day_qh.
int advance(bookfile* f, int target) {
    if (target <= f->lastqh || advance_held(f, target)) return 0;
    while (target > f->lastqh) {
        int skip = target - f->lastqh - 1;
        if (skip > 0) {
            int32_t at = 0;
            if (oslseek(f->fh, DOS_SEEK_CUR, skip * BK_REC, &at) != 0) {
                debuglog("advance seek error ", 0);
                return 1;
            }
        }
        int rc = rdrec(f);
        if (rc != 0) {
            debuglog("advance read error ", static_cast<int16_t>(rc));
            return 2;
        }
        f->lastqh = f->rec[0];
    }
    return 0;
}

// Station and day come from look.key, not from a parameter, so look must be set first. When the
// mark is used, *rc is left untouched; retreat sets it to 0 beforehand for that reason.
int day_qh(bookfile* f, int target, int* rc) {
    qhmark& m = f->mark;
    const char* at = look.key + KEY_STN;
    const uint32_t serial = bk_serial(f->fh);
    // Serial 0 means the file is not held, and then no mark is used. The six bytes compared are
    // the five of the station and the day code.
    if (m.valid && serial != 0 && m.serial == serial && m.target == target &&
        std::memcmp(m.at, at, sizeof m.at) == 0) {
        int32_t here = 0;
        if (oslseek(f->fh, DOS_SEEK_SET, m.pos, &here) == 0 && here == m.pos) {
            // Passes the same routine name that seek_stn would have passed, so both paths leave
            // the same entry.
            enter_rtn("seek_stn 0.01");
            std::memcpy(f->rec, m.rec, BK_REC);
            f->lastqh = m.lastqh;
            return 0;
        }
    }
    // Cleared before the first move, so a failure on the way leaves no mark that a later call
    // could trust.
    m.valid = false;
    *rc = seek_stn(f, look.key);
    if (*rc != 0) return 1;
    *rc = rdrec(f);
    if (*rc != 0) return 2;
    // advance counts its skip from lastqh, so the day's first record must set it; a value left
    // from another day would send the move to the wrong record.
    f->lastqh = f->rec[0];
    if (advance(f, target) != 0) return 3;
    // The bytes of a held file do not change, so the same move lands here again.
    if (serial != 0 && oslseek(f->fh, DOS_SEEK_CUR, 0, &m.pos) == 0) {
        m.valid = true;
        m.serial = serial;
        std::memcpy(m.at, at, sizeof m.at);
        m.target = target;
        std::memcpy(m.rec, f->rec, BK_REC);
        m.lastqh = f->lastqh;
    }
    return 0;
}

// A failed advance is folded into result 2, so callers cannot tell it from a failed read except by
// the log.
int retreat(bookfile* f, int target) {
    int rc = 0;
    switch (day_qh(f, target, &rc)) {
    case 1:
        debuglog("retreat seek error ", static_cast<int16_t>(rc));
        return 1;
    case 2:
        debuglog("retreat read error ", static_cast<int16_t>(rc));
        return 2;
    case 3:
        debuglog("retreat advance error ", 0);
        return 2;
    default:
        return 0;
    }
}

namespace {

// Records converted lately, in places by a hash of their bytes: the records
// of a quarter hour read again for the next spot are not converted again.
struct seenrec {
    bool valid = false;
    uint8_t rec[BK_REC] = {};
    cellrec cell = {};
};
seenrec rec_seen[16];

// Mixes four bytes of the record into a place from 0 to 15. Two records may share a place; the
// later one replaces the earlier.
unsigned rec_place(const uint8_t* rec) { return (rec[0] * 7u + rec[3] + rec[6] * 3u + rec[7]) % 16; }

}  // namespace

// All 68 bytes are compared before a kept result is used, so a shared place cannot give a wrong
// answer, and the cache needs no clearing when the book changes.
int getrtg(cellrec* out, const uint8_t* rec) {
    seenrec& seen = rec_seen[rec_place(rec)];
    if (seen.valid && std::memcmp(seen.rec, rec, BK_REC) == 0) {
        *out = seen.cell;
        return 0;
    }
    BookQh r;
    book_decode_qh(rec, &r);
    out->qh = r.qh;
    out->kind = r.kind;
    out->weight = r.weight;
    // The high half of the byte holds the week bits: 0xA0 becomes 10, which is 8 + 2, weeks 1 and
    // 3.
    out->weeks = static_cast<uint16_t>(r.weeks >> 4);
    out->lownib = static_cast<uint8_t>(r.weeks & 0x0F);
    out->pgm = r.program;
    for (int c = 0; c < BK_CELLS; ++c) out->cell[c] = r.cell[c];
    seen.valid = true;
    std::memcpy(seen.rec, rec, BK_REC);
    seen.cell = *out;
    return 0;
}

namespace {

// Program names found in held names files, by index: the result, the name
// and where the handle was left.
struct pgmseen {
    uint32_t serial = 0;
    int index = -1;
    int rc = 0;
    int32_t pos = 0;
    char name[PGM_LEN + 1] = {};
};
// One place per index modulo 256, so indexes 5 and 261 push each other out. The serial ties an
// entry to one held file.
pgmseen pgm_seen[256];

}  // namespace

// name is written only when the result is 0; on any other result it keeps what it held.
int getpgm(int16_t fh, int index, char name[PGM_LEN + 1]) {
    enter_rtn("getpgm 0.01");
    if (index < 0) return 1;
    const uint32_t serial = bk_serial(fh);
    pgmseen& seen = pgm_seen[static_cast<unsigned>(index) % 256];
    if (serial != 0 && seen.serial == serial && seen.index == index) {
        int32_t at = 0;
        // The handle is put where the original read left it, so a cached answer and a real read
        // have the same effect on the file. If that fails, the entry is looked up in the file
        // again.
        if (oslseek(fh, DOS_SEEK_SET, seen.pos, &at) == 0 && at == seen.pos) {
            if (seen.rc == 0) std::memcpy(name, seen.name, PGM_LEN + 1);
            return seen.rc;
        }
    }
    // Four entries share a block of PGM_HEADER bytes, and the first block of the file is passed
    // over: index 9 is entry 1 of the block at 3 * PGM_HEADER.
    int32_t block = static_cast<int32_t>(PGM_HEADER) * (index / 4 + 1);
    int32_t at = 0;
    if (oslseek(fh, DOS_SEEK_SET, block, &at) != 0 || at != block) return 2;
    uint8_t buf[PGM_HEADER];
    uint16_t got = 0;
    int rc = bk_read(fh, buf, PGM_HEADER, &got);
    int within = static_cast<int>(PGM_ENTRY) * (index % 4);
    // A short last block is accepted as long as the wanted entry lies wholly inside the bytes
    // read.
    if (rc == -1 || (rc == 0 && got < within + PGM_ENTRY)) {
        debuglog("bad pgm index=", static_cast<int16_t>(index));
        return -1;
    }
    if (rc != 0) return 3;
    PgmEntry e;
    pgm_decode_entry(buf + within, &e);
    rc = 0;
    // An empty entry is an ordinary result and is remembered below like a found name; the -1
    // results return early and are worked out again each time.
    if (pgm_missing(e, static_cast<size_t>(index))) {
        rc = 4;
    } else if (index > 26 && e.number == 26) {
        debuglog("Bad stn index = ", static_cast<int16_t>(index));
        return -1;
    } else {
        std::memcpy(name, e.name, PGM_LEN);
        name[PGM_LEN] = 0;
    }
    // The bytes of a held file do not change: the same index finds the same.
    if (serial != 0) {
        seen.serial = serial;
        seen.index = index;
        seen.rc = rc;
        seen.pos = block + got;   // where the read left the handle
        if (rc == 0) std::memcpy(seen.name, name, PGM_LEN + 1);
    }
    return rc;
}

// *count is set to 1 even on failure, while *qh is written only on success.
int adj_qh(const char* clock, int* qh, int* count) {
    enter_rtn("adj_qh 0.01");
    *count = 1;
    const char* sep = std::strchr(clock, ':');
    if (!sep) sep = std::strchr(clock, '.');
    if (!sep) return 2;
    // A time: an hour of 1 to 12 (a leading blank or zero allowed), two digits
    // of minutes below 60, and a, p, n or m.
    int hour = 0, hd = 0;
    for (const char* p = clock; p < sep; ++p) {
        if (*p == ' ' && hd == 0) continue;
        if (!std::isdigit(static_cast<unsigned char>(*p))) return 1;
        hour = hour * 10 + (*p - '0');
        ++hd;
    }
    if (hd == 0 || hd > 2 || hour < 1 || hour > 12) return 1;
    // The order matters on short text: the digit test stops at a NUL, so sep[3] is read only once
    // both minute digits are known to be there.
    if (!digits(sep + 1, 2) || (sep[1] - '0') > 5) return 1;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(sep[3])));
    if (letter != 'a' && letter != 'p' && letter != 'n' && letter != 'm') return 1;
    int16_t code = 0;
    clk_qtr(clock, &code);
    if (code < 1 || code > 96) return 1;
    int q = code;
    // The first three minutes of a half hour take the quarter hour before
    // as well; the last two take the next one.
    switch ((sep[1] - '0') * 10 + (sep[2] - '0')) {
    case 0: case 1: case 2: case 30: case 31: case 32:
        // 09:31p gives the code before its own and a count of 2, so the average covers the quarter
        // hour before and its own. Code 1 becomes 0 here, which qh_range can bring back to 1.
        q -= 1;
        *count = 2;
        break;
    case 28: case 29: case 58: case 59:
        *count = 2;
        break;
    default:
        break;
    }
    *qh = q;
    return 0;
}

// Tries its rules in order and the first that fits wins, so their sequence is part of the result.
// Needs rng from fileload, and look filled with the target, the count, the stored code and the day
// code.
int qh_range() {
    int q = look.qh, o = look.origqh, n = look.count;
    int d = look.key[KEY_DAY] - '0';
    if (d < 2 || d > 9) return 0;
    auto F = [](int x) { return static_cast<int>(rng[x - 2][0]); };
    auto L = [](int x) { return static_cast<int>(rng[x - 2][1]); };
    int result = 0;
    int day = d;
    if (F(d) <= q && q < L(d)) {
        // The upper bound is strict so that a second quarter hour is still reported: with a last
        // code of 96, target 95 covers 95 and 96.
        result = 1;
    } else if (d >= 2 && d <= 6 && n == 2 && q < o && o == F(d)) {
        // The pair starts just before the day's first reported code: target 24, stored code 25 and
        // first code 25 become 25 alone.
        q = o, n = 1, result = 1;
    } else if (d >= 2 && d <= 6 && F(9) <= q && q < L(9)) {
        // Monday to Friday, a quarter hour that the spot's own day does not cover is taken from
        // day code 9 if it is reported there.
        day = 9, result = 1;
    } else if (d >= 2 && d <= 6 && n == 2 && o == F(9)) {
        q = o, n = 1, day = 9, result = 1;
    } else if (d >= 2 && d <= 6 && n == 2 && F(9) - o == 1) {
        // The stored code lies one before the first reported one, so the second half of the pair
        // is used: stored 24 and first 25 give 25 alone.
        q = o = F(9), n = 1, day = 9, result = 1;
    } else if (d >= 2 && d <= 6 && n == 2 && o == 96 && F(9) == 1) {
        // The quarter hour after 96 is 1, so a pair starting at the end of the clock can still use
        // code 1.
        q = o = 1, n = 1, day = 9, result = 1;
    } else if (q == L(d)) {
        // The next quarter hour would be past the end of the day, so the last one stands alone.
        // The rules for day code 9 come earlier and win for a weekday when they fit.
        n = 1, result = 1;
    } else if (n == 2 && F(d) == o && q < o) {
        // From here on the pair rules are repeated against the spot's own day; Saturday, Sunday
        // and day code 9 itself, which skip the weekday rules, reach them too.
        q = o, n = 1, result = 1;
    } else if (n == 2 && F(d) - o == 1) {
        q = o = F(d), n = 1, result = 1;
    } else if (n == 2 && o == 96 && F(d) == 1) {
        q = o = 1, n = 1, result = 1;
    }
    if (result) {
        // look changes only when a rule fitted; a spot that is not reported keeps its target,
        // count and day code.
        look.qh = q;
        look.origqh = o;
        look.count = n;
        look.key[KEY_DAY] = static_cast<char>('0' + day);
    }
    return result;
}

namespace {

// Julian date (yyddd, a leap year when yy divides by 4) as a running day
// number, so that weeks that run into the next year compare as they fall.
int32_t day_number(int32_t julian) {
    // (yy + 3) / 4 counts the leap days of the years before yy: 92366 gives 33580 + 23 + 366 =
    // 33969 and 93001 gives 33945 + 24 + 1 = 33970, the very next day.
    int32_t yy = julian / 1000, ddd = julian % 1000;
    return yy * 365 + (yy + 3) / 4 + ddd;
}

}  // namespace

// With starts 93007, 93014, 93021 and 93028, date 93020 falls in week 2, 93034 is the last day
// accepted and 93035 gives 1. *week is 0 whenever the result is 1.
int spotfall(int32_t date, const uint32_t starts[4], int* week) {
    enter_rtn("spotfall 0.01");
    *week = 0;
    int32_t day = day_number(date);
    // The week starts of a book as day numbers, kept for the book's next spots.
    static uint32_t known[4] = {};
    // These starting values match the zeros in known, so the pair agrees even before the first
    // conversion. Both arrays must be updated together.
    static int32_t s[4] = {day_number(0), day_number(0), day_number(0), day_number(0)};
    if (std::memcmp(known, starts, sizeof known) != 0) {
        for (int w = 0; w < 4; ++w) s[w] = day_number(static_cast<int32_t>(starts[w]));
        std::memcpy(known, starts, sizeof known);
    }
    if (day < s[0] || day > s[0] + 27) return 1;
    for (int w = 0; w < 3; ++w) {
        if (s[w] <= day && day < s[w + 1]) {
            *week = w + 1;
            return 0;
        }
    }
    // The fourth week has no following start to end it, so it is given seven days.
    if (s[3] <= day && day <= s[3] + 6) {
        *week = 4;
        return 0;
    }
    return 1;
}
