// The planner's header wdtph as a real program, entered from the planner
// menu and leaving for the program chosen there (a stand-in that hands back
// the block it got), or for the real trend report.
#include "tests/planner/planrun.h"

namespace {

using namespace planrun;

// A header typed from the service: the service letter, the market, the
// books, Rtg, adults 25-54, then F10.
V header(const std::string& service, const std::string& market, const V& books)
{
    V keys = {"\"" + service + "\"", "Enter", "\"" + market + "\"", "Enter"};
    for (const std::string& b : books)
        keys = cat(keys, {"\"" + b + "\"", "Enter"});
    if (books.size() < 5)
        keys.push_back("Enter");
    return cat(keys, {"Space", "Enter", "\"a2554\"", "Enter", "Enter", "F10"});
}

// Adults 25-54: men and women of 25-54.
bool adult(int cell) { return cell % 8 >= 2 && cell % 8 <= 5; }

// defheadp.fil as the header leaves it: one line per item group.
std::string defaults(const V& lines, const V& names, const V& files)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    for (const std::string& n : names)
        s += "\"" + n + "\"\r\n";
    for (const std::string& f : files)
        s += "\"" + f + "\"\r\n";
    s += "1,0\r\n\"Adults 25-54 \",\"\",\"\"\r\n";
    for (int c = 0; c < 16; ++c)
        s += std::string(c == 0 ? "1" : "0") + "," + (adult(c) ? "1" : "0") + ",0,0\r\n";
    return s;
}

class Wdtph : public PlanRun {};

