// yx03b as a real process over the sample books: the figures it writes into
// every spot, checked against the sample data's model, and how it ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/snaps.h"
#include "tests/yx03b/rtgrun.h"

namespace {

// Rates spots by running yx03b and compares the files it leaves with figures computed from the
// sample market. A test makes a machine, writes a schedule and usually a link record, runs the
// program, then reads the spots and the link record back. The machine comes first because the fix_
// helpers take no machine and work in its folder. The table in pure_rows pairs each spot with the
// lookup that should rate it: run_table feeds the spots to the program, expect_row turns the
// lookups into figures and expect_figures compares them. The FIX_ constants are what a spot holds
// until something rewrites it.
const char* const DEMOS[3] = {"HH", "W25-54", "A18-49"};
// The first string is what a spot's book month must equal to belong to this flight, and the last
// is the book id, from which the data file names such as 217FEB89.TOT are formed.
const FixFlight FEB = {"021989", "021989", "217feb89"};
const FixFlight MAY = {"051989", "051989", "217may89"};

// 217 is also the number the book ids begin with, so the model and the files the program reads
// describe the same market.
const SampleMarket& boston() { return *sample_market(217); }

struct Row {
    const char* what;
    FixSpot spot;
    int book;          // sample book index; -1: the spot gets the no-data values
    // First the day, 0 for Monday to 6 for Sunday and 7 for the Monday-to-Friday block, then the
    // quarter hours, how many of them there are, and the survey week, 0 when the date lies outside
    // the weeks. Quarter hours count from 1 at 6:00a: 8:15p is 57 quarters later, so 58, and 5:45a
    // is 96. A time at or just after an hour or half hour also takes the quarter before it, so
    // 3:01p gives 36 and 37 while 5:35p gives 47 alone.
    Lookup lk;
};

// Boston, February and May 1989. February's survey weeks start on the 2nd,
// 9th, 16th and 23rd; weekdays are reported from 3:15p, the Monday-to-Friday
// block, Saturday and Sunday all day, each day up to 5:45a.
const std::vector<Row>& pure_rows() {
    // The position of a row matters, because another test picks rows by index; add new ones at the
    // end. The week comes from the date: March 1 is 27 days after February 2 and still falls in
    // week 4, March 2 is 28 days after and gets 0, as does February 1. Weekday times before 3:15p
    // use day 7, so Monday 6:00a is looked up in the block, but Wednesday 5:50a belongs to the end
    // of Wednesday's own day and uses day 2.
    static const std::vector<Row> rows = {
        {"Monday 8:15p, week 1, four records", {5102, "020689", "0815p", "021989"}, 0, {0, {58}, 1, 1}},
        {"Tuesday 9:15p, week 2", {5102, "021489", "0915p", "021989"}, 0, {1, {62}, 1, 2}},
        {"Wednesday 10:15p, week 3", {5102, "022289", "1015p", "021989"}, 0, {2, {66}, 1, 3}},
        {"Thursday 11:15p, week 4", {5102, "022389", "1115p", "021989"}, 0, {3, {70}, 1, 4}},
        {"Friday 10:45p, two records", {5102, "021089", "1045p", "021989"}, 0, {4, {68}, 1, 2}},
        {"Saturday 3:01p, two quarter hours", {5102, "021189", "0301p", "021989"}, 0, {5, {36, 37}, 2, 2}},
        {"Sunday 5:30p, two quarter hours", {5102, "021989", "0530p", "021989"}, 0, {6, {46, 47}, 2, 3}},
        {"Friday 9:40a, Monday-to-Friday block", {5115, "021089", "0940a", "021989"}, 0, {7, {15}, 1, 2}},
        {"27 days after week 1 starts", {5129, "030189", "0930p", "021989"}, 0, {2, {62, 63}, 2, 4}},
        {"after the book's weeks", {5129, "030289", "0800p", "021989"}, 0, {3, {56, 57}, 2, 0}},
        {"after the weeks, one record per week", {5129, "030289", "0640p", "021989"}, 0, {3, {51}, 1, 0}},
        {"before the weeks", {5129, "020189", "0535p", "021989"}, 0, {2, {47}, 1, 0}},
        {"program name missing", {5153, "021289", "0605a", "021989"}, 0, {6, {1}, 1, 2}},
        {"last reported quarter hour", {5134, "021189", "0535a", "021989"}, 0, {5, {95}, 1, 2}},
        {"Sunday 6:00a", {5147, "021289", "0600a", "021989"}, 0, {6, {1}, 1, 2}},
        {"Monday 6:00a", {5147, "020689", "0600a", "021989"}, 0, {7, {1}, 1, 1}},
        {"May, no station total", {5153, "050489", "0800p", "051989"}, 1, {3, {56, 57}, 2, 1}},
        {"May, station total", {5102, "050589", "0815p", "051989"}, 1, {4, {58}, 1, 1}},
        {"Wednesday 5:50a, the day's last quarter hour", {5134, "021589", "0550a", "021989"}, 0, {2, {96}, 1, 2}},
        {"outside the flight", {5102, "020689", "0815p", "999999"}, -1, {}},
        {"disapproved", {5102, "020689", "0815p", "021989", 'D'}, -1, {}},
        {"station not in the book", {5999, "020689", "0815p", "021989"}, -1, {}},
        {"bad time", {5102, "020689", "1375p", "021989"}, -1, {}},
        {"book month of no flight", {5102, "041789", "0815p", "041989"}, -1, {}},
        {"Saturday 5:45a, the day's last quarter hour", {5134, "021189", "0545a", "021989"}, 0, {5, {96}, 1, 2}},
        {"Sunday 5:58a, the last quarter hour alone", {5147, "021989", "0558a", "021989"}, 0, {6, {96}, 1, 3}},
        {"Friday 5:45a, the day's last quarter hour", {5115, "021789", "0545a", "021989"}, 0, {4, {96}, 1, 3}},
    };
    return rows;
}

// Both flights are always present, so a spot finds its book by its month alone: 021989 leads to
// February and 051989 to May, while 041989 matches neither and gets the no-data values. An imptype
// of 'D' asks for market impressions only, which leaves the station totals blank.
FixSchedule schedule(char avgtype, char imptype = 'S') {
    FixSchedule s;
    s.avgtype = avgtype;
    s.imptype = imptype;
    s.flights = {FEB, MAY};
    return s;
}

// There are three outcomes for a station total: blank when only market impressions are wanted, -1
// when the book has no total for the station, otherwise the model's figure. Numbers are compared
// as right-justified text at full field width, so wrong padding fails as well.
void expect_figures(const pbact_rec& r, const Expect& e, bool imp_only, const std::string& what) {
    SCOPED_TRACE(what);
    if (!e.data) {
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(fix_text(r.demo[n].zrxproj, 8), "      -1");
            EXPECT_EQ(fix_text(r.demo[n].zrxrtg, 3), " -1");
            EXPECT_EQ(fix_text(r.demo[n].stnproj, 9), imp_only ? "         " : "       -1");
        }
        // Without data the figures become -1, but the program name and the weeks are not touched
        // and still hold the fixture's text.
        EXPECT_EQ(fix_text(r.pgmname, 14), FIX_PGM);
        EXPECT_EQ(fix_text(r.datawk, 4), FIX_WEEKS);
        return;
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(fix_text(r.demo[n].zrxproj, 8), rtg_right(static_cast<long>(e.area[n]), 8)) << n;
        EXPECT_EQ(fix_text(r.demo[n].zrxrtg, 3), rtg_right(e.rating[n], 3)) << n;
        // A missing total does not make the spot a no-data spot: its area figures and rating are
        // still expected from the model, and only this field turns to -1.
        std::string stn = imp_only ? "         " : rtg_right(e.tot_found ? static_cast<long>(e.tot[n]) : -1, 9);
        EXPECT_EQ(fix_text(r.demo[n].stnproj, 9), stn) << n;
    }
    EXPECT_EQ(fix_text(r.datawk, 4), rtg_weeks(e.weeks));
    EXPECT_EQ(fix_text(r.pgmname, 14), e.pgmname);
}

