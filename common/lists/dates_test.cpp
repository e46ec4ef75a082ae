/*
 * Holds the date, month and clock routines to tables of inputs and expected results, and adds full
 * sweeps where the range is small enough to try every value. Most tests call a routine directly.
 * GETDTIME, moyr and mnthcnv are run inside a machine entered with a fixed clock, which the
 * OnScreen fixture sets up for the last two. Routines that rewrite their argument get a fresh
 * writable copy of each case, since a literal could not be changed and an earlier case must not
 * show through.
 */
#include "common/lists/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/screen/qel.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

// The day and time the console gives the tests.
const std::vector<std::string> fixed_clock = {"KVR_TODAY=1987-07-04", "KVR_TIME=13:05:09"};

std::string row(int r) {
    std::string s;
    for (int c = 0; c < CON_COLS; ++c) s += static_cast<char>(con_get(r, c).ch);
    return s;
}

TEST(Julian, ToText) {
    struct Case { int32_t julian; int rc; const char* text; };
    // The pairs around day 60 tell a leap year from a common one: 87060 is March 1 but 88060 is
    // February 29. Day 366 is refused in 1987 and day 367 in 1988.
    const Case cases[] = {
        {87001, 0, "870101"}, {87032, 0, "870201"}, {87059, 0, "870228"}, {87060, 0, "870301"},
        {87365, 0, "871231"}, {87366, 1, nullptr},  {88060, 0, "880229"}, {88061, 0, "880301"},
        {88366, 0, "881231"}, {88367, 1, nullptr},  {80244, 0, "800831"}, {99365, 0, "991231"},
    };
    for (const Case& c : cases) {
        char buf[7] = "xxxxxx";
        EXPECT_EQ(JTOC(c.julian, buf), c.rc) << c.julian;
        // A null text marks a refused date: just the return code is compared then, and nothing is
        // required of the buffer.
        if (c.text) {
            EXPECT_STREQ(buf, c.text) << c.julian;
        }
    }
}

TEST(Julian, FromText) {
    struct Case { const char* text; int32_t julian; };
    const Case cases[] = {
        {"880301", 88061}, {"870301", 87060}, {"870101", 87001},
        {"871231", 87365}, {"881231", 88366}, {"880229", 88060},
    };
    for (const Case& c : cases) {
        int32_t j = 0;
        EXPECT_EQ(ctoj(c.text, &j), 0);
        EXPECT_EQ(j, c.julian) << c.text;
    }
}

TEST(Julian, EveryDayOfTheYearsInUseRoundTrips) {
    for (int y = 80; y <= 99; ++y) {
        // Division by four is enough here because 1980 to 1999 holds no century year.
        int length = y % 4 == 0 ? 366 : 365;
        for (int d = 1; d <= length; ++d) {
            char text[7];
            // A failed conversion must stop the test, since ctoj would otherwise read a text that
            // was never filled.
            ASSERT_EQ(JTOC(y * 1000 + d, text), 0);
            int32_t back = 0;
            ctoj(text, &back);
            ASSERT_EQ(back, y * 1000 + d) << text;
        }
    }
}

TEST(DayOfWeek, Table) {
    struct Case { const char* date; const char* name; int16_t number; };
    const Case cases[] = {
        {"870704", "Saturday", 7}, {"870705", "Sunday", 8},  {"870706", "Monday", 2},
        {"880229", "Monday", 2},   {"800101", "Tuesday", 3}, {"991231", "Friday", 6},
        {"870101", "Thursday", 5}, {"870225", "Wednesday", 4},
    };
    for (const Case& c : cases) {
        int16_t n = 0;
        EXPECT_STREQ(day_of_week(c.date, &n), c.name) << c.date;
        EXPECT_EQ(n, c.number) << c.date;
    }
}

TEST(DayOfWeek, AgreesWithTheCalendarFrom1980To1999) {
    using namespace std::chrono;
    static const char* const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    // The expected day comes from the standard library's calendar, stepped one day at a time, so
    // the routine is not measured against its own arithmetic.
    for (sys_days d = sys_days{1980y / January / 1}; d <= sys_days{1999y / December / 31}; d += days{1}) {
        year_month_day ymd{d};
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02u%02u", int(ymd.year()) % 100,
                      unsigned(ymd.month()), unsigned(ymd.day()));
        // c_encoding counts from 0 for Sunday to 6 for Saturday. The routine's number is one more,
        // so Saturday gives 7, except that Sunday gives 8 and not 1.
        unsigned wd = weekday{d}.c_encoding();
        int16_t n = 0;
        ASSERT_STREQ(day_of_week(text, &n), names[wd]) << text;
        ASSERT_EQ(n, wd == 0 ? 8 : int(wd) + 1) << text;
    }
}

