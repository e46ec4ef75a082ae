/*
 * Checks and rewrites the text of entry fields in place, and converts between field text and
 * numbers, dates and times. The field checks return 0 for accepted text or a refusal code, and
 * report a refusal by placing the cursor on the offending character, with a message where one
 * exists. Class checks go through chkclass, which trims the text before pickedit tests it. Numbers
 * are read and rounded with whole-number digits and a power of ten where that is exact, and
 * through the C library otherwise. The two time routines return a static buffer that their next
 * call overwrites.
 */
#include "common/forms/fldchk.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/forms/rndput.h"
#include "formats/digits.h"

namespace {

// Plain ASCII ranges, so the answer does not depend on the locale, and a negative char simply
// fails.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Accepts a character of a class.
bool class_accepts(int cls, char c) {
    switch (cls) {
    case 1: case 9: return is_digit(c);
    case 2: return is_digit(c) || c == ' ';
    case 3: return is_letter(c);
    case 4: return is_letter(c) || c == ' ';
    case 5: return is_letter(c) || is_digit(c);
    case 7: return c >= 32 && c <= 126;
    case 10: return is_letter(c) || is_digit(c) || c == ' ' || c == '+';
    default: return false;
    }
}

// The result is both the refusal code and the key to the message. Class 9 shares the code of class
// 1 and class 10 that of class 4. The result 10 means an unknown class, not class 10.
int16_t class_code(int cls) {
    switch (cls) {
    case 1: case 9: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: case 10: return 4;
    case 5: return 5;
    case 7: return 7;
    default: return 10;
    }
}

const char* class_message(int16_t code) {
    switch (code) {
    case 1: return "Only Numbers are valid";
    case 2: return "Only Numbers or Blanks are valid";
    case 3: return "Only Letters are valid";
    case 4: return "Only Letters or Blanks are valid";
    case 5: return "Only Letters or Numbers are valid";
    case 7: return "Only ASCII characters are valid";
    default: return nullptr;
    }
}

// Codes 2 and 3 come from deciedit's places value, which counts the point too: places 2 means a
// point and one digit, places 3 a point and two digits.
const char* deci_message(int16_t code) {
    switch (code) {
    case 1: return "Too many decimals in entry";
    case 2: return "Entry must be all digit with room for decimal follwed by one digits";
    case 3: return "Entry must be all digit with room for decimal follwed by two digits";
    case 4: return "Only digits and decimal allowed";
    case 5: return "Too many digits after the decimal";
    default: return nullptr;
    }
}

// A refusal: the cursor on the character, the tone, the message in red.
int16_t refuse(int16_t code, size_t position, const char* message) {
    placecur(code, static_cast<int16_t>(position));
    if (message != nullptr) wr25('r', message);
    return code;
}

}  // namespace

// Tests each character against the class and stops at the first that does not fit. Letters are
// raised to upper case on the way, so a refused text may already be changed up to that point.
int16_t pickedit(char* text, int16_t cls) {
    size_t skipped = 0;
    // Leading blanks are passed over for class 1 alone. Class 9 has the same characters but
    // refuses a blank in front.
    if (cls == 1)
        while (text[skipped] == ' ') ++skipped;
    int16_t code = 0;
    size_t position = 0;
    // Class 10 counts as known, because class_code gives 4 for it.
    bool known = class_code(cls) != 10;
    if (!known) {
        code = 10;
    } else {
        for (size_t i = skipped; text[i] != '\0'; ++i) {
            if (!class_accepts(cls, text[i])) {
                code = class_code(cls);
                position = i;
                break;
            }
            // Class 7 is left out, so its text keeps its case.
            if (cls == 3 || cls == 4 || cls == 5 || cls == 10) text[i] = upper(text[i]);
        }
    }
    // Leading zeros become blanks but the last character is kept: "007" turns into "  7" and "000"
    // into "  0". The length does not change, so the cursor position found above stays right.
    if (cls == 1 || cls == 2 || cls == 9) {
        size_t i = 0;
        while (text[i] == ' ') ++i;
        size_t len = std::strlen(text);
        while (len - i > 1 && text[i] == '0') text[i++] = ' ';
    }
    placecur(code, static_cast<int16_t>(position));
    const char* message = class_message(code);
    if (code != 0 && message != nullptr) wr25('r', message);
    return code;
}

