/*
 * Turns values into the items of a text line and reads them back. The writers only return text.
 * The readers take the next item from an ItemReader and set the output only once the item has
 * passed its checks, so the caller's value survives a failed read.
 */
#include "radio/shared/radiotext.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

std::string rt_str(const std::string& s)
{
    std::string t = s;
    for (char& c : t)
        if (c == '"')
            c = '\'';
    return item_quoted(t);
}

std::string rt_int(long v) { return std::to_string(v); }

namespace {

std::string digits(double v, int precision)
{
    // real_item refuses infinities and NaN, so they are written as 0.
    if (!std::isfinite(v))
        v = 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return buf;
}

bool real_item(ItemReader* r, double* out)
{
    std::string t;
    if (!item_text(r, &t) || t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    // The whole item must be a number: "12x" stops at the x and is refused.
    if (end == t.c_str() || *end != '\0' || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

}  // namespace

std::string rt_real(float v) { return digits(v, std::numeric_limits<float>::max_digits10); }
std::string rt_double(double v) { return digits(v, std::numeric_limits<double>::max_digits10); }

bool rt_read_int(ItemReader* r, int16_t* out)
{
    long v = 0;
    if (!item_int(r, &v) || v < -32768 || v > 32767)
        return false;
    *out = static_cast<int16_t>(v);
    return true;
}

bool rt_read_real(ItemReader* r, float* out)
{
    double v = 0;
    // The range is tested as a double, since converting a larger value to float is undefined.
    if (!real_item(r, &v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    *out = static_cast<float>(v);
    return true;
}

bool rt_read_double(ItemReader* r, double* out) { return real_item(r, out); }
