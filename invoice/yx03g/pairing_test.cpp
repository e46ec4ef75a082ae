/*
 * Checks pairing, approval and cost changes against small work files written from nothing, and
 * also the run of pair-up codes and the limits of the discrepancy count. The fixture fills a spots
 * file and a match file and takes the invoice into s_keep. After a change the records are read
 * back from the files, and check counts the discrepancies anew and holds them against the S record
 * and s_keep. The steps of the long test build on each other, so their order matters.
 */
#include "invoice/yx03g/pairing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/invoicesession.h"

namespace {

// The blank acts as a first letter of its own: 26 codes run from " A" to " Z", so index 26 is
// "AA", and 26 codes later index 52 is "BA".
TEST(PairCode, RunsBlankAToBlankZThenAAOn) {
    char code[3];
    std::memcpy(code, PAIR_CODE_START, 3);
    std::vector<std::string> got;
    for (int i = 0; i < 60; ++i) {
        next_code(code);
        got.push_back(std::string(code, 2));
    }
    EXPECT_EQ(got[0], " A");
    EXPECT_EQ(got[25], " Z");
    EXPECT_EQ(got[26], "AA");
    EXPECT_EQ(got[51], "AZ");
    EXPECT_EQ(got[52], "BA");
}

std::string f(const char* field, size_t n) { return std::string(field, n); }

// An invoice of two aired spots (one disapproved) and three ordered spots,
// with a spots file behind the aired ones.
class Pairing : public ::testing::Test {
protected:
    // The tests use record numbers as literals, and the order of the add calls fixes them: 1 is
    // the header, 2-4 the ordered spots, 5-6 the aired ones, 7 the S record. A record added in
    // between would shift them.
    void SetUp() override {
        ASSERT_TRUE(empty_session(&m));
        ASSERT_EQ(dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
        for (int i = 0; i < 2; ++i) {
            pbact_rec s;
            blank_pbact(&s);
            set_field(s.cost, 6, "   500");
            // The D goes with the 'N' that the A record of the same spot gets below; approve_spot
            // changes the two together.
            s.bdar = i == 1 ? 'D' : ' ';
            uint8_t b[ACT_RECLEN];
            put_pbact(s, b);
            ASSERT_EQ(dbputr(pbact, i + 1, b), 0);
        }
        ASSERT_EQ(dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        mtchrec h;
        header_mtch(&h);
        add(h);
        for (int i = 0; i < 3; ++i) {
            mtchrec e = spot('E');
            std::memcpy(e.invdate, "110689", 6);
            std::memcpy(e.invdat2, "111289", 6);
            add(e);   // records 2, 3, 4
        }
        for (int i = 0; i < 2; ++i) {
            mtchrec a = spot('A');
            a.appr = i == 1 ? 'N' : ' ';
            a.dbc_recnr = static_cast<uint32_t>(i + 1);
            add(a);   // records 5, 6
        }
        mtchrec s = spot('S');
        // In the S record m_status is the count of pairs, right-justified, and wk_jul is the pair
        // counter.
        std::memcpy(s.invdat2, "112689", 6);
        std::memcpy(s.m_status, "   2", 4);
        s.wk_jul = 5;   // pairs 1-5 given, 3 of them undone since
        // Counted before the S record is there: two aired spots without a 'Y' and three ordered
        // spots unpaired give 5.
        s.days = static_cast<uint8_t>(recount());
        add(s);         // record 7
        keep_invoice(7);
    }
    void TearDown() override {
        dbclose(fpmtch);
        dbclose(pbact);
        // The handles are globals, so a closed one must not be left for the next test.
        fpmtch = nullptr;
        pbact = nullptr;
    }
    mtchrec spot(char type) {
        mtchrec r;
        blank_mtch(&r);
        r.rectype = type;
        std::memcpy(r.stncode, " 5011", 5);
        std::memcpy(r.invdate, "103089", 6);
        std::memcpy(r.m_status, "0000", 4);
        std::memcpy(r.cost, "   500", 6);
        r.deg_mtch = 0;
        r.days = 0;
        return r;
    }
    void add(const mtchrec& r) {
        uint8_t b[MTCH_RECLEN];
        put_mtch(r, b);
        int32_t n = 0;
        dbsize(fpmtch, &n);
        ASSERT_EQ(dbputr(fpmtch, n + 1, b), 0);
    }
    // EXPECT is used because a fatal ASSERT can only leave a function that returns void.
    mtchrec rec(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        return x;
    }
    char bdar(int32_t r) {
        uint8_t b[ACT_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(pbact, r, b, &del), 0);
        pbact_rec s;
        get_pbact(b, &s);
        return s.bdar;
    }
    // The discrepancies counted from the records: aired spots not approved,
    // ordered spots unpaired.
    int recount() {
        int n = 0;
        int32_t count = 0;
        dbsize(fpmtch, &count);
        // Starts at 2 to pass over the header; the S record counts for nothing, being neither 'A'
        // nor 'E'.
        for (int32_t r = 2; r <= count; ++r) {
            const mtchrec x = rec(r);
            if (x.rectype == 'A' && x.appr != 'Y') ++n;
            if (x.rectype == 'E' && f(x.m_status, 4) == "0000") ++n;
        }
        return n;
    }
    void check(const char* step) {
        EXPECT_EQ(rec(7).days, recount()) << step;
        EXPECT_EQ(rec(7).days, s_keep.days) << step;
    }
    Machine m;
};

// The discrepancies start at 5 and run 4 approved, 3 paired, 4 unpaired, 3 paired again, 2 second
// approved, 4 disapproved and unpaired. Clearing the approval leaves 4, since a blank is as
// unapproved as an 'N'.
TEST_F(Pairing, NumbersComeFromTheCounterAndTheDiscrepanciesFollowEachChange) {
    EXPECT_EQ(s_keep.days, 5);
    EXPECT_FALSE(approve_spot(5, 'Y'));
    EXPECT_EQ(rec(5).man_mtch, 'M');
    check("approved");
    // The counter stands at 5, so both spots get number 6, while the count of pairs goes from 2 to
    // 3.
    pair_spots(2, 5);
    EXPECT_EQ(f(rec(2).m_status, 4), "   6");
    EXPECT_EQ(f(rec(5).m_status, 4), "   6");
    EXPECT_EQ(f(rec(2).invdate, 6), "103089");   // the invoice's first date
    EXPECT_EQ(f(rec(2).invdat2, 6), "      ");
    EXPECT_EQ(f(rec(7).m_status, 4), "   3");
    EXPECT_EQ(rec(7).wk_jul, 6);
    check("paired");
    unpair_spots(2, 5);
    EXPECT_EQ(f(rec(2).m_status, 4), "0000");
    EXPECT_EQ(f(rec(2).invdate, 6), "110689");   // the week's dates back
    EXPECT_EQ(f(rec(2).invdat2, 6), "111289");
    EXPECT_EQ(rec(5).appr, 'Y');
    EXPECT_EQ(f(rec(7).m_status, 4), "   2");
    EXPECT_EQ(rec(7).wk_jul, 6);                 // never down
    check("unpaired");
    pair_spots(3, 5);
    EXPECT_EQ(f(rec(3).m_status, 4), "   7");     // 6 is not given again
    check("paired again");
    // approving the disapproved spot clears its D
    EXPECT_FALSE(approve_spot(6, 'Y'));
    EXPECT_EQ(bdar(2), ' ');
    check("second approved");
    // disapproving the paired one: its pairing is to be undone
    EXPECT_TRUE(approve_spot(5, 'N'));
    EXPECT_EQ(bdar(1), 'D');
    // approve_spot reports the pairing but leaves undoing it to the caller.
    unpair_spots(3, 5);
    check("disapproved and unpaired");
    EXPECT_FALSE(approve_spot(5, ' '));
    EXPECT_EQ(bdar(1), ' ');
    EXPECT_EQ(rec(5).man_mtch, ' ');
    check("cleared");
    // Record 6 points to spot 2 through dbc_recnr, so the cost has to turn up in both places.
    cost_spot(6, "   123");
    EXPECT_EQ(f(rec(6).cost, 6), "   123");
    uint8_t b[ACT_RECLEN], del = 0;
    ASSERT_EQ(dbgetr(pbact, 2, b, &del), 0);
    pbact_rec sp;
    get_pbact(b, &sp);
    EXPECT_EQ(f(sp.cost, 6), "   123");
}

// In 8 bits 0 - 2 would wrap to 254 and 254 + 2 to 0; move_days stops at 0 and 255 instead.
TEST_F(Pairing, TheCountNeverWraps) {
    s_keep.days = 0;
    move_days(-2);
    EXPECT_EQ(s_keep.days, 0);
    s_keep.days = 254;
    move_days(2);
    EXPECT_EQ(s_keep.days, 255);
}

}  // namespace