Expect expect_row(const Row& row, char avgtype, bool imp_only = false) {
    // The lookup of such a row is empty and must not reach the model; a default Expect has no data
    // and selects the -1 branch of expect_figures.
    if (row.book < 0) return Expect{};
    return rtg_expect(boston(), row.book, row.spot.stn, row.lk, avgtype, DEMOS, imp_only);
}

// The ASSERT macros return from the function on failure, which needs a void result, so the two
// counts go out through pointers. They are added to and not reset here, so the caller starts them
// at 0.
void run_table(char avgtype, char imptype, const std::vector<Row>& rows, int* various, int* pair) {
    Machine m = rtg_machine();
    std::vector<FixSpot> spots;
    for (const Row& r : rows) spots.push_back(r.spot);
    ASSERT_TRUE(fix_write_schedule(schedule(avgtype, imptype), spots));
    ASSERT_TRUE(fix_write_link("BOS89", "savequit"));
    RunResult run = rtg_run(m);
    ASSERT_FALSE(run.signaled) << run.err;
    EXPECT_EQ(run.exit_code, 70);
    std::vector<pbact_rec> out = fix_read_spots();
    ASSERT_EQ(out.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        Expect e = expect_row(rows[i], avgtype, imptype == 'D');
        expect_figures(out[i], e, imptype == 'D', rows[i].what);
        // The counts are taken from the expected names; expect_figures has just required the
        // written names to be equal to them.
        if (e.pgmname == "VARIOUS       ") ++*various;
        if (e.pgmname.size() > 6 && e.pgmname[6] == '(') ++*pair;
        // Only the collection's fields change.
        EXPECT_EQ(fix_text(out[i].spottime, 5), rows[i].spot.time);
        // Spots are numbered from 1 in table order, so this also shows that the run has neither
        // moved nor renumbered them, which the comparison by index depends on.
        EXPECT_EQ(out[i].pbsnum, i + 1);
    }
    FixLink link;
    ASSERT_TRUE(fix_read_link(&link));
    EXPECT_EQ(link.eskape, 1);
    EXPECT_EQ(link.rtgdone, 1);
    EXPECT_EQ(link.name, "BOS89");
    EXPECT_EQ(link.where, "savequit");
}

