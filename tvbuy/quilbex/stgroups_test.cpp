/*
 * Runs make_stg on a small session and checks the groups, the spot numbers, the station lists and
 * the encoded state. The fixture sets up a header, three stations and two daypart lines: one split
 * into half hours for two stations, one left whole for a single station. That makes 6 x 2 + 1 = 13
 * spot records on a first build, and the numbers expected in the tests follow from it.
 */
#include "tvbuy/quilbex/stgroups.h"

#include <gtest/gtest.h>

#include <vector>

#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

class StationTimeGroups : public SamplePc {
protected:
    Session s;
    void SetUp() override {
        SamplePc::SetUp();
        ASSERT_TRUE(session_new(&s));
        Header h;
        h.demos = {"W25-54", "", ""};
        // Book 110 is February 89 and 119 is November 89, which the label checks below rely on.
        h.books[0] = 110;
        h.est_book = 119;
        s.head = h;
        s.stations = std::vector<StationEntry>{StationEntry{"WAAA A", 5011, 110, {}, {}, {}},
                                               StationEntry{"WBBB C", 5023, 110, {}, {}, {}},
                                               StationEntry{"WCCC N", 5037, 110, {}, {}, {}}};
        // 6:00a to 9:00a Monday to Friday by half hour, on stations 1 and 3
        Daypart d = daypart_next({});
        d.start = 1;
        d.end = 13;
        d.by_half_hour = 1;
        d.code = "EM";
        d.head = 1;
        // Bits 0 and 2, the first and third stations.
        d.stations = 0x5;
        // Copied from d, so the days and the other settings match unless changed below.
        Daypart e = d;
        e.start = 45;
        e.end = 49;
        e.by_half_hour = 0;
        e.code = "EF";
        e.stations = 0x2;
        s.dayparts = std::vector<Daypart>{d, e};
    }
    void TearDown() override {
        // The session is closed before the base class takes down what it was opened on.
        session_close(&s);
        SamplePc::TearDown();
    }
};

TEST_F(StationTimeGroups, HalfHoursAndDaysWithASpotRecordPerStation) {
    ASSERT_TRUE(make_stg(&s));
    const Estimates& e = *s.estimates;
    ASSERT_EQ(e.groups.size(), 7u);   // six half hours, then one group for the whole range
    EXPECT_EQ(e.groups[0].start, 1);
    EXPECT_EQ(e.groups[0].end, 3);
    EXPECT_EQ(e.groups[5].start, 11);
    EXPECT_EQ(e.groups[5].end, 13);
    // Numbers run through the stations within a group before the next group starts, so group 0 has
    // 1 and 2.
    EXPECT_EQ(e.groups[0].spots, (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(e.groups[6].spots, (std::vector<uint16_t>{13}));
    EXPECT_EQ(e.groups[0].index, 100);
    EXPECT_EQ(e.groups[0].hut[0], -1);
    EXPECT_EQ(e.demo_labels[0], "Demo 1: W25-54");
    EXPECT_EQ(e.month_labels[0], "Feb");
    EXPECT_EQ(e.year_labels[0], "89");
    EXPECT_EQ(e.month_labels[8], "Nov");
    EXPECT_EQ((*s.stations)[0].spots.size(), 6u);
    EXPECT_EQ((*s.stations)[1].spots, (std::vector<uint16_t>{13}));
    EXPECT_EQ((*s.dayparts)[0].first_group, 0);
    EXPECT_EQ((*s.dayparts)[0].end_group, 6);
    EXPECT_EQ((*s.dayparts)[1].first_spot, 12);
    EXPECT_EQ((*s.dayparts)[1].end_spot, 13);
    EXPECT_EQ((*s.dayparts)[1].spots_avail, 1);
    EXPECT_EQ(s.block.spot_next, 14);
    SpotRecord r;
    ASSERT_TRUE(spot_read(&s, 2, &r));
    // The second record of group 0 belongs to station index 2, since station 1 is not in the mask.
    EXPECT_EQ(r.i16(SPOT_STATION), 2);
    EXPECT_EQ(r.i16(SPOT_GROUP), 0);
    EXPECT_EQ(r.i16(26), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[SPOT_LENGTH])), "30\"");
    // by day as well: 30 groups for the first line
    session_close(&s);
    // Starts over with an empty session, so by_day applies to a first build.
    SetUp();
    (*s.dayparts)[0].by_day = 1;
    ASSERT_TRUE(make_stg(&s));
    // Five days of six half hours. Days are the outer loop, so group 6 is the first one of
    // Tuesday.
    EXPECT_EQ((*s.dayparts)[0].end_group, 30);
    EXPECT_EQ(s.estimates->groups[6].days, 0x02);   // Tuesday's first half hour
}

TEST_F(StationTimeGroups, ARebuildKeepsTheLinesNotChanged) {
    ASSERT_TRUE(make_stg(&s));
    s.estimates->hut_mask = 3;
    (*s.dayparts)[1].stations = 0x3;
    (*s.dayparts)[1].changed = 1;
    ASSERT_TRUE(make_stg(&s));
    const Estimates& e = *s.estimates;
    EXPECT_EQ(e.hut_mask, 3);   // the record kept
    EXPECT_EQ(e.groups[0].spots, (std::vector<uint16_t>{1, 2}));   // the same records
    // Stations 0 and 1 are now chosen. The new records continue after 13, and number 13 is not
    // used again.
    EXPECT_EQ(e.groups[6].spots, (std::vector<uint16_t>{14, 15}));   // made again
    EXPECT_EQ((*s.dayparts)[1].changed, 0);
    // Six spots from the kept line and the new record 14.
    EXPECT_EQ((*s.stations)[0].spots.size(), 7u);
    // over 320 groups: refused with nothing changed
    Estimates before = *s.estimates;
    // Eleven lines of 30 groups are 330, just past the limit of 320.
    std::vector<Daypart> many(11, (*s.dayparts)[0]);
    for (Daypart& d : many) d.by_day = 1;
    s.dayparts = many;
    EXPECT_FALSE(make_stg(&s));
    EXPECT_EQ(s.estimates->groups.size(), before.groups.size());
    // Still the next number after 15, so the refused build took none.
    EXPECT_EQ(s.block.spot_next, 16);
}

TEST_F(StationTimeGroups, TheEstimatesSectionBackWholeAndCutRefused) {
    ASSERT_TRUE(make_stg(&s));
    std::vector<uint8_t> b = qv_encode(s);
    Session r;
    ASSERT_TRUE(qv_decode(b, &r));
    ASSERT_TRUE(r.estimates);
    EXPECT_EQ(r.estimates->groups.size(), 7u);
    EXPECT_EQ(r.estimates->groups[6].spots, (std::vector<uint16_t>{13}));
    EXPECT_EQ(r.estimates->groups[0].label, s.estimates->groups[0].label);
    // Encoding the decoded session again must give the same bytes, which also covers fields not
    // compared one by one.
    EXPECT_EQ(qv_encode(r), b);
    for (size_t cut : {size_t(1), size_t(2), size_t(20), size_t(200)}) {
        std::vector<uint8_t> part(b.begin(), b.end() - long(cut));
        EXPECT_FALSE(qv_decode(part, &r)) << cut;
    }
}

}  // namespace
