// The text helpers of the field checks; the checks themselves, which show
// their refusals on the screen, are tested in fldchk_screen_test.cpp.
#include "common/forms/fldchk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// These tests hold the text, time and number helpers to tables of inputs and exact results, with
// no screen involved. The number tests go further and compare each quick conversion with a slower
// reference, either snprintf on the rounded value or atof on the text, over hand-picked edge
// values and long regular sweeps. The rounding reference is the same throughout: scale by a power
// of ten, add 0.5, cut toward zero, scale back. Each test has its own buffers, so they can run in
// any order.
TEST(TimeEd, TypedTimes) {
    struct Case {
        const char* typed;
        const char* result;   // null: refused
    };
    // Without a separator the last two of three or four digits are the minutes, so "130" is 1:30.
    // An hour above 12 decides the half of the day itself: "13a" gives "01:00p". Exactly twelve
    // o'clock is written with n or m, while "12:30" gets p and "0:30" gets a. The letter n fits
    // only hour 12, so "5n" is refused.
    const Case cases[] = {
        {"9", "09:00a"},      {"930p", "09:30p"},   {"12n", "12:00n"},   {"m", "12:00m"},
        {"n", "12:00n"},      {"1260", nullptr},    {"24", "12:00m"},    {"13a", "01:00p"},
        {"130", "01:30a"},    {"1230", "12:30p"},   {"12:30", "12:30p"}, {"12:01a", "12:01a"},
        {"0", "12:00m"},      {"0:30", "12:30a"},   {"12m", "12:00m"},   {"12a", "12:00m"},
        {"11:59p", "11:59p"}, {"9.15", "09:15a"},   {"9 15 p", "09:15p"}, {"1p", "01:00p"},
        {"5n", nullptr},      {"25", nullptr},      {"24:01", nullptr},  {"9:60", nullptr},
        {"", nullptr},        {"a", nullptr},       {"9x", nullptr},     {"12345", nullptr},
        {"99999999999999", nullptr},
    };
    for (const Case& c : cases) {
        // The result lies in a static buffer, so it is compared before the next call.
        const char* got = time_ed(c.typed);
        if (c.result == nullptr)
            EXPECT_EQ(got, nullptr) << c.typed;
        else
            EXPECT_STREQ(got, c.result) << c.typed;
    }
}

TEST(TimeConv, DirectoryTimes) {
    // Hours sit from bit 11 and minutes from bit 5, with the low five bits left 0. For 13:05 that
    // is 26624 + 160 = 26784.
    auto dostime = [](int h, int m) { return static_cast<uint16_t>((h << 11) | (m << 5)); };
    EXPECT_STREQ(timeconv(dostime(13, 5)), " 1:05p");
    EXPECT_STREQ(timeconv(dostime(0, 30)), "12:30a");
    // Midnight and noon get a and p here, not the m and n that time_ed writes.
    EXPECT_STREQ(timeconv(dostime(0, 0)), "12:00a");
    EXPECT_STREQ(timeconv(dostime(12, 0)), "12:00p");
    EXPECT_STREQ(timeconv(dostime(9, 59)), " 9:59a");
    EXPECT_STREQ(timeconv(dostime(23, 1)), "11:01p");
}

TEST(Ridblks, TrailingBlanks) {
    char a[8] = "ab  ";
    EXPECT_EQ(ridblks(a), 0);
    EXPECT_STREQ(a, "ab");
    char blanks[8] = "   ";
    EXPECT_EQ(ridblks(blanks), 0);   // a text of blanks becomes empty but was not empty
    EXPECT_STREQ(blanks, "");
    char empty[8] = "";
    EXPECT_EQ(ridblks(empty), 1);
    char inner[8] = " a b";
    EXPECT_EQ(ridblks(inner), 0);
    EXPECT_STREQ(inner, " a b");
}

TEST(Rjust, WithinTheWidth) {
    char a[10] = "12";
    rjust(a, 5);
    EXPECT_STREQ(a, "   12");
    char b[10] = "ab  ";
    rjust(b, 6);
    // Trailing blanks do not count as text: "ab" has 2 characters, so width 6 puts 4 blanks before
    // it.
    EXPECT_STREQ(b, "    ab");
    char full[10] = "abcdef";
    rjust(full, 6);
    EXPECT_STREQ(full, "abcdef");
    // Only the first width characters take part; the rest stays.
    char longer[10] = "ab cdefg";
    rjust(longer, 3);
    // The first three characters, "ab" and a blank, become a blank and "ab"; "cdefg" does not
    // move.
    EXPECT_STREQ(longer, " abcdefg");
    // A slot of a record: the byte after the field is the next field's.
    struct Slots {
        char slot[5];
        char next[4];
    } rec = {{'1', '2', '\0', '\0', '\0'}, {'n', 'x', 't', '\0'}};
    rjust(rec.slot, 5);
    // Read by length, because the full slot has no NUL.
    EXPECT_EQ(std::string(rec.slot, 5), "   12");
    EXPECT_STREQ(rec.next, "nxt");
}