TEST(Yx03bRatings, PureProjectionOverTheSampleBooks) {
    int various = 0, pair = 0;
    run_table('P', 'S', pure_rows(), &various, &pair);
}

TEST(Yx03bRatings, FourWeekAverageOverTheSampleBooks) {
    int various = 0, pair = 0;
    run_table('F', 'S', pure_rows(), &various, &pair);
    // The table meets both merged forms of the program names.
    EXPECT_GT(various, 0);
    EXPECT_GT(pair, 0);
}

// Deleting the .TOT files before the run turns any dependence on them into a visible difference,
// since the area figures must still equal the model's and the station totals must stay blank.
TEST(Yx03bRatings, MarketImpressionsOnlyNeverOpensAStationTotalFile) {
    Machine m = rtg_machine();
    // Without the station-total files the run still rates every spot.
    for (const char* f : {"C:\\TVBKDATA\\217FEB89.TOT", "C:\\TVBKDATA\\217MAY89.TOT"})
        ASSERT_EQ(std::remove(machine_path(m, f).c_str()), 0);
    int various = 0, pair = 0;
    std::vector<Row> rows(pure_rows().begin(), pure_rows().begin() + 8);
    // Index 18 is Wednesday 5:50a and index 19 the spot outside the flight, so both a rated and a
    // no-data spot are covered under this impressions type.
    rows.push_back(pure_rows()[18]);
    rows.push_back(pure_rows()[19]);
    std::vector<FixSpot> spots;
    for (const Row& r : rows) spots.push_back(r.spot);
    ASSERT_TRUE(fix_write_schedule(schedule('P', 'D'), spots));
    ASSERT_TRUE(fix_write_link("BOS89", "savequit"));
    RunResult run = rtg_run(m);
    EXPECT_EQ(run.exit_code, 70);
    std::vector<pbact_rec> out = fix_read_spots();
    ASSERT_EQ(out.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) expect_figures(out[i], expect_row(rows[i], 'P', true), true, rows[i].what);
    (void)various;
    (void)pair;
}

