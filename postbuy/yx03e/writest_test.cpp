/*
 * Checks how writest carries edited grid rows back into the work records, and how pb08sav compacts
 * those records. The two writest tests append records with add, run build_pex, turn the records
 * into grid rows with row, edit those rows in place and read the outcome back through live. The
 * compaction test works on the records alone, in three successive states of one work file. The
 * open handles, pex_open and reentry are globals, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/lists/mempool.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03e/estrow.h"
#include "postbuy/yx03e/pb08m.h"
#include "tests/support/machine.h"

namespace {

// A record: station, daypart, kind, spots, cost, then per demographic the
// rating (3, "-1" for none), GRPs, thousands (stored form), CPP, CPM.
struct Est {
    const char* stn;
    const char* dpt;
    char kind;
    const char* spots;
    const char* cost;
    const char* rtg[3];
    const char* grps[3];
    const char* ths[3];
    const char* cpp[3];
    const char* cpm[3];
};

// Figures are stored right-aligned.
void num(char* field, int width, const char* text) {
    // The buffer limits width to 15 characters plus the terminator. Empty text yields a field of
    // blanks, text longer than the field keeps its leading characters, and no terminator is
    // copied.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*s", width, text);
    std::memcpy(field, buf, static_cast<size_t>(width));
}

pbest_rec make(const Est& e) {
    pbest_rec r;
    blank_pbest(&r);
    set_field(r.stncode, 5, e.stn);
    set_field(r.dptcode, 3, e.dpt);
    r.stn_day = e.kind;
    num(r.nospots, 4, e.spots);
    num(r.cost, 7, e.cost);
    for (int k = 0; k < 3; ++k) {
        // The "-1" marker is stored from the left, as "-1 "; num would right-align it to " -1".
        if (std::strcmp(e.rtg[k], "-1") == 0)
            set_field(r.avgrtg[k], 3, "-1");
        else
            num(r.avgrtg[k], 3, e.rtg[k]);
        num(r.grps[k], 4, e.grps[k]);
        num(r.thsnds[k], 7, e.ths[k]);
        num(r.cpp[k], 7, e.cpp[k]);
        num(r.cpm[k], 6, e.cpm[k]);
    }
    return r;
}

std::string t(const char* f, int n) { return std::string(f, n); }

class Writest : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        ASSERT_EQ(bldmem(8), 0);
        ASSERT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBE, &pbest), 0);
        ASSERT_EQ(LLSTCREA(&rows, 'b', 'f', sizeof(estrow), 0, 0), 0);
        // The compaction test leaves reentry at 1, which would otherwise carry over into the next
        // test.
        stnmode = 0;
        reentry = 0;
    }
    void TearDown() override {
        LLSTCLOS(rows);
        // The handles are cleared after closing because they outlive the fixture, and the next
        // SetUp opens pbest anew.
        if (pbestx) dbiclose(pbestx), pbestx = nullptr;
        if (pbest) dbclose(pbest), pbest = nullptr;
        pex_open = 0;
    }
    // The ASSERT macros return from the enclosing function, so they need a void one; row returns a
    // pointer and uses EXPECT instead.
    void add(const Est& e) {
        int32_t n;
        ASSERT_EQ(dbsize(pbest, &n), 0);
        uint8_t b[EST_RECLEN];
        put_pbest(make(e), b);
        // Records are numbered from 1, so n + 1 is the place just after the last one.
        ASSERT_EQ(dbputr(pbest, n + 1, b), 0);
    }
    // A grid row loaded from its record for demographic 0 (blank when none).
    estrow* row(char type, const char* label, const char* stn) {
        // A daypart label is three blanks and the three-character code, so label + 3 lines up with
        // dptcode: "   EM " matches "EM ". Rows of another type look for the station's 'S' record.
        estrow r{};
        std::snprintf(r.label, sizeof r.label, "%s", label);
        std::snprintf(r.stncode, sizeof r.stncode, "%s", stn);
        r.type = type;
        blank_values(&r);
        for (const pbest_rec& e : live())
            if (std::memcmp(e.stncode, stn, 5) == 0 &&
                (type == 'd' ? std::memcmp(e.dptcode, label + 3, 3) == 0 && e.stn_day == 'D' : e.stn_day == 'S'))
                row_from_rec(&r, e, 0, 1);
        EXPECT_EQ(LLSTADD(rows, &r), 0);
        // The pointer leads to the row held by the list, so a test's later edits are what writest
        // sees.
        return static_cast<estrow*>(llst_rec(rows->last));
    }
    // Reads upward from record 1 until dbgetr fails, passing over deleted records. The result is
    // in record order, so v[0] is the first surviving record and not necessarily record 1.
    std::vector<pbest_rec> live() {
        std::vector<pbest_rec> v;
        uint8_t b[EST_RECLEN];
        for (int32_t r = 1;; ++r) {
            uint8_t del = 0;
            if (dbgetr(pbest, r, b, &del) != 0) break;
            if (del) continue;
            v.emplace_back();
            get_pbest(b, &v.back());
        }
        return v;
    }
    Machine m;
    LLSTHEAD* rows = nullptr;
};

// Ratings carry one implied decimal, CPP and CPM two: 14 spots at 2.0 give 28 GRPs, and 2100 / 28
// = 75.00 is stored as 7500. The other two demographics hold "-1", which lets a blanked row delete
// the record.
const Est kEm = {" 5011", "EM", 'D', "14", "2100", {"20", "-1", "-1"}, {"28", "", ""}, {"41160", "", ""},
                 {"7500", "", ""}, {"51", "", ""}};
// All three demographics have figures, so blanking one must not delete the record. For the second,
// 7 spots at 5.0 give 35 GRPs and 8400 / 2613.0 = 3.21 is stored as 321.
const Est kPr = {" 5011", "PR", 'D', "7", "8400", {"90", "50", "40"}, {"63", "35", "28"},
                 {"92610", "26130", "37000"}, {"13333", "24000", "30000"}, {"91", "321", "227"}};

TEST_F(Writest, BlankRowsDeleteOnlyWhatNoOtherDemographicHolds) {
    add(kEm);
    add(kPr);
    build_pex();
    row('s', "WAAA ", " 5011");
    blank_values(row('d', "   EM ", " 5011"));
    blank_values(row('d', "   PR ", " 5011"));
    row('d', "   DT ", " 5011");                 // no record and nothing typed
    estrow* ln = row('d', "   LN ", " 5011");
    std::strcpy(ln->spots, "   3");
    writest(rows, 0, 1);
    std::vector<pbest_rec> v = live();
    // Two records also show that neither the station row nor the empty DT row created one.
    ASSERT_EQ(v.size(), 2u);
    // EM went (its other demographics hold "-1"); PR keeps its other figures
    EXPECT_EQ(t(v[0].dptcode, 3), "PR ");
    // Spots belong to the whole record, so blanking the row clears them even though the second
    // demographic keeps its 35 GRPs.
    EXPECT_EQ(t(v[0].nospots, 4), "    ");
    EXPECT_EQ(t(v[0].grps[0], 4), "    ");
    EXPECT_EQ(t(v[0].grps[1], 4), "  35");
    // the new record: the row's figures for demographic 1, "-1" for the others
    EXPECT_EQ(t(v[1].dptcode, 3), "LN ");
    EXPECT_EQ(v[1].stn_day, 'D');
    EXPECT_EQ(t(v[1].nospots, 4), "   3");
    EXPECT_EQ(t(v[1].avgrtg[1], 3), "-1 ");
    EXPECT_EQ(t(v[1].avgrtg[2], 3), "-1 ");
}

TEST_F(Writest, SpotsAndCostReachTheOtherDemographics) {
    add(kPr);
    build_pex();
    estrow* pr = row('d', "   PR ", " 5011");
    std::strcpy(pr->spots, "  10");
    std::strcpy(pr->cost, "  10500");
    writest(rows, 0, 1);
    std::vector<pbest_rec> v = live();
    ASSERT_EQ(v.size(), 1u);
    // The shown demographic is not recomputed: 63 GRPs over 10 spots would have given 63, not 90.
    // For the others the GRPs stay fixed and the rating follows the spots.
    EXPECT_EQ(t(v[0].avgrtg[0], 3), " 90");    // the shown demographic: as the row holds it
    EXPECT_EQ(t(v[0].avgrtg[1], 3), " 35");    // 35 GRPs over 10 spots
    EXPECT_EQ(t(v[0].avgrtg[2], 3), " 28");
    EXPECT_EQ(t(v[0].cpp[1], 7), "  30000");   // 10500 / 35
    EXPECT_EQ(t(v[0].cpm[1], 6), "   402");    // 10500 / 2613.0
    EXPECT_EQ(t(v[0].cpm[2], 6), "   284");    // 10500 / 3700.0
    EXPECT_EQ(t(v[0].thsnds[1], 7), "  26130");
}

TEST_F(Writest, CompactionKeepsWorkPbeAtEveryMoment) {
    // an empty file: nothing is done, the index stays
    ASSERT_EQ(dbicreate(WORK_PEX, "STNCODE", 5, 'C'), 0);
    EXPECT_EQ(pb08sav(0), 0);
    EXPECT_NE(pbest, nullptr);
    EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PEX"));

    add(kEm);
    add(kPr);
    // The station record totals the two dayparts: 14 + 7 = 21 spots, 2100 + 8400 = 10500 cost, 28
    // + 63 = 91 GRPs, and 91 / 21 = 4.33 is stored as 43.
    add({" 5011", "", 'S', "21", "10500", {"43", "50", "40"}, {"91", "35", "28"}, {"", "", ""},
         {"", "", ""}, {"", "", ""}});
    // Record 1 is the EM one, as kEm was added first.
    ASSERT_EQ(dbdelete(pbest, 1), 0);
    build_pex();
    EXPECT_EQ(pb08sav(0), 0);
    std::vector<pbest_rec> v = live();
    ASSERT_EQ(v.size(), 2u);   // the deleted record left out
    EXPECT_EQ(t(v[0].dptcode, 3), "PR ");
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\$$$$.PBE"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PEX"));
    // left with no figure: only the station records stay
    reentry = 1;
    EXPECT_EQ(pb08sav(0), 0);
    // Reading through pbest again shows that the compacted file is open under the same handle
    // variable.
    v = live();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].stn_day, 'S');
}

}  // namespace