TEST(Rghtjust, BlanksDroppedThenRightJustified) {
    char a[12] = " 1 2 3 ";
    // The fit is judged after the blanks are dropped: seven characters are typed, but the three
    // that remain go into width 6.
    rghtjust(a, 6);
    EXPECT_STREQ(a, "   123");
    char b[12] = "12345";
    rghtjust(b, 5);
    EXPECT_STREQ(b, "12345");
    char toolong[12] = "123456";
    rghtjust(toolong, 5);
    EXPECT_STREQ(toolong, "123456");   // left as it was
    char empty[12] = "";
    rghtjust(empty, 3);
    EXPECT_STREQ(empty, "   ");
}

TEST(Padblks, FillsWithoutTerminator) {
    char out[80];
    // The x filling shows which bytes padblks leaves alone, and where it writes a terminator.
    std::memset(out, 'x', sizeof out);
    padblks("ab", out, 5);
    EXPECT_EQ(std::string(out, 6), "ab   x");   // no terminator after the blanks
    std::memset(out, 'x', sizeof out);
    padblks("abcdef", out, 3);
    // A source longer than the width is not cut. It is copied whole, and this comparison needs its
    // NUL.
    EXPECT_STREQ(out, "abcdef");
    std::memset(out, 'x', sizeof out);
    padblks("", out, 70);
    EXPECT_EQ(std::string(out, 55), std::string(54, ' ') + "x");   // at most 54 blanks
}

TEST(Stripdat, YearMonthDay) {
    // Six digits and the NUL.
    char out[7];
    stripdat("07/04/87", out);
    EXPECT_STREQ(out, "870704");
    stripdat("12/31/99", out);
    EXPECT_STREQ(out, "991231");
}

TEST(RndTo, RoundsHalfUpWithExactDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 1.25 to one place is 12.5 + 0.5 = 13, so "1.3". For -1.25 it is -12.5 + 0.5 = -12, so
    // "-1.2": negative halves go up toward zero.
    const Case cases[] = {
        {1.25, 1, "1.3"},   {1.24, 1, "1.2"}, {2.0, 2, "2.00"},  {12.345, 0, "12"},
        {12.5, 0, "13"},    {0.005, 2, "0.01"}, {1234567.891, 2, "1234567.89"},
        {-1.25, 1, "-1.2"},   // half added before the cut toward zero
    };
    for (const Case& c : cases) {
        char out[40];
        rnd_to(c.value, static_cast<int16_t>(c.decimals), out);
        EXPECT_STREQ(out, c.text) << c.value << " " << c.decimals;
    }
}

// The quick ways agree with the printf and strtod ways they stand for.
TEST(RndTo, WritesWhatPrintfWrites) {
    // The sign of zero depends on the cut. With no decimals, -0.3 + 0.5 is 0.2 and gives "0", but
    // -0.7 + 0.5 is -0.2, which cuts to minus zero and gives "-0".
    const double values[] = {0.0, -0.0, 0.4999, -0.3, -0.7, 1e14 + 0.5, 999999999999999.0, 1e15, 1e300,
                             -123456.789, 0.000049, 5e-324, NAN, INFINITY};
    // Runs past 9 decimals, so that the values the quick way does not cover are compared as well.
    for (int decimals = 0; decimals <= 12; ++decimals) {
        for (double v : values) {
            double scale = std::pow(10.0, decimals);
            // 1e300 alone takes 301 digits before the point.
            char buf[400];
            // Short numbers come out padded to 20 columns, and rnd_to writes no leading blanks, so
            // they are skipped before comparing.
            std::snprintf(buf, sizeof buf, "%20.*f", decimals, std::trunc(v * scale + 0.5) / scale);
            const char* want = buf;
            while (*want == ' ') ++want;
            char out[400];
            rnd_to(v, static_cast<int16_t>(decimals), out);
            EXPECT_STREQ(out, want) << v << " " << decimals;
        }
        for (int i = -20000; i <= 20000; i += 7) {
            double v = i * 1.37 / 3.0;
            double scale = std::pow(10.0, decimals);
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", decimals, std::trunc(v * scale + 0.5) / scale);
            char out[400];
            rnd_to(v, static_cast<int16_t>(decimals), out);
            ASSERT_STREQ(out, buf) << v << " " << decimals;
        }
    }
}

