/*
 * Lays numbers out as fixed-width text for two kinds of mask, next to small helpers for blanks,
 * commas and weekday names. Both formatters print the absolute value, group it with FNCOMMAS and
 * add the sign afterwards, leaving it off when the printed digits are zero. FNFMT works from the
 * text print_using returns, while FNMASK does its own rounding and width check. Nothing is kept
 * between calls.
 */
#include "radio/shared/fnfmt.h"

#include <cmath>
#include <cstdio>

#include "radio/shared/rround.h"

namespace {

// The digits of a non-negative value with `decimals` places.
std::string fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string right(const std::string& s, size_t width)
{
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

std::string FNTRIM(const std::string& text, int mode)
{
    std::string s = text;
    if (mode != 2) {
        const size_t first = s.find_first_not_of(' ');
        s = first == std::string::npos ? std::string() : s.substr(first);
    }
    if (mode != 1) {
        const size_t last = s.find_last_not_of(' ');
        s = last == std::string::npos ? std::string() : s.substr(0, last + 1);
    }
    return s;
}

std::string FNCOMMAS(const std::string& digits)
{
    std::string s = FNTRIM(digits, 1);
    size_t start = 0;
    while (start < s.size() && (s[start] < '0' || s[start] > '9'))
        ++start;   // a sign
    size_t end = s.find('.');
    if (end == std::string::npos)
        end = s.size();
    // Works leftwards from the point, so an insertion does not shift the places still to come:
    // 1234567 gets a comma at 4, then at 1. Measuring from start keeps a comma from following the
    // sign, as in -123.
    for (size_t at = end; at > start + 3; at -= 3)
        s.insert(at - 3, 1, ',');
    return s;
}

std::string print_using(double number, const std::string& picture)
{
    size_t begin = picture.find_first_of("#");
    if (begin == std::string::npos)
        return picture;
    if (begin > 0 && picture[begin - 1] == '.')
        --begin;
    size_t end = begin;
    while (end < picture.size() && (picture[end] == '#' || picture[end] == ',' || picture[end] == '.')) {
        if (picture[end] == '.' && picture.find('.', begin) < end)
            break;   // a second point is text
        ++end;
    }
    while (end > begin && picture[end - 1] == ',')
        --end;   // a comma at the end is text
    const std::string field = picture.substr(begin, end - begin);
    const size_t point = field.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(field.size() - point - 1);
    // Without a point, point is npos, so a comma anywhere in the field counts.
    const bool commas = field.find(',') != std::string::npos && field.find(',') < point;
    const double v = std::fabs(number);
    std::string text = fixed(v, decimals);
    if (point != std::string::npos && decimals == 0)
        text += ".";
    if (commas)
        text = FNCOMMAS(text);
    // 0.5 in ".##" is printed as "0.50" and must become ".50" to fit its three places.
    if (text.rfind("0.", 0) == 0 && point != std::string::npos && field.find('#') > point)
        text.erase(0, 1);   // no digit place before the point
    // The rounded digits decide the sign: -0.001 in "##.##" prints as 0.00 and gets none.
    if (number < 0 && std::stod(fixed(v, decimals)) != 0.0)
        text = "-" + text;
    if (text.size() > field.size())
        text = "%" + text;
    else
        text = right(text, field.size());
    return picture.substr(0, begin) + text + picture.substr(end);
}

std::string FNFMT(double number, const std::string& picture)
{
    const std::string out = print_using(number, picture);
    if (out.empty() || out[0] != '%')
        return out;
    if (picture.find(',') != std::string::npos)
        return std::string(out.size() - 2, '*');
    return std::string(picture.size(), '*');
}

std::string FNMASK(double value, const std::string& mask)
{
    std::string m;
    for (char c : mask)
        if (c != ',')
            m += c;
    const bool commas = m.size() != mask.size();
    const size_t w = m.size();
    const size_t point = m.find('.');
    const int i = static_cast<int>(point == std::string::npos ? w : point);
    const int d = point == std::string::npos ? 0 : static_cast<int>(w - point - 1);
    const double scale = std::pow(10.0, d);
    // Rounds half up before the width check: 2.25 with one decimal becomes floor(22.5 + 0.5) / 10
    // = 2.3.
    const double v = std::floor(std::fabs(value) * scale + 0.5) / scale;
    // For "##.##" this is 100 - 0.005 = 99.995, halfway between the largest figure that fits and
    // 100.00, so a small binary error in v cannot tip the comparison.
    const double largest = std::pow(10.0, i) - 0.5 / scale;
    if (v > largest) {
        size_t n = w;
        if (commas)
            n += static_cast<size_t>(rround(static_cast<double>(w) - d - 1.1) / 3);
        return std::string(n, '*');
    }
    std::string text = fixed(v, d);
    if (point != std::string::npos && d == 0)
        text += ".";
    if (commas) {
        text = FNCOMMAS(text);
        if (text.find(',') == std::string::npos)
            text = " " + text;
    }
    text = right(text, w);
    if (value < 0) {
        const size_t first = text.find_first_not_of(' ');
        // stod stops at the first comma, which does no harm here: a figure long enough for a comma
        // starts with a non-zero digit.
        if (first == std::string::npos || std::stod(text.substr(first)) <= 0.0)
            return text;
        if (first > 0)
            text[first - 1] = '-';
        else
            text = "-" + text;
    }
    return text;
}

std::string FNDAYNAME(int n)
{
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    int r = n % 7;
    // In C++ the remainder takes the sign of n: -1 % 7 is -1, and adding 7 gives 6, "Sun".
    if (r < 0)
        r += 7;
    return names[r];
}