TEST_F(Wdtph, TheLatestBookGivesTheStationsAndTheDefaultsFileKeepsTheHeader)
{
    // Audience Composition first: through the header. Then Header Data: the
    // header as kept, the first book blanked, F10 back to the menu; then
    // Audience Composition straight with the one book left.
    const RunResult r = run(cat(cat({"\"a\"", "Enter"}, header("a", "761", {"SP88", "F87"})),
                                {"\"hh\"", "Enter", "@snap reopened", "Enter", "Enter", "Space", "Enter", "@snap moved",
                                 "F10", "@snap menu", "\"a\"", "Enter", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtpc kept\nwdtpc kept\nwdta\n");
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 2u);
    const PlanCommon& first = b[0];
    EXPECT_EQ(first.service, "Arbitron");
    EXPECT_EQ(first.market_number, 761);
    EXPECT_EQ(first.market_name, "RIVERTON");
    EXPECT_EQ(first.avail_books, 7);   // six current books and a 2-book average
    EXPECT_EQ(first.book_count, 2);
    EXPECT_EQ(first.book_names[1], "SPRING 1988");
    EXPECT_EQ(first.book_names[2], "FALL 1987");
    EXPECT_EQ(first.book_files[1], "040SP88M");
    EXPECT_EQ(first.book_files[2], "040FA87M");
    EXPECT_EQ(first.stat_choice, (std::array<int16_t, 2>{1, 0}));
    EXPECT_EQ(first.demo_names[1], "Adults 25-54 ");
    EXPECT_EQ(first.current_demo, 1);
    EXPECT_EQ(first.chosen_program, 2);
    EXPECT_EQ(first.prev_program, 0);
    // Spring 88 (882) is later than Fall 87 (874): its 7 stations, its
    // universes, KAAA/WBBB; WOLD/KAAA names a station it lacks and is dropped.
    EXPECT_EQ(first.book_index, 1);
    EXPECT_EQ(first.n_stations_all, 8);
    EXPECT_EQ(first.n_combos, 1);
    EXPECT_EQ(first.call_letters[1], "KAAA");
    EXPECT_EQ(first.call_letters[7], "WGGG");
    EXPECT_EQ(first.call_letters[8], "KAAA/WBBB");
    EXPECT_EQ(first.call_letters[9], "");
    EXPECT_EQ(first.combos(1, 1), 1);
    EXPECT_EQ(first.combos(1, 2), 2);
    EXPECT_EQ(first.combos(2, 1), 0);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(first.cell_universe[static_cast<size_t>(c)], 1000) << c;
    EXPECT_FLOAT_EQ(first.demo_universe, 8000.0f);
    EXPECT_EQ(first.station_desc[1], "FORMAT OF KAAA");
    EXPECT_EQ(first.station_desc[3], "FORMAT OF KCCC-AF");
    EXPECT_EQ(first.station_desc[7], "");   // WGGG has no .scn record
    EXPECT_EQ(first.station_desc[8], "");

    // Reopened: the header as processed.
    const Snapshot reopened = snap("reopened");
    EXPECT_EQ(snap_text(reopened, 1, 34, 11), "HEADER DATA");
    EXPECT_EQ(snap_text(reopened, 6, 16, 10), " Arbitron ");
    EXPECT_EQ(snap_text(reopened, 9, 16, 12), "761 RIVERTON");
    EXPECT_EQ(snap_text(reopened, 12, 13, 14), "1: SPRING 1988");
    EXPECT_EQ(snap_text(reopened, 13, 13, 12), "2: FALL 1987");
    EXPECT_EQ(snap_attr(reopened, 6, 63), 0x71);   // Rtg chosen
    EXPECT_EQ(snap_attr(reopened, 6, 70), 0x17);
    EXPECT_EQ(snap_text(reopened, 13, 52, 16), "1: Adults 25-54 ");
    // Blanking the first book moves the second up.
    const Snapshot moved = snap("moved");
    EXPECT_EQ(snap_text(moved, 12, 16, 9), "FALL 1987");
    EXPECT_EQ(snap_text(moved, 13, 16, 22), std::string(22, ' '));
    EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER");

    // The change followed: Fall 87 alone gives its 8 stations, both combos,
    // its universes; the selection cleared; the defaults file rewritten.
    const PlanCommon& second = b[1];
    EXPECT_EQ(second.book_count, 1);
    EXPECT_EQ(second.book_files[1], "040FA87M");
    EXPECT_EQ(second.book_index, 1);
    EXPECT_EQ(second.n_stations_all, 10);
    EXPECT_EQ(second.n_combos, 2);
    EXPECT_EQ(second.call_letters[8], "WOLD");
    EXPECT_EQ(second.call_letters[9], "KAAA/WBBB");
    EXPECT_EQ(second.call_letters[10], "WOLD/KAAA");
    EXPECT_EQ(second.combos(2, 1), 8);
    EXPECT_EQ(second.combos(2, 2), 1);
    EXPECT_EQ(second.cell_universe[0], 900);
    EXPECT_FLOAT_EQ(second.demo_universe, 7200.0f);
    EXPECT_EQ(second.station_desc[1], "FORMAT OF KAAA");   // no .scn for Fall 87: as it was
    EXPECT_EQ(second.chosen_program, 2);
    EXPECT_EQ(second.prev_program, 7);
    EXPECT_EQ(data("defheadp.fil"),
              defaults({"\"Arbitron\"", "\"RIVERTON\"", "761", "7", "1"}, {"FALL 1987"}, {"040FA87M"}));
}

TEST_F(Wdtph, TheFirstDefaultsFileByteForByte)
{
    const RunResult r = run(cat(cat({"\"a\"", "Enter"}, header("a", "761", {"SP88", "F87"})), {"Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(data("defheadp.fil"), defaults({"\"Arbitron\"", "\"RIVERTON\"", "761", "7", "2"},
                                             {"SPRING 1988", "FALL 1987"}, {"040SP88M", "040FA87M"}));
}

TEST_F(Wdtph, TrendsPassThroughTheHeaderToTheTrendReportAndEscInTheFirstHeaderGoesBack)
{
    install("WDTPH", true);
    ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpt", std::string(kProg) + "WDTPT"));
    const RunResult r = run(cat({"Enter", "@snap header", "Esc", "@snap menu", "Enter", "@snap again"},
                                cat(header("a", "760", {"SP882", "FA882"}), {"@snap trends", "Esc", "Esc"})));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdta\n");
    EXPECT_EQ(snap_text(snap("header"), 1, 34, 11), "HEADER DATA");
    EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER");
    // The choice after Esc goes through the header again.
    EXPECT_EQ(snap_text(snap("again"), 1, 34, 11), "HEADER DATA");
    const Snapshot trends = snap("trends");
    EXPECT_EQ(snap_text(trends, 1, 36, 6), "TRENDS");
    EXPECT_NE(snap_text(trends, 2, 0, 80).find("Market: LAKEVIEW"), std::string::npos);
    EXPECT_NE(snap_text(trends, 8, 0, 80).find("Spring 88  Fall   88"), std::string::npos);
}

TEST_F(Wdtph, AServiceWithoutSurveysIsRefusedAndAMarketOfOneBookKeepsIt)
{
    clear_data();
    copy_variant("planhead", "041");
    copy_variant("planhead", "zrx");
    const RunResult r = run(cat({"\"a\"", "Enter", "\"a\"", "Enter", "@snap refused", "Esc", "@snap menu", "\"a\"",
                                 "Enter", "@snap again", "Enter", "\"762\"", "Enter", "@snap onebook", "\"x\"", "Enter"},
                                {"Space", "Enter", "\"a2554\"", "Enter", "Enter", "F10", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), (V{"No surveys present from this service.",
                                  "Book cannot be changed, since only one book is available for this market."}));
    EXPECT_EQ(snap_text(snap("refused"), 6, 16, 10), " Birch    ");
    EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER");
    EXPECT_EQ(snap_text(snap("again"), 1, 34, 11), "HEADER DATA");
    const Snapshot one = snap("onebook");
    EXPECT_EQ(snap_text(one, 12, 16, 11), "FALL 1988  ");
    EXPECT_EQ(snap_attr(one, 12, 16), 0x71);
    EXPECT_NE(snap_text(one, 21, 0, 80).find("The book shown is the only available book."), std::string::npos);
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].service, "Birch   ");
    EXPECT_EQ(b[0].book_count, 1);
    EXPECT_EQ(b[0].book_files[1], "041FA88F");
    EXPECT_EQ(b[0].avail_books, 1);
    EXPECT_EQ(b[0].market_name, "ELMWOOD");
    EXPECT_EQ(b[0].n_stations_all, 3);
    // Esc in the first header left the planner newly entered.
    EXPECT_EQ(b[0].prev_program, 0);
    EXPECT_EQ(b[0].chosen_program, 2);
}

TEST_F(Wdtph, TheChecksAndTheBooksRefused)
{
    const RunResult r = run({"\"a\"", "Enter", "\"a\"", "F10", "\"761\"", "F10", "\"SP88\"", "Enter", "\"F882\"",
                             "Enter", "\"SP88\"", "Enter", "\"W90\"", "Enter", "\"XY88\"", "Enter", "\"F88\"", "Enter",
                             "\"W89\"", "Enter", "@snap three", "Enter", "Enter", "Space", "Enter", "F10",
                             "\"a2554\"", "Enter", "Enter", "Enter", "Enter", "Enter", "Space", "Enter",
                             "@snap moved", "F10", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), (V{"You must enter a market.", "You must enter at least one book.",
                                  "You must choose the same geography and multi-book average throughout.",
                                  "You cannot choose the same book more than once.",
                                  "No books are present for this survey period.",
                                  "You have not correctly specified the season.  Please try again.",
                                  "You must choose at least one statistic.",
                                  "You must specify at least one demographic group."}));
    const Snapshot three = snap("three");
    EXPECT_EQ(snap_text(three, 12, 16, 11), "SPRING 1988");
    EXPECT_EQ(snap_text(three, 13, 16, 9), "FALL 1988");
    EXPECT_EQ(snap_text(three, 14, 16, 11), "WINTER 1989");
    // Slot 2 blanked: the third book moves up.
    const Snapshot moved = snap("moved");
    EXPECT_EQ(snap_text(moved, 13, 16, 11), "WINTER 1989");
    EXPECT_EQ(snap_text(moved, 14, 16, 22), std::string(22, ' '));
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].book_count, 2);
    EXPECT_EQ(b[0].book_files[2], "040WI89M");
    EXPECT_EQ(b[0].book_index, 2);   // Winter 89 is the latest
}

