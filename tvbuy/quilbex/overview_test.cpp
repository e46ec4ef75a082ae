// The estimate overview over a saved session of the sample books: none
// edited, then three spots edited by hand shown in entry order and by index,
// printed to a file with all three demographics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/ovlist.h"
#include "tvbuy/quilbex/qbpriced.h"

namespace {

class Overview : public PricedPc {
protected:
    RunResult over(const std::string& name, const V& keys) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        return machine_run(m, "qbover", {name}, "C:\\KVRSPOT\\", k.env(), 60);
    }
};

TEST_F(Overview, NoSpotEditedShows510) {
    Session s = build(3, [](Session*, SpotRecord*) {});
    save(&s, "NONE");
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
    if (pct == 0) return;
    r->b[SPOT_EDITED] = 1;
    spot_set_demo(r, SPOT_RATING, 0, spot_demo(*r, SPOT_PRATING, 0) * pct);
}

TEST_F(Overview, EntryOrderThenByIndexAndPrintedWithAllDemographics) {
    Options o;
    o.opt_file = 1;   // to a disk file
    std::vector<uint8_t> ob = opt_encode(o);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
    Session s = build(3, edit);
    std::vector<OverviewEntry> want;
    ASSERT_TRUE(overview_build(&s, &want));
    save(&s, "OV");
    ASSERT_EQ(want.size(), 3u);
    RunResult r = over("OV", {"@snap entry", "F10", "\"I\"", "@snap byindex", "F10", "@snap menu", "Esc",
                              "F10", "\"P\"", "\"OVER.TXT\"", "Enter", "Esc", "@snap ask", "\"m\"", "Esc", "\"r\""});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.out, "3\n");
    Snapshot e = snap("entry"), b = snap("byindex");
    EXPECT_EQ(snap_text(e, 2, 1, 17), "ESTIMATE OVERVIEW");
    EXPECT_EQ(snap_text(e, 3, 1, 14), "Demo 1: W25-54");
    // entry order: spots 2, 5, 9; by index: 5 (150), 2 (110), 9 (90)
    const int idx_col = 1 + 68;
    EXPECT_EQ(snap_text(e, 6, idx_col, 3), "110");
    EXPECT_EQ(snap_text(e, 7, idx_col, 3), "150");
    EXPECT_EQ(snap_text(e, 8, idx_col, 3), "90 ");
    EXPECT_EQ(snap_text(b, 6, idx_col, 3), "150");
    EXPECT_EQ(snap_text(b, 7, idx_col, 3), "110");
    EXPECT_EQ(snap_text(b, 8, idx_col, 3), "90 ");
    EXPECT_NE(snap_text(snap("menu"), 15, 57, 17).find(" Sort as Entered"), std::string::npos);
    EXPECT_EQ(msg("ask"), "R to return to the trends, M to stay");
    const std::string printed = machine_read(m, "C:\\KVRSPOT\\OVER.TXT");
    EXPECT_EQ(printed.substr(0, 10), "Page   1\r\n");
    EXPECT_NE(printed.find("Demo 3: HH"), std::string::npos);
    EXPECT_NE(printed.find("150"), std::string::npos);
}

}  // namespace
