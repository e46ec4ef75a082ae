// The station schedule's lines: the station choice, the arithmetic of a
// line, the totals, the texts in the spot record and the lists of a buy
// made by the program's own routines.
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/stlines.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tvbuy/quilbex/qbtestpc.h"

namespace {

// Builds a line through the setters, so the costs, weekly counts and mark agree. Setting the total
// last works the line cost out again from the unit cost.
SpotRecord line_of(int total, float cost, int weeks) {
    SpotRecord r = spot_blank();
    st_set_unit_cost(&r, cost, false);
    st_set_total_spots(&r, total, weeks);
    return r;
}

Session with_stations() {
    Session s;
    // The last list holds the scheduled spots. Its numbers need no records here, since the lookup
    // just asks whether the list is empty. The second station has none and a name in mixed case,
    // and the third is shorter than five characters.
    s.stations = std::vector<StationEntry>{StationEntry{"WAAA 1", 1001, 107, {}, {}, {3, 4}},
                                           StationEntry{"wbbB 2", 1002, 107, {}, {}, {}},
                                           StationEntry{"KC4", 1003, 107, {}, {}, {9}}};
    return s;
}

TEST(StationChoice, TypedNamesOnFiveCharactersWithoutRegardToCase) {
    Session s = with_stations();
    const struct {
        const char* typed;
        int rc, index;
    } cases[] = {
        {"WAAA", 0, 0}, {"waaa ", 0, 0}, {"wAaA", 0, 0}, {"kc4", 0, 2}, {"KC4  ", 0, 2},
        {"WBBB", MSG_ST_NO_SPOTS, 1}, {"WAA", MSG_ST_UNKNOWN, -1}, {"WAAAX", MSG_ST_UNKNOWN, -1},
        {"", MSG_ST_UNKNOWN, -1},
    };
    // "WAA" fails because names are compared whole after padding, not by their beginning, and
    // "WAAAX" because its fifth character meets a blank.
    for (const auto& c : cases) {
        int index = -1;
        EXPECT_EQ(st_find_station(s, c.typed, &index), c.rc) << c.typed;
        // The index is checked for a station without spots as well, because the lookup fills it in
        // that case too.
        if (c.rc != MSG_ST_UNKNOWN) {
            EXPECT_EQ(index, c.index) << c.typed;
        }
    }
    // The null index is never written, since the lookup returns before it looks at a name.
    EXPECT_EQ(st_find_station(Session{}, "WAAA", nullptr), MSG_ST_UNKNOWN);   // no station list
}

TEST(LineArithmetic, TotalCostOverTheSpotsSetsTheUnitCost) {
    // 4 spots do not divide over 6 weeks, so the weekly counts are 0. The cost is still shared
    // over the total of 4.
    SpotRecord r = line_of(4, 100, 6);
    EXPECT_EQ(r.i16(SPOT_TOTAL), 4);
    st_set_total_cost(&r, 1000, false);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_COST), 250);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_LINE_COST), 1000);
    EXPECT_TRUE(r.changed());
    // No spots: the unit cost stays.
    SpotRecord none = line_of(0, 80, 6);
    // Dividing by the spot count would be a division by zero here, so the unit cost of 80 must
    // survive.
    st_set_total_cost(&none, 1000, false);
    EXPECT_FLOAT_EQ(spot_f32(none, SPOT_COST), 80);
}

