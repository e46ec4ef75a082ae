/*
 * Reads and writes a spot record's reals at unchecked byte offsets.
 */
#include "tvbuy/quilbex/spotvals.h"

#include "formats/le.h"

float spot_real(const SpotRecord& r, int at) { return le_getf32(&r.b[size_t(at)]); }

void spot_set_real(SpotRecord* r, int at, float v) { le_putf32(&r->b[size_t(at)], v); }
