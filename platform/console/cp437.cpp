/*
 * Converts between the PC's character codes and Unicode, one character or a whole text at a time.
 * One table gives the glyph of every code, and two lookup tables for the way back are derived from
 * its upper half at compile time, so a change to the glyphs carries over to both. Text conversion
 * to PC codes decodes UTF-8 a character at a time, with a shortcut for runs of printable ASCII.
 */
#include "platform/console/cp437.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// What the PC's character generator shows for each code: the control codes
// and 127 have glyphs of their own; 0 shows as a blank.
constexpr char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The upper half's glyphs in order of their code points (the lower code
// first where two share one), for the way back.
struct Inverse {
    char32_t cp;
    uint8_t ch;
};

// An insertion sort written out by hand, as std::sort can be used in constant expressions only
// from C++20 on. The codes 0x80, 0x81 and 0x82 have the glyphs U+00C7, U+00FC and U+00E9, so the
// third is moved in between the first two.
constexpr std::array<Inverse, 128> make_inverse() {
    std::array<Inverse, 128> a{};
    for (int i = 0; i < 128; ++i) {
        Inverse v{kCp437[0x80 + i], static_cast<uint8_t>(0x80 + i)};
        int j = i;
        // The strict comparison stops at an equal code point, which keeps the lower code in front.
        for (; j > 0 && a[j - 1].cp > v.cp; --j) a[j] = a[j - 1];
        a[j] = v;
    }
    return a;
}

constexpr std::array<Inverse, 128> kInverse = make_inverse();

// The way back for the box, block and shape glyphs (U+2500 to U+25FF), the
// most of what a panel holds: the lower code where two share one, 0 for none.
constexpr char32_t kBoxFirst = 0x2500;
// The index is the distance from U+2500: 0xC4 is stored at 0 and 0xDB, U+2588, at 0x88. Zero can
// mean "none" because the stored codes are all 0x80 or more.
constexpr std::array<uint8_t, 256> make_boxes() {
    std::array<uint8_t, 256> a{};
    // Runs downwards so that the lowest of several codes is written last and stays.
    for (int c = 0xFF; c >= 0x80; --c)
        if (kCp437[c] >= kBoxFirst && kCp437[c] < kBoxFirst + 256) a[kCp437[c] - kBoxFirst] = static_cast<uint8_t>(c);
    return a;
}

constexpr std::array<uint8_t, 256> kBoxes = make_boxes();

// True when none of the 8 bytes of `w` is below 0x20 or above 0x7E.
inline bool printable_ascii8(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    // A tab, 0x09, becomes 0xE9 and is caught. A borrow into the next byte can only come from a
    // byte that fails itself, so it cannot spoil a good word.
    const uint64_t below = (w - kOnes * 0x20) & ~w;      // a byte under 0x20 sets its top bit
    // Adding 1 turns 0x7F into 0x80, and "| w" catches bytes that had the top bit already. Only
    // 0xFF carries over, and it fails anyway.
    const uint64_t above = (w + kOnes * (0x7F - 0x7E)) | w;   // a byte over 0x7E sets its top bit
    return ((below | above) & kHigh) == 0;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t ch) { return kCp437[ch]; }

// Tries ASCII, then the direct table of box glyphs, then a binary search. The glyphs of control
// codes and of 127 are not found, and *ch is left alone when the result is false.
bool unicode_to_cp437(char32_t cp, uint8_t* ch) {
    if (cp >= 0x20 && cp < 0x7F) {
        *ch = static_cast<uint8_t>(cp);
        return true;
    }
    if (cp >= kBoxFirst && cp < kBoxFirst + 256) {
        if (!kBoxes[cp - kBoxFirst]) return false;
        *ch = kBoxes[cp - kBoxFirst];
        return true;
    }
    const auto it = std::lower_bound(kInverse.begin(), kInverse.end(), cp,
                                     [](const Inverse& v, char32_t c) { return v.cp < c; });
    // lower_bound stops at the first entry not below cp, which may be a larger one or the end.
    if (it == kInverse.end() || it->cp != cp) return false;
    *ch = it->ch;
    return true;
}

// Takes cp as a valid code point and does not check it. U+2554 comes out as the bytes E2 95 94.
void utf8_append(std::string* out, char32_t cp) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// *cp is written only when a length above 0 is returned. An empty input counts as cut off and
// gives 0.
int utf8_decode(const char* s, size_t n, char32_t* cp) {
    if (n == 0) return 0;
    auto b = static_cast<unsigned char>(s[0]);
    int len;
    char32_t v;
    if (b < 0x80) {
        *cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2;
        v = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        v = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        v = b & 0x07;
    } else {
        // Continuation bytes and 0xF8 to 0xFF cannot start a character.
        return -1;
    }
    for (int i = 1; i < len; ++i) {
        // The bytes that are there are checked first: E2 95 is reported as cut off, E2 41 as
        // invalid.
        if (static_cast<size_t>(i) >= n) return 0;
        auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return -1;
        v = (v << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 A0 decodes to 0x20, under the 0x80 that a two-byte form must reach, and ED A0 80 decodes
    // to the surrogate 0xD800; both give -1.
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000)) return -1;
    *cp = v;
    return len;
}

std::string cp437_to_utf8(const uint8_t* chars, size_t n) {
    std::string out;
    // A first guess for plain ASCII; glyphs from the table take up to 3 bytes each, and the string
    // grows as needed.
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) utf8_append(&out, cp437_to_unicode(chars[i]));
    return out;
}

// Stops at the first character that cannot be converted and leaves the codes before it in *out:
// "ok\x80" returns false with "ok".
bool utf8_to_cp437(const std::string& text, std::string* out) {
    // never more codes than bytes: written in place, cut to length at the end
    const char* s = text.data();
    const size_t n = text.size();
    out->resize(n);
    char* o = out->data();
    size_t i = 0, k = 0;
    bool ok = true;
    while (i < n) {
        // plain ASCII: printable characters are their own codes, 8 at a time
        uint64_t w;
        // memcpy loads the word because s + i need not be aligned. A word that fails the test is
        // handled one character at a time below.
        if (n - i >= 8 && (std::memcpy(&w, s + i, 8), printable_ascii8(w))) {
            std::memcpy(o + k, s + i, 8);
            i += 8, k += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            // Refused here because utf8_decode accepts control characters as valid.
            if (b < 0x20 || b == 0x7F) {
                ok = false;
                break;
            }
            o[k++] = static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp;
        int len = utf8_decode(s + i, n - i, &cp);
        uint8_t ch;
        // A length of 0, a character cut off by the end of the text, is a failure as well.
        if (len <= 0 || !unicode_to_cp437(cp, &ch)) {
            ok = false;
            break;
        }
        o[k++] = static_cast<char>(ch);
        i += static_cast<size_t>(len);
    }
    out->resize(k);
    return ok;
}
