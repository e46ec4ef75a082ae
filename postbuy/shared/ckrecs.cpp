/*
 * Scans the estimates work file record by record and stops at the first live one that holds a
 * figure.
 */
#include "postbuy/shared/ckrecs.h"

#include "common/screen/elog.h"
#include "postbuy/shared/pbstate.h"

int16_t ck_recs() {
    set_rtn("ck_recs()1.01");
    uint8_t rec[EST_RECLEN];
    for (int32_t r = 1;; ++r) {
        uint8_t deleted = 0;
        int rc = dbgetr(pbest, r, rec, &deleted);
        if (rc == DBC_RANGE) return 1;
        if (rc != 0) log_fatal("error in getting next record (estfile), rc = ", rc);
        if (deleted) continue;
        for (int i = 9; i < EST_RECLEN; ++i) {
            uint8_t c = rec[i];
            if (c == ' ' || c == '0' || c == 0) continue;
            if (c == '-') {
                // Steps over the byte after the minus too, so "-1" counts as empty.
                ++i;
                continue;
            }
            return 0;
        }
    }
}