TEST_F(Wdtph, ASurveyThatFillsTheStationListDropsTheCombosThatDoNotFit)
{
    const RunResult r = run(cat(cat({"\"a\"", "Enter"}, header("b", "763", {"F89"})),
                                {"\"hh\"", "Enter", "Enter", "Enter", "Space", "Enter", "\"SP89\"", "F10", "\"a\"",
                                 "Enter", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 2u);
    // 98 stations: K001+W2 and K5+W6 take the two places left; ZZZZ+K3 names
    // no station of the survey; K7+W8 finds the list full.
    EXPECT_EQ(b[0].n_stations_all, 100);
    EXPECT_EQ(b[0].n_combos, 2);
    EXPECT_EQ(b[0].call_letters[98], "W098");
    EXPECT_EQ(b[0].call_letters[99], "K001+W2");
    EXPECT_EQ(b[0].call_letters[100], "K5+W6");
    EXPECT_EQ(b[0].combos(2, 1), 5);
    EXPECT_EQ(b[0].combos(2, 2), 6);
    EXPECT_EQ(b[0].combos(3, 1), 0);
    // 100 stations: no combo fits.
    EXPECT_EQ(b[1].book_files[1], "042SP89F");
    EXPECT_EQ(b[1].n_stations_all, 100);
    EXPECT_EQ(b[1].n_combos, 0);
    EXPECT_EQ(b[1].call_letters[100], "W100");
    EXPECT_EQ(b[1].combos(1, 1), 0);
}

}  // namespace

namespace {

using namespace planrun;

class WdtphHelp : public PlanRun {};

TEST_F(WdtphHelp, TheBookHelpTakesUpToFiveMarkedBooksOfOneLetter)
{
    const RunResult r = run({"\"a\"", "Enter", "\"a\"", "Enter", "\"761\"", "Enter", "F1", "@snap all", "Space",
                             "@snap narrowed", "Down", "Space", "Down", "Space", "Down", "Space", "Down", "Space", "Down",
                             "Space", "@snap five", "Enter", "@snap taken", "Space", "Enter", "\"a2554\"", "Enter",
                             "Enter", "F10", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), (V{"You cannot choose more than five books."}));
    // Seven books of the market, the 2-book average among them; marking the
    // first (a current book) leaves the six current ones.
    auto rows = [&](const Snapshot& s) {
        int n = 0;
        for (int row = 5; row < 21; ++row)
            n += snap_text(s, row, 0, 80).find('|') != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rows(snap("all")), 7);
    EXPECT_EQ(rows(snap("narrowed")), 6);
    const Snapshot taken = snap("taken");
    EXPECT_EQ(snap_text(taken, 12, 16, 9), "FALL 1987");
    EXPECT_EQ(snap_text(taken, 16, 16, 11), "SUMMER 1989");
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].book_count, 5);
    EXPECT_EQ(b[0].book_files[1], "040FA87M");
    EXPECT_EQ(b[0].book_files[2], "040FA88M");
    EXPECT_EQ(b[0].book_files[3], "040SP88M");
    EXPECT_EQ(b[0].book_files[4], "040SP89M");
    EXPECT_EQ(b[0].book_files[5], "040SU89M");
    EXPECT_EQ(b[0].book_index, 5);   // Summer 89 the latest
}

}  // namespace
