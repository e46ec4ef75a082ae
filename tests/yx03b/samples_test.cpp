// yx03b over the saved schedules of the sample market (ATLANTA, 105): each
// one's post-buy file and spots file taken as the session's work files, as
// yx03a leaves them before it hands over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/yx03b/rtgrun.h"
#include "tools/sampledata/schedules.h"

namespace fs = std::filesystem;

namespace {

enum Kind { RATED, NODATA, KEPT };

struct SpotWant {
    Kind kind;
    int book;       // sample book of the market (0 Feb, 1 May, 2 Jul, 3 Nov)
    Lookup lk;
};

struct SampleCase {
    const char* name;
    std::vector<SpotWant> spots;   // in record order
    int16_t rtgdone;
    bool collected = false;        // saved with its ratings: they come out as they went in
};

// Worked out from each schedule's spots: the air time's quarter hours, the
// day slot (weekday mornings lie in the Monday-to-Friday block) and the week.
const std::vector<SampleCase>& cases() {
    static const std::vector<SampleCase> c = {
        {SAMPLE_SCH_HAND,
         {
             {RATED, 0, {1, {56, 57}, 2, 1}},   // Tuesday February 7, 8:00p
             {RATED, 0, {1, {58, 59}, 2, 2}},   // Tuesday February 14, 8:30p
             {RATED, 0, {7, {18, 19}, 2, 1}},   // Wednesday February 8, 10:30a
             {RATED, 0, {5, {60, 61}, 2, 2}},   // Saturday February 11, 9:00p
             {NODATA, 0, {}},                   // WGGG: not in the February book
             {KEPT, 0, {}},                     // March: 105mar89 is missing
             {KEPT, 0, {}},
         },
         0},
        {SAMPLE_SCH_BUY,
         {
             {RATED, 3, {2, {56, 57}, 2, 1}},   // Wednesday November 8, 8:00p
             {RATED, 3, {0, {44, 45}, 2, 1}},   // Monday November 6, 5:00p
             {RATED, 3, {7, {4, 5}, 2, 1}},     // Tuesday November 7, 7:00a
             {RATED, 3, {4, {44, 45}, 2, 0}},   // Friday December 1: after the book's weeks
         },
         1},
        {SAMPLE_SCH_DONE,
         {
             {RATED, 1, {1, {56, 57}, 2, 0}},   // Tuesday May 2: before the book's weeks
             {RATED, 1, {2, {60, 61}, 2, 1}},   // Wednesday May 10, 9:00p
         },
         1, true},
    };
    return c;
}

TEST(Yx03bSamples, SavedSchedulesOfTheSampleMarket) {
    const char* const demos[3] = {"HH", "W25-54", "A18-49"};
    const SampleMarket& atl = *sample_market(105);
    for (const SampleCase& c : cases()) {
        SCOPED_TRACE(c.name);
        Machine m = rtg_machine();
        const fs::path post = machine_path(m, "C:\\KVRPOST");
        std::string base = c.name;
        for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        fs::copy_file(post / (base + ".pbh"), post / "work.pbh");
        fs::copy_file(post / (base + ".pbs"), post / "work.pbs");
        std::vector<pbact_rec> before = fix_read_spots();
        ASSERT_EQ(before.size(), c.spots.size());
        ASSERT_TRUE(fix_write_link(c.name, "savequit"));
        RunResult run = rtg_run(m);
        ASSERT_FALSE(run.signaled) << run.err;
        EXPECT_EQ(run.exit_code, 70);
        std::vector<pbact_rec> out = fix_read_spots();
        ASSERT_EQ(out.size(), c.spots.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            const SpotWant& w = c.spots[i];
            const pbact_demo* d = out[i].demo;
            if (w.kind == KEPT) {
                for (int n = 0; n < 3; ++n) {
                    EXPECT_EQ(fix_text(d[n].zrxproj, 8), fix_text(before[i].demo[n].zrxproj, 8));
                    EXPECT_EQ(fix_text(d[n].zrxrtg, 3), fix_text(before[i].demo[n].zrxrtg, 3));
                }
                EXPECT_EQ(fix_text(out[i].pgmname, 14), fix_text(before[i].pgmname, 14));
                continue;
            }
            for (int n = 0; n < 3; ++n) EXPECT_EQ(fix_text(d[n].stnproj, 9), "         ");   // market impressions
            if (w.kind == NODATA) {
                for (int n = 0; n < 3; ++n) EXPECT_EQ(fix_text(d[n].zrxproj, 8), "      -1");
                continue;
            }
            int stn = std::stoi(fix_text(out[i].stncode, 5));
            Expect e = rtg_expect(atl, w.book, stn, w.lk, 'P', demos, true);
            for (int n = 0; n < 3; ++n) {
                EXPECT_EQ(fix_text(d[n].zrxproj, 8), rtg_right(static_cast<long>(e.area[n]), 8)) << n;
                EXPECT_EQ(fix_text(d[n].zrxrtg, 3), rtg_right(e.rating[n], 3)) << n;
            }
            EXPECT_EQ(fix_text(out[i].datawk, 4), rtg_weeks(e.weeks));
            std::string name = e.pgmname;
            if (name[6] == '(') name[13] = before[i].pgmname[13];
            EXPECT_EQ(fix_text(out[i].pgmname, 14), name);
            if (!c.collected) continue;
            for (int n = 0; n < 3; ++n) {
                EXPECT_EQ(fix_text(d[n].zrxproj, 8), fix_text(before[i].demo[n].zrxproj, 8)) << n;
                EXPECT_EQ(fix_text(d[n].zrxrtg, 3), fix_text(before[i].demo[n].zrxrtg, 3)) << n;
                EXPECT_EQ(fix_text(d[n].stnproj, 9), fix_text(before[i].demo[n].stnproj, 9)) << n;
            }
            EXPECT_EQ(fix_text(out[i].datawk, 4), fix_text(before[i].datawk, 4));
            EXPECT_EQ(fix_text(out[i].pgmname, 14), fix_text(before[i].pgmname, 14));
        }
        FixLink link;
        ASSERT_TRUE(fix_read_link(&link));
        EXPECT_EQ(link.rtgdone, c.rtgdone);
        EXPECT_EQ(link.name, c.name);
    }
}

}  // namespace
