/*
 * Checks the text and attribute snapshots of a screen, using a local ConScreen so that the shared
 * one is not touched.
 */
#include "platform/console/headless.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Snapshot, TextRowsAreUtf8AndEndWithTheCursor) {
    ConScreen s;
    // Code page 437 bytes for a double-line box top. The space after \xBB also ends the hex
    // escape.
    const char* top = "\xC9\xCD\xBB Hi";
    for (int i = 0; top[i]; ++i) s.cells[0][i] = ConCell{static_cast<uint8_t>(top[i]), 0x1F};
    s.cells[24][79] = ConCell{0x01, 0x8C};
    s.cur_row = 4;
    s.cur_col = 17;
    s.shape_start = 0;
    s.shape_end = 7;
    std::vector<std::string> text = lines_of(snapshot_text(s));
    // 25 screen rows and the cursor line.
    ASSERT_EQ(text.size(), 26u);
    EXPECT_EQ(text[0], "╔═╗ Hi" + std::string(74, ' '));
    EXPECT_EQ(text[1], std::string(80, ' '));
    EXPECT_EQ(text[24], std::string(79, ' ') + "☺");
    EXPECT_EQ(text[25], "cursor 4 17 block visible");

    std::vector<std::string> attr = lines_of(snapshot_attr(s));
    ASSERT_EQ(attr.size(), 25u);
    std::string row0 = "1F 1F 1F 1F 1F 1F";
    for (int i = 6; i < 80; ++i) row0 += " 07";
    EXPECT_EQ(attr[0], row0);
    EXPECT_EQ(attr[24].substr(attr[24].size() - 5), "07 8C");
    // Two hex digits per cell with a space between cells and none at the end: 80 * 3 - 1 = 239.
    EXPECT_EQ(attr[24].size(), 80u * 3 - 1);

    s.shape_start = 6;
    s.cursor_on = false;
    EXPECT_EQ(lines_of(snapshot_text(s))[25], "cursor 4 17 underline hidden");
}

}  // namespace
