// The header screen's 19 fields and the moves between them by the key that
// ended a field.
#pragma once

enum : int {
    F_SERVICE = 1, F_MARKET, F_BOOK, F_FLIGHT, F_UNIT, F_AREAS, F_PRIMARY, F_DEMOS, F_AGENCY, F_CLIENT, F_BRAND,
    F_BUDGET, F_CAMPAIGN, F_FREQ, F_REACH, F_GRP, F_CPP, F_COUNTY, F_ESTIMATE,
};
constexpr int FIELDS = 19;

// The field a key leads to from `field`; 0 for a key that leaves the loop
// (Esc, F10) or moves nowhere. `open` tells which fields may be run (the
// days-weeks chooser and the county analysis are not always); one that may
// not is passed over in the direction of travel.
int field_after(int field, int key, bool (*open)(int field, void* ctx), void* ctx);
