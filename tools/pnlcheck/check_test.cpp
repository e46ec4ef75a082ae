/*
 * Tests pnlcheck_tree twice: on a small tree written for the purpose, with known faults, and on
 * the project's own source tree, which must have none.
 */
#include "tools/pnlcheck/check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it.
    std::ofstream(p, std::ios::binary) << text;
}

TEST(PnlCheck, ReportsWhatTheListsNeedAndBrokenFiles) {
    fs::path root = fs::path(KVR_TEST_TMP) / "pnlcheck";
    // Files left by an earlier run would add problems or change the counts.
    fs::remove_all(root);
    write(root / "prog/list.pnl",
          "PDLIST,0,0,24,79;GDLIST;FDITEM,1,0,1,9;FDITEM2,2,0,2,9;GDMORE;FDMORE,23,0,23,7;\nZ\n");
    write(root / "prog/broken.pnl", "PDB,0,0,24,79;\n|no image line before this\n");
    // Differs from prog/list.pnl only in case and sorts after it, so this is the one reported as
    // the duplicate.
    write(root / "zdup/LIST.PNL", "PDLIST,0,0,24,79;\nZ\n");
    write(root / "build/ignored.pnl", "not a panel");
    // The second and third lines show that case is ignored; MORE fails in LIST because that field
    // belongs to the other group.
    write(root / "prog/panels.need",
          "# the program's panels\n"
          "list.pnl LIST item*2 MORE\n"
          "list.pnl more more\n"
          "list.pnl list item*3\n"
          "list.pnl nogroup\n"
          "missing.pnl\n");
    std::vector<std::string> problems;
    PnlCheckCounts counts;
    EXPECT_EQ(pnlcheck_tree(root.string(), &problems, &counts), 1);
    EXPECT_EQ(counts.panels, 2u);
    EXPECT_EQ(counts.lists, 1u);
    std::string need = (root / "prog/panels.need").string();
    std::vector<std::string> expected_tails = {
        "the same panel file name as",
        "broken.pnl: no image (missing Z line)",
        need + ":2: list.pnl group LIST has no field MORE",
        need + ":4: list.pnl group list has 2 fields named item..., 3 needed",
        need + ":5: list.pnl has no group nogroup",
        need + ":6: no panel file missing.pnl",
    };
    // Equal sizes, together with the search below, catch extra messages as well as missing ones.
    ASSERT_EQ(problems.size(), expected_tails.size());
    for (const std::string& want : expected_tails) {
        bool found = false;
        for (const std::string& p : problems) found |= p.find(want) != std::string::npos;
        EXPECT_TRUE(found) << want;
    }
}

TEST(PnlCheck, TheTreesPanelsMeetTheirLists) {
    std::vector<std::string> problems;
    PnlCheckCounts counts;
    EXPECT_EQ(pnlcheck_tree(KVR_SOURCE_DIR, &problems, &counts), 0);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // Without this, a walk that found no panels at all would pass.
    EXPECT_GE(counts.panels, 1u);
}

}  // namespace
