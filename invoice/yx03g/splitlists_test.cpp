/*
 * Runs build_split_lists on the sample invoices and compares the rows with what a plain walk of
 * the match file finds. The fixture opens the match file, its index and the spots file, which
 * rdspots reads through globals. One test covers an invoice with unpaired spots on both sides, the
 * other an invoice whose ordered spots are all paired, where a single message row must stand in
 * their place.
 */
#include "invoice/yx03g/splitlists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "common/link/linkrec.h"
#include "formats/le.h"
#include "invoice/shared/pbmupd.h"
#include "invoice/yx03g/pairing.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/invoicesession.h"

namespace {

std::string f(const char* p, size_t n) { return std::string(p, n); }

// The sample schedule with typed invoices opened as the match menu leaves it.
class SplitLists : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sample_session(&m));
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        ASSERT_EQ(dbiopen(WORK_PMX, &fpmtchx), 0);
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
    }
    // The lists are globals as well, so they are freed here and the next test starts without them.
    void TearDown() override {
        free_split_lists();
        close_pbm();
        dbclose(pbact);
        pbact = nullptr;
    }
    // Reads up to the first record number that fails. Deleted records are left out, but the others
    // keep their true numbers, which need not match their place in the vector.
    std::vector<std::pair<int32_t, mtchrec>> records() {
        std::vector<std::pair<int32_t, mtchrec>> out;
        for (int32_t r = 1;; ++r) {
            uint8_t b[MTCH_RECLEN], del = 0;
            if (dbgetr(fpmtch, r, b, &del) != 0) break;
            mtchrec x;
            get_mtch(b, &x);
            if (!del) out.push_back({r, x});
        }
        return out;
    }
    Machine m;
};

// Year first, so dates compare as numbers: "103189" gives 891031.
int32_t ymd(const char* mmddyy) { return std::atoi((f(mmddyy + 4, 2) + f(mmddyy, 4)).c_str()); }

TEST_F(SplitLists, TheUnpairedSpotsOfTheInvoiceInCostOrderWithTheirCodes) {
    const auto recs = records();
    int32_t s_nr = 0;
    for (const auto& [r, x] : recs)
        if (x.rectype == 'S' && f(x.stncode, 5) == " 5011" && f(x.invdate, 6) == "103189") s_nr = r;
    // Still zero when the sample has no such invoice; the test must stop then, as keep_invoice
    // needs a real record.
    ASSERT_NE(s_nr, 0);
    keep_invoice(s_nr);
    build_split_lists();

    // the spots not aired, found here by a walk of every record
    std::set<int32_t> want;
    for (const auto& [r, x] : recs)
        if (x.rectype == 'E' && f(x.stncode, 5) == " 5011" && f(x.m_status, 4) == "0000" &&
            ymd(x.invdate) >= 891031 && ymd(x.invdate) <= 891126)
            want.insert(r);
    ASSERT_FALSE(want.empty());
    // Ten blank rows stand before the spots and ten after them, hence the 20.
    ASSERT_EQ(sna_lst->count, want.size() + 20);
    std::set<int32_t> got;
    std::string last_cost;
    int i = 0;
    char code[3];
    std::memcpy(code, PAIR_CODE_START, 3);
    for (LLSTNODE* n = sna_lst->first; n != llst_end(sna_lst); n = n->next, ++i) {
        const char* row = static_cast<const char*>(llst_rec(n));
        if (i < 10 || i >= 10 + static_cast<int>(want.size())) {
            EXPECT_EQ(f(row, 41), std::string(41, ' ')) << i;
            continue;
        }
        // Advanced for spot rows only, so the blank rows must not have used up a code.
        next_code(code);
        EXPECT_EQ(f(row, 2), f(code, 2)) << i;
        const int32_t r = static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(row) + SNA_RECNR));
        got.insert(r);
        const mtchrec& e = std::find_if(recs.begin(), recs.end(), [&](const auto& p) { return p.first == r; })->second;
        EXPECT_EQ(f(row + 34, 6), f(e.cost, 6));
        // Compares as text, which works because costs are right-justified; the empty last_cost
        // lets the first row pass.
        EXPECT_GE(f(row + 34, 6), last_cost);
        last_cost = f(row + 34, 6);
        EXPECT_EQ(f(row + 42, 8), f(e.filmnum, 8));
    }
    // The sets ignore order and repeats; the row count checked above rules out a spot listed
    // twice.
    EXPECT_EQ(got, want);
    // the one unordered spot: 11/07/89, a Tuesday, at 300
    ASSERT_EQ(uos_lst->count, 1u);
    const char* u = static_cast<const char*>(llst_rec(uos_lst->first));
    EXPECT_EQ(f(u, 15), " 11/07/89 Tue  ");
    EXPECT_EQ(f(u + 22, 6), "   300");
    // inv_num is filled as a side effect of reading the first aired spot.
    EXPECT_EQ(f(inv_num, 6), "A-4002");
    // the sort index went with its folder
    DosFind d;
    // Attribute 0x10 makes the DOS search take in folders, and a result other than 0 means that
    // none was found.
    EXPECT_NE(dos_findfirst("MX*.*", 0x10, &d), 0);
}

TEST_F(SplitLists, AnInvoiceWithNothingLeftShowsItsOneLines) {
    // WBBB 10/30, its ordered spots all paired by hand first
    const auto recs = records();
    int32_t s_nr = 0;
    for (const auto& [r, x] : recs)
        if (x.rectype == 'S' && f(x.stncode, 5) == " 5023" && f(x.invdate, 6) == "103089") s_nr = r;
    ASSERT_NE(s_nr, 0);
    for (const auto& [r, x] : recs) {
        if (x.rectype != 'E' || f(x.stncode, 5) != " 5023") continue;
        mtchrec e = x;
        // A status other than "0000" is what makes a spot paired here; the number 99 itself plays
        // no part.
        std::memcpy(e.m_status, "  99", 4);
        uint8_t b[MTCH_RECLEN];
        put_mtch(e, b);
        ASSERT_EQ(dbupdr(fpmtch, r, b), 0);
    }
    // rdspots judges pairing by the status in the index key, not in the record, so the index is
    // rebuilt after the records are changed directly.
    bld_index(static_cast<int32_t>(recs.back().first));
    keep_invoice(s_nr);
    build_split_lists();
    // One row and not 20 blank ones: the message replaces the padding too.
    ASSERT_EQ(sna_lst->count, 1u);
    EXPECT_EQ(f(static_cast<const char*>(llst_rec(sna_lst->first)) + 3, 35), "All ordered spots have been matched");
    // its one unpaired aired spot (11/15/89, a Wednesday)
    ASSERT_EQ(uos_lst->count, 1u);
    EXPECT_EQ(f(static_cast<const char*>(llst_rec(uos_lst->first)), 13), " 11/15/89 Wed");
}

}  // namespace
