// A small schedule in memory for the spot entry tests: a flight of February
// and March 1991, two stations, a few dayparts, the spots work file.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/lists/llst.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"

// The dates are mmddyy: "020791" is 7 February 1991. flthead must exist already.
inline void sched_flight(const char* fltmonth, const char* bkmonth, const char* bookdate) {
    pbrecd d;
    blank_recd(&d);
    set_field(d.fltmonth, 6, fltmonth);
    set_field(d.bkmonth, 6, bkmonth);
    set_field(d.bookdate, 6, bookdate);
    uint8_t node[FLT_NODE] = {};
    put_recd(d, node);
    LLSTADD(flthead, node);
}

// The code is five wide with a leading blank, as " 5001"; the marker is '+' or a blank.
inline void sched_station(const char* code, const char* calls, char marker) {
    pbrece e;
    blank_rece(&e);
    set_field(e.stncode, 5, code);
    set_field(e.calls, 5, calls);
    e.marker = marker;
    e.rptable = 'Y';
    uint8_t node[STN_NODE] = {};
    put_rece(e, node);
    LLSTADD(stnhead, node);
}

// start and end as hhmma ("0600p"), the day mask bit 0 Monday.
inline void sched_daypart(const char* code, const char* start, const char* end, uint8_t days,
                          const std::string& stations) {
    // A daypart takes two list records: its own, then an S record with six characters a station,
    // the call letters padded to five and the plus mark or a blank. Of "0600p" the hour gets 06
    // and the minute field 00p, letter included.
    pbrecf f;
    blank_recf(&f);
    set_field(f.dptcode, 3, code);
    std::memcpy(f.sthour, start, 2);
    std::memcpy(f.stmin, start + 2, 3);
    std::memcpy(f.endhour, end, 2);
    std::memcpy(f.endmin, end + 2, 3);
    f.days = days;
    uint8_t node[RECF_LEN + 1] = {};
    put_recf(f, node);
    LLSTADD(dpthead, node);
    std::string s = "S" + stations;
    LLSTADD(dpthead, s.c_str());
}

// Takes yymmdd, unlike the flight dates: "910204" is 4 February 1991.
inline int32_t sched_julian(const char* yymmdd) {
    int32_t j = 0;
    ctoj(yymmdd, &j);
    return j;
}

// Flight 2/4/91 - 3/31/91: February's book is February (book date 2/7/91),
// March's is March (3/7/91).
inline void sched_make() {
    // The lists have to be made before the helpers add to them.
    new_fltlist(&flthead);
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    blank_reca(&reca);
    blank_recc(&recc);
    recc.fldate1 = sched_julian("910204");
    recc.fldate2 = sched_julian("910331");
    sched_flight("021991", "021991", "020791");
    sched_flight("031991", "031991", "030791");
    sched_station(" 5001", "WAAA", ' ');
    sched_station(" 5002", "WBB", '+');
    // For WAAA, EN and LN overlap from 6:20 to 7:00 pm; for WBB with the plus mark, SH lies inside
    // EN. WK covers Monday to Friday (0x1F), and ZZ names WCCC, which is not in the station list.
    sched_daypart("EN", "0600p", "0700p", 0x7F, "WAAA  WBB  +");
    sched_daypart("LN", "0620p", "0700p", 0x7F, "WAAA  ");
    sched_daypart("SH", "0600p", "0610p", 0x7F, "WBB  +");
    sched_daypart("WK", "0900a", "1200n", 0x1F, "WAAA  ");
    sched_daypart("ZZ", "0100a", "0200a", 0x7F, "WCCC  ");
}

// Each pointer is nulled after closing, so a second call does nothing.
inline void sched_free() {
    for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead})
        if (*l) LLSTCLOS(*l), *l = nullptr;
}