// The override indicators decide, per demographic, which figures are written.
TEST(Yx03bRatings, OverrideIndicatorsKeepWhatTheyMark) {
    struct Case {
        const char* what;
        const char* bkmnth;
        uint8_t ov[3];
        // One flag per demographic. The area flag covers the projection and the rating together,
        // the stn flag the station total.
        bool area[3], stn[3];   // written
    };
    // For the marks 1, 2, 3 the area figures are written only for the second demographic and the
    // station total only for the first. A mark of 7 keeps both, so only 0 and 'O' let everything
    // through. The last case repeats 1, 2, 3 without data, because a kept figure must not be
    // overwritten by -1 either.
    const Case cases[] = {
        {"1 keeps the market area, 2 the station total, 3 both", "021989", {1, 2, 3},
         {false, true, false}, {true, false, false}},
        {"'O' and 0 write, any other value keeps", "021989", {'O', 7, 0}, {true, false, true}, {true, false, true}},
        {"no data, 1 2 3", "999999", {1, 2, 3}, {false, true, false}, {true, false, false}},
    };
    Machine m = rtg_machine();
    std::vector<FixSpot> spots;
    for (const Case& c : cases) {
        FixSpot s{5102, "020689", "0815p", c.bkmnth};
        for (int n = 0; n < 3; ++n) s.ovind[n] = c.ov[n];
        spots.push_back(s);
    }
    ASSERT_TRUE(fix_write_schedule(schedule('P'), spots));
    ASSERT_TRUE(fix_write_link("BOS89", "savequit"));
    EXPECT_EQ(rtg_run(m).exit_code, 70);
    std::vector<pbact_rec> out = fix_read_spots();
    ASSERT_EQ(out.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The month 999999 belongs to no flight, so a leading 9 tells the no-data case from the
        // 021989 ones.
        bool data = c.bkmnth[0] != '9';
        Expect e = data ? rtg_expect(boston(), 0, 5102, {0, {58}, 1, 1}, 'P', DEMOS) : Expect{};
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(static_cast<uint8_t>(out[i].demo[n].ovind), c.ov[n]);
            EXPECT_EQ(fix_text(out[i].demo[n].zrxproj, 8),
                      c.area[n] ? rtg_right(data ? static_cast<long>(e.area[n]) : -1, 8) : FIX_PROJ)
                << n;
            EXPECT_EQ(fix_text(out[i].demo[n].zrxrtg, 3), c.area[n] ? rtg_right(data ? e.rating[n] : -1, 3) : FIX_RTG)
                << n;
            EXPECT_EQ(fix_text(out[i].demo[n].stnproj, 9),
                      c.stn[n] ? rtg_right(data ? static_cast<long>(e.tot[n]) : -1, 9) : FIX_STN)
                << n;
        }
        // The spot's program name and weeks are the collection's whatever the marks.
        EXPECT_EQ(fix_text(out[i].pgmname, 14), data ? e.pgmname : std::string(FIX_PGM));
    }
}

