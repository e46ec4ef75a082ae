/*
 * Checks the control line in both directions: ctl_build against exact expected strings, ctl_code
 * and ctl_parse against hand-written lines, and finally the two together. It works on strings in
 * memory, so no file is needed.
 */
#include "formats/ctlfile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each code field has three bytes and strcpy checks nothing, so a code passed here may have two
// characters at most.
CtlRecord rec_of(const char* lines, const char* cpi, const char* ff, const char* lpi,
                 const char* lpi2, char load, char data) {
    CtlRecord r;
    strcpy(r.lines, lines);
    strcpy(r.cpi, cpi);
    strcpy(r.ffeed, ff);
    strcpy(r.lpi, lpi);
    strcpy(r.lpi2, lpi2);
    r.loaddrive = load;
    r.datadrive = data;
    return r;
}

// The size is passed on explicitly, so short and empty lines reach ctl_parse as they are, without
// a closing NUL being counted.
CtlView parse(const std::string& s) {
    return ctl_parse(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

}  // namespace

TEST(CtlFile, BuildsTheLineColumnByColumn) {
    CtlRecord optical = CtlRecord{};
    optical.optical = true;
    CtlRecord mono = rec_of("60", "15", "12", "27", "48", 'B', 'D');
    mono.mono = true;
    // The expected strings spell out all 28 columns and the CR LF, so a piece of the wrong width
    // shows up as a shift in everything after it.
    struct { CtlRecord rec; const char* want; } cases[] = {
        // the defaults of a new file, on a colour screen
        {CtlRecord{}, "66  12    A:C:\\TVBKDATA\\COLO\r\n"},
        {optical, "66  12    A:C:\\         COLO\r\n"},
        {mono, "6015122748B:D:\\TVBKDATA\\MONO\r\n"},
        // non-digits in a code become blanks; a lone character is padded
        {rec_of("6x", "a5", "1", "", "--", 'A', 'C'), "6  51     A:C:\\TVBKDATA\\COLO\r\n"},
        // drives that are not letters
        {rec_of("66", "  ", "12", "  ", "  ", '1', ' '), "66  12    A:C:\\TVBKDATA\\COLO\r\n"},
        {rec_of("66", "  ", "12", "  ", "  ", 'b', 'e'), "66  12    b:e:\\TVBKDATA\\COLO\r\n"},
    };
    for (auto& c : cases) {
        std::string line = ctl_build(c.rec);
        EXPECT_EQ(line, c.want);
        // Whatever the fields hold, the line must have 30 characters, because readers find the
        // fields by column alone.
        EXPECT_EQ(line.size(), CTL_LEN + 2);
    }
}

TEST(CtlFile, CodesReadAsSignedDecimals) {
    // A leading blank stops the reading before any digit, so " 5" gives 0, while "5a" keeps the 5
    // it had already read.
    struct { const char* field; int want; } cases[] = {
        {"66", 66}, {"  ", 0}, {"07", 7}, {"5a", 5}, {"a5", 0}, {" 5", 0},
        {"+5", 5}, {"-3", -3}, {"-", 0}, {"", 0},
    };
    for (auto& c : cases) EXPECT_EQ(ctl_code(c.field), c.want) << '"' << c.field << '"';
}

TEST(CtlFile, ParsesTheColumnsReadersUse) {
    // The codes touch each other in this line, so each result also shows that reading stops after
    // two characters.
    CtlView v = parse("6015122748B:D:\\TVBKDATA\\MONO\r\n");
    EXPECT_EQ(v.length, CTL_LEN);
    EXPECT_EQ(v.lines, 60);
    EXPECT_EQ(v.cpi, 15);
    EXPECT_EQ(v.ffeed, 12);
    EXPECT_EQ(v.lpi, 27);
    EXPECT_EQ(v.lpi2, 48);
    EXPECT_STREQ(v.loaddrive, "B:");
    EXPECT_STREQ(v.datapath, "D:\\TVBKDATA\\");
    EXPECT_FALSE(v.optical_path);
    EXPECT_STREQ(v.display, "MONO");
}

TEST(CtlFile, DataPathEndsAtItsFirstBlank) {
    // The path is columns 12 to 23. In the third line the blank sits at column 12 itself, so
    // nothing is left of the path. In the last line the columns simply run out, and absent ones
    // are NUL, not blank, so the optical flag stays false.
    struct { const char* line; const char* path; bool optical; } cases[] = {
        {"66  12    A:C:\\TVBKDATA\\COLO", "C:\\TVBKDATA\\", false},
        {"66  12    A:C:\\         COLO", "C:\\", true},     // the root of the drive
        {"66  12    A: C:\\TVBKDATACOLO", "", true},          // a leading blank: empty
        {"66  12    A:C:\\TV", "C:\\TV", false},               // a short line
    };
    for (auto& c : cases) {
        CtlView v = parse(c.line);
        EXPECT_STREQ(v.datapath, c.path) << c.line;
        EXPECT_EQ(v.optical_path, c.optical) << c.line;
    }
}

TEST(CtlFile, BlankCodesAndShortLinesReadAsZero) {
    CtlView blank = parse("          A:C:\\TVBKDATA\\COLO\r\n");
    EXPECT_EQ(blank.lines, 0);
    EXPECT_EQ(blank.cpi, 0);
    EXPECT_EQ(blank.ffeed, 0);
    EXPECT_EQ(blank.lpi, 0);
    EXPECT_EQ(blank.lpi2, 0);

    // The CR ends the record after two characters. Columns 4 and 5 are then absent, and ffeed must
    // be 0 rather than digits from the second line.
    CtlView shortline = parse("66\r\n1234567890");   // the second line is not the record
    EXPECT_EQ(shortline.length, 2u);
    EXPECT_EQ(shortline.lines, 66);
    EXPECT_EQ(shortline.ffeed, 0);
    EXPECT_STREQ(shortline.loaddrive, "");
    EXPECT_STREQ(shortline.datapath, "");

    CtlView empty = parse("");
    EXPECT_EQ(empty.length, 0u);
}

// Goes through ctl_build and ctl_parse in turn, so a column moved in only one of them fails here.
TEST(CtlFile, WrittenRecordReadsBack) {
    CtlRecord r = rec_of("66", "15", "12", "27", "48", 'A', 'C');
    std::string line = ctl_build(r);
    CtlView v = parse(line);
    EXPECT_EQ(v.lines, 66);
    EXPECT_EQ(v.cpi, 15);
    EXPECT_EQ(v.lpi2, 48);
    EXPECT_STREQ(v.loaddrive, "A:");
    EXPECT_STREQ(v.datapath, "C:\\TVBKDATA\\");
    EXPECT_STREQ(v.display, "COLO");
}
