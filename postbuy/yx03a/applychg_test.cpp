/*
 * Tests the work-file changes on files made in a fresh machine, and match_demos on its own without
 * files. A test adds records with est and spot, calls one of the routines, and reads the result
 * back through ests and acts, which also return deleted records with their mark. The routines work
 * on global handles, lists and flags, so SetUp fills these and TearDown closes and nulls them
 * before the next test.
 */
#include "postbuy/yx03a/applychg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/link/linkrec.h"
#include "common/lists/mempool.h"
#include "common/screen/fileio.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/hdrsave.h"
#include "tests/support/machine.h"

namespace {

// The record fields have no closing zero, so the length has to be given.
std::string text(const char* f, int n) { return std::string(f, n); }

// Work files of a schedule with stations 5011 (WAAA) and 5023 (WBBB+) and
// the dayparts EM (both stations) and PR (5011 only).
class ApplyChanges : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        bldmem(80);
        ASSERT_EQ(new_stnlist(&stnhead), 0);
        ASSERT_EQ(new_dptlist(&dpthead), 0);
        station(" 5011", "WAAA ");
        station(" 5023", "WBBB+");
        daypart("EM ", "WAAA WBBB+");
        daypart("PR ", "WAAA ");
        new_est_work(false, "");
        new_act_work(false, "");
        // These flags are globals and may still be set by the test before.
        estdel = actdel = 0;
        blank_reca(&reca);
        blank_recc(&recc);
        // Starting values that differ from what the routines set, so a change of updstat or
        // rtgflag can be seen.
        reca.updstat = 0;
        rtgflag = 1;
    }
    // Nulling what it closes lets a test call this itself in the middle; the later call then finds
    // nothing left to close.
    void TearDown() override {
        for (LLSTHEAD** h : {&stnhead, &dpthead}) {
            if (*h) LLSTCLOS(*h);
            *h = nullptr;
        }
        if (pbestx) dbiclose(pbestx), pbestx = nullptr;
        if (pbest) dbclose(pbest), pbest = nullptr;
        if (pbactx) dbiclose(pbactx), pbactx = nullptr;
        if (pbact) dbclose(pbact), pbact = nullptr;
    }
    void station(const char* code, const char* calls) {
        pbrece e;
        blank_rece(&e);
        set_field(e.stncode, 5, code);
        std::memcpy(e.calls, calls, 5);
        e.marker = ' ';
        // A plus sign as the fifth character becomes the marker: "WBBB+" is stored as "WBBB " and
        // '+', which stn_code compares as "WBBB +".
        if (calls[4] == '+') {
            e.calls[4] = ' ';
            e.marker = '+';
        }
        uint8_t node[STN_NODE] = {};
        put_rece(e, node);
        ASSERT_EQ(LLSTADD(stnhead, node), 0);
    }
    // An F node and its S node; each station of the list as its five call
    // letter bytes and its marker.
    void daypart(const char* code, const std::string& calls) {
        pbrecf f;
        blank_recf(&f);
        std::memcpy(f.dptcode, code, 3);
        f.days = 0x1F;
        uint8_t node[RECF_LEN + 1] = {};
        put_recf(f, node);
        ASSERT_EQ(LLSTADD(dpthead, node), 0);
        // Builds the S text from names of five bytes: "WAAA WBBB+" becomes "SWAAA  WBBB +", six
        // characters per station after the S. The S node has to follow its F node directly, since
        // the routines look just one node ahead.
        std::string s = "S";
        for (size_t i = 0; i < calls.size(); i += 5) {
            std::string c = calls.substr(i, 5);
            char marker = c[4] == '+' ? '+' : ' ';
            if (marker == '+') c[4] = ' ';
            s += c + marker;
        }
        ASSERT_EQ(LLSTADD(dpthead, s.c_str()), 0);
    }
    void est(const char* stn, const char* dpt, char kind, const char* spots, const char* th) {
        pbest_rec r;
        blank_pbest(&r);
        set_field(r.stncode, 5, stn);
        set_field(r.dptcode, 3, dpt);
        r.stn_day = kind;
        set_field(r.nospots, 4, spots);
        for (int d = 0; d < 3; d++) {
            set_field(r.thsnds[d], 7, th);
            // An empty `th` leaves these fields blank as well, which gives ck_recs a record
            // without figures.
            set_field(r.grps[d], 4, th[0] ? "12" : "");
        }
        uint8_t b[EST_RECLEN];
        put_pbest(r, b);
        ASSERT_EQ(dbputr(pbest, work_count(pbest) + 1, b), 0);
    }
    void spot(const char* stn, const char* dpt, const char* date, bool deleted = false) {
        pbact_rec r;
        blank_pbact(&r);
        set_field(r.stncode, 5, stn);
        set_field(r.dptcode, 3, dpt);
        std::memcpy(r.spotdate, date, 6);
        std::memcpy(r.bkmnth, "111989", 6);
        for (auto& d : r.demo) {
            set_field(d.zrxrtg, 3, "45");
            set_field(d.stnproj, 9, "1234");
            d.ovind = 0;
        }
        // The second demographic alone carries an override mark, so the tests can see whether it
        // is kept or turned into 'O'.
        r.demo[1].ovind = 1;
        uint8_t b[ACT_RECLEN];
        put_pbact(r, b);
        int32_t n = work_count(pbact) + 1;
        ASSERT_EQ(dbputr(pbact, n, b), 0);
        // Written first and deleted after, so the record keeps its number and contents and can be
        // checked later.
        if (deleted) {
            ASSERT_EQ(dbdelete(pbact, n), 0);
        }
    }
    // Returns records in file order, each with its deleted mark first. The loop ends at the first
    // record number that cannot be read.
    std::vector<std::pair<bool, pbest_rec>> ests() {
        std::vector<std::pair<bool, pbest_rec>> v;
        for (int32_t r = 1;; r++) {
            uint8_t b[EST_RECLEN], del;
            if (dbgetr(pbest, r, b, &del) != 0) break;
            pbest_rec x;
            get_pbest(b, &x);
            v.push_back({del != 0, x});
        }
        return v;
    }
    std::vector<std::pair<bool, pbact_rec>> acts() {
        std::vector<std::pair<bool, pbact_rec>> v;
        for (int32_t r = 1;; r++) {
            uint8_t b[ACT_RECLEN], del;
            if (dbgetr(pbact, r, b, &del) != 0) break;
            pbact_rec x;
            get_pbact(b, &x);
            v.push_back({del != 0, x});
        }
        return v;
    }
    Machine m;
};

