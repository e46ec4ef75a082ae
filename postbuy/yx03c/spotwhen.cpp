// A spot's date and time texts, and those worked out before.
#include "postbuy/yx03c/spotwhen.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/lists/dates.h"
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

void spot_when(const char* spotdate, const char* spottime, SpotWhen* when) {
    RowWriter(when->airtime, sizeof when->airtime).first(spottime, 2).put(":").first(spottime + 2, 3).end();
    std::memcpy(when->airdate, spotdate, 6);
    when->airdate[6] = '\0';
    longdate(when->airdate);
    char ymd[7];
    mdy_ymds(spotdate, ymd);
    int32_t j = 0;
    ctoj(ymd, &j);
    right_number(j, 5, when->sortdate, sizeof when->sortdate);
    char clock[6];
    std::memcpy(clock, spottime, 5);
    clock[5] = '\0';
    when->mil[0] = '\0';
    military(clock, when->mil);
    const size_t time = std::strlen(when->airtime), date = std::strlen(when->airdate);
    const size_t sort = std::strlen(when->sortdate), mil = std::strlen(when->mil);
    when->fits = time <= 11 && date <= 8 && sort <= 5 && mil <= 4;
    if (!when->fits) return;
    // "%-11s| %-8s | " and "%5s%4s"
    std::memcpy(when->cols, "           |          | ", sizeof when->cols);
    std::memcpy(when->cols, when->airtime, time);
    std::memcpy(when->cols + 13, when->airdate, date);
    std::memset(when->key, ' ', sizeof when->key);
    std::memcpy(when->key + 5 - sort, when->sortdate, sort);
    std::memcpy(when->key + 9 - mil, when->mil, mil);
}