// Each count of digits, on both sides of each power of ten, with its length.
TEST(RndTo, LengthAndDigitsAtEveryPowerOfTen) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::vector<double> all = {0.0, -0.0, 0.04, -0.04, 0.5, -0.5};
        for (int e = 0; e <= 15; ++e) {
            const double p = std::pow(10.0, e);
            // The number of digits changes where the scaled value reaches a power of ten, so p is
            // also divided by the scale: with 2 decimals and p = 1000, the value 10 scales to
            // exactly 1000.
            for (double v : {p, p - 1, p + 1, p / std::pow(10.0, decimals), p / std::pow(10.0, decimals) - 0.5})
                all.insert(all.end(), {v, -v});
        }
        for (double v : all) {
            double scale = std::pow(10.0, decimals);
            char buf[400];
            std::snprintf(buf, sizeof buf, "%20.*f", decimals, std::trunc(v * scale + 0.5) / scale);
            const char* want = buf;
            while (*want == ' ') ++want;
            char out[400];
            // With x in every byte, a missing terminator makes the comparison fail.
            std::memset(out, 'x', sizeof out);
            const size_t len = rnd_to_len(v, static_cast<int16_t>(decimals), out);
            ASSERT_STREQ(out, want) << v << " " << decimals;
            ASSERT_EQ(len, std::strlen(want)) << v << " " << decimals;
        }
    }
}

// The text put before a given end: rnd_to_len's bytes where they fit the
// width, nothing written past either side or where they do not fit, and 0
// where it leaves the value to rnd_to.
TEST(RndPutBefore, RndTosTextWhereItFits) {
    // Several values lie at the limit of 1e15 after scaling. 1e14 + 0.5 is within it with no
    // decimals, but with one decimal it scales to 1e15 + 5 and must return 0.
    std::vector<double> all = {0.0, -0.0, 0.5, -0.5, 0.45, -0.45, 0.049, -0.049, 2.5, -2.5, 1e15, -1e15,
                               1e15 - 1, 1e14 + 0.5, 999999999999999.4, 1e300, NAN, INFINITY, -INFINITY};
    for (int e = 0; e <= 15; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, p - 1, p + 1, p - 0.5, p / 1000 - 0.0005}) all.insert(all.end(), {v, -v});
    }
    for (int i = -3000; i <= 3000; i += 7) all.push_back(i * 1.37 / 3.0);
    // Starts below 0 and ends above 9 to cover both sides of the range that rnd_put_before
    // handles.
    for (int16_t decimals = -1; decimals <= 11; ++decimals) {
        for (double v : all) {
            char want[400];
            const size_t want_len = rnd_to_len(v, decimals, want);
            for (size_t width : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{7}, size_t{16}, size_t{30}}) {
                // The text must end at row + 40. Widths go up to 30, so at least 10 bytes before
                // it and 24 after it must stay blank and reveal a stray write.
                char row[64];
                std::memset(row, ' ', sizeof row);
                const size_t len = rnd_put_before(v, decimals, width, row + 40);
                // NaN and the infinities fail the comparison with 1e15, so 0 is expected for them
                // without a case of their own.
                const bool quick = decimals >= 0 && decimals <= 9 && std::fabs(std::trunc(v * std::pow(10.0, decimals) + 0.5)) < 1e15;
                ASSERT_EQ(len, quick ? want_len : 0) << v << " " << decimals;
                // A length above the width is still returned, but nothing may be written: "12.50"
                // at width 4 gives 5 and leaves the row blank.
                const size_t put = len != 0 && len <= width ? len : 0;
                ASSERT_EQ(std::string(row + 40 - put, put), std::string(want, put)) << v << " " << decimals;
                ASSERT_EQ(std::string(row, 40 - put) + std::string(row + 40, 24), std::string(64 - put, ' '))
                    << v << " " << decimals << " " << width;
            }
        }
    }
}