TEST(Dateconv, DirectoryDates) {
    // Packs a date as a DOS directory entry does: years since 1980 from bit 9, the month from bit
    // 5, the day in the low five bits. July 4, 1987 becomes 7 x 512 + 7 x 32 + 4 = 3812.
    auto dos = [](int year, int month, int day) {
        return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    };
    EXPECT_STREQ(dateconv(dos(1987, 7, 4)), " 7/04/87");
    EXPECT_STREQ(dateconv(dos(1980, 12, 25)), "12/25/80");
    EXPECT_STREQ(dateconv(dos(1999, 1, 1)), " 1/01/99");
    EXPECT_STREQ(dateconv(dos(2005, 3, 9)), " 3/09/5");   // later years print as year - 20
}

TEST(Getdtime, TodayFromTheClock) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env(fixed_clock)));
    char date[9], time[9];
    EXPECT_EQ(GETDTIME(date, time), 0);
    EXPECT_STREQ(date, "07/04/87");
    // The seconds are left out of the comparison; the length and the second colon show that they
    // are there.
    EXPECT_EQ(std::string(time).substr(0, 5), "13:05");
    EXPECT_EQ(std::strlen(time), 8u);
    EXPECT_EQ(time[5], ':');
}

TEST(DateEd, AcceptedForms) {
    struct Case { const char* typed; const char* result; };
    // Six digits are accepted in either order: 070487 is month first, while 870704 can only be
    // year first because there is no month 87. Both give the same date.
    const Case cases[] = {
        {"070487", "07/04/87"},      {"870704", "07/04/87"},     {"7/4/87", "07/04/87"},
        {"07/04/1987", "07/04/87"},  {"July 4, 1987", "07/04/87"}, {"JULY 4 1987", "07/04/87"},
        {"4 jul 87", "07/04/87"},    {"4JUL1987", "07/04/87"},   {"   7/4/87", "07/04/87"},
        {"070487   ", "07/04/87"},   {"7-4-87", "07/04/87"},     {"2/29/88", "02/29/88"},
        {"12/31/99", "12/31/99"},    {"1/1/80", "01/01/80"},     {"991231", "12/31/99"},
        {"dec 31 99", "12/31/99"},
    };
    for (const Case& c : cases) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%s", c.typed);
        const char* r = date_ed(buf);
        ASSERT_NE(r, nullptr) << c.typed;
        EXPECT_STREQ(r, c.result) << c.typed;
    }
}

TEST(DateEd, RefusedEntries) {
    // Several entries sit just outside an accepted one: 2/29/87 against 2/29/88, 1/4/79 and
    // 1/4/2000 around the range 1980-1999. 870229 shows that the day is also checked when the year
    // comes first.
    const char* const cases[] = {
        "",        "    ",      "2/30/87",  "2/29/87",  "13/4/87",  "4/31/87",  "1/4/79",
        "1/4/2000", "7/4/987",  "7/4",      "4 jul",    "jux 4 87", "ju 4 87",  "0/4/87",
        "7/0/87",  "870229",    "/ /",      "july 32 87",
    };
    for (const char* typed : cases) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%s", typed);
        EXPECT_EQ(date_ed(buf), nullptr) << '"' << typed << '"';
    }
}

TEST(DateEd, SixCharactersAreSpreadInPlace) {
    // Six digits, two blanks between the pairs and a NUL fill the nine bytes exactly. The slashes
    // appear only in the returned text, not in the buffer.
    char buf[9] = "070487";
    ASSERT_NE(date_ed(buf), nullptr);
    EXPECT_STREQ(buf, "07 04 87");
    // Leading blanks: the spread text starts at the buffer's start, within 9 bytes.
    char blanks[9] = "  870704";
    ASSERT_STREQ(date_ed(blanks), "07/04/87");
    // The spread text keeps the typed order, year first here, although the returned date is month
    // first.
    EXPECT_STREQ(blanks, "87 07 04");
}

