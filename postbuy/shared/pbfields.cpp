/*
 * Holds the layout table of the four work files and derives the dbc descriptors from it once,
 * during static initialization. Opening a file and finding a field's offset both work on slices of
 * this one table, so the order and lengths of the entries are the record layouts.
 */
#include "postbuy/shared/pbfields.h"

#include <cstring>

const pbfielddef pbfielddefs[PBFIELD_COUNT] = {
    // estimates
    {"STNCODE", 5}, {"DPTCODE", 3}, {"STN_DAY", 1}, {"NOSPOTS", 4}, {"COST", 7},
    {"AVGRTG1", 3}, {"AVGRTG2", 3}, {"AVGRTG3", 3},
    {"GRPS1", 4}, {"GRPS2", 4}, {"GRPS3", 4},
    {"THSNDS1", 7}, {"THSNDS2", 7}, {"THSNDS3", 7},
    {"CPP1", 7}, {"CPP2", 7}, {"CPP3", 7},
    {"CPM1", 6}, {"CPM2", 6}, {"CPM3", 6},
    // spots
    {"BKMNTH", 6}, {"STNCODE", 5}, {"DAYCODE", 1}, {"QHCODE", 2}, {"DPTCODE", 3},
    {"DURATN", 3}, {"BDAR", 1}, {"SPOTDATE", 6}, {"SPOTTIME", 5}, {"SPOTSEQ", 5},
    {"ADJUST", 3}, {"COST", 6}, {"PGMNAME", 14}, {"DATAWK", 4}, {"DATADAY", 7},
    {"ZRXPROJ1", 8}, {"ZRXRTG1", 3}, {"STNPROJ1", 9}, {"OVIND1", 1},
    {"ZRXPROJ2", 8}, {"ZRXRTG2", 3}, {"STNPROJ2", 9}, {"OVIND2", 1},
    {"ZRXPROJ3", 8}, {"ZRXRTG3", 3}, {"STNPROJ3", 9}, {"OVIND3", 1},
    {"FILMNUM", 8}, {"INVNUM", 9}, {"CONTRCT", 9}, {"NEWVAL", 1},
    {"INV_DAT1", 6}, {"INV_DAT2", 6}, {"PBSNUM", 4}, {"PBMNUM", 4},
    // match
    {"RECTYPE", 1}, {"M_STATUS", 4}, {"U_STATUS", 4}, {"DEG_MTCH", 1}, {"WK_JUL", 4},
    {"DAYS", 1}, {"ST_QH", 1}, {"END_QH", 1}, {"DUR", 3}, {"COST", 6},
    {"FILMNUM", 8}, {"APPR", 1}, {"MDATA0", 10}, {"MDATA1", 10}, {"MDATA2", 10},
    {"PGMNAME", 14}, {"NEWVAL", 1}, {"STNCODE", 5}, {"INVDATE", 6}, {"INVDAT2", 6},
    {"COMMENT", 10}, {"DBC_RECNR", 4}, {"SV_STR_DT", 6}, {"SV_END_DT", 6}, {"MAN_MTCH", 1},
    // GRP analysis
    {"STNCODE", 5}, {"ST_QH", 1}, {"END_QH", 1}, {"DAYS", 1},
    {"OR_SPOTS", 1}, {"OR_COST", 6}, {"OR_GRP", 1}, {"OR_CPP", 8},
    {"APP_SPOTS", 1}, {"APP_COST", 6}, {"APP_GRP", 1}, {"APP_CPP", 8},
};

namespace {

// The zeroed struct and the copy limit of one less than the array keep the name NUL-terminated; a
// longer name is cut.
dbcfield make_field(const pbfielddef& d) {
    dbcfield f{};
    std::strncpy(f.name, d.name, sizeof f.name - 1);
    f.type = 'C';
    f.length = d.len;
    f.decimals = 0;
    return f;
}

struct TableInit {
    TableInit() {
        for (int i = 0; i < PBFIELD_COUNT; i++) pbfields[i] = make_field(pbfielddefs[i]);
    }
};

// Tested from the last slice down, so the first match is the slice holding the index: 57 is below
// 80 but not below 55, giving 55.
int slice_first(int index) {
    if (index >= PGA_FIRST) return PGA_FIRST;
    if (index >= MTCH_FIRST) return MTCH_FIRST;
    if (index >= ACT_FIRST) return ACT_FIRST;
    return EST_FIRST;
}

}  // namespace

dbcfield pbfields[PBFIELD_COUNT];
static TableInit table_init;

// Adds the lengths from the slice's start up to the entry, not including it. Index 57 gives 1 + 4
// = 5, and the first entry of a slice gives 0.
int pbfield_offset(int index) {
    int off = 0;
    for (int i = slice_first(index); i < index; i++) off += pbfielddefs[i].len;
    return off;
}

int16_t pbopen(const char* name, dbcfile** handle, int first, int count) {
    return dbopen_as(name, handle, static_cast<uint8_t>(count), pbfields + first);
}
