/*
 * Finds the daypart code for a spot from its station, date and clock time, and matches typed call
 * letters to station nodes. check_dp tests that the input is complete, builds the station key and
 * calls fetch_dp, which tries the dayparts in list order against their stations, day mask and
 * hours. Times are compared as quarter-hour codes, with the minutes deciding in the first and last
 * quarter hour. The searches move the current node of the shared lists stnhead and dpthead, so a
 * caller walking either list loses its place.
 */
#include "postbuy/yx03a/spotdp.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/lists/dates.h"
#include "common/lists/llst.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Offsets in a daypart node (F record) and in a station node (E record).
constexpr int F_CODE = 1, F_START = 18, F_END = 23, F_DAYS = 28;
constexpr int E_CALLS = 6, E_MARKER = 11;

struct Clock {
    int hour, minute;
    char letter;
};

// Characters that are not digits are skipped, so a blank-padded hour such as " 6" gives 6.
int number(const char* from, const char* to) {
    int v = 0;
    for (; from < to; from++)
        if (std::isdigit(static_cast<unsigned char>(*from))) v = v * 10 + (*from - '0');
    return v;
}

// "hh:mma" (the hour may be blank-padded) or the daypart's "hhmma".
Clock parse(const char* t) {
    const char* colon = std::strchr(t, ':');
    size_t n = std::strlen(t);
    if (colon == nullptr && n < 5) return Clock{0, 0, ' '};
    // Without a colon the minutes start at the third character: 0620p gives hour 6, minute 20 and
    // letter p.
    const char* mins = colon != nullptr ? colon + 1 : t + 2;
    if (std::strlen(mins) < 3) return Clock{0, 0, ' '};
    Clock c;
    c.hour = number(t, colon != nullptr ? colon : t + 2);
    c.minute = number(mins, mins + 2);
    c.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(mins[2])));
    return c;
}

int16_t qh(const Clock& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%2d:%02d%c", c.hour % 100, c.minute % 100, c.letter);
    int16_t code = 0;
    clk_qtr(text, &code);
    return code;
}

// Steps the end back one minute, as the end itself is excluded: 0700p becomes 06:59p, 1200n
// becomes 11:59a, and 0100a becomes 12:59a with its letter kept.
Clock minute_before(Clock c) {
    if (c.minute > 0) {
        c.minute--;
        return c;
    }
    c.minute = 59;
    if (c.hour == 12) {
        c.hour = 11;
        c.letter = c.letter == 'n' || c.letter == 'p' ? 'a' : 'p';
    } else if (c.hour == 1) {
        c.hour = 12;
    } else {
        c.hour--;
    }
    return c;
}

int16_t weekday(const char* date) {
    char ymd[7] = {date[6], date[7], date[0], date[1], date[3], date[4], 0};
    int16_t day = 0;
    day_of_week(ymd, &day);
    return day;
}

bool complete(const char* date, const char* clock) {
    if (std::strlen(date) < 8 || clock[0] == '\0') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    for (const char* p = clock; *p; p++)
        if (*p != ' ') return true;
    return false;
}

// The keys stand end to end after the type byte, closed by a NUL; a rest shorter than a key is
// ignored.
bool lists(const uint8_t* snode, const char* key6) {
    size_t n = std::strlen(reinterpret_cast<const char*>(snode + 1)) / STATLEN;
    for (size_t i = 0; i < n; i++)
        if (std::memcmp(snode + 1 + i * STATLEN, key6, STATLEN) == 0) return true;
    return false;
}

}  // namespace

void stn_calls(const uint8_t* node, char out[6]) {
    std::memcpy(out, node + E_CALLS, 5);
    out[5] = '\0';
    if (node[E_MARKER] == '+') out[out[3] == ' ' ? 3 : 4] = '+';
}

const uint8_t* stn_find(const char* calls) {
    char want[6];
    std::snprintf(want, sizeof want, "%-5.5s", calls);
    if (stnhead == nullptr || LLSTTOP(stnhead) != LLST_OK) return nullptr;
    while (LLSTNEXT(stnhead) == LLST_OK) {
        const uint8_t* node = static_cast<const uint8_t*>(llst_rec(stnhead->current));
        char have[6];
        stn_calls(node, have);
        if (std::memcmp(have, want, 5) == 0) return node;
    }
    return nullptr;
}