TEST(LineArithmetic, WeeklyCountsSumToTheTotalAndAreRefusedPast32000) {
    const struct {
        int start_total;   // spots per week x 13 weeks first
        int week, count;
        bool ok;
        int total;
    } cases[] = {
        {0, 1, 5, true, 5},
        {13, 2, 4, true, 16},            // one a week, then week 2 four
        {13, 13, 0, true, 12},
        {13, 14, 1, false, 13},          // past the schedule's weeks
        {13, 0, 1, false, 13},
        {13, 1, -1, false, 13},
        {0, 1, 32000, true, 32000},
        {13, 1, 31988, true, 32000},     // with the other twelve weeks: 32000
        {13, 1, 31989, false, 13},       // 32001
    };
    for (const auto& c : cases) {
        // A start total of 13 over 13 weeks puts one spot in each week; a start total of 0 leaves
        // them empty.
        SpotRecord r = line_of(c.start_total, 10, 13);
        EXPECT_EQ(st_set_week(&r, c.week, c.count, 13), c.ok) << c.week << " " << c.count;
        // For refused rows the table repeats the start total, so this and the line cost below also
        // show that nothing was changed.
        EXPECT_EQ(r.i16(SPOT_TOTAL), c.total) << c.week << " " << c.count;
        EXPECT_FLOAT_EQ(spot_f32(r, SPOT_LINE_COST), 10.0f * float(c.total));
        // The mark follows the total: set from one spot on, cleared at none.
        EXPECT_EQ(r.b[SPOT_MARK], c.total >= 1 ? '<' : 0);
    }
}

TEST(LineArithmetic, TotalSpotsSpreadOverTheWeeksWhenWhole) {
    const struct {
        int weeks, total;
        bool ok;
        int each;
        float per_week;
    } cases[] = {
        {13, 39, true, 3, 3.0f}, {13, 33, true, 0, 33.0f / 13}, {6, 0, true, 0, 0},
        {20, 28, true, 2, 2.0f},   // at most 14 weeks
        {6, 32000, true, 0, 32000.0f / 6}, {6, 32001, false, 0, 0}, {6, -1, false, 0, 0},
    };
    for (const auto& c : cases) {
        SpotRecord r = spot_blank();
        EXPECT_EQ(st_set_total_spots(&r, c.total, c.weeks), c.ok) << c.total;
        if (!c.ok) {
            // The record began blank, so a total of 0 shows the refused value was not stored.
            EXPECT_EQ(r.i16(SPOT_TOTAL), 0);
            continue;
        }
        EXPECT_EQ(r.i16(SPOT_TOTAL), c.total);
        EXPECT_FLOAT_EQ(spot_f32(r, SPOT_PER_WEEK), c.per_week);
        // With 20 weeks asked for, the 28 spots go over 14 weeks, 2 in each, and the average uses
        // 14 as well.
        int n = std::min(c.weeks, 14);
        for (int w = 0; w < 14; w++) EXPECT_EQ(r.i16(SPOT_WEEKS + 2 * w), w < n ? c.each : 0) << c.total << " " << w;
    }
}

TEST(LineArithmetic, RatingEditFollowsWithShareAudienceThousandsAndCosts) {
    SpotRecord r = line_of(10, 200, 10);
    // HUT 50, a universe of a million and 1.5 thousands per person. A rating of 4 is 4 / 50 = 8
    // percent share and 4 percent of the universe, 40000 people, times 1.5 for 60000.
    StEstimateBase base{50, 1000000, 1.5f};
    st_set_rating(&r, 1, 4, base, false);
    // Demographic 1 sits one real, 4 bytes, after demographic 0 in each field.
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_RATING + 4), 4);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_SHARE + 4), 8);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_AUDIENCE + 4), 40000);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_THOUSANDS + 4), 60000);
    // The unit cost of 200 over 4 points is 50, and over 60 thousands about 3.33. Both come from
    // the rating edit alone, as the cost was set earlier.
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_CPP + 4), 50);
    EXPECT_NEAR(spot_f32(r, SPOT_CPM + 4), 200.0 / 60, 1e-4);
    EXPECT_EQ(r.b[571], 1);
    // Below 0.45 points the cost per point is 0; no HUT leaves no share.
    st_set_rating(&r, 0, 0.4f, StEstimateBase{-1, 1000000, 1}, false);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_CPP), 0);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_SHARE), -1);
}

TEST(LineTotals, TakenOutAndAddedBack) {
    // Over six weeks the lines have 2 and 1 spots a week and cost 1200 and 300, so the sums are 18
    // spots, 1500 and 3 in the first week.
    SpotRecord a = line_of(12, 100, 6), b = line_of(6, 50, 6);
    StTotals t;
    st_add_back(&t, a);
    st_add_back(&t, b);
    EXPECT_DOUBLE_EQ(t.cost, 1500);
    EXPECT_EQ(t.spots, 18);
    EXPECT_EQ(t.weeks[0], 3);
    // Week index 6 is the first past the six scheduled weeks.
    EXPECT_EQ(t.weeks[6], 0);
    st_take_out(&t, a);
    EXPECT_DOUBLE_EQ(t.cost, 300);
    EXPECT_EQ(t.spots, 6);
    EXPECT_EQ(t.weeks[5], 1);
}

