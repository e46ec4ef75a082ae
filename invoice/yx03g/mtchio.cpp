/*
 * Reads and writes match records by number, converting between file bytes and mtchrec, and formats
 * julian dates for display.
 */
#include "invoice/yx03g/mtchio.h"

#include <cstdio>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "postbuy/shared/pbstate.h"

mtchrec read_match(int32_t recno, const char* failure, uint8_t* deleted) {
    uint8_t b[MTCH_RECLEN], del = 0;
    if (dbgetr(fpmtch, recno, b, &del) != 0) log_fatal(failure, _dbcerr);
    if (deleted) *deleted = del;
    mtchrec m;
    get_mtch(b, &m);
    return m;
}

void write_match(int32_t recno, const mtchrec& m, const char* failure) {
    uint8_t b[MTCH_RECLEN];
    put_mtch(m, b);
    if (dbupdr(fpmtch, recno, b) != 0) log_fatal(failure, _dbcerr);
}

void mdy_of_julian(int32_t julian, char* out) {
    char ymd[8];
    JTOC(julian, ymd);
    // JTOC's text has the year first, so the parts are reordered: 930215 becomes 02/15/93, 8
    // characters and the NUL.
    std::snprintf(out, 9, "%.2s/%.2s/%.2s", ymd + 2, ymd + 4, ymd);
}