// key gets six characters and no NUL. Dropping the '+' closes the gap: WBB+ becomes three letters,
// two blanks and the '+'.
void stn_key(const char* calls, char key[6]) {
    char padded[6];
    std::snprintf(padded, sizeof padded, "%-5.5s", calls);
    std::memset(key, ' ', 6);
    bool plus = false;
    int k = 0;
    for (int i = 0; i < 5; i++) {
        if (padded[i] == '+') plus = true;
        else key[k++] = padded[i];
    }
    if (plus) key[5] = '+';
}

int16_t dp_time_fits(const char* start, const char* end, const char* clock) {
    Clock s = parse(start), e = parse(end), t = parse(clock);
    int16_t st = qh(s), sp = qh(t);
    Clock before = minute_before(e);
    int16_t en = qh(before);
    if (sp == st) return t.minute >= s.minute;
    if (sp > st && sp < en) return 1;
    // With an end on the hour the last quarter runs to minute 59, so 60 is the limit: for 0600p to
    // 0700p, 06:59p fits. For 0550p to 0610p the limit is 10, so 06:10p fails.
    if (sp == en) return t.minute < (e.minute == 0 ? 60 : e.minute);
    return 0;
}

int16_t dp_fits(const uint8_t* fnode, int16_t daynum, const char* clock) {
    // Monday (2) is bit 0 and Sunday (8) is bit 6; a number below 2 gives a negative bit and fits
    // nothing.
    int bit = daynum == 8 ? 6 : daynum - 2;
    if (bit < 0 || !(fnode[F_DAYS] & (1 << bit))) return 0;
    char start[6], end[6];
    std::memcpy(start, fnode + F_START, 5);
    std::memcpy(end, fnode + F_END, 5);
    start[5] = end[5] = '\0';
    return dp_time_fits(start, end, clock);
}

namespace {

// The first daypart (F node and its S node, in list order) that `take`
// accepts, or null.
template <class Take>
const uint8_t* find_daypart(Take take) {
    if (dpthead == nullptr || LLSTTOP(dpthead) != LLST_OK) return nullptr;
    const uint8_t* f = nullptr;
    while (LLSTNEXT(dpthead) == LLST_OK) {
        const uint8_t* node = static_cast<const uint8_t*>(llst_rec(dpthead->current));
        // An S node belongs to the last F node before it, so the order of the list carries the
        // link between a daypart and its stations.
        if (node[0] != 'S') f = node;
        else if (f != nullptr && take(f, node)) return f;
    }
    return nullptr;
}

}  // namespace

int16_t fetch_dp(const char* key6, const char* date, const char* clock, char* dp, char* mark) {
    int16_t day = weekday(date);
    const uint8_t* f = find_daypart([&](const uint8_t* fn, const uint8_t* sn) {
        return lists(sn, key6) && dp_fits(fn, day, clock);
    });
    if (f == nullptr) return 0;
    std::snprintf(dp, 4, "%.3s", reinterpret_cast<const char*>(f + F_CODE));
    *mark = ' ';
    return 1;
}

void check_dp(const char* calls, const char* date, const char* clock, char* dp, char* mark) {
    if (!complete(date, clock)) return;
    char key[6];
    stn_key(calls, key);
    fetch_dp(key, date, clock, dp, mark);
}

int16_t vfy_code(const char* calls, const char* code) {
    char key[6], want[4];
    stn_key(calls, key);
    std::snprintf(want, sizeof want, "%-3.3s", code);
    bool listed = false;
    const uint8_t* f = find_daypart([&](const uint8_t* fn, const uint8_t* sn) {
        if (std::memcmp(fn + F_CODE, want, 3) != 0) return false;
        listed = lists(sn, key);
        // True even when the station is not listed: the search stops at the first daypart with
        // this code, and listed tells the outcome.
        return true;
    });
    return f != nullptr && listed ? 1 : 0;
}
