// The planner's programs one after another as real processes: the header
// typed in wdtph, then the cume duplication report over what it chose.
#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "tests/planner/planrun.h"

namespace {

using namespace planrun;

class PlanSession : public PlanRun {};

TEST_F(PlanSession, TheHeadersChoiceFeedsTheCumeDuplication)
{
    install("WDTPD", true);
    ASSERT_TRUE(machine_install(m, m.root + "/variants/plandup/wdtdata/040sp88m.ddf", "C:\\WDTDATA\\040sp88m.ddf"));
    // Cume Duplication first: through the header, RIVERTON's Spring 88, adults 25-54.
    const V keys = {"Right", "Right", "Right", "Enter", "\"a\"", "Enter", "\"761\"", "Enter", "\"SP88\"", "Enter",
                    "Enter", "Space", "Enter", "\"a2554\"", "Enter", "Enter", "F10", "@snap matrix", "End",
                    "@snap end", "Enter", "Enter", "\"h\"", "Enter", "Esc"};
    const RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtpe kept\nwdta\n");
    ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
    std::vector<ScnStation> scn;
    DdfTable ddf;
    ASSERT_EQ(scn_read("C:\\WDTDATA\\040SP88M.SCN", &scn), 0);
    ASSERT_EQ(ddf_read("C:\\WDTDATA\\040SP88M.DDF", 6, &ddf), 0);
    // The header's list, the combo KAAA/WBBB left out; WGGG is not in the .scn.
    const V calls = {"KAAA", "WBBB", "KCCC-AF", "WDDD", "KEEE-FM", "WFFF", "WGGG"};
    auto control = [&](const std::string& call) {
        for (size_t k = 0; k < scn.size(); ++k)
            if (scn[k].call == call)
                return static_cast<int>(k + 1);
        return 0;
    };
    auto row = [&](int i) {
        std::string s = calls[static_cast<size_t>(i)].substr(0, 4);
        s.resize(4, ' ');
        s += "   \u2502";
        const int a = control(calls[static_cast<size_t>(i)]);
        for (const std::string& col : calls) {
            const int b = control(col);
            std::string cell = "    ";
            if (a == b && a)
                cell = "****";
            else if (a && b) {
                const int v = ddf[static_cast<size_t>(10 * 6 + a - 1)][static_cast<size_t>(b - 1)];   // adults 25-54
                char t[8];
                std::snprintf(t, sizeof t, "%2d.%d", v / 10, v % 10);
                cell = v >= 999 ? " 100" : v == 0 ? "    " : t;
            }
            s += cell + "\u2502";
        }
        return s;
    };
    const Snapshot s = snap("matrix");
    EXPECT_EQ(snap_text(s, 4, 54, 18), "Demo: Adults 25-54");
    EXPECT_EQ(snap_text(s, 4, 3, 16), "Market: RIVERTON");
    EXPECT_EQ(snap_text(s, 5, 3, 19), "Period: SPRING 1988");
    EXPECT_EQ(snap_text(s, 7, 11, 35), "KAAA WBBB KCCC WDDD KEEE WFFF WGGG ");
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(snap_text(s, 2 * p + 6, 3, 43), row(p - 1)) << p;
    const Snapshot e = snap("end");
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(snap_text(e, 2 * p + 6, 3, 43), row(p)) << p;
    EXPECT_EQ(snap_text(e, 18, 3, 43), "WGGG   \u2502" + std::string(4, ' ') + "\u2502    \u2502    \u2502    \u2502    \u2502    \u2502    \u2502");
    // The planner's selection is empty again when it is handed on (to Hour-by-Hour, a stand-in).
    const std::vector<PlanCommon> b = blocks();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back().n_selected, 0);
}

}  // namespace
