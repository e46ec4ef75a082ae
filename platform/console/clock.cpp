/*
 * Supplies the PC's date, time of day and timer ticks, and carries out waits. Interactive runs add
 * a fixed offset to the host's local time; headless runs add the virtual time elapsed to a base
 * that belongs to the run. Both give plain milliseconds, which are split into a day number and a
 * time of day and then into calendar fields. Waits follow the monotonic clock or, headless, move
 * the virtual one.
 */
#include "platform/console/clock.h"

#include "platform/console/headless.h"
#include "platform/console/screen_state.h"
#include "platform/console/terminal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int64_t kDayMs = 86400000;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t days_from_civil(int y, int m, int d) {
    // Years are counted from March, so a leap day comes last: 2024-02-29 becomes year 2023, day of
    // year 365, and the result is 19782.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Gives the days before a month counted from March: April is month 1, and (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Reverses days_from_civil with the same March-based years and 400-year eras of 146097 days. 19782
// gives era 5, year 23 and day 365, which is 2024-02-29 again.
void civil_from_days(int64_t z, int* y, int* m, int* d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

int days_in_month(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

// Rounds down where plain division rounds towards zero: -1 ms falls on day -1, which leaves a time
// of day of 86399999 ms, not a negative one.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Fixed-width digits at s[pos..pos+n).
bool digits(const char* s, int n, int* out) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // A terminating NUL fails this test too, and *out is left unset on failure.
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

int64_t interactive_offset_ms() {
    // Fixed once per run and handed to the programs this one starts, so that
    // the emulated PC's clock runs on from where KVR_TODAY and KVR_TIME set it.
    static bool known = false;
    static int64_t offset = 0;
    if (known) return offset;
    known = true;
    const char* kept = std::getenv("KVR_CLOCK_OFFSET");
    if (kept && *kept) {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(kept, &end, 10);
        // The whole text must be a number in range; otherwise the offset is worked out afresh from
        // the settings.
        if (errno == 0 && end && *end == '\0') {
            offset = v;
            return offset;
        }
    }
    int64_t now = clock_real_plain_ms();
    int64_t set = now;
    std::string error;
    // A bad setting was refused when the program started (settings_check).
    if (!clock_apply_settings(now, &set, &error)) set = now;
    // With KVR_TIME 08:00:00 at 10:30:00.000 and no date set, the offset is -9000000 ms, and the
    // clock runs on from there.
    offset = set - now;
    setenv("KVR_CLOCK_OFFSET", std::to_string(offset).c_str(), 1);
    return offset;
}

int64_t now_plain_ms() {
    if (con_headless()) return headless_base_seconds() * 1000 + headless_elapsed_ms();
    return clock_real_plain_ms() + interactive_offset_ms();
}

}  // namespace

int64_t clock_monotonic_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Goes through the local calendar fields, so a daylight saving change moves this value as it moves
// a wall clock. Use clock_monotonic_ms to measure durations.
int64_t clock_real_plain_ms() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    struct tm lt;
    localtime_r(&secs, &lt);
    int64_t days = days_from_civil(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday);
    return days * kDayMs + (lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec) * 1000LL + ts.tv_nsec / 1000000;
}

ConDateTime clock_fields(int64_t plain_ms) {
    ConDateTime t{};
    int64_t days = floor_div(plain_ms, kDayMs);
    int64_t ms = plain_ms - days * kDayMs;
    civil_from_days(days, &t.year, &t.month, &t.day);
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.hundredths = static_cast<int>(ms / 10 % 100);
    // Day 0 gives 11 % 7 = 4, Thursday. The remainder is at least -6 for earlier days, so adding
    // 11 keeps the sum positive.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

// The date and the time are replaced independently: with KVR_TODAY alone the present time of day
// is kept. On failure *out_plain_ms is not written.
bool clock_apply_settings(int64_t now_plain_ms, int64_t* out_plain_ms, std::string* error) {
    int64_t days = floor_div(now_plain_ms, kDayMs);
    int64_t ms = now_plain_ms - days * kDayMs;
    const char* today = std::getenv("KVR_TODAY");
    if (today && *today) {
        int y, m, d;
        // The order matters: the length makes the fixed positions valid, and the month is checked
        // before days_in_month uses it as an index.
        if (!(std::char_traits<char>::length(today) == 10 && today[4] == '-' && today[7] == '-' &&
              digits(today, 4, &y) && digits(today + 5, 2, &m) && digits(today + 8, 2, &d) && y >= 1980 &&
              y <= 2099 && m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m))) {
            *error = std::string("KVR_TODAY \"") + today + "\" is not a date YYYY-MM-DD of 1980 to 2099";
            return false;
        }
        days = days_from_civil(y, m, d);
    }
    const char* time = std::getenv("KVR_TIME");
    if (time && *time) {
        int h, mi, s;
        if (!(std::char_traits<char>::length(time) == 8 && time[2] == ':' && time[5] == ':' && digits(time, 2, &h) &&
              digits(time + 3, 2, &mi) && digits(time + 6, 2, &s) && h < 24 && mi < 60 && s < 60)) {
            *error = std::string("KVR_TIME \"") + time + "\" is not a time HH:MM:SS";
            return false;
        }
        ms = (h * 3600 + mi * 60 + s) * 1000LL;
    }
    *out_plain_ms = days * kDayMs + ms;
    return true;
}

ConDateTime con_now() { return clock_fields(now_plain_ms()); }

uint32_t con_ticks_since_midnight() {
    int64_t t = now_plain_ms();
    // The product below needs 64 bits. Midday, 43200000 ms, gives 786520 ticks, and the last
    // millisecond of the day gives 1573039.
    int64_t ms = t - floor_div(t, kDayMs) * kDayMs;
    // The PC timer gives 1573040 ticks a day (about 18.2 a second).
    return static_cast<uint32_t>(ms * 1573040 / kDayMs);
}

void con_wait_ms(int ms) {
    if (ms < 0) ms = 0;
    if (con_headless()) {
        headless_advance_ms(ms);
        return;
    }
    term_render();
    // The deadline is fixed once, so sleeps cut short by signals do not lengthen the wait.
    const int64_t until = clock_monotonic_ms() + ms;
    for (;;) {
        int64_t left = until - clock_monotonic_ms();
        if (left <= 0) break;
        timespec ts{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
        // A signal ended the sleep early: the screen is drawn again and the loop sleeps for what
        // is left.
        if (nanosleep(&ts, nullptr) != 0 && errno == EINTR) term_render();
    }
}
