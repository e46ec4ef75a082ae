// The temporary indexes over the spots and estimates files that the reports
// read in key order. Each is built once per run and erased at the end.
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/held.h"
#include "postbuy/yx03c/rpt.h"

LLSTHEAD* durats = nullptr;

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
    void (*each)(const uint8_t* rec);    // sees every record the index is built from
};

LLSTHEAD* seen = nullptr;   // the spots' durations, keyed

void note_duration(const uint8_t* rec) {
    pbact_rec r;
    get_pbact(rec, &r);
    char d[4];
    std::memcpy(d, r.duratn, 3);
    d[3] = '\0';
    // each duration once: a node a spot would not fit in the memory DOS gives;
    // the search from the top, not from the last duration found
    LLSTTOP(seen);
    if (LLSTKFND(seen, d) == 0) return;
    int rc = LLSTADD(seen, d);
    if (rc != 0) log_fatal("Problem with adding to keyed durat linked list rc =", rc);
}

TempIndex indexes[] = {
    {"fday.pax", "DPTCODE", 3, FROM_ACT, false, "error reading dbc act file rc = ", false, nullptr},
    {"fstnday.pax", "STNCODE + DPTCODE", 8, FROM_ACT, false, "error reading dbc act file rc = ", false, nullptr},
    {"fstn.pax", "STNCODE", 5, FROM_ACT, false, "error reading dbc act file rc = ", false, nullptr},
    {"fstndur.pax", "STNCODE + DURATN", 8, FROM_ACT, false, "error reading dbc act file rc = ", false, note_duration},
    {"fday.pex", "DPTCODE", 3, FROM_EST, true, "error reading dbc act file rc = ", false, nullptr},
    {"fstnday.pex", "STNCODE + DPTCODE", 8, FROM_EST, true, "error reading dbc act file rc = ", false, nullptr},
    {"fstn.pex", "STNCODE + STN_DAY", 6, FROM_EST, false, "error reading dbc est file rc = ", false, nullptr},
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

// A field of an index's key: where it lies in the record.
struct KeyPart {
    int off, len;
    bool dpt;   // DPTCODE
};

// The index's expression taken apart into its fields.
std::vector<KeyPart> key_parts(const TempIndex& x) {
    std::vector<KeyPart> parts;
    std::string expr = x.expr;
    for (size_t start = 0; start <= expr.size();) {
        size_t end = expr.find(" + ", start);
        if (end == std::string::npos) end = expr.size();
        KeyPart part{0, 0, false};
        std::string name = expr.substr(start, end - start);
        field_of(x.from, name, &part.off, &part.len);
        part.dpt = name == "DPTCODE";
        parts.push_back(part);
        start = end + 3;
    }
    return parts;
}

// A field's bytes into the key; the short fields of the keys copied whole.
inline void copy_field(char* to, const uint8_t* from, int len) {
    switch (len) {
    case 2: std::memcpy(to, from, 2); break;
    case 3: std::memcpy(to, from, 3); break;
    case 5: std::memcpy(to, from, 5); break;
    case 6: std::memcpy(to, from, 6); break;
    default: std::memcpy(to, from, static_cast<size_t>(len)); break;
    }
}

// The key of a record by the index's fields; false when it gets none.
bool make_key(const TempIndex& x, const std::vector<KeyPart>& parts, const uint8_t* rec, char* key) {
    int at = 0;
    for (const KeyPart& part : parts) {
        if (x.skip_blank_dpt && part.dpt && std::memcmp(rec + part.off, "   ", 3) == 0) return false;
        copy_field(key + at, rec + part.off, part.len);
        at += part.len;
    }
    return true;
}

// An index made this run: over which held file, by which keys, under which name.
struct MadeIndex {
    const HeldFile* file;
    std::string expr;
    bool skip_blank_dpt;
    uint8_t keylen;
    std::string name;
};
std::vector<MadeIndex> made_indexes;

// The index made over the held records of `data`, registered with
// erase-at-end and closed, and its key order kept for the walks; the
// failures name it.
void index_records(const TempIndex& x, dbcfile* data, const char* createfail, const char* addfail) {
    int rc = dbicreate(x.file, x.expr, x.keylen, 'C');
    if (rc != 0) log_fatal(createfail, rc);
    op_file(0, x.file, FK_INDEX, 1);
    auto* ix = static_cast<dbcindex*>(curdbc);
    const HeldFile& held = held_file(data, x.from == FROM_EST, x.readfail);
    // an index of the same keys over the same held file gives its order again
    const MadeIndex* same = nullptr;
    for (const MadeIndex& m : made_indexes)
        if (m.file == &held && m.expr == x.expr && m.skip_blank_dpt == x.skip_blank_dpt && m.keylen == x.keylen) {
            same = &m;
            break;
        }
    // the fields looked up at the first record, as a key is first made there
    std::vector<KeyPart> parts;
    if (!same && held.count() > 0) parts = key_parts(x);
    if (x.each)
        for (int32_t n = 1; n <= held.count(); ++n) x.each(held.record(n));
    const HeldIndex* again = same ? held_index_again(x.file, same->name.c_str(), held) : nullptr;
    if (!again) {
        if (same && held.count() > 0) parts = key_parts(x);
        struct Maker {
            const TempIndex& x;
            const std::vector<KeyPart>& parts;
        } maker{x, parts};
        again = &held_index_make(x.file, held, x.keylen, [](const void* ctx, const uint8_t* rec, char* key) {
            const auto* m = static_cast<const Maker*>(ctx);
            return make_key(m->x, m->parts, rec, key);
        }, &maker);
    }
    // the name now holds these keys' order
    std::erase_if(made_indexes, [&x](const MadeIndex& m) { return strcasecmp(m.name.c_str(), x.file) == 0; });
    made_indexes.push_back({&held, x.expr, x.skip_blank_dpt, x.keylen, x.file});
    const HeldIndex& order = *again;
    // the keys go in in their order: the index grows at its end
    size_t added = 0;
    rc = dbakeys(ix, order.keys.data(), static_cast<size_t>(order.keylen), order.recnos.data(), order.recnos.size(),
                 &added);
    if (rc != 0) log_fatal(addfail, rc);
    curdbc = ix;
    cl_file(0, FK_INDEX, 0);
}

int16_t build(TempIndex& x) {
    if (x.built) return 0;
    x.built = true;
    char createfail[64], addfail[64];
    std::snprintf(createfail, sizeof createfail, "can't create %s index file ", x.file);
    std::snprintf(addfail, sizeof addfail, "can't add a key to %s index file ", x.file);
    dbcfile* data = actdbc;
    if (x.from == FROM_EST) data = open_dbc(estfile);
    index_records(x, data, createfail, addfail);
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
int16_t astndurx() {
    if (indexes[3].built) return 0;
    int rc = LLSTCREA(&seen, 'a', 'f', 4, 0, 3);
    if (rc != 0) log_fatal("problem creating llist for durations rc = ", rc);
    build(indexes[3]);
    rc = LLSTCREA(&durats, 'b', 'f', sizeof(DurNode), 0, 0);
    if (rc != 0) log_fatal("problem creating llist for durations & totals rc = ", rc);
    char last[4] = "";
    bool any = false;
    LLSTNODE* end = llst_end(seen);
    for (LLSTNODE* n = seen->first; n != end; n = n->next) {
        const char* d = static_cast<const char*>(llst_rec(n));
        if (any && std::memcmp(d, last, 3) == 0) continue;
        any = true;
        std::memcpy(last, d, 4);
        DurNode node{};
        std::memcpy(node.duratn, d, 4);
        rc = LLSTADD(durats, &node);
        if (rc != 0) log_fatal("Problem adding to durat & total linked list rc =", rc);
    }
    rc = LLSTCLOS(seen);
    seen = nullptr;
    if (rc != 0) log_fatal("problem closing temporary linked list rc = ", rc);
    return 0;
}
int16_t edayx() { return build(indexes[4]); }
int16_t estndayx() { return build(indexes[5]); }
int16_t estnx() { return build(indexes[6]); }

void dpt_index(const char* file, dbcfile* data, bool est) {
    const TempIndex x = {file, "DPTCODE", 3, est ? FROM_EST : FROM_ACT, est,
                         est ? "error reading dbc act file rc = " : "error reading dbc act file rc = ", false, nullptr};
    if (est) index_records(x, data, "can't create estfile.ex index file ", "can't add a key to fday.pex index file ");
    else index_records(x, data, "can't create actfile.ax index file ", "can't add a key to actfile.ax index file ");
}