TEST(Moyr, Checks) {
    struct Case { const char* typed; int rc; const char* result; };
    // Digits without a separator are split from the right: 187 is month 1 of 87 and 1287 is month
    // 12, so 1387 fails on its month. September 1980 and December 1999 are the first and last
    // months accepted. A year typed as 05 is answered like 2005, with 3, while a single digit is a
    // wrong form.
    const Case cases[] = {
        {"jan 87", 0, "JANUARY 1987"},   {"JAN87", 0, "JANUARY 1987"},  {"187", 0, "JANUARY 1987"},
        {"011987", 0, "JANUARY 1987"},   {"January 1987", 0, "JANUARY 1987"},
        {"1/87", 0, "JANUARY 1987"},     {"12/1987", 0, "DECEMBER 1987"}, {"1287", 0, "DECEMBER 1987"},
        {"  sep 1986  ", 0, "SEPTEMBER 1986"}, {"9/80", 0, "SEPTEMBER 1980"}, {"dec 99", 0, "DECEMBER 1999"},
        {"aug 80", 2, nullptr},          {"8/1980", 2, nullptr},          {"jan 1979", 2, nullptr},
        {"ja", 1, nullptr},              {"  j  ", 1, nullptr},           {"jux 87", 1, nullptr},
        {"1387", 1, nullptr},            {"jan 5", 1, nullptr},           {"jan 198", 1, nullptr},
        {"jan", 1, nullptr},             {"?? 87", 1, nullptr},           {"jan 05", 3, nullptr},
        {"1/2005", 3, nullptr},          {"0/87", 1, nullptr},            {"jan 2000", 3, nullptr},
        {"111111111111", 1, nullptr},    {"1/111111111111", 1, nullptr},
    };
    for (const Case& c : cases) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%s", c.typed);
        EXPECT_EQ(moyr_check(buf), c.rc) << '"' << c.typed << '"';
        if (c.result) {
            EXPECT_STREQ(buf, c.result) << c.typed;
        }
    }
}

TEST(QuarterHours, CodesAndClockTexts) {
    struct Case { int code; const char* clock; };
    // A code counts quarter hours from 6:00 a.m., starting at 1. Code 29 is 28 quarters, or seven
    // hours, later: 1:00 p.m. Codes 25 and 73 are noon and midnight, which take the letters n and
    // m.
    const Case cases[] = {
        {1, " 6:00a"},  {2, " 6:15a"},  {24, "11:45a"}, {25, "12:00n"}, {26, "12:15p"},
        {29, " 1:00p"}, {48, " 5:45p"}, {49, " 6:00p"}, {72, "11:45p"}, {73, "12:00m"},
        {74, "12:15a"}, {77, " 1:00a"}, {96, " 5:45a"},
    };
    for (const Case& c : cases) {
        char text[7] = "";
        EXPECT_EQ(QT_to_CLK(c.code, text), 0);
        EXPECT_STREQ(text, c.clock) << c.code;
        int16_t back = 0;
        EXPECT_EQ(clk_qtr(c.clock, &back), 0);
        EXPECT_EQ(back, c.code) << c.clock;
    }
    // The known text shows that a refused code leaves the caller's buffer as it was.
    char text[7] = "keep";
    EXPECT_EQ(QT_to_CLK(0, text), 1);
    EXPECT_EQ(QT_to_CLK(97, text), 1);
    EXPECT_STREQ(text, "keep");
}

TEST(QuarterHours, EveryCodeRoundTrips) {
    // Covers the whole range, so two codes sharing one clock text would be caught, as would a text
    // not exactly six characters long.
    for (int code = 1; code <= 96; ++code) {
        char text[7];
        ASSERT_EQ(QT_to_CLK(code, text), 0);
        ASSERT_EQ(std::strlen(text), 6u);
        int16_t back = 0;
        clk_qtr(text, &back);
        ASSERT_EQ(back, code) << text;
    }
}

TEST(QuarterHours, TypedClockTexts) {
    struct Case { const char* clock; int16_t code; };
    // Typed forms may differ from what QT_to_CLK writes: no leading blank or an extra one, a
    // capital letter, a period for the colon. 6.30a is two quarters after 6:00, hence code 3.
    const Case cases[] = {
        {"6:00a", 1}, {"  6:00A", 1}, {"6.30a", 3}, {"12:00N", 25}, {"1:00P", 29},
        {"11:45p", 72}, {"12:00M", 73}, {"12:15A", 74}, {"5:45a", 96},
    };
    for (const Case& c : cases) {
        int16_t code = 0;
        clk_qtr(c.clock, &code);
        EXPECT_EQ(code, c.code) << c.clock;
    }
}

TEST(Military, Table) {
    struct Case { const char* clock; const char* text; };
    // The letter is dropped and the separator, if there is one, stays as typed. Afternoon hours
    // gain 12 except in the hour after noon, so 1215p stays 1215, while 1200m and 1215a go to hour
    // 00. The last case, one character short of the clock form, comes back unchanged.
    const Case cases[] = {
        {"0130p", "1330"}, {"1215p", "1215"}, {"1200m", "0000"}, {"1215a", "0015"},
        {"0915a", "0915"}, {"1200n", "1200"}, {"1130P", "2330"}, {" 1:30p", "13:30"},
        {" 9:15a", " 9:15"}, {"12:00m", "00:00"}, {"11.45p", "23.45"}, {"9:15a", "9:15a"},
    };
    for (const Case& c : cases) {
        char buf[8] = "";
        EXPECT_EQ(military(c.clock, buf), 0);
        EXPECT_STREQ(buf, c.text) << c.clock;
    }
}