namespace {

// Where each column stands on a line whose columns fit.
constexpr size_t kLineLen = 142;
constexpr size_t kCols = 28, kDatawk = 52, kCost = 59, kPgm = 68, kImp = 85, kImpSym = 90, kRtg = 94,
                 kRtgSym = 98, kCpp = 102, kCpm = 111, kKey = 133;

// The 142 bytes of a line copied sixteen at a time, the last sixteen over
// the end of the others (a block copy of this size costs more to start than
// the copy itself).
void copy_line(char* out, const char* from) {
    using Chunk = char __attribute__((vector_size(16)));
    auto chunk = [out, from](size_t at) {
        Chunk c;
        std::memcpy(&c, from + at, 16);
        std::memcpy(out + at, &c, 16);
    };
    for (size_t at = 0; at < 128; at += 16) chunk(at);
    chunk(kLineLen - 16);
}

// `n` bytes (at most 16) copied in at most two overlapping loads of the
// source's own bytes.
[[gnu::always_inline]] inline void copy_short(char* to, const char* from, size_t n) {
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
        // 1 to 3: the first, the middle and the last byte
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// A text of at most `Width` bytes (at most 16) right-aligned in its blank column.
template <size_t Width>
[[gnu::always_inline]] inline void right_at(char* line, size_t at, std::string_view s) {
    static_assert(Width <= 16);
    if (s.size() == Width) std::memcpy(line + at, s.data(), Width);
    else copy_short(line + at + Width - s.size(), s.data(), s.size());
}

}  // namespace

size_t spot_line_fields(const SpotWhen& when, const SpotCols& c, char* out, size_t cap) {
    RowWriter w(out, cap);
    w.right("|", 15).pad(13).left(when.airtime, 11).put("| ").left(when.airdate, 8).put(" | ").right(c.datawk, 4);
    w.put(" | ").right(c.cost, 6).put(" | ").right(c.pgm, 14).put(" | ").right(c.imp, 5).right(c.impsym, 1);
    w.put(" | ").right(c.rtg, 4).right(c.rtgsym, 1).put("|  ").right(c.cpp, 6).put(" | ").right(c.cpm, 6);
    w.put(" |").pad(14).right(when.sortdate, 5).right(when.mil, 4);
    return w.end();
}

size_t spot_line(const SpotWhen& when, const SpotCols& c, char* out, size_t cap) {
    if (!when.fits || cap <= kLineLen || c.datawk.size() > 4 || c.cost.size() > 6 || c.pgm.size() > 14 ||
        c.imp.size() > 5 || c.impsym.size() > 1 || c.rtg.size() > 4 || c.rtgsym.size() > 1 || c.cpp.size() > 6 ||
        c.cpm.size() > 6)
        return spot_line_fields(when, c, out, cap);
    // the rules and blanks of a line with every column empty
    static const auto blank = [] {
        struct Line {
            char text[kLineLen];
        } line;
        char full[200];
        SpotWhen none{};
        none.fits = true;
        spot_line_fields(none, SpotCols{}, full, sizeof full);
        std::memcpy(line.text, full, kLineLen);
        return line;
    }();
    copy_line(out, blank.text);
    std::memcpy(out + kCols, when.cols, sizeof when.cols);
    std::memcpy(out + kKey, when.key, sizeof when.key);
    right_at<4>(out, kDatawk, c.datawk);
    right_at<6>(out, kCost, c.cost);
    right_at<14>(out, kPgm, c.pgm);
    right_at<5>(out, kImp, c.imp);
    right_at<1>(out, kImpSym, c.impsym);
    right_at<4>(out, kRtg, c.rtg);
    right_at<1>(out, kRtgSym, c.rtgsym);
    right_at<6>(out, kCpp, c.cpp);
    right_at<6>(out, kCpm, c.cpm);
    out[kLineLen] = '\0';
    return kLineLen;
}

namespace {

// Two places for each hash of a date and time, the one not used last given
// to a new one: two that meet at one hash are both kept.
constexpr unsigned kSetBits = 11;

// The date's 6 bytes and the time's 5 as two numbers: the first 8, the last 3.
struct WhenKey {
    uint64_t head = 0, tail = 0;
    bool operator==(const WhenKey&) const = default;
};

struct Slot {
    bool used = false;
    WhenKey key;
    SpotWhen when;
};

struct Set {
    Slot slot[2];
    uint8_t last = 0;   // the slot used last
};

Set sets[1u << kSetBits];

}  // namespace

const SpotWhen& spot_when_kept(const char* spotdate, const char* spottime) {
    // read in place, each byte once (no copy to read back as words)
    uint32_t d0;
    uint16_t d4, t0, t2;
    std::memcpy(&d0, spotdate, 4);
    std::memcpy(&d4, spotdate + 4, 2);
    std::memcpy(&t0, spottime, 2);
    std::memcpy(&t2, spottime + 2, 2);
    WhenKey key;
    key.head = uint64_t{d0} | uint64_t{d4} << 32 | uint64_t{t0} << 48;
    key.tail = uint64_t{t2} | uint64_t{static_cast<uint8_t>(spottime[4])} << 16;
    const uint64_t h = (key.head ^ (key.tail * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
    Set& set = sets[h >> (64 - kSetBits)];
    for (uint8_t i = 0; i < 2; ++i) {
        Slot& s = set.slot[i];
        if (s.used && s.key == key) {
            set.last = i;
            return s.when;
        }
    }
    const uint8_t i = set.last ^ 1;
    Slot& s = set.slot[i];
    spot_when(spotdate, spottime, &s.when);
    s.key = key;
    s.used = true;
    set.last = i;
    return s.when;
}

namespace {

constexpr unsigned kFitBits = 12;
SpotFit fits[1u << kFitBits];

}  // namespace

namespace {

// A figure worked out and kept in `f`; a column too wide to keep (`f` is
// then `wide`) keeps only its value read back.
[[gnu::noinline]] const SpotFit& fit_afresh(SpotFit& f, bool wide, uint64_t bits, double v, int places, size_t width) {
    f.used = false;
    f.back = rounded(v, places);
    if (wide) return f;
    ColText col;
    rnd_fit(&col, v, places, width);
    // (a text wider than its column is already that many stars)
    const std::string_view text = col;
    f.bits = bits;
    f.places = static_cast<int16_t>(places);
    f.width = static_cast<int16_t>(width);
    f.len = static_cast<uint8_t>(text.size());
    std::memcpy(f.text, text.data(), text.size());
    f.text[text.size()] = '\0';
    f.used = true;
    return f;
}

[[gnu::always_inline]] inline const SpotFit& fit_kept(double v, int places, size_t width) {
    static SpotFit wide;
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (width >= sizeof wide.text) return fit_afresh(wide, true, bits, v, places, width);
    const uint64_t h = (bits ^ (uint64_t(places) << 8 | width) * 0xC2B2AE3D27D4EB4FULL) * 0x9E3779B97F4A7C15ULL;
    SpotFit& f = fits[h >> (64 - kFitBits)];
    if (f.used && f.bits == bits && f.places == places && f.width == static_cast<int16_t>(width)) return f;
    return fit_afresh(f, false, bits, v, places, width);
}

}  // namespace

const SpotFit& spot_fit_kept(double v, int places, size_t width) { return fit_kept(v, places, width); }

const SpotFit& spot_fit(ColText* col, double v, int places, size_t width) {
    const SpotFit& f = fit_kept(v, places, width);
    if (!f.used) {
        rnd_fit(col, v, places, width);
        return f;
    }
    std::memcpy(col->room(), f.text, sizeof f.text);
    col->take(f.len);
    return f;
}

void spot_cost_fit(ColText* col, double v) {
    if (!(v >= 0 && v < 1e4)) {
        rnd_fit(col, v, 2, 6);
        return;
    }
    // rnd_to's whole number of hundredths; its text is at least "0.00"
    const unsigned k = static_cast<unsigned>(std::trunc(v * 100.0 + 0.5));
    if (k >= 100000) {
        // seven characters in six columns
        *col = "******";
        return;
    }
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const unsigned whole = k / 100, cents = k % 100;
    const size_t digits = whole >= 100 ? 3 : whole >= 10 ? 2 : 1;
    char* p = col->room();
    if (digits == 3) *p++ = static_cast<char>('0' + whole / 100);
    if (digits >= 2) {
        std::memcpy(p, kPairs + 2 * (whole % 100), 2);
        p += 2;
    } else {
        *p++ = static_cast<char>('0' + whole);
    }
    *p++ = '.';
    std::memcpy(p, kPairs + 2 * cents, 2);
    p[2] = '\0';
    col->take(digits + 3);
}
