/*
 * Moves reals in and out of a spot record as 32-bit patterns, copied with memcpy because a pointer
 * cast would break the aliasing rules.
 */
#include "tvbuy/quilbex/spotvalues.h"

#include <cstring>

#include "formats/le.h"

float spot_f(const SpotRecord& r, int at) {
    uint32_t u = le_get32(&r.b[size_t(at)]);
    float v = 0;
    std::memcpy(&v, &u, 4);
    return v;
}

void spot_setf(SpotRecord* r, int at, float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    le_put32(&r->b[size_t(at)], u);
}

void spot_fill(SpotRecord* r, int at, int count, float v) {
    for (int i = 0; i < count; i++) spot_setf(r, at + 4 * i, v);
}
