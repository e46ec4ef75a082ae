/*
 * Turns figures, day masks and quarter-hour codes into screen text, and typed text back into
 * figures and codes. Negative figures give an empty text in the rating, share, money, thousands
 * and cost-per-point rules. Codes count quarter hours from 6:00 a.m. as 1, so the hours after
 * midnight come last, up to 81. time_entry accepts what show_time produces, so the two must change
 * together.
 */
#include "tvbuy/quilbex/display.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "tvbuy/kit/kitform.h"

namespace {

std::string printf_text(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

std::string printf_long(long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", v);
    return buf;
}

}  // namespace

std::string show_rating(double v, bool rounded) {
    if (v < 0) return "";
    if (v < 0.5) return "<<";
    if (v > 99) return "99";
    // Adding 0.5 and cutting rounds halves up: 4.5 gives 5, where printf alone would round the tie
    // to 4.
    if (rounded) return printf_text("%.0f", double(long(v + 0.5)));
    return printf_text("%.1f", double(long(v * 10 + 0.5)) / 10);
}

std::string show_share(double v) {
    if (v < 0) return "";
    if (v < 0.45) return "<<";
    // Plain rounding would turn 0.45 to 0.5 into 0.
    if (v < 0.5) return "1";
    if (v > 99) return "99";
    return printf_long(long(v + 0.5));
}

std::string show_money(double v) {
    if (v < 0) return "";
    // The limit keeps the conversion below within a 32-bit long.
    if (v > 2000000000.0) return "****************";
    return printf_long(long(v + 0.5));
}

std::string show_thousands(double v, bool hundreds) {
    if (v < 0) return "";
    long t = long(v);
    // 1234567 becomes 1234600 in hundreds mode and 1235000 otherwise, shown as 1234.6 and 1235.
    t = hundreds ? (t + 50) / 100 * 100 : (t + 500) / 1000 * 1000;
    double k = double(t) / 1000;
    if (k < (hundreds ? 0.1 : 1.0)) return "<<";
    if (hundreds) return printf_text("%.1f", k);
    return printf_long(long(k));
}

std::string show_cpp(double v) {
    if (v < 0) return "";
    // The small addition lifts values just under a half cent: 12.344999 shows as 12.35.
    return printf_text("%.2f", v + 0.00001);
}

std::string show_int(long v) { return v == 0 ? "" : printf_long(v); }

std::string show_days(int days) {
    static const char letters[] = "MTWRFSS";
    std::string s;
    for (int d = 0; d < 7; d++)
        if (days & (1 << d)) s += letters[d];
    return s;
}

std::string show_time(int code) {
    if (code <= 0) return "";
    if (code == QH_NOON) return "12.00n";
    if (code == QH_MIDNIGHT) return "12.00m";
    // code + 23 counts quarter hours from midnight: code 29 gives 52, so hour 13 and no minutes, "
    // 1.00pm".
    int h24 = (code + 23) / 4, minutes = (code + 23) % 4 * 15;
    int hour = h24 % 12;
    if (hour == 0) hour = 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d.%02d%cm", hour, minutes, code < 25 || code > 72 ? 'a' : 'p');
    return buf;
}

std::string typed_figure(const char* text) {
    std::string s;
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && *p != ',') s += *p;
    return s;
}

bool figure_entry(const char* text, double* v) {
    const std::string s = typed_figure(text);
    if (s.empty()) {
        *v = 0;
        return true;
    }
    return wk_figure(s, v);
}

std::string fit_column(const std::string& text, int width) {
    if (width <= 0 || int(text.size()) <= width) return text;
    return std::string(size_t(width), '*');
}

int time_entry(const char* text, int16_t* code) {
    std::string t;
    for (const char* p = text; *p; ++p)
        if (*p != ' ') t += char(std::toupper(static_cast<unsigned char>(*p)));
    if (t.empty()) {
        *code = 0;
        return 0;
    }
    // Only the first letter counts here, so "m" and "midnight" both pass.
    if (t[0] == 'M') {
        *code = QH_MIDNIGHT;
        return 0;
    }
    if (t[0] == 'N') {
        *code = QH_NOON;
        return 0;
    }
    // At most two digits are taken for the hour, so "630" leaves a 0 where a letter is expected
    // and is refused.
    size_t i = 0;
    int hour = 0, minutes = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i < 2) hour = hour * 10 + (t[i++] - '0');
    if (i == 0) return MSG_BAD_TIME;
    if (i < t.size() && (t[i] == ':' || t[i] == '.')) {
        size_t from = ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - from < 2)
            minutes = minutes * 10 + (t[i++] - '0');
        if (i == from) return MSG_BAD_TIME;
    }
    if (minutes != 0 && minutes != 15 && minutes != 30 && minutes != 45) return MSG_BAD_TIME;
    char letter = i < t.size() ? t[i++] : 0;
    if ((letter == 'A' || letter == 'P') && i < t.size() && t[i] == 'M') i++;   // as shown: "3.00pm"
    if (letter && i != t.size()) return MSG_BAD_TIME;
    // "12m" and "12n" are settled here because M and N are no valid letters with another hour.
    if (hour == 12 && minutes == 0 && (letter == 'M' || letter == 'N')) {
        *code = letter == 'M' ? QH_MIDNIGHT : QH_NOON;
        return 0;
    }
    if (letter == 'P') {
        if (hour > 12) return MSG_BAD_TIME;
        if (hour != 12) hour += 12;
    } else if (letter == 'A') {
        if (hour > 12) return MSG_BAD_TIME;
        // Hours before 6 a.m. belong to the end of the day: "1a" becomes hour 25, code 77.
        if (hour < 6) hour += 24;
        else if (hour == 12) hour = 24;
    } else if (letter == 0) {
        // Without a letter, 0 to 2 mean after midnight, 3 to 5 are refused, and 6 to 24 are read
        // on the 24-hour clock.
        if (hour < 6) {
            if (hour > 2) return MSG_BAD_TIME;
            hour += 24;
        } else if (hour > 24) {
            return MSG_BAD_TIME;
        }
    } else {
        return MSG_BAD_TIME;
    }
    // Hour 6 gives 1, and 13:30 gives 52 - 23 + 2 = 31. The branches above leave no hour below 6,
    // so the code is at least 1.
    int c = 4 * hour - 23 + minutes / 15;
    if (c > QH_LAST) return MSG_LATE_TIME;
    *code = int16_t(c);
    return 0;
}