// Completes a decimal entry in place. Here places counts the point and the digits after it: with
// places 3, "12", "12." and "12.0" all become "12.00". The buffer must have room for the completed
// text and its NUL.
int16_t deciedit(char* text, int16_t places, int16_t width) {
    const int d = places, w = width;
    size_t skipped = 0;
    while (text[skipped] == ' ') ++skipped;
    char* s = text + skipped;
    int n = static_cast<int>(std::strlen(s));
    int16_t code = 0;
    int position = 0;

    // Room and the point's place are counted in the whole field, leading
    // blanks included, so that the completed text stays inside it.
    const int lead = static_cast<int>(skipped);
    // With width 6 and places 3, "1234" leaves two positions; no point is found, p ends at 4, and
    // 6 - 4 is not 3, so it is refused with code 3. "123.4" has its point at 3, and 6 - 3 = 3 lets
    // it pass on to the digit check.
    if (w - lead - n < d) {
        // No room to add a decimal part: the point must already stand where
        // it leaves exactly the decimals.
        int p = 0;
        while (p < n && lead + p < w - 1 && s[p] != '.') ++p;
        if (w - lead - p != d) {
            code = static_cast<int16_t>(d);
            position = p;
        }
    }
    // An empty entry with room left is accepted and stays empty; no zeros are supplied for it.
    if (code == 0 && n > 0) {
        bool point = false;
        int after = 0;
        // n was taken before anything is appended, so the zeros and the point added on the last
        // character are not scanned themselves.
        for (int i = 0; i < n; ++i) {
            char c = s[i];
            bool lastc = i == n - 1;
            if (c == '.') {
                if (point) {
                    code = 1;
                    position = i;
                    break;
                }
                point = true;
                if (lastc) {
                    for (int z = 0; z < d - 1; ++z) s[n + z] = '0';
                    // With places 1 there are no decimals to fill in, and the NUL goes directly
                    // behind the point.
                    s[n + (d > 1 ? d - 1 : 0)] = '\0';
                }
                continue;
            }
            if (!is_digit(c)) {
                code = 4;
                position = i;
                break;
            }
            if (point) ++after;
            if (lastc) {
                if (point) {
                    // The count is compared at the last character, so the cursor goes to the end
                    // of the entry: "12.345" with places 3 is refused at the 5.
                    if (after > d - 1) {
                        code = 5;
                        position = i;
                        break;
                    }
                    // For "12.5" and places 3 one digit is present and one zero is added, giving
                    // "12.50".
                    int add = (d - 1) - after;
                    for (int z = 0; z < add; ++z) s[n + z] = '0';
                    s[n + add] = '\0';
                } else {
                    s[n] = '.';
                    for (int z = 0; z < d - 1; ++z) s[n + 1 + z] = '0';
                    s[n + 1 + (d > 1 ? d - 1 : 0)] = '\0';
                }
            }
        }
    }
    // Only a places value above 5, used as the code for missing room, gets here; 10 has no
    // message, so the cursor alone reports it.
    if (code > 5) code = 10;
    // The scan counted from the first non-blank character, so the skipped blanks are added back to
    // get the position in the field.
    placecur(code, static_cast<int16_t>(skipped + static_cast<size_t>(position)));
    const char* message = deci_message(code);
    if (code != 0 && message != nullptr) wr25('w', message);
    return code;
}

// Returns 1 for a text that is empty on entry. A text of blanks alone is cut to an empty one and
// still returns 0.
int16_t ridblks(char* text) {
    size_t len = std::strlen(text);
    if (len == 0) return 1;
    while (len > 0 && text[len - 1] == ' ') text[--len] = '\0';
    return 0;
}

