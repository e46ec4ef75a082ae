// Dates, months and quarter-hour codes.
#include "common/lists/dates.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "platform/console/console.h"

// Kept in capitals because month_of compares upper-cased input with them and mnthcnv compares
// without folding case.
const char* const month_names[12] = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

namespace {

const int days_in[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The plain division by 4 is enough for 1980 to 1999, the years typed_year lets through; two-digit
// and four-digit years give the same answer there.
bool leap(int year) { return year % 4 == 0; }

// Expects two digits and does not check them; a blank or letter gives a meaningless number.
int two(const char* t) { return (t[0] - '0') * 10 + (t[1] - '0'); }

// Two digits with a leading zero (values taken modulo 100).
char* put2(char* p, int v) {
    // The second modulo brings negative values into 0 to 99 as well: -1 becomes 99, and 1987
    // becomes 87.
    v = ((v % 100) + 100) % 100;
    *p++ = static_cast<char>('0' + v / 10);
    *p++ = static_cast<char>('0' + v % 10);
    return p;
}

// Month 1..12 of a name's first three letters (any case), or 0.
int month_of(const char* t) {
    // Three letters are enough to tell the months apart. A text that ends early fails at its NUL,
    // so nothing behind it is read.
    for (int m = 0; m < 12; ++m) {
        int i = 0;
        while (i < 3 && std::toupper(static_cast<unsigned char>(t[i])) == month_names[m][i]) ++i;
        if (i == 3) return m + 1;
    }
    return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The next run of digits from *p on: its value (capped so that it cannot
// overflow) and its length; *p moves past it. Length 0 when there is none.
int next_number(const char** p, int* digits) {
    const char* s = *p;
    while (*s && !is_digit(*s)) ++s;
    // The value stops growing once it reaches six digits, but n goes on counting, so callers can
    // still reject a number by its length.
    int v = 0, n = 0;
    for (; is_digit(*s); ++s, ++n)
        if (v < 100000) v = v * 10 + (*s - '0');
    *p = s;
    *digits = n;
    return v;
}

// Year of a typed date: 2 or 4 digits, 1980-1999; -1 otherwise.
int typed_year(int value, int digits) {
    // Both forms end as years since 1900: "1987" and "87" give 87, while "2005" gives 105 and is
    // refused.
    if (digits == 4) value -= 1900;
    else if (digits != 2) return -1;
    return value >= 80 && value <= 99 ? value : -1;
}

}  // namespace

int month_days(int month, int year) {
    // A bad month has no days, so a caller comparing a day of 1 or more with the result rejects
    // it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && leap(year) ? 29 : days_in[month - 1];
}

int JTOC(int32_t julian, char* text) {
    // The number is the year times 1000 plus the day of the year. For 87185 the months January to
    // June take off 181 days, leaving July 4 and the text "870704".
    int32_t year = julian / 1000;
    int day = static_cast<int>(julian % 1000);
    if (julian < 0 || year > 99) return 1;   // not a date of the 1900s: nothing written
    if (day > (leap(year) ? 366 : 365)) return 1;
    int month = 1;
    while (month < 12 && day > month_days(month, year)) day -= month_days(month++, year);
    char* p = text;
    // A year below 10 is written as one digit, so the text is then five characters long instead of
    // six.
    if (year >= 10) *p++ = static_cast<char>('0' + year / 10);
    *p++ = static_cast<char>('0' + year % 10);
    p = put2(put2(p, month), day);
    *p = 0;
    return 0;
}

int ctoj(const char* yymmdd, int32_t* julian) {
    int year = two(yymmdd), month = two(yymmdd + 2), day = two(yymmdd + 4);
    // The reverse of JTOC: "870704" gives 87000 + 4 + 181 = 87185. Nothing is validated, and 0 is
    // returned for any input.
    int32_t j = year * 1000 + day;
    for (int m = 1; m < month && m <= 12; ++m) j += month_days(m, year);
    *julian = j;
    return 0;
}

const char* day_of_week(const char* yymmdd, int16_t* daynum) {
    static const char* const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    int y = two(yymmdd), m = two(yymmdd + 2), d = two(yymmdd + 4);
    // The formula counts March as month 1, which puts the leap day at the end of the year; January
    // and February become months 11 and 12 of the year before.
    if (m > 2) {
        m -= 2;
    } else {
        m += 10;
        y -= 1;
    }
    // trunc(2.6 m - 0.2) in whole numbers; the century is 19.
    int w = ((26 * m - 2) / 10 + d + y + y / 4 + 19 / 4 - 2 * 19) % 7;
    // The remainder takes the sign of the sum, so a negative one, possible for very early years,
    // is moved into 0 to 6. For "870704" the sum is 12 + 4 + 87 + 21 + 4 - 38 = 90 and w is 6,
    // Saturday. The day number runs from 2 for Monday to 8 for Sunday.
    if (w < 0) w += 7;
    *daynum = static_cast<int16_t>(w == 0 ? 8 : w + 1);
    return names[w];
}

int GETDTIME(char* date, char* time) {
    // Both texts come from a single clock reading, so date and time cannot fall on either side of
    // midnight. Each buffer needs 9 bytes; put2 cuts the year to two digits.
    ConDateTime now = con_now();
    char* p = put2(date, now.month);
    *p++ = '/';
    p = put2(p, now.day);
    *p++ = '/';
    *put2(p, now.year) = 0;
    p = put2(time, now.hour);
    *p++ = ':';
    p = put2(p, now.minute);
    *p++ = ':';
    *put2(p, now.second) = 0;
    return 0;
}

const char* dateconv(uint16_t dosdate) {
    static char text[12];
    // A DOS date holds the day in the low 5 bits, the month in the next 4 and the years since 1980
    // above them. 0x0EE4 is day 4, month 7, year 7 and prints as " 7/04/87". The text is static,
    // so the next call overwrites it.
    int day = dosdate & 0x1f, month = (dosdate >> 5) & 0x0f, year = dosdate >> 9;
    std::snprintf(text, sizeof text, "%2d/%02d/%d", month, day, year < 20 ? year + 80 : year - 20);
    return text;
}

const char* date_ed(char* text) {
    static char result[9];
    char* p = text;
    while (*p == ' ') ++p;
    if (!*p) return nullptr;

    bool letters = false;
    // Any letter means the month is spelled out; without one, the date must consist of three
    // numbers.
    for (const char* s = p; *s; ++s) letters = letters || is_letter(*s);

    int month = 0, day = 0, year = -1, digits = 0;
    const char* s = p;
    if (letters) {
        // Takes both "July 4, 1987" and "4 July 87"; next_number skips commas and blanks in
        // between.
        if (is_letter(*s)) {
            month = month_of(s);
            while (is_letter(*s)) ++s;
            day = next_number(&s, &digits);
            if (digits == 0) return nullptr;
        } else {
            day = next_number(&s, &digits);
            while (*s && !is_letter(*s)) ++s;
            // If no month name follows, this gives 0, which the range check at the end rejects.
            month = month_of(s);
            while (is_letter(*s)) ++s;
        }
        int y = next_number(&s, &digits);
        year = typed_year(y, digits);
    } else {
        size_t len = std::strlen(p);
        while (len > 0 && p[len - 1] == ' ') p[--len] = 0;
        // A typed "4/7/87" has six characters too; it becomes "4/ 7/ 87", which still reads as the
        // same three numbers.
        if (len == 6) {
            // Six characters: month, day and year apart ("070487" -> "07 04 87"),
            // written from the buffer's start so that 9 bytes always hold it.
            char six[6];
            // Saved first, because the spread-out text is written over the same buffer and would
            // overwrite characters not yet used.
            std::memcpy(six, p, 6);
            char* o = text;
            *o++ = six[0]; *o++ = six[1]; *o++ = ' ';
            *o++ = six[2]; *o++ = six[3]; *o++ = ' ';
            *o++ = six[4]; *o++ = six[5]; *o = 0;
            p = text;
        }
        s = p;
        int a = next_number(&s, &digits), na = digits;
        int b = next_number(&s, &digits), nb = digits;
        int c = next_number(&s, &digits), nc = digits;
        if (na == 0 || nb == 0 || nc == 0) return nullptr;
        // A first number from 1 to 12 is the month, otherwise it must be the year: "87/07/04" and
        // "07/04/87" both give 07/04/87.
        if (a >= 1 && a <= 12) {
            month = a; day = b; year = typed_year(c, nc);
        } else {
            year = typed_year(a, na); month = b; day = c;
        }
    }
    // Catches whatever the branches left unset or out of range, including the -1 of typed_year and
    // February 29 outside a leap year.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > month_days(month, year)) return nullptr;
    std::snprintf(result, sizeof result, "%02d/%02d/%02d", month % 100, day % 100, year % 100);
    return result;
}

int moyr_check(char* text) {
    // Returns 0 for a good entry, 1 for an unreadable one, 2 for one too early and 3 for one too
    // late. Only success rewrites the text as month name and year, but trailing blanks are cut in
    // every case.
    char* p = text;
    while (*p == ' ') ++p;
    size_t len = std::strlen(p);
    while (len > 0 && p[len - 1] == ' ') p[--len] = 0;
    if (len < 3) return 1;

    int month = 0, year = 0, ydigits = 0;
    if (is_letter(p[0])) {
        if (!is_letter(p[1]) || !is_letter(p[2])) return 1;
        month = month_of(p);
        if (!month) return 1;
        const char* s = p + 3;
        year = next_number(&s, &ydigits);
    } else if (is_digit(p[0])) {
        char d[16];
        int n = 0;
        // One leading zero is dropped and separators are skipped, so "09/87" becomes the digits
        // 987.
        for (const char* s = p[0] == '0' ? p + 1 : p; *s; ++s)
            if (is_digit(*s)) {
                if (n == static_cast<int>(sizeof d) - 1) return 1;
                d[n++] = *s;
            }
        d[n] = 0;
        // The digit count tells how long the month is: 4 or 6 digits mean two for the month
        // ("1287", "121987"), 3 or 5 mean one ("987", "91987").
        int mlen = n == 4 || n == 6 ? 2 : 1;
        if (n < mlen) return 1;
        month = mlen == 2 ? two(d) : d[0] - '0';
        if (month < 1 || month > 12) return 1;
        ydigits = n - mlen;
        if (ydigits != 2 && ydigits != 4) return 1;
        year = 0;
        for (int i = mlen; i < n; ++i) year = year * 10 + (d[i] - '0');
    } else {
        return 1;
    }
    // Two-digit years below 80 are taken as 20xx, so that "05" is refused as too late and not as
    // too early.
    if (ydigits == 2) year += year < 80 ? 2000 : 1900;
    else if (ydigits != 4) return 1;
    // The book files are named and indexed by two-digit years of the 1900s:
    // a later year is out of their range, as one before 9/1980 is.
    if (year > 1999) return 3;
    if (year < 1980 || (year == 1980 && month < 9)) return 2;
    // The longest result, "SEPTEMBER 1987", takes 14 characters and a NUL, so the caller's buffer
    // needs 15 bytes.
    std::snprintf(text, 15, "%s %04d", month_names[month - 1], year);
    return 0;
}

int moyr(char* text) {
    int rc = moyr_check(text);
    if (rc == 0) return 0;
    bool after = rc == 3;
    // Callers and placecur see 2 for both range errors; the flag keeps the two messages apart.
    if (after) rc = 2;
    int placed = placecur(static_cast<int16_t>(rc), 0);
    if (placed != rc) {
        debuglog("error in placecur() return, rc = ", static_cast<int16_t>(placed));
        fatal(static_cast<int16_t>(placed));
    }
    if (rc == 1) wr25('r', "Correct entry is - Month(alpha or numeric) followed by Year(numeric)");
    else if (after) wr25('w', "Book data not available after 12/1999");
    else wr25('w', "Book data not available prior to 9/1980");
    return rc;
}

int mnthcnv(const char* monthyear, char* buffer) {
    set_rtn("mnthcnv 0.01");
    int month = 0;
    // Case counts here: the text must start in capitals, as moyr_check leaves it.
    for (int m = 0; m < 12 && !month; ++m)
        if (std::strncmp(monthyear, month_names[m], 3) == 0) month = m + 1;
    if (!month) {
        debuglog("unable to match the month ", 99);
        fatal(99);
    }
    const char* blank = std::strchr(monthyear, ' ');
    if (!blank) {
        debuglog("error locating blank in month string ", 99);
        fatal(99);
    }
    // At most four characters are taken after the blank, so "JULY 1987" gives "071987" and 7 bytes
    // hold the result.
    std::snprintf(buffer, 7, "%02d%.4s", month, blank + 1);
    return 0;
}

int QT_to_CLK(int code, char* text) {
    if (code < 1 || code > 96) return 1;
    // Code 1 is 6:00 in the morning, 24 quarters after midnight. Codes from 73 on pass midnight
    // and wrap: 73 gives c = 1, "12:00m", and 96 gives c = 24, " 5:45a".
    int c = code + 24;
    if (c > 96) c -= 96;   // quarter hours from midnight, 1 = 12:00 midnight
    if (c == 1) {
        std::strcpy(text, "12:00m");
        return 0;
    }
    if (c == 49) {
        std::strcpy(text, "12:00n");
        return 0;
    }
    char letter = 'a';
    if (c > 48) {
        letter = 'p';
        c -= 48;
    }
    // The first hour of each half day counts as 0 and is shown as 12: c = 2 prints "12:15a".
    int hour = (c - 1) / 4;
    std::snprintf(text, 7, "%2d:%02d%c", hour == 0 ? 12 : hour, ((c - 1) % 4) * 15, letter);
    return 0;
}

int clk_qtr(const char* clock, int16_t* code) {
    const char* p = clock;
    while (*p == ' ') ++p;
    const char* sep = std::strpbrk(p, ":.");
    if (!sep) {
        *code = 0;
        return 0;
    }
    int hour = 0;
    for (const char* s = p; s < sep; ++s)
        if (is_digit(*s)) hour = hour * 10 + (*s - '0');
    int minutes = 0;
    const char* s = sep + 1;
    // Reading at most two digits leaves s on the letter behind the minutes.
    for (int i = 0; i < 2 && is_digit(*s); ++i, ++s) minutes = minutes * 10 + (*s - '0');
    int letter = std::tolower(static_cast<unsigned char>(*s));
    // Hours 1 to 5 in the morning belong to the end of the broadcast day, so they count on past
    // 24, as midnight does. "5:45a" is hour 29 and gives 23 * 4 + 3 + 1 = 96; "12:00m" is hour 24
    // and gives 73.
    if (letter == 'p' && hour != 12) hour += 12;
    else if (letter == 'a' && hour >= 1 && hour <= 5) hour += 24;
    else if (hour == 12 && (letter == 'a' || letter == 'm')) hour += 12;
    *code = static_cast<int16_t>((hour - 6) * 4 + minutes / 15 + 1);
    return 0;
}

int military(const char* clock, char* buffer) {
    // The letter's place depends on the separator: index 5 in "07:30p", index 4 in "0730p".
    size_t pos = std::strpbrk(clock, ":.") ? 5 : 4;
    size_t len = std::strlen(clock);
    if (len <= pos) {
        // The letter is not where it belongs: the text stays as it is.
        std::memcpy(buffer, clock, len + 1);
        return 0;
    }
    std::memcpy(buffer, clock, pos);
    buffer[pos] = 0;
    int letter = std::tolower(static_cast<unsigned char>(clock[pos]));
    int hour = (is_digit(clock[0]) ? clock[0] - '0' : 0) * 10 + (is_digit(clock[1]) ? clock[1] - '0' : 0);
    // Only the two hour characters change: " 7:30p" becomes "19:30" and "12:15a" becomes "00:15".
    // Other morning hours keep a leading blank.
    if (letter == 'p' && hour != 12) {
        hour += 12;
        buffer[0] = static_cast<char>('0' + hour / 10);
        buffer[1] = static_cast<char>('0' + hour % 10);
    } else if (letter == 'm' || (letter == 'a' && hour == 12)) {
        buffer[0] = buffer[1] = '0';
    }
    return 0;
}

int mdy_ymds(const char* mmddyy, char* buffer) {
    // Built in a local array first, so buffer may be the input itself: "070487" becomes "870704".
    char out[7] = {mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3], 0};
    std::memcpy(buffer, out, sizeof out);
    return 0;
}

int ltostr(int32_t value, char* buffer, int width, int base) {
    if (width <= 0) return 0;
    std::memset(buffer, ' ', static_cast<size_t>(width));
    if (base < 2 || base > 16) return 0;
    // Negating as unsigned also works for the lowest int32_t, whose positive value does not fit
    // the signed type. The digits carry no sign.
    uint32_t v = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char digits[33];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[v % static_cast<uint32_t>(base)];
        v /= static_cast<uint32_t>(base);
    } while (v);
    // One place is kept for the NUL, so 123 needs a width of 4. When it does not fit, the buffer
    // stays all blanks without a NUL and 0 is returned.
    if (n > width - 1) return 0;
    for (int i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
    buffer[n] = 0;
    return n;
}
