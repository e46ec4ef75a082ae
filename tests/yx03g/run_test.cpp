// yx03g started by momstand (standing in for the match menu) over the sample
// schedule ATL89INV: the pick list, the automatic matching, the match file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/linkrec.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/harness_env.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tools/sampledata/invoices.h"

namespace {

class MatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(copy_invoice_schedule(m.root));
        for (const char* ext : {"pbh", "pbs"})
            ASSERT_TRUE(machine_write(m, std::string("C:\\KVRPOST\\WORK.") + ext,
                                      machine_read(m, std::string("C:\\KVRPOST\\ATL89INV.") + ext)));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env()));
        std::strcpy(schname, SAMPLE_SCH_INV);
        mode = PB_MODIFY;
        eskape = ESK_MAIN;
        read_pbm();
        close_pbm();
        uint8_t link[LINK_SIZE];
        link_pack(link, SAMPLE_SCH_INV, "match", 0, PB_MODIFY, ESK_MAIN, 1, 1, 0, 0x05);
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\LINK.$$$", std::string(reinterpret_cast<char*>(link), LINK_SIZE)));
    }
    RunResult run(const std::vector<std::string>& script) {
        RunResult r = keyed_run(m, script, MOMSTAND, {"yx03g"}, "C:\\KVRPOST", {}, &keys);
        return r;
    }
    std::string mom_log() { return machine_read(m, "C:\\KVRPOST\\MOM.LOG"); }
    std::vector<mtchrec> match_file() {
        std::vector<mtchrec> out;
        dbcfile* f = nullptr;
        if (dbopen(WORK_PBM, &f) != 0) return out;
        for (int32_t r = 1;; ++r) {
            uint8_t b[MTCH_RECLEN], del = 0;
            if (dbgetr(f, r, b, &del) != 0) break;
            mtchrec x;
            get_mtch(b, &x);
            out.push_back(x);
        }
        dbclose(f);
        return out;
    }
    Machine m;
    KeyedRun keys;
};

TEST_F(MatchRun, ThePickListListsTheInvoicesAndEscGoesBackToTheMenu) {
    RunResult r = run({"@snap pick", "Enter", "@expect 24 0 \"No invoices have been selected for matching.\"", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const Snapshot s = keyed_snap(keys, "pick");
    EXPECT_EQ(s.rows[0].substr(70, 8), "ATL89INV");
    // I3 lost its spots in spot entry; its invoice record is gone
    EXPECT_EQ(s.rows[6].substr(12, 40), " WAAA         10/30/89 - 11/26/89       ");
    EXPECT_EQ(s.rows[7].substr(12, 40), " WAAA         10/31/89 - 11/26/89       ");
    EXPECT_EQ(s.rows[8].substr(12, 40), " WBBB         11/27/89 - 12/31/89       ");
    EXPECT_EQ(s.rows[9].substr(12, 40), std::string(40, ' '));
    EXPECT_EQ(mom_log(), "yx03g exit=0 ret=111 next= name=ATL89INV recnr=538976288 stn=     \n");
}

}  // namespace
