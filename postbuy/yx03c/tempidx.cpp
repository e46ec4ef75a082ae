// The temporary indexes over the spots and estimates files that the reports
// read in key order. Each is built once per run and erased at the end.
#include <cstdio>
#include <cstring>

#include "common/elog.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/rpt.h"

namespace {

enum Source { FROM_ACT, FROM_EST };
using KeyFn = bool (*)(const uint8_t* rec, char* key);   // false: no key for this record

struct TempIndex {
    const char* file;
    const char* expr;
    uint8_t keylen;
    Source from;
    KeyFn key;
    const char* readfail;
    bool built;
};

bool act_day(const uint8_t* b, char* k) {
    pbact_rec r;
    get_pbact(b, &r);
    std::memcpy(k, r.dptcode, 3);
    return true;
}
bool act_stnday(const uint8_t* b, char* k) {
    pbact_rec r;
    get_pbact(b, &r);
    std::memcpy(k, r.stncode, 5);
    std::memcpy(k + 5, r.dptcode, 3);
    return true;
}
bool act_stn(const uint8_t* b, char* k) {
    pbact_rec r;
    get_pbact(b, &r);
    std::memcpy(k, r.stncode, 5);
    return true;
}
bool act_stndur(const uint8_t* b, char* k) {
    pbact_rec r;
    get_pbact(b, &r);
    std::memcpy(k, r.stncode, 5);
    std::memcpy(k + 5, r.duratn, 3);
    return true;
}
bool est_day(const uint8_t* b, char* k) {
    pbest_rec r;
    get_pbest(b, &r);
    std::memcpy(k, r.dptcode, 3);
    return std::memcmp(r.dptcode, "   ", 3) != 0;
}
bool est_stnday(const uint8_t* b, char* k) {
    pbest_rec r;
    get_pbest(b, &r);
    std::memcpy(k, r.stncode, 5);
    std::memcpy(k + 5, r.dptcode, 3);
    return std::memcmp(r.dptcode, "   ", 3) != 0;
}
bool est_stn(const uint8_t* b, char* k) {
    pbest_rec r;
    get_pbest(b, &r);
    std::memcpy(k, r.stncode, 5);
    k[5] = r.stn_day;
    return true;
}

TempIndex indexes[] = {
    {"fday.pax", "DPTCODE", 3, FROM_ACT, act_day, "error reading dbc act file rc = ", false},
    {"fstnday.pax", "STNCODE + DPTCODE", 8, FROM_ACT, act_stnday, "error reading dbc act file rc = ", false},
    {"fstn.pax", "STNCODE", 5, FROM_ACT, act_stn, "error reading dbc act file rc = ", false},
    {"fstndur.pax", "STNCODE + DURATN", 8, FROM_ACT, act_stndur, "error reading dbc act file rc = ", false},
    {"fday.pex", "DPTCODE", 3, FROM_EST, est_day, "error reading dbc act file rc = ", false},
    {"fstnday.pex", "STNCODE + DPTCODE", 8, FROM_EST, est_stnday, "error reading dbc act file rc = ", false},
    {"fstn.pex", "STNCODE + STN_DAY", 6, FROM_EST, est_stn, "error reading dbc est file rc = ", false},
};

int16_t build(TempIndex& x) {
    if (x.built) return 0;
    x.built = true;
    char text[64];
    int rc = dbicreate(x.file, x.expr, x.keylen, 'C');
    if (rc != 0) {
        std::snprintf(text, sizeof text, "can't create %s index file ", x.file);
        log_fatal(text, rc);
    }
    op_file(0, x.file, FK_INDEX, 1);
    auto* ix = static_cast<dbcindex*>(curdbc);
    dbcfile* data = actdbc;
    if (x.from == FROM_EST) data = open_dbc(estfile);
    uint8_t rec[ACT_RECLEN > EST_RECLEN ? ACT_RECLEN : EST_RECLEN];
    for (int32_t n = 1;; ++n) {
        uint8_t deleted = 0;
        rc = dbgetr(data, n, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal(x.readfail, rc);
        char key[8];
        if (!x.key(rec, key)) continue;
        rc = dbakey(ix, key, n);
        if (rc != 0) {
            std::snprintf(text, sizeof text, "can't add a key to %s index file ", x.file);
            log_fatal(text, rc);
        }
    }
    curdbc = ix;
    cl_file(0, FK_INDEX, 0);
    if (x.from == FROM_EST) {
        curdbc = data;
        cl_file(0, FK_DBC, 0);
    }
    return 0;
}

}  // namespace

int16_t adayx() { return build(indexes[0]); }
int16_t astndayx() { return build(indexes[1]); }
int16_t astnx() { return build(indexes[2]); }
int16_t astndurx() { return build(indexes[3]); }
int16_t edayx() { return build(indexes[4]); }
int16_t estndayx() { return build(indexes[5]); }
int16_t estnx() { return build(indexes[6]); }
