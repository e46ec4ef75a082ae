// The spots of a flight month whose ratings book changed: the new book month,
// and the ratings collection's figures cleared so that it rates them again.
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/bookmonths.h"

namespace {

// Day of the year on which each month begins, ordinary and leap years.
const int month_start[2][13] = {
    {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
    {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336, 367},
};

int two(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

void blank(char* field, size_t width) { std::memset(field, ' ', width); }

}  // namespace

void pb04(const char* fltmonth, const char* bkmonth) {
    int m = two(fltmonth);
    int year = two(fltmonth + 2) * 100 + two(fltmonth + 4);
    if (m < 1 || m > 12) return;
    int leap = year % 4 == 0 ? 1 : 0;
    int32_t yy = year % 100;
    int32_t first = yy * 1000 + month_start[leap][m - 1];
    int32_t last = yy * 1000 + month_start[leap][m] - 1;

    // The spots index is keyed on the book month: it is made again when needed.
    if (pbactx != nullptr) dbiclose(pbactx);
    pbactx = nullptr;
    for (int32_t recno = 1;; ++recno) {
        uint8_t b[ACT_RECLEN];
        uint8_t deleted = 0;
        if (dbgetr(pbact, recno, b, &deleted) != 0) break;
        pbact_rec r;
        get_pbact(b, &r);
        char ymd[7];
        mdy_ymds(r.spotdate, ymd);
        int32_t jul = 0;
        ctoj(ymd, &jul);
        if (jul < first || jul > last) continue;
        std::memcpy(r.bkmnth, bkmonth, sizeof r.bkmnth);
        blank(r.pgmname, sizeof r.pgmname);
        blank(r.datawk, sizeof r.datawk);
        blank(r.dataday, sizeof r.dataday);
        for (pbact_demo& d : r.demo) {
            blank(d.zrxproj, sizeof d.zrxproj);
            blank(d.zrxrtg, sizeof d.zrxrtg);
            blank(d.stnproj, sizeof d.stnproj);
        }
        osdelete(WORK_PSX);
        put_pbact(r, b);
        int rc = dbupdr(pbact, recno, b);
        // the update recalls the record: a deleted spot stays deleted
        if (rc == 0 && deleted) rc = dbdelete(pbact, recno);
        if (rc != 0) log_fatal("error updating spot record in pb04(), rc = ", rc);
        reca.updstat = 1;
    }
    // the next program reads the file: nothing stays in the buffer
    int rc = dbflush(pbact);
    if (rc != 0) log_fatal("error updating spot record in pb04(), rc = ", rc);
}
