#include "postbuy/yx03e/estrow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void put(char* field, const char* text) { std::memcpy(field, text, std::strlen(text)); }

TEST(EstRow, RecordToRowAndBack) {
    pbest_rec e;
    blank_pbest(&e);
    put(e.nospots, "  10");
    put(e.cost, "   8800");
    put(e.avgrtg[0], " 90");
    put(e.grps[0], "  90");
    put(e.thsnds[0], " 132304");   // 13230.4 stored with its implied decimal
    put(e.cpp[0], "   9778");
    put(e.cpm[0], "   067");
    put(e.avgrtg[1], "-1 ");
    put(e.thsnds[1], "*******");
    for (int th_dec : {0, 1}) {
        SCOPED_TRACE(th_dec);
        estrow r{};
        row_from_rec(&r, e, 0, th_dec);
        EXPECT_STREQ(r.spots, "  10");
        EXPECT_STREQ(r.rating, " 9.0");
        EXPECT_STREQ(r.thsnds, th_dec ? "******" : " 13230");   // 13230.4 needs seven characters
        EXPECT_STREQ(r.cpp, "   97.78");
        EXPECT_STREQ(r.cpm, "   0.67");
        // back unchanged: the stored figure keeps its tenth
        pbest_rec back = e;
        EXPECT_EQ(row_to_rec(r, &back, 0, th_dec, false), 0);
        EXPECT_EQ(std::memcmp(&back, &e, sizeof e), 0);
        // a new thousands figure goes in the stored form
        std::strcpy(r.thsnds, th_dec ? "1234.5" : "  1234");
        row_to_rec(r, &back, 0, th_dec, true);
        EXPECT_EQ(std::string(back.thsnds[0], 7), th_dec ? "  12345" : "  12340");
    }
    // a figure below 1 written without its zero still reads as one
    pbest_rec z = e;
    put(z.cpm[0], "    67");
    estrow zr{};
    row_from_rec(&zr, z, 0, 1);
    EXPECT_STREQ(zr.cpm, "   0.67");
    // a demographic without estimates shows blanks and keeps its mark
    estrow r{};
    row_from_rec(&r, e, 1, 1);
    EXPECT_STREQ(r.rating, "    ");
    EXPECT_STREQ(r.thsnds, "******");
    EXPECT_STREQ(r.cpp, "        ");
    pbest_rec back = e;
    EXPECT_EQ(row_to_rec(r, &back, 1, 1, false), 4);   // rating, GRPs, CPP and CPM blank
    EXPECT_EQ(std::string(back.avgrtg[1], 3), "-1 ");
    EXPECT_EQ(std::string(back.thsnds[1], 7), "*******");
}

}  // namespace