TEST(MdyYmds, Reorders) {
    char buf[7];
    EXPECT_EQ(mdy_ymds("070487", buf), 0);
    EXPECT_STREQ(buf, "870704");
}

TEST(Ltostr, Table) {
    struct Case { int32_t value; int width; int base; int rc; const char* text; };
    // The width includes the NUL: 12345 fits in 6 but not in 5, where five blanks are expected.
    // The lowest 32-bit value has a magnitude one above the highest, so it catches a plain
    // negation in 32 bits. Base 1 is below the accepted range and is answered like a number that
    // does not fit.
    const Case cases[] = {
        {0, 5, 10, 1, "0"},       {12345, 6, 10, 5, "12345"}, {12345, 5, 10, 0, "     "},
        {255, 4, 16, 2, "FF"},    {5, 4, 2, 3, "101"},        {-42, 5, 10, 2, "42"},
        {2147483647, 11, 10, 10, "2147483647"},               {-2147483647 - 1, 11, 10, 10, "2147483648"},
        {7, 3, 1, 0, "   "},
    };
    for (const Case& c : cases) {
        char buf[16];
        // Filling the buffer first makes a write past the width visible.
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(ltostr(c.value, buf, c.width, c.base), c.rc) << c.value;
        if (c.rc) {
            EXPECT_STREQ(buf, c.text) << c.value;
        }
        else EXPECT_EQ(std::string(buf, size_t(c.width)), c.text) << c.value;
        EXPECT_EQ(buf[c.width], c.rc ? buf[c.width] : 'x');   // nothing past the width
    }
}

// Gives each test its own machine. A failed entry in SetUp keeps the test body from running.
class OnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env(fixed_clock)));
    }
    // Kept as a member because a test also reads files back from the machine after the call.
    Machine m;
};

TEST_F(OnScreen, MoyrSaysWhyOnLine25) {
    struct Case { const char* typed; int rc; const char* message; uint8_t attr; };
    // moyr folds two results of moyr_check into one: a month after 1999 is 3 there but 2 here, and
    // only the message tells it from a month that is too early. The attribute is 4 for a wrong
    // form and 7 for both range messages.
    const Case cases[] = {
        {"ja", 1, "Correct entry is - Month(alpha or numeric) followed by Year(numeric)", 4},
        {"aug 80", 2, "Book data not available prior to 9/1980", 7},
        {"jan 05", 2, "Book data not available after 12/1999", 7},
        {"1/2005", 2, "Book data not available after 12/1999", 7},
    };
    for (const Case& c : cases) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%s", c.typed);
        EXPECT_EQ(moyr(buf), c.rc);
        EXPECT_EQ(row(24).substr(0, std::strlen(c.message)), c.message);
        EXPECT_EQ(con_get(24, 0).attr, c.attr);
    }
    char good[20] = "feb 88";
    EXPECT_EQ(moyr(good), 0);
    EXPECT_STREQ(good, "FEBRUARY 1988");
}

TEST_F(OnScreen, MnthcnvWritesBookMonth) {
    char buf[7];
    EXPECT_EQ(mnthcnv("SEPTEMBER 1986", buf), 0);
    EXPECT_STREQ(buf, "091986");
    EXPECT_EQ(mnthcnv("JANUARY 1999", buf), 0);
    EXPECT_STREQ(buf, "011999");
}

TEST_F(OnScreen, MnthcnvEndsOnTextsItCannotRead) {
    struct Case { const char* text; const char* log; };
    // The two texts stop at different steps. SEPTIEMBRE has no blank, so the month cannot be cut
    // off; FOO 1986 is cut but matches no month name.
    const Case cases[] = {
        {"SEPTIEMBRE", "error locating blank in month string \r\nmnthcnv 0.01 0 99"},
        {"FOO 1986", "unable to match the month \r\nmnthcnv 0.01 0 99"},
    };
    for (const Case& c : cases) {
        char buf[7];
        // The call ends its process, so it runs in a child and the test goes on to read the log
        // the child left. Each log must hold that case's message alone, so text kept from the case
        // before would fail.
        EXPECT_EXIT(mnthcnv(c.text, buf), ::testing::ExitedWithCode(99), "") << c.text;
        EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), c.log);
    }
}

}  // namespace
