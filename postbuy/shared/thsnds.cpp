/*
 * Converts between doubles and seven-character digit fields in tenths: "0018814" reads as 18814
 * tenths, 1881.4.
 */
#include "postbuy/shared/thsnds.h"

#include <cstring>

#include "postbuy/shared/rnddbl.h"

bool thsnds_get(const char* field, double* value) {
    *value = 0;
    double tenths = 0;
    bool digits_seen = false;
    for (int i = 0; i < THSNDS_LEN; i++) {
        char c = field[i];
        // Blanks may only lead: the one inside "  12 34" fails the digit test below.
        if (c == ' ' && !digits_seen) continue;
        if (c < '0' || c > '9') return false;
        digits_seen = true;
        tenths = tenths * 10 + (c - '0');
    }
    *value = tenths / 10;
    return true;
}

void thsnds_put(double value, char* field) {
    if (value < 0 || value >= 1e7) {
        std::memset(field, '*', THSNDS_LEN);
        return;
    }
    rnd_put(field, THSNDS_LEN, value, 1);
}