TEST(SpotTexts, FilmFromByte578AndTheCommentAfterItEndingBy647) {
    SpotRecord r = spot_blank();
    // Placed before the texts are written, so a comment running past its field would overwrite it
    // and be noticed.
    r.b[648] = '+';
    spot_set_text(&r, SPOT_FILM, SPOT_FILM_CHARS, "AB123456789");   // cut to 8
    spot_set_text(&r, SPOT_COMMENT, SPOT_COMMENT_CHARS, std::string(80, 'c'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[578]), 8), "AB123456");
    // The film text takes bytes 578 to 585 with its end at 586; the comment takes 587 to 646 with
    // its end at 647.
    EXPECT_EQ(r.b[586], 0);
    EXPECT_EQ(r.b[587], 'c');
    EXPECT_EQ(r.b[646], 'c');
    EXPECT_EQ(r.b[647], 0);
    EXPECT_EQ(r.b[648], '+');   // the second-range mark stays
    EXPECT_EQ(spot_text(r, SPOT_FILM, SPOT_FILM_CHARS), "AB123456");
    EXPECT_EQ(spot_text(r, SPOT_COMMENT, SPOT_COMMENT_CHARS), std::string(60, 'c'));
    spot_set_text(&r, SPOT_FILM, SPOT_FILM_CHARS, "F1");
    EXPECT_EQ(spot_text(r, SPOT_FILM, SPOT_FILM_CHARS), "F1");
    // Byte 581 held the "2" of "AB123456". A shorter text has to clear what the longer one left
    // behind.
    EXPECT_EQ(r.b[581], 0);   // the longer text before it is gone
}

TEST(NewLineCode, TheCodeOfAGroupHeadOrNone) {
    Session s;
    s.dayparts = std::vector<Daypart>(3, daypart_next({}));
    daypart_set_code(&*s.dayparts, 0, "EF");
    daypart_set_code(&*s.dayparts, 1, "EF");
    daypart_set_code(&*s.dayparts, 2, "LN");
    const struct {
        const char* code;
        int rc, group;
    } cases[] = {{"EF", 0, 0}, {"ef ", 0, 0}, {" LN", 0, 2}, {"", 0, -1}, {"  ", 0, -1},
                 {"XX", MSG_ST_NO_GROUP, -1}, {"E", MSG_ST_NO_GROUP, -1}};
    for (const auto& c : cases) {
        // 7 is neither a line of this set nor -1, so the check shows that the group is written
        // even when the code is not found.
        int group = 7;
        EXPECT_EQ(st_group_of_code(s, c.code, &group), c.rc) << c.code;
        EXPECT_EQ(group, c.group) << c.code;
    }
}

// The lists, new and deleted lines over a working spot file.
class StationLists : public SamplePc {
protected:
    Session s;
    void SetUp() override {
        SamplePc::SetUp();
        ASSERT_TRUE(session_new(&s));
        s.stations = std::vector<StationEntry>(2);
        // Spots 1-4: station 0 at 20, station 1 at 10, station 0 at 5, station 0 at 20.
        const int station[] = {0, 1, 0, 0}, start[] = {20, 10, 5, 20};
        for (int i = 0; i < 4; i++) {
            SpotRecord r = spot_blank();
            r.set16(SPOT_STATION, int16_t(station[i]));
            r.set16(SPOT_START, int16_t(start[i]));
            // Numbers are handed out from 1, so the loop index is one less than the spot number.
            ASSERT_EQ(spot_new(&s, &r), i + 1);
            // Totals of 6, 12, 18 and 24 divide evenly over six weeks, so the weekly counts are 1,
            // 2, 3 and 4.
            st_set_total_spots(&r, 6 * (i + 1), 6);
            st_set_unit_cost(&r, 10, false);
            // The total and cost were set after spot_new, so the record has to be written again
            // for the tests to read them.
            spot_write(&s, i + 1, r);
        }
        s.schedule.emplace();
        // Spot 4 stands ahead of spot 1 although both start at 20, which lets the tests tell line
        // order from number order. The 0 is not a spot number and must not turn up in a station's
        // list.
        s.schedule->lines = {4, 0, 1, 2, 3};
    }
    void TearDown() override {
        session_close(&s);
        SamplePc::TearDown();
    }
};

