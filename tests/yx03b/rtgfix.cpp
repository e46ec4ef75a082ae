/*
 * Builds the work files that a ratings run starts from and reads back what the run left. The
 * schedule writer fills the shared reca, recb, recc and recz records and the flight list, calls
 * estlink, then creates the spots file with one record per spot, numbered from 1. The link
 * functions write and parse a fixed-size binary image, and the spot reader turns records back into
 * pbact_rec values. All of them use bare file names, so the caller must already have entered the
 * right DOS directory.
 */
#include "tests/yx03b/rtgfix.h"

#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/dbc/dbc.h"
#include "common/link/linkrec.h"
#include "common/lists/llst.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"

namespace {

// The fields are fixed-width text with no terminator, so each copy takes exactly the field's width
// and drops the constant's closing null.
void preset(pbact_rec* r) {
    std::memcpy(r->pgmname, FIX_PGM, 14);
    std::memcpy(r->datawk, FIX_WEEKS, 4);
    for (auto& d : r->demo) {
        std::memcpy(d.zrxproj, FIX_PROJ, 8);
        std::memcpy(d.zrxrtg, FIX_RTG, 3);
        std::memcpy(d.stnproj, FIX_STN, 9);
    }
}

void spot_record(const FixSpot& s, int32_t recno, pbact_rec* r) {
    blank_pbact(r);
    set_field(r->bkmnth, 6, s.bkmnth);
    char c[8];
    std::snprintf(c, sizeof c, "%5d", s.stn);
    std::memcpy(r->stncode, c, 5);
    char ymd[7];
    char mdy[7];
    std::memcpy(mdy, s.date, 6);
    mdy[6] = 0;
    mdy_ymds(mdy, ymd);
    int16_t day = 0;
    day_of_week(ymd, &day);
    r->daycode = static_cast<char>('0' + day);
    // Puts a colon between hour and minutes for clk_qtr: "0800p" becomes "08:00p".
    char clock[7] = {s.time[0], s.time[1], ':', s.time[2], s.time[3], s.time[4], 0};
    int16_t qh = 0;
    clk_qtr(clock, &qh);
    // A quarter hour outside 1 to 96 is stored as "00"; a valid one becomes two digits, so 61
    // gives '6' and '1'.
    if (qh < 1 || qh > 96) qh = 0;
    r->qhcode[0] = static_cast<char>('0' + qh / 10);
    r->qhcode[1] = static_cast<char>('0' + qh % 10);
    set_field(r->dptcode, 3, "PR");
    set_field(r->duratn, 3, " 30");
    r->bdar = s.bdar;
    std::memcpy(r->spotdate, s.date, 6);
    std::memcpy(r->spottime, s.time, 5);
    std::snprintf(c, sizeof c, "%5d", static_cast<int>(recno));
    std::memcpy(r->spotseq, c, 5);
    set_field(r->cost, 6, "  1000");
    preset(r);
    for (int n = 0; n < 3; ++n) r->demo[n].ovind = static_cast<char>(s.ovind[n]);
    set_field(r->invnum, 9, "INV-1");
    r->newval = 2;
    r->pbsnum = static_cast<uint32_t>(recno);
}

}  // namespace

bool fix_write_schedule(const FixSchedule& s, const std::vector<FixSpot>& spots) {
    blank_reca(&reca);
    blank_recb(&recb);
    blank_recc(&recc);
    blank_recz(&recz);
    for (int n = 0; n < 3; ++n) set_field(reca.demo[n], 6, s.demos[n]);
    reca.imptype = s.imptype;
    reca.avgtype = s.avgtype;
    set_field(reca.mktcode, 3, s.mktcode);
    set_field(reca.brand, 25, "TEST BRAND");
    flthead = stnhead = dpthead = nullptr;
    if (new_fltlist(&flthead) != 0) return false;
    for (const FixFlight& f : s.flights) {
        pbrecd d;
        blank_recd(&d);
        set_field(d.fltmonth, 6, f.fltmonth);
        set_field(d.bkmonth, 6, f.bkmonth);
        set_field(d.bookid, 8, f.bookid);
        uint8_t node[FLT_NODE] = {};
        put_recd(d, node);
        if (LLSTADD(flthead, node) != 0) return false;
    }
    // Takes no arguments, so the records and the complete flight list must be in the globals
    // before this call.
    estlink();

    if (dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST) != 0) return false;
    dbcfile* f = nullptr;
    if (dbopen(WORK_PBS, &f) != 0) return false;
    int32_t recno = 0;
    for (const FixSpot& sp : spots) {
        pbact_rec r;
        spot_record(sp, ++recno, &r);
        uint8_t buf[ACT_RECLEN];
        put_pbact(r, buf);
        if (dbputr(f, recno, buf) != 0) return false;
        // The record is written first and then marked, so a deleted spot still takes up its number
        // and later spots keep their place in the order given.
        if (sp.deleted && dbdelete(f, recno) != 0) return false;
    }
    return dbclose(f) == 0;
}

bool fix_write_link(const char* name, const char* where, int16_t rtgdone, int16_t rtgflag) {
    uint8_t image[LINK_SIZE];
    link_pack(image, name, where, 1, PB_ENTER, ESK_MAIN, rtgdone, rtgflag, 14, 1);
    uint16_t h = 0, n = 0;
    if (dos_creat(LINK_FILE, 0, &h) != 0) return false;
    bool ok = dos_write(h, image, LINK_SIZE, &n) == 0 && n == LINK_SIZE;
    // The close comes first in the condition so that the handle is released even when the write
    // failed or fell short.
    return dos_close(h) == 0 && ok;
}

bool fix_read_link(FixLink* out) {
    uint16_t h = 0, n = 0;
    if (dos_open(LINK_FILE, DOS_O_READ, &h) != 0) return false;
    // One byte more than a valid record, so that an overlong file gives a count other than
    // LINK_SIZE and is rejected.
    uint8_t image[LINK_SIZE + 1];
    bool ok = dos_read(h, image, LINK_SIZE + 1, &n) == 0;
    dos_close(h);
    if (!ok) return false;
    // Stored before the size check, so a caller can still examine the raw bytes of a record of the
    // wrong length.
    out->bytes.assign(image, image + n);
    if (n != LINK_SIZE) return false;
    char text[LINK_WHERELEN];
    link_field(image, LINK_NAMELEN, text);
    out->name = text;
    link_field(image + 9, LINK_WHERELEN, text);
    out->where = text;
    // Words are stored low byte first: 70 is held as 0x46, 0x00.
    auto w = [&](int at) { return static_cast<int16_t>(image[at] | (image[at + 1] << 8)); };
    out->pbflag = w(20);
    out->mode = w(22);
    out->eskape = w(24);
    out->rtgdone = w(26);
    out->rtgflag = w(28);
    out->left = w(30);
    out->exits = image[32];
    return true;
}

std::vector<pbact_rec> fix_read_spots(std::vector<bool>* deleted) {
    std::vector<pbact_rec> out;
    if (deleted) deleted->clear();
    dbcfile* f = nullptr;
    if (dbopen(WORK_PBS, &f) != 0) return out;
    // The first record that cannot be read ends the loop, so a read error looks the same as the
    // end of the file.
    for (int32_t r = 1;; ++r) {
        uint8_t buf[ACT_RECLEN];
        uint8_t del = 0;
        if (dbgetr(f, r, buf, &del) != 0) break;
        pbact_rec rec;
        get_pbact(buf, &rec);
        out.push_back(rec);
        if (deleted) deleted->push_back(del != 0);
    }
    dbclose(f);
    return out;
}
