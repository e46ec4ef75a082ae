#include "formats/textfile.h"

#include <gtest/gtest.h>

namespace {
std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(TextFile, LinesAsTextModeReadsThem) {
    auto lines = text_lines(bytes_of("one\r\ntwo\nthree"), 80);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "three");   // the last line needs no line end
}

TEST(TextFile, LongLineComesInPiecesOfTheLimit) {
    // The limit counts the line end: a line of 5 characters with limit 5
    // comes as the 5 characters, then an empty line holding the line end.
    std::vector<uint8_t> b = bytes_of("abcde\r\nxy\n");
    size_t pos = 0;
    std::string line;
    bool nl = true;
    ASSERT_TRUE(text_getline(b, &pos, 5, &line, &nl));
    EXPECT_EQ(line, "abcde");
    EXPECT_FALSE(nl);
    ASSERT_TRUE(text_getline(b, &pos, 5, &line, &nl));
    EXPECT_EQ(line, "");
    EXPECT_TRUE(nl);
    ASSERT_TRUE(text_getline(b, &pos, 5, &line, &nl));
    EXPECT_EQ(line, "xy");
    EXPECT_FALSE(text_getline(b, &pos, 5, &line, &nl));
}

TEST(TextFile, LoneCarriageReturnStaysInTheLine) {
    auto lines = text_lines(bytes_of("a\rb\r\n"), 80);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "a\rb");
}

TEST(TextFile, CutLinesDropTheRestOfALongLine) {
    auto lines = text_lines_cut(bytes_of("abcdefg\r\nxy\nabcde\nlast"), 5);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "abcde");
    EXPECT_EQ(lines[1], "xy");
    EXPECT_EQ(lines[2], "abcde");   // exactly the limit: its line end is dropped, not a line
    EXPECT_EQ(lines[3], "last");
}