int16_t chkclass(char* text, int16_t cls) {
    // Fields arrive padded, and classes such as 1, 3 and 5 would refuse the blanks at the end. The
    // result is not needed, since pickedit accepts an empty text for a known class.
    ridblks(text);
    return pickedit(text, cls);
}

int16_t chkcls1(char* text) { return chkclass(text, 1); }
int16_t chkcls2(char* text) { return chkclass(text, 2); }
int16_t chkcls3(char* text) { return chkclass(text, 3); }
int16_t chkcls4(char* text) { return chkclass(text, 4); }
int16_t chkcls5(char* text) { return chkclass(text, 5); }
int16_t chkcls7(char* text) { return chkclass(text, 7); }
int16_t chkcls9(char* text) { return chkclass(text, 9); }

// Moves the text to the start of the field before checking it. Up to 37 characters behind the
// leading blanks are kept. The copy is needed because strcpy may not work on overlapping strings.
int16_t chkcls10(char* text) {
    char copy[38];
    const char* s = text;
    while (*s == ' ') ++s;
    std::strncpy(copy, s, sizeof copy - 1);
    // strncpy writes no terminator when the source fills the whole count.
    copy[sizeof copy - 1] = '\0';
    std::strcpy(text, copy);
    return chkclass(text, 10);
}

// Looks at the first character alone and leaves the rest as it is. A blank is accepted, an empty
// text is refused.
int16_t bdarcheck(char* text) {
    char c = upper(text[0]);
    if (text[0] != '\0' && (c == 'B' || c == 'D' || c == 'R' || c == 'A' || c == ' ')) {
        text[0] = c;
        return 0;
    }
    return refuse(1, 0, "Only B,D,R,A or Blank are valid");
}

// Accepts Y in either case and cuts the text down to that letter. Anything else gets code 1 and
// the cursor at the start, without a message.
int16_t yncheck(char* text) {
    if (text[0] == 'Y' || text[0] == 'y') {
        std::strcpy(text, "Y");
        return 0;
    }
    return refuse(1, 0, nullptr);
}

int16_t ocheck(char* text) {
    if (text[0] == 'O' || text[0] == 'o') {
        std::strcpy(text, "O");
        return 0;
    }
    // A blank or empty field passes unchanged, unlike in yncheck.
    if (text[0] == ' ' || text[0] == '\0') return 0;
    return refuse(1, 0, "Only an O or a blank is valid.");
}

// Accepts a bare name without extension, and stores it in upper case without the blanks around it.
// The text is rewritten only after all checks have passed, and the result is not longer than the
// input, so it fits.
int16_t fnameck(char* text) {
    size_t begin = 0;
    while (text[begin] == ' ') ++begin;
    size_t end = std::strlen(text);
    while (end > begin && text[end - 1] == ' ') --end;
    if (end == begin) {
        wr25('r', "Invalid filename");
        placecur(1, static_cast<int16_t>(begin));
        return 1;
    }
    // The blank and the point are in the set, so a name with a gap or an extension is refused.
    static const char bad[] = " '*+,.:;<=>?[]^|~/\\\"";
    std::string name;
    for (size_t i = begin; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Typed names become paths: control characters are refused as well.
        if (c < 32 || c >= 127 || std::strchr(bad, c) != nullptr) {
            wr25('r', "Invalid filename");
            placecur(1, static_cast<int16_t>(i));
            return 1;
        }
        name += upper(static_cast<char>(c));
    }
    // Nor may a name be one of the DOS devices.
    static const char* const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "LPT1", "LPT2",
                                          "LPT3", "COM1", "COM2", "COM3", "COM4"};
    // The name is already in upper case, so "con" is caught too. The whole name is compared, so
    // "CON1" passes.
    for (const char* dev : devices) {
        if (name == dev) {
            wr25('r', "Invalid filename");
            placecur(1, static_cast<int16_t>(begin));
            return 1;
        }
    }
    std::strcpy(text, name.c_str());
    return 0;
}

