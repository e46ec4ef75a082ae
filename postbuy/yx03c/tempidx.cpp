// The temporary indexes over the spots and estimates files that the reports
// read in key order. Each is built once per run and erased at the end.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/elog.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/rpt.h"

namespace {

enum Source { FROM_ACT, FROM_EST };

struct TempIndex {
    const char* file;
    const char* expr;       // its fields, joined with " + ", make the key
    uint8_t keylen;
    Source from;
    bool skip_blank_dpt;    // a record with a blank DPTCODE gets no key
    const char* readfail;
    bool built;
};

TempIndex indexes[] = {
    {"fday.pax", "DPTCODE", 3, FROM_ACT, false, "error reading dbc act file rc = ", false},
    {"fstnday.pax", "STNCODE + DPTCODE", 8, FROM_ACT, false, "error reading dbc act file rc = ", false},
    {"fstn.pax", "STNCODE", 5, FROM_ACT, false, "error reading dbc act file rc = ", false},
    {"fstndur.pax", "STNCODE + DURATN", 8, FROM_ACT, false, "error reading dbc act file rc = ", false},
    {"fday.pex", "DPTCODE", 3, FROM_EST, true, "error reading dbc act file rc = ", false},
    {"fstnday.pex", "STNCODE + DPTCODE", 8, FROM_EST, true, "error reading dbc act file rc = ", false},
    {"fstn.pex", "STNCODE + STN_DAY", 6, FROM_EST, false, "error reading dbc est file rc = ", false},
};

// Offset and length of a field of the work file's record.
void field_of(Source from, const std::string& name, int* off, int* len) {
    int first = from == FROM_ACT ? ACT_FIRST : EST_FIRST, count = from == FROM_ACT ? ACT_COUNT : EST_COUNT;
    for (int i = first; i < first + count; ++i)
        if (name == pbfielddefs[i].name) {
            *off = pbfield_offset(i);
            *len = pbfielddefs[i].len;
            return;
        }
    log_fatal("no such field in the key ", 0);
}

// The key of a record by the index's expression; false when it gets none.
bool make_key(const TempIndex& x, const uint8_t* rec, char* key) {
    std::string expr = x.expr;
    int at = 0;
    for (size_t start = 0; start <= expr.size();) {
        size_t end = expr.find(" + ", start);
        if (end == std::string::npos) end = expr.size();
        int off = 0, len = 0;
        std::string name = expr.substr(start, end - start);
        field_of(x.from, name, &off, &len);
        if (x.skip_blank_dpt && name == "DPTCODE" && std::memcmp(rec + off, "   ", 3) == 0) return false;
        std::memcpy(key + at, rec + off, len);
        at += len;
        start = end + 3;
    }
    return true;
}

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
        if (!make_key(x, rec, key)) continue;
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