// A deleted spot keeps its record, so two spots come back and the flags share their index. Both
// spots are alike apart from the deletion, which makes the mark the only reason for the first to
// stay unrated.
TEST(Yx03bRatings, DeletedSpotsAndInvalidDemographicsAreLeftAlone) {
    Machine m = rtg_machine();
    FixSchedule s = schedule('P');
    s.demos[1] = "";   // a blank code: demographic 2 is not written
    FixSpot gone{5102, "020689", "0815p", "021989"};
    gone.deleted = true;
    ASSERT_TRUE(fix_write_schedule(s, {gone, {5102, "020689", "0815p", "021989"}}));
    ASSERT_TRUE(fix_write_link("BOS89", "reports"));
    // One rewritten spot is enough for a reports run to end with 50.
    EXPECT_EQ(rtg_run(m).exit_code, 50);
    std::vector<bool> deleted;
    std::vector<pbact_rec> out = fix_read_spots(&deleted);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(deleted[0]);
    EXPECT_EQ(fix_text(out[0].demo[0].zrxproj, 8), FIX_PROJ);
    EXPECT_EQ(fix_text(out[0].pgmname, 14), FIX_PGM);
    EXPECT_FALSE(deleted[1]);
    EXPECT_NE(fix_text(out[1].demo[0].zrxproj, 8), FIX_PROJ);
    EXPECT_EQ(fix_text(out[1].demo[1].zrxproj, 8), FIX_PROJ);
    EXPECT_EQ(fix_text(out[1].demo[1].stnproj, 9), FIX_STN);
    EXPECT_NE(fix_text(out[1].demo[2].zrxproj, 8), FIX_PROJ);
}