TEST_F(ApplyChanges, StationCodeOfCallLettersAndMarker) {
    char code[5];
    ASSERT_EQ(stn_code("WBBB +", code), 0);
    EXPECT_EQ(text(code, 5), " 5023");
    EXPECT_EQ(stn_code("WBBB  ", code), 1);   // the marker counts
}

TEST_F(ApplyChanges, DropMaskBlanksOnlyItsDemographicsAndLeavesDeletedSpotsDeleted) {
    est(" 5011", "EM ", 'D', "4", "120");
    spot(" 5011", "EM ", "110689");
    spot(" 5023", "EM ", "110789", true);
    // Mask 3 takes demographics 1 and 2, mask 2 the second alone. So the estimate keeps its third
    // thousands figure and the spot its first rating.
    drop_est(3);
    drop_act(2);
    auto e = ests();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(text(e[0].second.thsnds[0], 7), "       ");
    EXPECT_EQ(text(e[0].second.grps[1], 4), "    ");
    EXPECT_EQ(text(e[0].second.thsnds[2], 7), "120    ");
    auto a = acts();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(text(a[0].second.demo[1].zrxrtg, 3), "   ");
    EXPECT_EQ(a[0].second.demo[1].ovind, 'O');      // the override is asked for again
    EXPECT_EQ(text(a[0].second.demo[0].zrxrtg, 3), "45 ");
    EXPECT_TRUE(a[1].first);                         // still deleted, untouched
    EXPECT_EQ(text(a[1].second.demo[1].zrxrtg, 3), "45 ");
    // Blanking by mask must not mark the named files for deletion; that belongs to mask 0.
    EXPECT_EQ(estdel + actdel, 0);
}

TEST_F(ApplyChanges, EmptyingAFileMarksTheNamedFileForDeletion) {
    est(" 5011", "EM ", 'D', "4", "120");
    spot(" 5011", "EM ", "110689");
    drop_est(0);
    drop_act(0);
    EXPECT_EQ(work_count(pbest), 0);
    EXPECT_EQ(work_count(pbact), 0);
    EXPECT_EQ(estdel, 1);
    EXPECT_EQ(actdel, 1);
}

