// The stations screen's work-file routines on their own: after a change of
// the impressions type the spots and estimates of a station follow it to the
// code it has now; a dropped station's spots go.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/link/linkrec.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/stations.h"
#include "tests/support/machine.h"

namespace {

// Calls buildlst, mtchstn and stn_drop directly, over small work files and a station list instead
// of through the screens. The fixture enters the machine's folder, creates the spot and estimate
// files there and leaves the open handles in the globals pbact, pbest and stnhead, which the
// routines reach without arguments. Records go in through spot and estimate, and their station
// codes are read back by record number after the routine has run. TearDown closes and nulls the
// globals so that no test begins with another's handles.
void add_station(LLSTHEAD* list, const char* code, const char* calls, char mark) {
    pbrece e;
    blank_rece(&e);
    set_field(e.stncode, 5, code);
    set_field(e.calls, 5, calls);
    e.rptable = mark;
    uint8_t node[STN_NODE] = {};
    put_rece(e, node);
    LLSTADD(list, node);
}

class StnMatch : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        ASSERT_EQ(dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
        ASSERT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBE, &pbest), 0);
        ASSERT_EQ(new_stnlist(&stnhead), 0);
    }
    void TearDown() override {
        dbclose(pbact), pbact = nullptr;
        dbclose(pbest), pbest = nullptr;
        LLSTCLOS(stnhead), stnhead = nullptr;
        // The match list exists only when a test has built one, so it is closed under a check,
        // unlike the handles that SetUp opens for every test.
        if (mtchlst) LLSTCLOS(mtchlst), mtchlst = nullptr;
    }
    void spot(int32_t recno, const char* code) {
        pbact_rec r;
        blank_pbact(&r);
        set_field(r.stncode, 5, code);
        uint8_t b[ACT_RECLEN];
        put_pbact(r, b);
        ASSERT_EQ(dbputr(pbact, recno, b), 0);
    }
    void estimate(int32_t recno, const char* code) {
        pbest_rec r;
        blank_pbest(&r);
        set_field(r.stncode, 5, code);
        uint8_t b[EST_RECLEN];
        put_pbest(r, b);
        ASSERT_EQ(dbputr(pbest, recno, b), 0);
    }
    // A deleted record must still be readable: dbgetr has to return 0 for it, and the deletion
    // shows only in the flag.
    std::string spot_code(int32_t recno, bool* deleted = nullptr) {
        uint8_t b[ACT_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(pbact, recno, b, &del), 0);
        if (deleted) *deleted = del != 0;
        pbact_rec r;
        get_pbact(b, &r);
        return std::string(r.stncode, 5);
    }
    std::string est_code(int32_t recno) {
        uint8_t b[EST_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(pbest, recno, b, &del), 0);
        pbest_rec r;
        get_pbest(b, &r);
        return std::string(r.stncode, 5);
    }
    Machine m;
};

// WAAA had the market data's 5011 and has no station-total data: typed again
// it got 1000, and its records follow; WBBB keeps its code and its records.
TEST_F(StnMatch, RecordsFollowTheNewCodesAfterAnImpressionsChange) {
    add_station(stnhead, " 5011", "WAAA", 'Y');
    add_station(stnhead, " 5023", "WBBB", 'Y');
    // buildlst has to run while stnhead still pairs WAAA with 5011. The list is then closed and
    // refilled with the new codes, and mtchstn can lead records from 5011 to 1000.
    ASSERT_EQ(buildlst(), 0);
    LLSTCLOS(stnhead);
    ASSERT_EQ(new_stnlist(&stnhead), 0);
    add_station(stnhead, " 1000", "WAAA", 'Y');
    add_station(stnhead, " 5023", "WBBB", 'Y');
    spot(1, " 5011");
    spot(2, " 5023");
    spot(3, " 5011");
    estimate(1, " 5011");
    estimate(2, " 5023");
    ASSERT_EQ(mtchstn(), 0);
    EXPECT_EQ(spot_code(1), " 1000");
    EXPECT_EQ(spot_code(2), " 5023");
    EXPECT_EQ(spot_code(3), " 1000");
    EXPECT_EQ(est_code(1), " 1000");
    EXPECT_EQ(est_code(2), " 5023");
}

TEST_F(StnMatch, DroppedStationsLoseTheirSpots) {
    spot(1, " 5011");
    spot(2, " 5023");
    LLSTHEAD* dropped = nullptr;
    ASSERT_EQ(LLSTCREA(&dropped, 'a', 'f', 14, 0, 6), 0);
    char in[14] = {};
    std::memcpy(in, "WAAA  ", 6);
    std::memcpy(in + 7, " 5011", 5);
    ASSERT_EQ(LLSTADD(dropped, in), 0);
    // Both start at values other than the expected 7 and 0, so the checks below prove that
    // stn_drop set them.
    reca.updstat = 0;
    rtgflag = 1;
    ASSERT_EQ(stn_drop(dropped), 0);
    bool del = false;
    spot_code(1, &del);
    EXPECT_TRUE(del);
    spot_code(2, &del);
    EXPECT_FALSE(del);
    EXPECT_EQ(reca.updstat, 7);
    EXPECT_EQ(rtgflag, 0);
    LLSTCLOS(dropped);
}

}  // namespace
