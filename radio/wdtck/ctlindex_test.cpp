/*
 * Builds control files in memory and checks how ck_index, ck_find and ck_delete read and change
 * them. Sound files come from the shared encoder by way of index_of, and damaged ones are made by
 * altering the bytes of a sound one. The deletion tests work on an index that ck_index has filled,
 * and look at the bytes as well as the count.
 */
#include <gtest/gtest.h>

#include "radio/shared/savesched.h"
#include "radio/wdtck/wdtck.h"

namespace {

// Pads to the 20 characters of a record's name field; a longer name would be cut.
std::string name20(const std::string& s)
{
    std::string n = s;
    n.resize(20, ' ');
    return n;
}

// The count is taken as given and not from the entries, so that a test can make the two disagree.
// The first entry becomes record 3.
std::vector<uint8_t> index_of(int count, const std::vector<std::pair<int, std::string>>& entries)
{
    SavIndex ix;
    ix.count = static_cast<int16_t>(count);
    for (const auto& [number, name] : entries)
        ix.entries.push_back({static_cast<int16_t>(number), name20(name)});
    return savindex_encode(ix);
}

TEST(CtlIndex, LiveNamesAreListedInOrderAndADifferentCountIsSaid)
{
    CkIndex ix;
    ASSERT_EQ(ck_index(index_of(3, {{2, "Pear"}, {0, "Gone"}, {7, "Apple"}, {3, "apple"}}), &ix), CKI_OK);
    // Byte order puts capitals before small letters, so "apple" comes after "Pear".
    EXPECT_EQ(ix.names, (std::vector<std::string>{name20("Apple"), name20("Pear"), name20("apple")}));
    EXPECT_FALSE(ix.count_differs);

    ASSERT_EQ(ck_index(index_of(3, {{2, "Pear"}, {0, "Gone"}, {7, "Apple"}}), &ix), CKI_OK);
    EXPECT_TRUE(ix.count_differs);
    EXPECT_EQ(ix.count, 2);   // the entries found are used
    EXPECT_EQ(ix.names.size(), 2u);
}

TEST(CtlIndex, NoneCountedOrNoneFoundIsEmpty)
{
    CkIndex ix;
    // A count of 0 ends the reading at once, although the entry has a live number.
    EXPECT_EQ(ck_index(index_of(0, {{1, "Kept"}}), &ix), CKI_EMPTY);
    EXPECT_EQ(ck_index(index_of(2, {{0, "Gone"}, {0, "Too"}}), &ix), CKI_EMPTY);
    EXPECT_TRUE(ix.count_differs);
}

TEST(CtlIndex, AFileOfAnotherLayoutIsRefusedBeforeARecordIsRead)
{
    const std::vector<uint8_t> good = index_of(2, {{1, "One"}, {2, "Two"}});
    std::vector<uint8_t> odd = good;
    odd.push_back(' ');
    // Four records less one leaves three, while n = 2 needs four.
    std::vector<uint8_t> cut(good.begin(), good.end() - 32);   // record 2 says 2 entries
    std::vector<uint8_t> negative = good;
    // Record 2 starts at byte 32, and ff ff there reads as -1.
    negative[32] = 0xff, negative[33] = 0xff;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}}, {"one record", std::vector<uint8_t>(good.begin(), good.begin() + 32)},
        {"a stray byte", odd}, {"entries past the end", cut}, {"a negative n", negative},
    };
    for (const Case& c : cases) {
        CkIndex ix;
        EXPECT_EQ(ck_index(c.bytes, &ix), CKI_DAMAGED) << c.what;
        EXPECT_TRUE(ix.names.empty()) << c.what;
    }
    CkIndex ix;
    EXPECT_EQ(ck_index(good, &ix), CKI_OK);
}

TEST(CtlIndex, AtMostFiveHundredNamesAreListed)
{
    std::vector<std::pair<int, std::string>> entries;
    // Starting at 1001 keeps the names at four digits, so text order is number order and the 500th
    // is S1500.
    for (int k = 1; k <= 502; ++k)
        entries.push_back({k, "S" + std::to_string(1000 + k)});
    CkIndex ix;
    ASSERT_EQ(ck_index(index_of(502, entries), &ix), CKI_OK);
    EXPECT_EQ(ix.names.size(), 500u);
    EXPECT_EQ(ix.names.back(), name20("S1500"));
}

TEST(CtlIndex, DeletingLowersTheCountByTheSchedulesDeletedNotTheNamesMarked)
{
    const std::vector<uint8_t> before = index_of(4, {{4, "Four"}, {0, "Old"}, {12, "Twelve"}, {5, "Five"}, {9, "Nine"}});
    CkIndex ix;
    ASSERT_EQ(ck_index(before, &ix), CKI_OK);
    // "Absent" has no record: it is said and counts for nothing.
    const std::vector<int> got = ck_delete(&ix, {name20("Five"), name20("Absent"), name20("Twelve")});
    EXPECT_EQ(got, (std::vector<int>{5, 0, 12}));
    EXPECT_EQ(ix.count, 2);
    std::vector<uint8_t> want = before;
    want[0] = 2;                  // record 1's count
    // The numbers are below 256, so clearing the low byte is enough.
    want[4 * 32] = 0;             // record 5: Twelve
    want[5 * 32] = 0;             // record 6: Five
    EXPECT_EQ(ix.bytes, want);
    EXPECT_EQ(ck_find(ix, name20("Five")), 0);
    EXPECT_EQ(ck_find(ix, name20("Nine")), 7);
}

TEST(CtlIndex, TwoEntriesOfOneNameAreDeletedOneAtATime)
{
    CkIndex ix;
    ASSERT_EQ(ck_index(index_of(2, {{1, "Twin"}, {2, "Twin"}}), &ix), CKI_OK);
    EXPECT_EQ(ck_delete(&ix, {name20("Twin")}), (std::vector<int>{1}));
    EXPECT_EQ(ck_number(ix, 4), 2);
    // The first search takes record 4, the one left; the second finds nothing and gives 0.
    EXPECT_EQ(ck_delete(&ix, {name20("Twin"), name20("Twin")}), (std::vector<int>{2, 0}));
    EXPECT_EQ(ix.count, 0);
}

}  // namespace