// Books that cannot be read: their spots keep what they held, the others are
// rated, and the run hands back rtgdone 0 so that the ratings are not taken
// as current.
TEST(Yx03bRatings, SpotsOfAnUnreadableBookKeepTheirFiguresAndTheRunGoesOn) {
    struct Case {
        const char* what;
        FixFlight bad;
        const char* bkmnth;
    };
    const Case cases[] = {
        {"book files missing", {"081989", "081989", "217aug89"}, "081989"},
        {"book id not a book id", {"081989", "081989", "2a7aug89"}, "081989"},
        {"book id naming another folder", {"081989", "081989", "..\\ctl\\x"}, "081989"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m = rtg_machine();
        FixSchedule s = schedule('P');
        // The unreadable book stands between two good ones, and its spots between theirs, so the
        // May spot is rated only if the run carries on after the failure.
        s.flights = {FEB, c.bad, MAY};
        const std::vector<FixSpot> spots = {
            {5102, "020689", "0815p", "021989"},
            {5102, "080789", "0815p", c.bkmnth},
            {5102, "080889", "0915p", c.bkmnth},
            {5102, "050589", "0815p", "051989"},
        };
        ASSERT_TRUE(fix_write_schedule(s, spots));
        ASSERT_TRUE(fix_write_link("BOS89", "reports"));
        RunResult run = rtg_run(m);
        EXPECT_EQ(run.exit_code, 50);
        std::vector<pbact_rec> out = fix_read_spots();
        ASSERT_EQ(out.size(), 4u);
        expect_figures(out[0], rtg_expect(boston(), 0, 5102, {0, {58}, 1, 1}, 'P', DEMOS), false, "February");
        expect_figures(out[3], rtg_expect(boston(), 1, 5102, {4, {58}, 1, 1}, 'P', DEMOS), false, "May");
        for (int i = 1; i <= 2; ++i) {
            for (int n = 0; n < 3; ++n) {
                EXPECT_EQ(fix_text(out[i].demo[n].zrxproj, 8), FIX_PROJ);
                EXPECT_EQ(fix_text(out[i].demo[n].zrxrtg, 3), FIX_RTG);
                EXPECT_EQ(fix_text(out[i].demo[n].stnproj, 9), FIX_STN);
            }
            EXPECT_EQ(fix_text(out[i].pgmname, 14), FIX_PGM);
            EXPECT_EQ(fix_text(out[i].datawk, 4), FIX_WEEKS);
        }
        FixLink link;
        ASSERT_TRUE(fix_read_link(&link));
        // Two spots were rated and the exit code is still 50, yet one unreadable book is enough to
        // leave rtgdone at 0.
        EXPECT_EQ(link.rtgdone, 0);
        EXPECT_EQ(link.eskape, 1);
        // rfind with position 0 can match only at the start, so this asks whether the log begins
        // with the text.
        EXPECT_EQ(rtg_elog(m).rfind("fileload error ", 0), 0u) << rtg_elog(m);
    }
}

// How the run ends, by where-word and by what it rewrote.
TEST(Yx03bRatings, ExitCodesAndLinkRecord) {
    struct Case {
        const char* what;
        const char* where;
        bool spots;
        int exit;
        int16_t rtgdone;
        const char* log;     // in the error log, or null
    };
    // Exit code 50 needs both the reports word and a rewritten spot; every other combination here
    // gives 70. Without spots rtgdone is 0 as well and the reason goes to the log.
    const Case cases[] = {
        {"reports with spots rewritten", "reports", true, 50, 1, nullptr},
        {"savequit with spots rewritten", "savequit", true, 70, 1, nullptr},
        {"reports without spots", "reports", false, 70, 0, "No spots defined "},
        {"savequit without spots", "savequit", false, 70, 0, "No spots defined "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m = rtg_machine();
        std::vector<FixSpot> spots;
        if (c.spots) spots.push_back({5102, "020689", "0815p", "021989"});
        FixSpot gone{5102, "020689", "0815p", "021989"};
        gone.deleted = true;
        spots.push_back(gone);   // a deleted spot is no spot
        ASSERT_TRUE(fix_write_schedule(schedule('P'), spots));
        ASSERT_TRUE(fix_write_link("BOS89", c.where, 0, 1));
        RunResult run = rtg_run(m);
        ASSERT_FALSE(run.signaled);
        EXPECT_EQ(run.exit_code, c.exit);
        FixLink link;
        ASSERT_TRUE(fix_read_link(&link));
        // The record keeps its length, and from here on only rtgdone differs between the cases
        // beyond the where-word they were given.
        EXPECT_EQ(link.bytes.size(), 33u);
        EXPECT_EQ(link.name, "BOS89");
        EXPECT_EQ(link.where, c.where);
        EXPECT_EQ(link.eskape, 1);
        EXPECT_EQ(link.rtgdone, c.rtgdone);
        EXPECT_EQ(link.rtgflag, 1);
        EXPECT_EQ(link.pbflag, 1);
        EXPECT_EQ(link.left, 14);
        EXPECT_EQ(link.exits, 1);
        if (c.log) {
            EXPECT_EQ(rtg_elog(m).rfind(c.log, 0), 0u) << rtg_elog(m);
        }
        // The work files stay for the main program.
        EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PBS"));
        EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PBH"));
    }
}

// The where-word stays "reports" although no report can follow, so the exit code alone sends the
// session back: 70 instead of 50. A main program that reads the record finds "reports" with
// rtgdone 0, the state the next test starts from.
TEST(Yx03bRatings, AReportsRunThatRewroteNothingHandsBackToTheMainProgram) {
    Machine m = rtg_machine();
    FixSchedule s = schedule('P');
    s.flights = {{"081989", "081989", "217aug89"}};
    ASSERT_TRUE(fix_write_schedule(s, {{5102, "080789", "0815p", "081989"}, {5115, "080789", "0815p", "081989"}}));
    ASSERT_TRUE(fix_write_link("BOS89", "reports", 1, 1));
    RunResult run = rtg_run(m);
    ASSERT_FALSE(run.signaled);
    EXPECT_EQ(run.exit_code, 70);
    FixLink link;
    ASSERT_TRUE(fix_read_link(&link));
    EXPECT_EQ(link.where, "reports");
    EXPECT_EQ(link.rtgdone, 0);
    for (const pbact_rec& r : fix_read_spots()) EXPECT_EQ(fix_text(r.demo[0].zrxproj, 8), FIX_PROJ);
}

// The main program started on that link record does not go on to the
// reports: it shows the command menu with the reason.
TEST(Yx03bRatings, AfterAReportsRunThatRewroteNothingTheMainProgramSaysWhy) {
    Machine m = rtg_machine();
    FixSchedule s = schedule('P');
    s.flights = {{"081989", "081989", "217aug89"}};
    ASSERT_TRUE(fix_write_schedule(s, {{5102, "080789", "0815p", "081989"}}));
    ASSERT_TRUE(fix_write_link("BOS89", "reports", 1, 1));
    RunResult run = rtg_run(m);
    ASSERT_FALSE(run.signaled);
    ASSERT_EQ(run.exit_code, 70);
    // Taken before the main program runs and compared at the end, to show that it explains the
    // failure on the screen and adds nothing to the log.
    const std::string log = rtg_elog(m);   // why the books could not be read

    KeyRun keys;
    // The first snapshot catches the notice, Enter dismisses it, the second must show the same
    // menu with an empty message row, and the two Esc keys leave the program.
    ASSERT_TRUE(keyrun_make(m.root + "/keyrun", "@snap notice\nEnter\n@snap menu\nEsc\nEsc\n", &keys));
    std::vector<std::string> env = keys.env();
    env.push_back("KVR_SOUND=off");
    // yx03a is started in the same machine, so it finds the link record and the work files just as
    // yx03b left them.
    RunResult a = machine_run(m, "yx03a", {}, "C:\\KVRPOST", env, 60);
    ASSERT_FALSE(a.signaled) << run_failed(keys.snaps);
    EXPECT_EQ(a.exit_code, 99);
    Snapshot notice, menu;
    ASSERT_TRUE(snap_read(keys.snaps, "notice", &notice));
    ASSERT_TRUE(snap_read(keys.snaps, "menu", &menu));
    EXPECT_NE(snap_row(notice, 4).find("COMMANDS"), std::string::npos);
    EXPECT_EQ(snap_row(notice, 24), "No report was made: no spot could be rated, please press Enter.");
    EXPECT_EQ(snap_row(menu, 24), "");
    EXPECT_NE(snap_row(menu, 4).find("COMMANDS"), std::string::npos);
    EXPECT_EQ(rtg_elog(m), log);
}

// The spot is rated and the link record written before the word is found to lead nowhere, hence
// rtgdone 1 together with exit code 99. Enter answers the fatal message, which would otherwise
// wait for a key.
TEST(Yx03bRatings, AnUnknownWhereWordEndsThroughFatalAfterTheLinkRecord) {
    Machine m = rtg_machine();
    ASSERT_TRUE(fix_write_schedule(schedule('P'), {{5102, "020689", "0815p", "021989"}}));
    ASSERT_TRUE(fix_write_link("BOS89", "estimates"));
    RunResult run = rtg_run(m, "@snap fatal\nEnter\n");
    ASSERT_FALSE(run.signaled) << run.err;
    EXPECT_EQ(run.exit_code, 99);
    FixLink link;
    ASSERT_TRUE(fix_read_link(&link));
    EXPECT_EQ(link.eskape, 1);
    EXPECT_EQ(link.rtgdone, 1);
    // yx03b deletes nothing on its way out.
    EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PBS"));
}

// No link record is written here on purpose. The spot still holds the fixture's figure afterwards,
// so the run must stop before it rates anything.
TEST(Yx03bRatings, AMissingLinkRecordIsFatal) {
    Machine m = rtg_machine();
    ASSERT_TRUE(fix_write_schedule(schedule('P'), {{5102, "020689", "0815p", "021989"}}));
    RunResult run = rtg_run(m, "Enter\n");
    EXPECT_EQ(run.exit_code, 99);
    EXPECT_EQ(rtg_elog(m).rfind("Can not open the link file ", 0), 0u) << rtg_elog(m);
    std::vector<pbact_rec> out = fix_read_spots();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(fix_text(out[0].demo[0].zrxproj, 8), FIX_PROJ);
}

}  // namespace
