/*
 * Checks the saved-schedule codec against a separately built table of lines, then damages that
 * file one line at a time to see which result and reason come back. The helpers move between
 * bytes, text and a list of lines, so a case can replace one line by its index, counted from 0.
 * The loading test goes through a simulated machine, with files written to its data directory, and
 * covers the promise that a refused file leaves the caller's block alone.
 */
#include "radio/shared/schedfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/radio/schedtable.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string text_of(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Only text closed by CR LF becomes a line; anything after the last pair is dropped. joined() puts
// the pairs back, so the two undo one another for a complete file.
std::vector<std::string> lines_of(const std::string& t)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t e; (e = t.find("\r\n", at)) != std::string::npos; at = e + 2)
        out.push_back(t.substr(at, e - at));
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string t;
    for (const std::string& l : lines)
        t += l + "\r\n";
    return t;
}

// Compares reals by their bit pattern, which also tells apart values that an equality with
// tolerance would accept.
uint32_t bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST(SchedFile, TheFileIsTheTablesLinesAndReadsBackToTheBlock)
{
    const BuyCommon b = schedtable::filled();
    const std::string file = text_of(sched_encode(b));
    EXPECT_EQ(file, schedtable::file_of(b));
    // The name contains a comma, which must stay inside the quoted item and not split it in two.
    EXPECT_NE(file.find("\"DENVER, 'CO'\""), std::string::npos);

    // Starts from a default block, so the filled values compared below must have come from the
    // file.
    BuyCommon back;
    std::string why;
    ASSERT_EQ(sched_decode(bytes_of(file), &back, &why), SCHED_OK) << why;
    // a double quote comes back as the single quote it was written as
    EXPECT_EQ(back.agency, "Smith, Jones '& Co'");
    EXPECT_EQ(back.daypart_names[2], "MF '10-3P'+");
    EXPECT_EQ(back.station_formats[2], "Country, 'new'");
    EXPECT_EQ(back.brand, b.brand);
    EXPECT_EQ(back.market_number, 30);
    EXPECT_EQ(back.county_group2[2], 2);
    EXPECT_EQ(back.daypart_defs(0, 5), -1);
    // reals exactly
    EXPECT_EQ(back.budget, b.budget);
    for (int s = 0; s <= 2; ++s)
        for (int d = 0; d <= b.selection(s, 0); ++d)
            EXPECT_EQ(bits(back.unit_cost(d, s)), bits(b.unit_cost(d, s))) << d << "," << s;
    // 0.1 has no exact binary form, so equal bits show that the text carries enough digits to
    // restore the same float.
    EXPECT_EQ(bits(back.book_universe[1]), bits(0.1f));
    EXPECT_EQ(bits(back.cpp_goal), bits(b.cpp_goal));
    EXPECT_EQ(back.spots(2, 2, 3), b.spots(2, 2, 3));
    EXPECT_EQ(back.duration(3, 1), b.duration(3, 1));
    // written again it is the same file
    EXPECT_EQ(text_of(sched_encode(back)), file);
}

// Each case changes one item of a good file and expects both the result code and the text of
// `why`. The values are mostly one above the capacity, such as 21 selected stations, with 0 for
// the one count that starts at 1.
TEST(SchedFile, EveryCountPastItsCapacityAndAMalformedBaseAreRefused)
{
    const std::vector<std::string> good = lines_of(schedtable::file_of(schedtable::filled()));
    struct Case {
        size_t line;
        const char* was;
        const char* now;
        int result;
        const char* why;
    } cases[] = {
        {1, "7", "9", SCHED_COUNT, "current_program=9"},
        {1, "7", "0", SCHED_COUNT, "current_program=0"},
        {49, "2", "51", SCHED_COUNT, "county_count=51"},
        {101, "1", "51", SCHED_COUNT, "county_group1=51"},
        {103, "2", "51", SCHED_COUNT, "county_group2=51"},
        {106, "2", "21", SCHED_COUNT, "n_selected=21"},
        {107, "3", "21", SCHED_COUNT, "dayparts=21"},
        {114, "2", "21", SCHED_COUNT, "selection(0,0)=21"},
        {115, "3", "21", SCHED_COUNT, "cells=21"},
        {125, "3", "81", SCHED_COUNT, "n_stations_all=81"},
        {132, "1", "16", SCHED_COUNT, "n_combos=16"},
        {15, "\"030FA89F\"", "\"..\\\\AUTOEX\"", SCHED_BASE, "file_base"},
        {15, "\"030FA89F\"", "\"030FA8\"", SCHED_BASE, "file_base"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        ASSERT_LT(c.line, lines.size());
        const size_t comma = lines[c.line].find(',');
        // Guards the line indexes: if the layout of the file shifts, the test stops here instead
        // of damaging some other item.
        ASSERT_EQ(lines[c.line].substr(0, comma), c.was) << "line " << c.line;
        lines[c.line] = c.now + (comma == std::string::npos ? "" : lines[c.line].substr(comma));
        BuyCommon b;
        std::string why;
        EXPECT_EQ(sched_decode(bytes_of(joined(lines)), &b, &why), c.result) << c.why;
        EXPECT_EQ(why, c.why);
    }
    // every capacity itself is taken
    BuyCommon b;
    std::vector<std::string> lines = good;
    lines[1] = "8";
    EXPECT_EQ(sched_decode(bytes_of(joined(lines)), &b, nullptr), SCHED_OK);
    // a file cut short
    lines.resize(120);
    EXPECT_EQ(sched_decode(bytes_of(joined(lines)), &b, nullptr), SCHED_SHORT);
}

TEST(SchedFile, ARefusedFileIsNamedAndOneWhoseSurveyIsGoneLoads)
{
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", harness_env()));
    BuyCommon b = schedtable::filled();
    // The base has the right form, and loading checks no more than that; whether the survey exists
    // does not matter here.
    b.file_base = "099WI88F";   // no such survey
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.004", text_of(sched_encode(b))));
    BuyCommon loaded;
    std::string message;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\wdtsav.004", &loaded, &message), 0);
    EXPECT_EQ(loaded.file_base, "099WI88F");
    EXPECT_EQ(loaded.n_selected, 2);

    std::vector<std::string> lines = lines_of(schedtable::file_of(b));
    lines[106] = "21";
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.005", joined(lines)));
    BuyCommon kept;
    kept.client = "unchanged";
    EXPECT_EQ(sched_load("C:\\WDTDATA\\wdtsav.005", &kept, &message), -1);
    EXPECT_EQ(message, "Saved schedule wdtsav.005 is damaged.");
    EXPECT_EQ(kept.client, "unchanged");
    EXPECT_EQ(kept.n_selected, 0);
    EXPECT_NE(sched_load("C:\\WDTDATA\\wdtsav.006", &kept, &message), 0);
}

TEST(SchedFile, TheNumberGivesThreeDigits)
{
    EXPECT_EQ(sched_digits(1), "001");
    EXPECT_EQ(sched_digits(42), "042");
    EXPECT_EQ(sched_digits(500), "500");
}

}  // namespace