// Made again over files that hold records, the work files and their indexes
// are byte for byte those made where there were none.
TEST_F(ApplyChanges, WorkFilesMadeAgainOverOldOnesAreAsNewOnes) {
    const char* const files[] = {"C:\\KVRPOST\\WORK.PBE", "C:\\KVRPOST\\WORK.PEX", "C:\\KVRPOST\\WORK.PBS",
                                 "C:\\KVRPOST\\WORK.PSX"};
    new_est_work(true, "");
    new_act_work(true, "");
    // Forty records and index entries give the old files contents that would show if any of it
    // survived.
    for (int i = 0; i < 40; i++) {
        est(" 5011", "EM ", 'D', "4", "120");
        spot(" 5023", "EM ", "110689");
        char key[PEX_KEYLEN] = {};
        ASSERT_EQ(dbakey(pbestx, key, i + 1), 0);
    }
    new_est_work(true, "");
    new_act_work(true, "");
    EXPECT_EQ(work_count(pbest), 0);
    EXPECT_EQ(work_count(pbact), 0);
    std::vector<std::string> again;
    // Read while the new files are open and unused. The second reading below is taken in the same
    // state, so the bytes can be compared.
    for (const char* f : files) again.push_back(machine_read(m, f));
    // The files must be closed before they are deleted; osdelete returning 0 also shows that they
    // were there.
    TearDown();
    for (const char* f : files) ASSERT_EQ(osdelete(f), 0) << f;
    new_est_work(true, "");
    new_act_work(true, "");
    for (size_t i = 0; i < again.size(); i++) {
        // Without this, two files that could not be read would count as equal.
        EXPECT_FALSE(again[i].empty()) << files[i];
        EXPECT_EQ(again[i], machine_read(m, files[i])) << files[i];
    }
}

TEST_F(ApplyChanges, DroppedStationsLoseTheirEstimatesAndTheLastOneEmptiesTheFile) {
    est(" 5011", "EM ", 'D', "4", "120");
    est(" 5023", "EM ", 'D', "2", "60");
    LLSTHEAD* gone = nullptr;
    // Nodes of 13 bytes: eight blanks, four digits and the closing zero. The code with its leading
    // blank then lies at bytes 7 to 11.
    ASSERT_EQ(LLSTCREA(&gone, 'b', 'f', 13, 0, 0), 0);
    char rec[13] = "        5023";   // the code at byte 7
    ASSERT_EQ(LLSTADD(gone, rec), 0);
    drop_esp(gone);
    auto e = ests();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FALSE(e[0].first);
    EXPECT_TRUE(e[1].first);
    EXPECT_EQ(reca.updstat, 7);
    EXPECT_EQ(rtgflag, 0);
    // Copies twelve characters, so the closing zero stays in place.
    std::memcpy(rec, "        5011", 12);
    LLSTTOP(gone);
    LLSTNEXT(gone);
    LLSTCDEL(gone);
    ASSERT_EQ(LLSTADD(gone, rec), 0);
    recc.estkind = 'D';
    // 5023 was deleted by the first call, so losing 5011 leaves no live record. The file is then
    // made anew, which is why its count drops from 2 to 0.
    drop_esp(gone);
    EXPECT_EQ(work_count(pbest), 0);
    EXPECT_EQ(recc.estkind, 'N');
    EXPECT_EQ(estdel, 1);
    LLSTCLOS(gone);
}

TEST_F(ApplyChanges, EstimatesOutsideTheirDaypartAreDeletedAndTheTotalsRebuilt) {
    est(" 5011", "EM ", 'D', "4", "120");
    est(" 5023", "EM ", 'D', "2", "60");
    est(" 5023", "PR ", 'D', "3", "90");   // 5023 is not a PR station
    est(" 5011", "XX ", 'D', "1", "10");   // no such daypart
    est(" 5023", "   ", 'S', "5", "150");  // the old total
    // The PR estimate of 5023 and the XX estimate of 5011 go. The total of 5023 falls from 5 to 2,
    // and 5011, which had no total, gets one of 4.
    dp_stn_e();
    auto e = ests();
    std::vector<std::string> live;
    for (auto& [del, r] : e)
        if (!del) live.push_back(text(r.stncode, 5) + text(r.dptcode, 3) + r.stn_day + text(r.nospots, 4));
    // The spot counts written by est stand at the left of their field, "4   ", while the rebuilt
    // totals stand at the right, "   4".
    EXPECT_EQ(live, (std::vector<std::string>{" 5011EM D4   ", " 5023EM D2   ", " 5011   S   4", " 5023   S   2"}));
    EXPECT_FALSE(pbestx);   // the index is closed and removed
}

TEST_F(ApplyChanges, SpotsOutsideTheirDaypartLoseTheDaypartCode) {
    spot(" 5011", "PR ", "110689");
    spot(" 5023", "PR ", "110689");
    spot(" 5023", "PR ", "110689", true);
    // Station 5011 is listed under PR and keeps the code; 5023 is not and loses it.
    dp_stn_a();
    auto a = acts();
    EXPECT_EQ(text(a[0].second.dptcode, 3), "PR ");
    EXPECT_EQ(text(a[1].second.dptcode, 3), "   ");
    EXPECT_EQ(text(a[2].second.dptcode, 3), "PR ");   // deleted: left as it was
    EXPECT_EQ(reca.updstat, 8);
    EXPECT_EQ(rtgflag, 0);
}

