// The estimate overview over a saved session of the sample books: none
// edited, then three spots edited by hand shown in entry order and by index,
// printed to a file with all three demographics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/ovlist.h"
#include "tvbuy/quilbex/qbpriced.h"

namespace {

// A line of texts at their columns, without trailing blanks.
std::string line(const std::vector<std::pair<int, std::string>>& parts) {
    std::string l;
    for (const auto& [col, text] : parts) {
        // Grows the line only as far as a part needs: 14 characters at column 37 make it 51 long.
        // Parts can therefore come in any order.
        if (l.size() < size_t(col) + text.size()) l.resize(size_t(col) + text.size(), ' ');
        l.replace(size_t(col), text.size(), text);
    }
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
}

class Overview : public PricedPc {
protected:
    // Joins the keys into a script, one a line, and runs the overview on the named session. The
    // snapshots stay reachable through the fixture's `k`.
    RunResult over(const std::string& name, const V& keys) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        return machine_run(m, "qbover", {name}, "C:\\KVRSPOT\\", k.env(), 60);
    }
};

TEST_F(Overview, NoSpotEditedShows510) {
    // The empty callback leaves the spots as built, so the list comes out empty.
    Session s = build(3, [](Session*, SpotRecord*) {});
    save(&s, "NONE");
    // The snapshot catches the message before Enter answers it.
    RunResult r = over("NONE", {"@snap none", "Enter"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("none"), "No estimates were edited");
    EXPECT_EQ(r.out, "3\n");
}

// Spots 2, 5 and 9 edited: their rating estimates 110, 150 and 90 percent
// of the projection for demographic 1.
void edit(Session*, SpotRecord* r) {
    const int n = r->number();
    const float pct = n == 2 ? 1.1f : n == 5 ? 1.5f : n == 9 ? 0.9f : 0;
    // Spots other than these three stay wholly untouched, without the edited mark.
    if (pct == 0) return;
    r->b[SPOT_EDITED] = 1;
    // The estimate is derived from the projection, so the index is known beforehand: a factor of
    // 1.1 must show as 110.
    spot_set_demo(r, SPOT_RATING, 0, spot_demo(*r, SPOT_RATING_PROJ, 0) * pct);
}

TEST_F(Overview, EntryOrderThenByIndexAndPrintedWithAllDemographics) {
    Options o;
    o.opt_file = 1;   // to a disk file
    std::vector<uint8_t> ob = opt_encode(o);
    // The options file has to be in place before the run, so that printing asks for a file name.
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
    Session s = build(3, edit);
    std::vector<OverviewEntry> want;
    // The expected entries come from the same session that is saved for the run, still in entry
    // order.
    ASSERT_TRUE(overview_build(&s, &want));
    // Stations, dayparts and the hundreds mode are copied before the save, so the expected text
    // does not depend on what `s` holds later.
    const std::vector<StationEntry> stations = *s.stations;
    const std::vector<Daypart> dayparts = *s.dayparts;
    const bool hundreds = s.hundreds_mode != 0;
    save(&s, "OV");
    ASSERT_EQ(want.size(), 3u);
    // The first menu visit sorts by index, the second only shows the changed label and is left
    // with Esc, and the third prints to OVER.TXT. Then Esc is answered once with m, to stay, and
    // once with r, to leave.
    RunResult r = over("OV", {"@snap entry", "F10", "\"I\"", "@snap byindex", "F10", "@snap menu", "Esc",
                              "F10", "\"P\"", "\"OVER.TXT\"", "Enter", "Esc", "@snap ask", "\"m\"", "Esc", "\"r\""});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.out, "3\n");
    Snapshot e = snap("entry"), b = snap("byindex");
    EXPECT_EQ(snap_text(e, 2, 1, 17), "ESTIMATE OVERVIEW");
    EXPECT_EQ(snap_text(e, 3, 1, 14), "Demo 1: W25-54");
    // entry order: spots 2, 5, 9; by index: 5 (150), 2 (110), 9 (90)
    const int idx_col = 1 + 68;
    // With demographic 1 shown, the rating index is read at the column that the printed layout
    // uses for it, 68, plus one.
    EXPECT_EQ(snap_text(e, 6, idx_col, 3), "110");
    EXPECT_EQ(snap_text(e, 7, idx_col, 3), "150");
    EXPECT_EQ(snap_text(e, 8, idx_col, 3), "90 ");
    EXPECT_EQ(snap_text(b, 6, idx_col, 3), "150");
    EXPECT_EQ(snap_text(b, 7, idx_col, 3), "110");
    EXPECT_EQ(snap_text(b, 8, idx_col, 3), "90 ");
    EXPECT_NE(snap_text(snap("menu"), 15, 57, 17).find(" Sort as Entered"), std::string::npos);
    EXPECT_EQ(msg("ask"), "R to return to the trends, M to stay");
    // The printed file byte for byte: the headings, then two lines an
    // entry (demographic 3 on the second) in the order shown, by index.
    std::vector<std::string> lines = {
        "ESTIMATE OVERVIEW",
        line({{37, "Demo 1: W25-54"}, {81, "Demo 2: A18+"}}),
        line({{81, "Demo 3: HH"}}),
        line({{36, "---Projected---"}, {52, "---Estimated---"}, {68, "---Index---"},
              {80, "---Projected---"}, {96, "---Estimated---"}, {112, "---Index---"}}),
        "Statn  Days    Start   End      DP  Rtg  Shr Thou   Rtg  Shr Thou   Rtg Shr Thu "
        "Rtg  Shr Thou   Rtg  Shr Thou   Rtg Shr Thu",
        line({{80, "Demo 3: Proj."}, {96, "---Estimated---"}, {112, "---Index---"}}),
    };
    // The screen was sorted by index when P was pressed, so the expected entries need the same
    // order: spots 5, 2, 9.
    overview_sort(&want, true);
    for (const OverviewEntry& e : want) {
        std::vector<std::pair<int, std::string>> a = {
            {0, stations[size_t(e.station)].name}, {7, show_days(e.days)}, {15, show_time(e.start)},
            {23, show_time(e.end)}, {32, dayparts[size_t(e.group)].code}};
        // Adds the nine figures of demographic d from column `at` on. The rating index sits 32
        // further, so blocks at 36 and 80 put it at 68 and 112, under the "---Index---" headings.
        auto block = [&](std::vector<std::pair<int, std::string>>* to, int d, int at) {
            // Rounds as the screen code does, whose own helper is local to its file.
            auto idx = [](float v) { return v < 0 ? std::string() : std::to_string(long(double(v) + 0.5)); };
            const size_t k = size_t(d);
            const std::pair<int, std::string> figures[] = {
                {0, fit_column(show_rating(e.prat[k], false), 4)}, {5, show_share(e.psh[k])},
                {9, fit_column(show_thousands(e.pth[k], hundreds), 6)}, {16, fit_column(show_rating(e.erat[k], false), 4)},
                {21, show_share(e.esh[k])}, {25, fit_column(show_thousands(e.eth[k], hundreds), 6)},
                {32, idx(e.irat[k])}, {36, idx(e.ish[k])}, {40, idx(e.ith[k])}};
            for (const auto& [col, text] : figures) to->push_back({at + col, text});
        };
        block(&a, 0, 36);
        block(&a, 1, 80);
        // The second line carries demographic 3 alone, so the station and time columns stay blank.
        std::vector<std::pair<int, std::string>> b;
        block(&b, 2, 80);
        lines.push_back(line(a));
        lines.push_back(line(b));
    }
    // The page heading and its blank line come before the window's own headings.
    std::string want_text = "Page   1\r\n\r\n";
    for (const std::string& l : lines) want_text += l + "\r\n";
    // The page closes with the configured form feed, or a plain one when none is set.
    want_text += qb_ctl.ffeed.empty() ? "\f" : qb_ctl.ffeed;
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\OVER.TXT"), want_text);
}

}  // namespace
