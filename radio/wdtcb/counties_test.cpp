/*
 * Checks that marks_of and store_groups agree on the stored form of the groups, including unsorted
 * input, a county in both groups and the highest county number.
 */
#include <gtest/gtest.h>

#include "radio/wdtcb/wdtcb.h"

TEST(CountyGroups, MarksOfBothGroupsStoredInAscendingOrder)
{
    BuyCommon b;
    b.county_group1 = {2, 7, 3};      // as another program may have left them
    b.county_group2 = {1, 3};
    CountyMarks marks = marks_of(b);
    EXPECT_TRUE(marks[3][0] && marks[7][0] && marks[3][1]);
    EXPECT_FALSE(marks[7][1]);
    marks[50][1] = true;
    marks[7][0] = false;
    store_groups(&b, marks);
    EXPECT_EQ(b.county_group1[0], 1);
    EXPECT_EQ(b.county_group1[1], 3);
    EXPECT_EQ(b.county_group2[0], 2);
    EXPECT_EQ(b.county_group2[1], 3);   // a county in both groups
    EXPECT_EQ(b.county_group2[2], 50);
    // Empty marks must also wipe the old entries, not just the count.
    store_groups(&b, CountyMarks{});
    EXPECT_EQ(b.county_group1[0], 0);
    EXPECT_EQ(b.county_group2[0], 0);
    EXPECT_EQ(b.county_group2[1], 0);
}