TEST_F(ApplyChanges, SpotsOutsideTheFlightLoseTheirRatingsButStayDeletedWhenDeleted) {
    // Day numbers are the year and the day of that year: 305 is November 1 and 334 November 30.
    // The spot of "120589" is day 339 and falls outside.
    recc.fldate1 = 89305;   // November 1, 1989
    recc.fldate2 = 89334;
    spot(" 5011", "EM ", "110689");
    spot(" 5011", "EM ", "120589");
    spot(" 5011", "EM ", "120689", true);
    hung_spt();
    auto a = acts();
    EXPECT_EQ(text(a[0].second.bkmnth, 6), "111989");
    EXPECT_EQ(text(a[1].second.bkmnth, 6), "999999");
    EXPECT_EQ(text(a[1].second.demo[0].zrxrtg, 3), "   ");
    EXPECT_EQ(a[1].second.demo[1].ovind, 1);   // the override marks stay
    EXPECT_TRUE(a[2].first);
    // The deleted spot is also outside the flight, so an unchanged book month shows that it was
    // passed over.
    EXPECT_EQ(text(a[2].second.bkmnth, 6), "111989");
    // hung_spt raises the 0 from SetUp to 1.
    EXPECT_EQ(reca.updstat, 1);
}

// The flight's first and last days are inside it; the days around them not.
TEST_F(ApplyChanges, SpotsOnTheFlightsFirstAndLastDaysKeepTheirRatings) {
    recc.fldate1 = 89305;   // November 1 to 30, 1989
    recc.fldate2 = 89334;
    spot(" 5011", "EM ", "110189");
    spot(" 5011", "EM ", "113089");
    // October 31 is day 304 and December 1 day 335, one day outside at either end.
    spot(" 5011", "EM ", "103189");
    spot(" 5011", "EM ", "120189");
    hung_spt();
    auto a = acts();
    ASSERT_EQ(a.size(), 4u);
    const char* const want[] = {"111989", "111989", "999999", "999999"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(text(a[i].second.bkmnth, 6), want[i]) << i;
}

TEST_F(ApplyChanges, FiguresAreLookedForPastTheKeyFields) {
    est(" 5011", "EM ", 'D', "0", "");
    EXPECT_EQ(ck_recs(), 1);   // zeros and blanks are no figures
    // The first record is still live and without figures, so the search has to go on to the second
    // one to find this.
    est(" 5023", "EM ", 'D', "", "7");
    EXPECT_EQ(ck_recs(), 0);
}

// One case: the stored codes, the codes typed over them, and the answer expected of match_demos.
// In both masks bit 0 is the first demographic, so 2 means the second and 4 the third.
struct Match {
    const char* stored[3];
    const char* typed[3];
    int seq;        // demo_seq as three digits, slot 1 first
    int16_t changed, emptied;
};

TEST(MatchDemos, SlotsFollowTheirCodes) {
    // The digits of seq are stored slots counted from 0: 102 takes the second, the first and then
    // the third. A sequence of 0, 1, 2 is written 12, without its leading zero. In the last case
    // the emptied middle slot gets the stored slot that is left over, 1, which gives 210.
    const Match cases[] = {
        {{"HH", "W25-54", "A18-49"}, {"HH", "W25-54", "A18-49"}, 12, 0, 0},
        {{"HH", "W25-54", "A18-49"}, {"W25-54", "HH", "A18-49"}, 102, 0, 0},   // a swap moves no figure
        {{"HH", "W25-54", "A18-49"}, {"HH", "M18-49", "A18-49"}, 12, 2, 0},
        {{"HH", "W25-54", "A18-49"}, {"HH", "W25-54", ""}, 12, 4, 4},
        {{"HH", "W25-54", "A18-49"}, {"A18-49", "", "HH"}, 210, 2, 2},
    };
    for (const Match& c : cases) {
        char stored[3][6];
        // The stored side consists of fixed fields of six bytes, while the typed side is passed as
        // plain strings.
        for (int i = 0; i < 3; i++) set_field(stored[i], 6, c.stored[i]);
        DemoMatch mt = match_demos(stored, c.typed);
        EXPECT_EQ(mt.seq[0] * 100 + mt.seq[1] * 10 + mt.seq[2], c.seq) << c.typed[0] << c.typed[1];
        EXPECT_EQ(mt.changed, c.changed);
        EXPECT_EQ(mt.emptied, c.emptied);
    }
}

}  // namespace