TEST_F(StationLists, RebuiltFromTheLinesInStartOrder) {
    s.block.change_flags |= CHG_LISTS;
    buy_station_lists(&s);
    // Spot 3 starts at 5 and comes first; 4 and 1 tie at 20 and keep the order of the lines.
    EXPECT_EQ((*s.stations)[0].sorted, (std::vector<uint16_t>{3, 4, 1}));   // equal starts in line order
    EXPECT_EQ((*s.stations)[1].sorted, (std::vector<uint16_t>{2}));
}

TEST_F(StationLists, ANewLineKeptOrGivenBack) {
    s.block.change_flags |= CHG_LISTS;
    buy_station_lists(&s);
    SpotRecord r;
    // The fixture used numbers 1 to 4, so the new line gets 5. 0x1F sets the five lowest day bits.
    int n = st_new_line(&s, 0, 2, 10, 12, 0x1F, &r);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(s.block.spot_next, 6);
    st_drop_new_line(&s, n);
    EXPECT_EQ(s.block.spot_next, 5);
    // The same number comes out again, because giving it back moved the counter down.
    n = st_new_line(&s, 0, 2, 10, 12, 0x1F, &r);
    EXPECT_EQ(r.i16(SPOT_STATION), 0);
    EXPECT_EQ(r.i16(SPOT_GROUP), 2);
    EXPECT_EQ(r.i16(SPOT_TOTAL), 0);
    EXPECT_EQ(spot_text(r, SPOT_LENGTH, SPOT_LENGTH_CHARS), "30\"");
    st_keep_new_line(&s, 0, r);
    // A start of 10 falls between spot 3 at 5 and spot 4 at 20.
    EXPECT_EQ((*s.stations)[0].sorted, (std::vector<uint16_t>{3, 5, 4, 1}));
    EXPECT_EQ(s.schedule->lines.back(), 5);
}

TEST_F(StationLists, ADeletedLineLeavesTheTotalsTheLinesAndItsList) {
    s.block.change_flags |= CHG_LISTS;
    buy_station_lists(&s);
    StTotals t;
    // The totals start as the sum of the station's lines, so that the deletion has something to
    // subtract from.
    for (uint16_t n : (*s.stations)[0].sorted) {
        SpotRecord r;
        ASSERT_TRUE(spot_read(&s, n, &r));
        st_add_back(&t, r);
    }
    // Spots 1, 3 and 4 belong to station 0; spot 2 with its 12 is on the other station.
    EXPECT_EQ(t.spots, 6 + 18 + 24);
    SpotRecord r;
    ASSERT_TRUE(spot_read(&s, 4, &r));
    ASSERT_TRUE(st_delete_line(&s, 0, &r, &t));
    EXPECT_EQ(t.spots, 6 + 18);
    // The 24 spots left at 10 each.
    EXPECT_DOUBLE_EQ(t.cost, 240);
    EXPECT_EQ(s.schedule->lines, (std::vector<int16_t>{0, 1, 2, 3}));
    EXPECT_EQ((*s.stations)[0].sorted, (std::vector<uint16_t>{3, 1}));
    SpotRecord back;
    // Read from the working file again, so the checks cover what was stored and not just the
    // record in memory.
    ASSERT_TRUE(spot_read(&s, 4, &back));
    EXPECT_EQ(back.i16(SPOT_TOTAL), 0);
    EXPECT_EQ(back.b[SPOT_MARK], 0);
    EXPECT_EQ(back.i16(SPOT_WEEKS), 0);
    EXPECT_FLOAT_EQ(spot_f32(back, SPOT_COST), 10);   // the price stays with the spot
}

}  // namespace
