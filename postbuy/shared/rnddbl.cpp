#include "postbuy/shared/rnddbl.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void rnd_dbl(double value, int16_t decimals, char* text) {
    double rounded;
    if (decimals == 0) {
        rounded = static_cast<double>(static_cast<long>(value + 0.5));
    } else {
        double factor = std::pow(10.0, decimals);
        rounded = static_cast<double>(static_cast<long>(value * factor + 0.5)) / factor;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%20.*f", static_cast<int>(decimals), rounded);
    const char* p = buf;
    while (*p == ' ') p++;
    char* out = text;
    for (; *p && out - text < RND_DBL_LEN - 1; p++)
        if (*p != '.') *out++ = *p;
    *out = '\0';
}
