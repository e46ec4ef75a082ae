// A spot's date and time texts kept from an earlier call are those worked
// out afresh, for every date and time and in any order of calls.
#include "postbuy/yx03c/spotwhen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "postbuy/yx03c/rowtext.h"

namespace {

void expect_same(const SpotWhen& a, const SpotWhen& b, const std::string& what) {
    EXPECT_STREQ(a.airtime, b.airtime) << what;
    EXPECT_STREQ(a.airdate, b.airdate) << what;
    EXPECT_STREQ(a.sortdate, b.sortdate) << what;
    EXPECT_STREQ(a.mil, b.mil) << what;
}

TEST(SpotWhen, TextsOfADateAndTime) {
    struct Case {
        const char* date;
        const char* time;
        const char* airtime;
        const char* airdate;
        const char* sortdate;
        const char* mil;
    };
    const Case cases[] = {
        {"121589", "0630p", "06:30p", "12/15/89", "89349", "1830"},
        {"010190", "1200a", "12:00a", "01/01/90", "90001", "0000"},
        {"010190", "1200p", "12:00p", "01/01/90", "90001", "1200"},
        {"022988", "1145m", "11:45m", "02/29/88", "88060", "0045"},
        {"123189", "0915a", "09:15a", "12/31/89", "89365", "0915"},
    };
    for (const Case& c : cases) {
        SpotWhen w;
        spot_when(c.date, c.time, &w);
        EXPECT_STREQ(w.airtime, c.airtime) << c.date << c.time;
        EXPECT_STREQ(w.airdate, c.airdate) << c.date << c.time;
        EXPECT_STREQ(w.sortdate, c.sortdate) << c.date << c.time;
        EXPECT_STREQ(w.mil, c.mil) << c.date << c.time;
        expect_same(spot_when_kept(c.date, c.time), w, std::string(c.date) + c.time);
    }
}

// Thousands of dates and times, each asked for again later among others
// (more than the kept texts can hold at once), told apart by any one byte,
// blanks and a time cut short by a NUL among them.
TEST(SpotWhen, KeptTextsAreThoseWorkedOutAfresh) {
    std::vector<std::string> whens;
    const char* letters = "apmn ";
    for (int d = 0; d < 40; ++d)
        for (int t = 0; t < 150; ++t) {
            char date[7], time[6];
            std::snprintf(date, sizeof date, "%02d%02d%02d", 1 + d % 12, 1 + d % 28, 80 + d % 20);
            std::snprintf(time, sizeof time, "%02d%02d%c", 1 + t % 12, (t * 7) % 60, letters[t % 5]);
            whens.push_back(std::string(date, 6) + std::string(time, 5));
        }
    whens.push_back(std::string("      ") + "     ");
    whens.push_back(std::string("121589") + std::string("06\0" "0p", 5));
    whens.push_back(std::string("121589") + std::string("0630\0", 5));
    whens.push_back(std::string("121589") + "0630p");
    whens.push_back(std::string("121589") + "0630a");
    whens.push_back(std::string("121599") + "0630p");
    uint64_t seed = 7;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < whens.size(); ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const std::string& k = whens[round == 0 ? i : (seed >> 33) % whens.size()];
            SpotWhen fresh;
            spot_when(k.data(), k.data() + 6, &fresh);
            expect_same(spot_when_kept(k.data(), k.data() + 6), fresh, k);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Dates and times told apart by one byte alone, at each of the eleven, with
// every value of that byte: many of them meet where the kept texts are kept.
TEST(SpotWhen, EveryByteOfTheDateAndTimeCounts) {
    const std::string base = std::string("121589") + "0630p";
    for (size_t at = 0; at < base.size(); ++at) {
        for (int round = 0; round < 2; ++round) {
            for (int v = 0; v < 256; ++v) {
                std::string k = base;
                k[at] = static_cast<char>(v);
                SpotWhen fresh;
                spot_when(k.data(), k.data() + 6, &fresh);
                expect_same(spot_when_kept(k.data(), k.data() + 6), fresh, std::to_string(at) + " " + std::to_string(v));
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// The spot detail line with its columns put in place is the line written
// field by field: every column from empty to past its width, dates and
// times whose texts fit and do not, buffers too small for the line.
TEST(SpotLine, ColumnsInPlaceAreTheLineWrittenFieldByField) {
    std::vector<SpotWhen> whens;
    const char* dates[] = {"121589", "010190", "      ", "999999", "000000", "12\0" "589"};
    const char* times[] = {"0630p", "1200a", "     ", "99\0" "9p", "2561x", "0000\0"};
    for (const char* d : dates)
        for (const char* t : times) {
            SpotWhen w;
            spot_when(d, t, &w);
            whens.push_back(w);
        }
    // and texts too wide for their columns, told by hand
    SpotWhen wide = whens[0];
    std::strcpy(wide.sortdate, "123456");
    wide.fits = false;
    whens.push_back(wide);
    int fitted = 0;
    for (const SpotWhen& w : whens) fitted += w.fits;
    ASSERT_GT(fitted, 0);
    ASSERT_LT(fitted, static_cast<int>(whens.size()));

    const std::string texts[] = {"", "7", "1234", "12345", "123456", "1234567", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNO",
                                 "**", "  <<", "   NA", "V", "*", "1.5", "12345678", "123456789", "ABCDEFGHIJKL",
                                 "ABCDEFGHIJKLM"};
    uint64_t seed = 3;
    auto pick = [&seed, &texts]() -> std::string_view {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return texts[(seed >> 33) % std::size(texts)];
    };
    const size_t caps[] = {200, 143, 142, 100, 1, 0};
    int in_place = 0;
    for (int i = 0; i < 20000; ++i) {
        const SpotWhen& w = whens[i % whens.size()];
        SpotCols c{pick(), pick(), pick(), pick(), pick(), pick(), pick(), pick(), pick()};
        // most lines with every column fitting, as the report has them
        if (i % 3 != 0) {
            c.datawk = "   4";
            c.cost = i % 2 ? "  1200" : "12";
            c.pgm = "EVENING NEWS";
            c.impsym = i % 5 ? " " : "V";
            c.rtgsym = "*";
            if (c.imp.size() > 5) c.imp = "  <<";
            if (c.rtg.size() > 4) c.rtg = "";
            if (c.cpp.size() > 6) c.cpp = "99.99";
            if (c.cpm.size() > 6) c.cpm = "1.5";
        }
        const size_t cap = caps[(i / 7) % std::size(caps)];
        char want[200], got[200];
        std::memset(want, 0x55, sizeof want);
        std::memset(got, 0x55, sizeof got);
        const size_t wl = spot_line_fields(w, c, want, cap);
        const size_t gl = spot_line(w, c, got, cap);
        ASSERT_EQ(gl, wl) << i;
        ASSERT_EQ(std::memcmp(got, want, sizeof want), 0) << i << " [" << std::string(want, wl) << "]";
        in_place += w.fits && cap >= 143 && wl == 142;
    }
    EXPECT_GT(in_place, 3000);
}

// The time, date and key columns kept with a date and time are those of the
// line written field by field, kept or worked out afresh.
TEST(SpotLine, KeptColumnsAreTheLine) {
    const std::string base = std::string("121589") + "0630p";
    int fitted = 0;
    for (size_t at = 0; at < base.size(); ++at)
        for (int v = 0; v < 256; ++v) {
            std::string k = base;
            k[at] = static_cast<char>(v);
            const SpotWhen& w = spot_when_kept(k.data(), k.data() + 6);
            if (!w.fits) continue;
            ++fitted;
            char line[200];
            ASSERT_EQ(spot_line_fields(w, SpotCols{}, line, sizeof line), 142u) << at << " " << v;
            ASSERT_EQ(std::string(w.cols, sizeof w.cols), std::string(line + 28, sizeof w.cols)) << at << " " << v;
            ASSERT_EQ(std::string(w.key, sizeof w.key), std::string(line + 133, sizeof w.key)) << at << " " << v;
        }
    EXPECT_GT(fitted, 1000);
}

// Figures to test the columns' texts with: both sides of each rounding
// step and of each column's width, signs, zeros, what is not a number, and
// many drawn at random as quotients of costs and ratings are.
std::vector<double> figures() {
    std::vector<double> v = {0.0, -0.0, 1e-300, 4.9406564584124654e-324, 0.004999, 0.005, 0.0050001, 0.045, 0.055,
                             1.005, 9.995, 99.995, 999.995, 999.994999, 9999.99, 9999.995, 9999.999, 1e4, 1e5,
                             99999.5, 1e15, 1.0000001e15, -1, -0.004, -999.99, 12.345, 0.95, 99.95, 999.95,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()};
    for (int k = 0; k < 100000; k += 7) {
        const double x = k / 100.0;
        v.push_back(x);
        v.push_back(std::nextafter(x + 0.005, 0.0));
        v.push_back(x + 0.005);
        v.push_back(std::nextafter(x + 0.005, 1e9));
    }
    uint64_t seed = 11;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double cost = static_cast<double>((seed >> 33) % 250000) / 100.0;
        const double rtg = static_cast<double>((seed >> 13) % 1000 + 1) / 10.0;
        v.push_back(cost / rtg);
        v.push_back(cost / rtg * 1000.0 / 37.0);
    }
    return v;
}

std::string bits_of(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return std::to_string(v) + " " + std::to_string(b);
}

// A CPP or CPM column written in place is the one rnd_fit writes.
TEST(SpotFit, CostColumnIsWhatRndFitWrites) {
    int here = 0;
    for (const double v : figures()) {
        ColText want, got;
        rnd_fit(&want, v, 2, 6);
        spot_cost_fit(&got, v);
        ASSERT_EQ(std::string_view(got), std::string_view(want)) << bits_of(v);
        here += v >= 0 && v < 1e4;
    }
    EXPECT_GT(here, 50000);
}

// A figure's kept text and value are those rnd_fit and rounded give, at every
// width and number of places the line uses and past the widths kept, asked for
// again in another order, among more values than are kept at once.
TEST(SpotFit, KeptFiguresAreThoseWorkedOutAfresh) {
    const std::vector<double> all = figures();
    struct Form {
        int places;
        size_t width;
    };
    const Form forms[] = {{1, 4}, {0, 5}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {0, 12}};
    uint64_t seed = 17;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < all.size(); ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const double v = round == 0 ? all[i] : all[(seed >> 33) % all.size()];
            const Form& f = forms[(seed >> 20) % std::size(forms)];
            ColText want, got;
            rnd_fit(&want, v, f.places, f.width);
            const double back = rounded(v, f.places);
            const SpotFit& kept = spot_fit(&got, v, f.places, f.width);
            ASSERT_EQ(std::string_view(got), std::string_view(want)) << bits_of(v) << " " << f.places << " " << f.width;
            ASSERT_EQ(bits_of(kept.back), bits_of(back)) << bits_of(v) << " " << f.places << " " << f.width;
            const SpotFit& again = spot_fit_kept(v, f.places, f.width);
            ASSERT_EQ(bits_of(again.back), bits_of(back));
            if (again.used) {
                ASSERT_EQ(std::string(again.text, again.len), std::string(std::string_view(want)));
            }
        }
    // one value asked for at once in forms that differ by the places alone or
    // the width alone: where two of them meet in the same place, neither is
    // taken for the other
    for (const double v : all)
        for (const Form f : {Form{0, 5}, Form{1, 5}, Form{2, 6}, Form{2, 7}}) {
            ColText want, got;
            rnd_fit(&want, v, f.places, f.width);
            spot_fit(&got, v, f.places, f.width);
            ASSERT_EQ(std::string_view(got), std::string_view(want)) << bits_of(v) << " " << f.places << " " << f.width;
        }
}

// A field read up to its first NUL as strnlen reads it: a NUL at each place
// or none, with bytes above 127 and 0x01 and 0x80 beside it.
template <size_t Width>
void field_as_strnlen() {
    const char fills[] = {'A', '\x01', '\x80', '\xff', ' '};
    for (const char fill : fills)
        for (size_t nul = 0; nul <= Width; ++nul)
            for (size_t second = nul; second <= Width; ++second) {
                char buf[Width + 8];
                std::memset(buf, fill, sizeof buf);
                if (nul < Width) buf[nul] = '\0';
                if (second < Width) buf[second] = '\0';
                const std::string_view got = spot_field<Width>(buf);
                ASSERT_EQ(got.data(), buf);
                ASSERT_EQ(got.size(), strnlen(buf, Width)) << Width << " " << nul << " " << second << " " << int(fill);
            }
}

TEST(SpotField, ReadAsStrnlenReadsIt) {
    field_as_strnlen<4>();
    field_as_strnlen<5>();
    field_as_strnlen<6>();
    field_as_strnlen<8>();
    field_as_strnlen<9>();
    field_as_strnlen<14>();
    field_as_strnlen<16>();
}

}  // namespace
