// The planner's programs one after another as real processes: the header
// typed in wdtph, then the cume duplication report over what it chose; and
// a whole planner session from the data system menu.
#include <algorithm>

#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "radio/shared/buycommon.h"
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

// From the data system menu through kvr and the radio main menu into the
// planner, every program real: Trends through the header, printed; Station
// Selection with a new combo; Cume Duplication; Hour-by-Hour and F5 to Major
// Dayparts; Criteria Grid; Exit to the radio main menu and Exit to the data
// system menu. Then a new radio schedule's header offers the planner's combo.
TEST_F(PlanSession, AWholePlannerSessionFromTheDataSystemMenu)
{
    for (const char* n : {"WDTA", "WDTPT", "WDTPQ", "WDTPD", "WDTPE", "WDTPM", "WDTPB", "WDTCH"}) {
        std::string lower = n;
        for (char& ch : lower)
            ch = static_cast<char>(ch - 'A' + 'a');
        std::remove(machine_path(m, kProg + std::string(n)).c_str());
        ASSERT_TRUE(machine_install(m, bin_dir() + "/" + lower, kProg + std::string(n)));
    }
    ASSERT_TRUE(machine_install(m, HDRPROBE, std::string(kProg) + "WDTCD"));
    copy_variant("surveys", "030");
    copy_variant("surveys", "zrx");
    std::remove((m.root + "/lpt1.prn").c_str());
    const V radio = {"Enter", "Down*2", "Enter"};
    const V planner = {"\"r\"", "Enter", "@snap planner"};
    // Trends first: the header (DENVER, Fall 89 and Summer 89, adults
    // 25-54), then 6a-10a Monday-Friday over both books, all stations printed.
    const V trends = {"Enter", "\"b\"", "Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"SU89\"", "Enter", "Enter",
                      "Space", "Enter", "\"a2554\"", "Enter", "Enter", "F10", "\"6a\"", "\"10a\"", "\"mf\"", "Enter",
                      "Space", "Right", "Space", "Enter", "@snap trends", "Enter", "\"p\"", "Enter", "Enter", "\"m\"",
                      "Enter"};
    // A station chosen, and a new combo.
    const V selection = {"\"s\"", "Enter", "Down", "Space", "F3", "Enter", "Right", "Space", "Right", "Space", "F10",
                         "F10", "@snap combined", "Enter", "Enter"};
    const V cume = {"\"cc\"", "Enter", "@snap cume", "Enter", "Enter"};
    const V hours = {"\"h\"", "Enter", "@snap hours", "F5", "@snap dayparts", "Esc"};
    const V grid = {"\"c\"", "Enter", "@snap criteria", "Space", "F10", "Enter", "Enter", "@snap grid", "F10", "Enter"};
    const V leave = {"End", "Enter", "@snap radio", "End", "Enter", "@snap back"};
    // A new schedule on route 1: DENVER's header in wdtch, on to the daypart
    // selection (a stand-in that keeps the block it gets).
    const V buy = {"Enter", "Down*2", "Enter", "Enter", "@snap wdtch", "Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter",
                   "\"11/12/89\"", "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "\"AGENCY\"", "F10",
                   "Enter", "Esc"};
    const V keys = cat(cat(cat(cat(radio, planner), cat(trends, selection)), cat(cat(cume, hours), cat(grid, leave))), buy);
    const RunResult r = keyed_run(m, keys, "kvr", {}, "C:\\KVRMENU",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PATH=C:\\WDTPROG;Z:\\",
                                   "BLOCK_OUT=" + block_file},
                                  &keyed);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.exit_code, 0) << keyed.failed << r.out;
    EXPECT_NE(r.out.find("wdtcd kept"), std::string::npos) << r.out;
    EXPECT_EQ(snap_text(snap("planner"), 1, 32, 13), "RADIO PLANNER");
    EXPECT_NE(snap_row(snap("trends"), 1).find("TRENDS"), std::string::npos);
    const std::string printed = host_read(m.root + "/lpt1.prn");
    EXPECT_NE(printed.find("KVR Radio Planner"), std::string::npos) << printed;
    EXPECT_NE(printed.find("TREND"), std::string::npos) << printed;
    // The new combo of EFGH-FM and WCCC, kept in the market's combo file.
    // Listed once, not chosen.
    const Snapshot combined = snap("combined");
    int listed = 0;
    for (int row = 5; row < 22; ++row)
        for (int col = 2; col < 78; col += 19)
            listed += snap_text(combined, row, col, 13) == "   EFGH/WCCC ";
    EXPECT_EQ(listed, 1);
    EXPECT_NE(data("030combo.wdt").find("\r\nEFGH/WCCC\r\nEFGH-FM\r\nWCCC\r\n"), std::string::npos) << data("030combo.wdt");
    const Snapshot dup = snap("cume");
    EXPECT_EQ(snap_text(dup, 1, 31, 16), "CUME DUPLICATION");
    EXPECT_EQ(snap_text(dup, 4, 3, 14), "Market: DENVER");
    EXPECT_EQ(snap_text(snap("hours"), 1, 34, 12), "HOUR BY HOUR");
    EXPECT_EQ(snap_text(snap("dayparts"), 1, 31, 14), "MAJOR DAYPARTS");
    EXPECT_EQ(snap_text(snap("criteria"), 1, 32, 13), "GRID CRITERIA");
    const Snapshot criteria = snap("grid");
    EXPECT_EQ(snap_text(criteria, 1, 30, 18), "CRITERIA GRID DATA");
    EXPECT_EQ(snap_text(criteria, 7, 3, 7), "WXYZ-AF");
    EXPECT_EQ(snap_text(snap("radio"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(snap_text(snap("wdtch"), 1, 34, 11), "HEADER DATA");
    // The buying header's station list ends with the market's combos, the
    // planner's among them.
    const std::string bytes = host_read(block_file);
    BuyCommon c;
    ASSERT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &c)) << r.out;
    V combos;
    for (int k = c.n_stations_all - c.n_combos + 1; k <= c.n_stations_all; ++k)
        combos.push_back(c.call_letters[static_cast<size_t>(k)]);
    EXPECT_NE(std::find(combos.begin(), combos.end(), "EFGH/WCCC"), combos.end()) << c.n_combos;
}

}  // namespace