TEST(RndValue, ReadsWhatTheRoundedTextReadsBack) {
    // -0.003 and -0.008 part at two decimals: -0.3 + 0.5 cuts to 0, while -0.8 + 0.5 cuts to minus
    // zero, whose text "-0.00" reads back with its sign.
    const double values[] = {0.0, -0.0, -0.003, -0.008, 0.4999, -0.3, -0.7, 0.005, 1e14 + 0.5, 999999999999999.0,
                             1e15, 1e300, -123456.789, 0.000049, 5e-324, NAN, INFINITY, -INFINITY};
    // NaN never equals itself, and 0.0 equals -0.0, so both need more than ==.
    auto same = [](double got, double want) {
        return (std::isnan(got) && std::isnan(want)) ||
               (got == want && std::signbit(got) == std::signbit(want));
    };
    for (int16_t decimals = 0; decimals <= 12; ++decimals) {
        std::vector<double> all(std::begin(values), std::end(values));
        for (int i = -20000; i <= 20000; i += 7) all.push_back(i * 1.37 / 3.0);
        for (double v : all) {
            char out[400];
            rnd_to(v, decimals, out);
            // The expected value comes from the text itself, so this test relies on rnd_to and
            // text_to_double being right.
            const double want = text_to_double(out);
            ASSERT_TRUE(same(rnd_value(v, decimals), want)) << v << " " << decimals << " " << out;
        }
    }
}

TEST(TextToDouble, ReadsWhatAtofReads) {
    // Whole numbers of 15 digits are exact in a double, while those of 16 may not be, so both
    // lengths are here. Reading stops at the first character that cannot continue the number, and
    // a blank after the sign leaves no number, so "  -  5" is 0.
    const char* texts[] = {"", " ", "-", "+.5", ".", "5.", "  12.50", "-0", "-0.00", "0.05", "000123.4500",
                           "123456789012345", "1234567890123456", "0.1234567890123456789", "1e5", "2E-3",
                           "0x1A", "inf", "nan", "\n7", "12ab", "1.2.3", "  -  5", "99999.99 ", "-1",
                           "0.0000000000000000000000001"};
    for (const char* t : texts) {
        const double want = std::atof(t), got = text_to_double(t);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << t;
            continue;
        }
        EXPECT_EQ(want, got) << t;
        EXPECT_EQ(std::signbit(want), std::signbit(got)) << t;
    }
    char text[40];
    for (int i = -300000; i <= 300000; i += 13) {
        // The absolute value keeps a second minus sign out of the decimals: -250 gives "-2.50".
        std::snprintf(text, sizeof text, "%d.%02d", i / 100, std::abs(i % 100));
        ASSERT_EQ(std::atof(text), text_to_double(text)) << text;
    }
}

// A field read in place gives what atof reads from the field's text: fields
// of every length to 16 bytes (15 is the longest read in one pass), blank,
// signed, with points, leading zeros, exponents, hex, a NUL or junk inside.
TEST(FieldToDouble, ReadsWhatAtofReadsFromTheFieldsText) {
    const char* texts[] = {"", " ", "      ", "\t", "-", "+", ".", "-.", "+.5", "5.", "  12.50", "-0", "-0.00",
                           "  -0.0", "0.05", "000123.4500", "00.00007", "123456789012345", "1234567890123456",
                           "999999999999999", ".00000000000001", "1e5", "2E-3", "  1e", "0x1A", "0X1a", "inf", "nan",
                           "12ab", "1.2.3", "  -  5", "99999.99 ", "-1", "   -1", "1 2", "7\n", "8\t9", "  .",
                           "\n7", "+-3", "--3"};
    auto same = [](double got, double want) {
        return (std::isnan(got) && std::isnan(want)) ||
               (got == want && std::signbit(got) == std::signbit(want));
    };
    std::vector<std::string> fields(std::begin(texts), std::end(texts));
    for (int i = -30000; i <= 30000; i += 7) {
        char t[24];
        // Right-justified as in a form field: -125 gives "-12.5" with five blanks before it.
        std::snprintf(t, sizeof t, "%8d.%d", i / 10, std::abs(i % 10));
        fields.emplace_back(t);
    }
    for (const std::string& f : fields) {
        // the field as long as its text, and cut at every length below it
        for (size_t len = 0; len <= f.size(); ++len) {
            // atof needs a terminated copy, while field_to_double gets the uncut bytes and a
            // length. If it read past the length, "12.50" cut to two bytes would not give 12.
            const std::string text = f.substr(0, len);
            ASSERT_TRUE(same(field_to_double(f.data(), len), std::atof(text.c_str()))) << "[" << text << "]";
        }
        // with a NUL inside: read to it
        std::string z = f + std::string(1, '\0') + "9";
        // The 9 after the NUL must not be read: "12", a NUL and "9" is still 12, though the length
        // passed covers all four bytes.
        ASSERT_TRUE(same(field_to_double(z.data(), z.size()), std::atof(f.c_str()))) << "[" << f << "\\0]";
    }
}

}  // namespace