namespace {

// The whole number `k` (|k| < 1e15) written with `decimals` places before
// its last digits, with its NUL; its length.
size_t put_scaled(double k, bool negative, int decimals, char* out) {
    const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(std::fabs(k)));
    const size_t len = scaled_len(n, negative, decimals);
    out[len] = '\0';
    put_scaled_before(n, negative, decimals, out + len);
    return len;
}

}  // namespace

// Reads like strtod, but handles plain decimals itself. Up to 15 digits and a power of ten up to
// 22 are exact in a double, so the one division rounds just once: "-12.50" becomes 1250 / 100,
// then -12.5.
double text_to_double(const char* text) {
    const char* s = text;
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    uint64_t mant = 0;
    int digits = 0, places = 0;
    bool any = false, point = false;
    for (;; ++s) {
        if (*s >= '0' && *s <= '9') {
            any = true;
            // Leading zeros do not use up the 15 digits, but behind the point they still count as
            // places: "0.05" gives mantissa 5 with two places.
            if (mant == 0 && *s == '0') {
                if (point) ++places;
                continue;
            }
            // From the 16th digit on the mantissa might not be exact, so strtod reads the whole
            // text again from its start.
            if (++digits > 15) return std::strtod(text, nullptr);
            mant = mant * 10 + static_cast<uint64_t>(*s - '0');
            if (point) ++places;
        } else if (*s == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // anything strtod reads further (exponents, hex, inf, nan) goes to it
    if (!any || *s == 'e' || *s == 'E' || *s == 'x' || *s == 'X' || places > 22) return std::strtod(text, nullptr);
    double v = static_cast<double>(mant) / kPow10[places];
    return negative ? -v : v;
}

// The field needs no terminator; nothing is read past len. Fields of 15 bytes or fewer are read
// directly, and longer or unusual ones are copied to a string first.
double field_to_double(const char* field, size_t len) {
    // a field short enough that its digits cannot pass 15 nor its places 22:
    // read in one pass; anything strtod would read on goes to text_to_double
    if (len <= 15) {
        size_t i = 0;
        while (i < len && (field[i] == ' ' || field[i] == '\t')) ++i;
        bool negative = false;
        if (i < len && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
        uint64_t mant = 0;
        int places = 0;
        bool any = false, point = false;
        for (; i < len; ++i) {
            // The subtraction is unsigned, so characters below '0' wrap to large values and one
            // comparison tests both ends of the range.
            const unsigned d = static_cast<unsigned char>(field[i]) - unsigned{'0'};
            if (d <= 9) {
                any = true;
                mant = mant * 10 + d;
                places += point;
            } else if (field[i] == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (!any && i == len) return 0.0;   // blanks, a sign or a point alone
        // A NUL stands for the end of the field. If no digit was read before another character, as
        // in "inf", the text goes on to the slower route.
        const char stop = i < len ? field[i] : '\0';
        if (any && stop != 'e' && stop != 'E' && stop != 'x' && stop != 'X') {
            const double v = static_cast<double>(mant) / kPow10[places];
            return negative ? -v : v;
        }
    }
    // strnlen ends the copy at a NUL inside the field or at len, and the string supplies the
    // terminator that strtod needs.
    std::string text(field, strnlen(field, len));
    return text_to_double(text.c_str());
}

void rnd_to(double value, int16_t decimals, char* out) { rnd_to_len(value, decimals, out); }

namespace {

// rnd_to through printf, for what the digits above do not write.
[[gnu::noinline]] size_t printed_rounded(double value, int16_t decimals, char* out) {
    double scale = std::pow(10.0, decimals);
    // Uses the same rounding formula as rnd_to_len, so the text follows one rule whichever route
    // writes it.
    double v = std::trunc(value * scale + 0.5) / scale;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%20.*f", static_cast<int>(decimals), v);
    const char* s = buf;
    while (*s == ' ') ++s;
    const size_t len = std::strlen(s);
    std::memcpy(out, s, len + 1);
    return len;
}

// What text_to_double reads from that text.
[[gnu::noinline]] double printed_value(double value, int16_t decimals) {
    char out[400];
    printed_rounded(value, decimals, out);
    return text_to_double(out);
}

}  // namespace

// Writes the rounded number and returns its length without the NUL. 1.25 with one decimal gives
// trunc(12.5 + 0.5) = 13, written as "1.3".
size_t rnd_to_len(double value, int16_t decimals, char* out) {
    if (decimals >= 0 && decimals <= 9) {
        const double k = std::trunc(value * kPow10[decimals] + 0.5);
        // Infinities and NaN fail this comparison and go to printf. signbit keeps the minus of a
        // negative zero, as printf would.
        if (std::fabs(k) < 1e15) return put_scaled(k, std::signbit(k), decimals, out);
    }
    return printed_rounded(value, decimals, out);
}

size_t rnd_put_before(double value, int16_t decimals, size_t width, char* end) {
    // Returns 0 and writes nothing for decimals outside 0 to 9; the caller must look at the result
    // before using the space in front of end.
    if (decimals < 0 || decimals > 9) return 0;
    return rnd_put_quick(value, decimals, width, end);
}

// Gives the number that reading back the text of rnd_to would give, without writing that text:
// 1.25 with one decimal is 13 / 10. Changes to the rounding in rnd_to_len have to be made here as
// well.
double rnd_value(double value, int16_t decimals) {
    if (decimals >= 0 && decimals <= 9) {
        // the text is k's digits with `decimals` places: k / 10^decimals
        const double k = std::trunc(value * kPow10[decimals] + 0.5);
        if (std::fabs(k) < 1e15) return k / kPow10[decimals];
    }
    return printed_value(value, decimals);
}

// Shifts the text right within its width, turning blanks at the end into blanks in front: "ab" in
// width 6 becomes four blanks and "ab". All width bytes are filled, so the field itself holds no
// NUL afterwards.
void rjust(char* text, int16_t width) {
    if (width <= 0) return;
    size_t w = static_cast<size_t>(width);
    size_t len = 0;
    while (len < w && text[len] != '\0') ++len;
    size_t keep = len;
    while (keep > 0 && text[keep - 1] == ' ') --keep;
    // The terminator becomes a blank in front; nothing is written past the field.
    std::memmove(text + (w - keep), text, keep);
    std::memset(text, ' ', w - keep);
}

// Removes the blanks inside the text too: "1 234" in width 6 becomes "  1234". It writes width + 1
// bytes, and a text too long without its blanks is left unchanged.
void rghtjust(char* text, int16_t width) {
    if (width < 0) return;
    std::string kept;
    for (const char* s = text; *s != '\0'; ++s)
        if (*s != ' ') kept += *s;
    size_t w = static_cast<size_t>(width);
    if (kept.size() > w) return;
    std::string out(w - kept.size(), ' ');
    out += kept;
    std::memcpy(text, out.c_str(), out.size() + 1);
}

void padblks(const char* src, char* dst, int16_t width) {
    size_t len = std::strlen(src);
    // memmove allows src and dst to be the same field.
    std::memmove(dst, src, len + 1);
    if (width <= 0 || len >= static_cast<size_t>(width)) return;
    size_t pad = static_cast<size_t>(width) - len;
    // At most 54 blanks are added. They start where the copied NUL stood, so a padded field
    // carries no terminator from here.
    if (pad > 54) pad = 54;
    std::memset(dst + len, ' ', pad);
}

// Reorders a date with two-digit parts and separators so that it sorts as text: "03/15/24" becomes
// "240315". The result is built in a local array first, so dst may be the date itself; it needs 7
// bytes.
void stripdat(const char* date, char* dst) {
    char out[7] = {date[6], date[7], date[0], date[1], date[3], date[4], '\0'};
    std::memcpy(dst, out, sizeof out);
}

// Turns a typed time into hh:mm and a letter: "1430" becomes "02:30p" and "9" becomes "09:00a".
// The letters are a, p, n for noon and m for midnight. Null is returned for an empty text or one
// that is no valid time.
const char* time_ed(const char* text) {
    static char result[7];
    if (text == nullptr || text[0] == '\0') return nullptr;
    static const char allowed[] = "0123456789.: AaPpNnMm";
    char suffix = ' ';
    bool digit = false;
    for (const char* s = text; *s != '\0'; ++s) {
        if (std::strchr(allowed, *s) == nullptr) return nullptr;
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
        // The first of these letters decides, so in "12am" the a counts and the m behind it does
        // not.
        if (suffix == ' ' && (c == 'a' || c == 'p' || c == 'n' || c == 'm')) suffix = c;
        if (is_digit(*s)) digit = true;
    }
    if (!digit) {
        // A letter alone is enough for noon and midnight, while a or p without an hour says
        // nothing.
        if (suffix == 'n' || suffix == 'm') {
            std::snprintf(result, sizeof result, "12:00%c", suffix);
            return result;
        }
        return nullptr;
    }
    // The first run of digits is the hour (with the minutes in its last two
    // digits when it is longer than two); else the next run is the minutes.
    const char* s = text;
    while (!is_digit(*s)) ++s;
    std::string run;
    while (is_digit(*s)) run += *s++;
    long hour = 0, minute = 0;
    auto number = [](const std::string& digits) {
        long v = 0;
        // The value stops growing once it reaches 100000, so a long run of digits cannot overflow
        // and still fails the range checks below.
        for (char c : digits) v = v < 100000 ? v * 10 + (c - '0') : v;
        return v;
    };
    if (run.size() > 2) {
        hour = number(run.substr(0, run.size() - 2));
        minute = number(run.substr(run.size() - 2));
    } else {
        hour = number(run);
        while (*s != '\0' && !is_digit(*s)) ++s;
        std::string next;
        while (is_digit(*s)) next += *s++;
        minute = next.empty() ? 0 : number(next);
    }
    // The hour is brought to the 24-hour clock: 9 with p becomes 21, while 12 with p stays 12 and
    // 12 with a or m becomes 0.
    if ((suffix == 'p' || suffix == 'n') && hour >= 1 && hour <= 11) hour += 12;
    if ((suffix == 'a' || suffix == 'm') && hour == 12) hour = 0;
    // Must follow the conversion above: "11n" has become 23 by now and is refused, because n and m
    // go only with a full twelve.
    if ((suffix == 'm' || suffix == 'n') && hour != 0 && hour != 12 && hour != 24) return nullptr;
    if (minute < 0 || minute > 59) return nullptr;
    if (hour < 0 || hour > 24) return nullptr;
    // 24 is accepted as midnight without minutes; "24:10" is refused.
    if (hour == 24) {
        if (minute != 0) return nullptr;
        hour = 0;
    }
    char letter;
    long h12;
    // The letter is chosen anew from the 24-hour value: 0:00 gives m, 0:30 gives "12:30a", 12:00
    // gives n and 12:15 gives "12:15p".
    if (hour == 0 && minute == 0) {
        h12 = 12;
        letter = 'm';
    } else if (hour == 0) {
        h12 = 12;
        letter = 'a';
    } else if (hour < 12) {
        h12 = hour;
        letter = 'a';
    } else if (hour == 12 && minute == 0) {
        h12 = 12;
        letter = 'n';
    } else if (hour == 12) {
        h12 = 12;
        letter = 'p';
    } else {
        h12 = hour - 12;
        letter = 'p';
    }
    // The checks above hold both numbers to two digits, so five characters, the letter and the NUL
    // fill the 7 bytes exactly.
    std::snprintf(result, sizeof result, "%02ld:%02ld%c", h12, minute, letter);
    return result;
}

// Takes the hour from the top five bits of a packed DOS time and the minutes from the next six;
// the seconds are dropped. 14:30 is 14 * 2048 + 30 * 32 = 29632 and gives " 2:30p". Unlike time_ed
// it pads the hour with a blank and uses a and p alone, so midnight is "12:00a".
const char* timeconv(uint16_t dostime) {
    static char result[7];
    int hour = (dostime >> 11) & 31;
    int minute = (dostime >> 5) & 63;
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(result, sizeof result, "%2d:%02d%c", h12, minute % 100, hour < 12 ? 'a' : 'p');
    return result;
}
