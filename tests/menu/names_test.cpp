// View Market Names and Codes: the television views sorted by name, the
// radio views by code with the markets of the chosen service only, lists of
// one, several and no markets, a missing list, and F5 for another kind.
#include "formats/mktlist.h"
#include "tests/menu/datarun.h"

namespace {

// The tests write small market lists of their own where the order matters and use the sample's
// lists elsewhere. An expected row is built by shown() and compared with the same 44 cells read by
// view_row(), so both must keep to one width.
class Names : public DataRun {
protected:
    // The row of a market in the view (the field shows 44 characters).
    static std::string shown(const char* code, const std::string& name) {
        // One blank, three digits of code and ten blanks put the name at offset 14, which leaves
        // it 30 of the 44 characters; anything longer is cut and anything shorter filled with
        // blanks.
        return pad(std::string(" ") + code + std::string(10, ' ') + name, 44);
    }
    // Builds the bytes of a list file with the markets in the order given. That order matters to
    // the test of equal names, so nothing is sorted here.
    std::string mkt_list(const std::vector<std::pair<const char*, const char*>>& markets) {
        std::vector<MarketLine> lines;
        for (auto [code, name] : markets) {
            MarketLine l;
            l.kind = 'K';
            std::snprintf(l.code, sizeof l.code, "%s", code);
            l.name = name;
            lines.push_back(l);
        }
        std::vector<uint8_t> bytes = mkt_build(lines);
        return std::string(bytes.begin(), bytes.end());
    }
    // The list begins on row 5 and has room for 16 markets, numbers 0 to 15; row 21 below it is
    // for the "More ..." sign.
    std::string view_row(const Snapshot& s, int i) { return row(s, 5 + i, 18, 44); }
};

// The three San Francisco names share their first eleven letters, SAN FRANCIS, and count as equal,
// so they must stay in file order: 107, 106, 120. Comparing whole names would put 120 first, and
// falling back on the code would put 106 first.
TEST_F(Names, TelevisionByNameKeepingNamesThatTieOnElevenLettersInTheirOrder) {
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT",
                              mkt_list({{"107", "SAN FRANCISCO-SAN JOSE"},
                                        {"106", "SAN FRANCISCO-OAKLAND"},
                                        {"101", "NEW YORK"},
                                        {"105", "ATLANTA"},
                                        {"120", "SAN FRANCISCO"}})));
    RunResult r = run({TO_NAMES, "Enter", pick(PICK_KVR), "@snap kvr", "Down", "@snap down", "Esc", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("kvr");
    EXPECT_EQ(snap_text(s, 1, 12, 55), " KVR TELEVISION DATA:   MARKET NAMES AND CODES DISPLAY ");
    EXPECT_EQ(view_row(s, 0), shown("105", "ATLANTA"));
    EXPECT_EQ(view_row(s, 1), shown("101", "NEW YORK"));
    EXPECT_EQ(view_row(s, 2), shown("107", "SAN FRANCISCO-SAN JOSE"));
    EXPECT_EQ(view_row(s, 3), shown("106", "SAN FRANCISCO-OAKLAND"));
    EXPECT_EQ(view_row(s, 4), shown("120", "SAN FRANCISCO"));
    // The row after the fifth market is blank, so nothing is repeated or left over at the end of
    // the list.
    EXPECT_EQ(view_row(s, 5), std::string(44, ' '));
    EXPECT_EQ(snap_attr(s, 5, 18), 113);
    EXPECT_EQ(snap_attr(s, 6, 18), 0x17);
    EXPECT_EQ(snap_text(s, 4, 17, 1), "╔");
    EXPECT_EQ(snap_text(s, 22, 62, 1), "╝");
    EXPECT_EQ(snap_text(s, 23, 21, 15), "[F5] Other Data");
    EXPECT_EQ(snap_text(s, 0, 74, 4), "    ");   // WAIT went
    EXPECT_EQ(snap_attr(snap("down"), 6, 18), 113);
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(elog(), "");
}

// An empty list and a missing one are different cases: a file of no bytes gives a blank view,
// while a missing file gives a message and returns to the main menu.
TEST_F(Names, SeveralOneAndNoMarketsAndAMissingList) {
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ARB\\ADINAME.MKT", mkt_list({{"212", "CHARLOTTE"}})));
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT", ""));
    // After F5 the pop-up starts at its top again, so a plain Enter picks KVR although ARB
    // television was on the screen.
    RunResult r = run({TO_NAMES, "Enter", pick(PICK_ARBTV), "@snap one", "F5", pick(PICK_KVR), "@snap none", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot one = snap("one");
    EXPECT_EQ(snap_text(one, 1, 12, 54), " ARB TELEVISION DATA:   MARKET NAMES AND CODES DISPLAY");
    EXPECT_EQ(view_row(one, 0), shown("212", "CHARLOTTE"));
    EXPECT_EQ(view_row(one, 1), std::string(44, ' '));
    Snapshot none = snap("none");
    EXPECT_EQ(snap_text(none, 1, 13, 20), "KVR TELEVISION DATA:");
    // The second list is drawn where the first was, so a row that was not cleared would still show
    // CHARLOTTE.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(view_row(none, i), std::string(44, ' ')) << i;
    EXPECT_EQ(snap_text(none, 21, 54, 8), "        ");

    // the sample's KVR list fills more than the window
    m = machine_make(true);
    r = run({TO_NAMES, "Enter", pick(PICK_KVR), "@snap several", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot several = snap("several");
    EXPECT_EQ(view_row(several, 0), shown("512", "ANCHORAGE"));
    // This is the last row of the window; with more markets to come, the sign below it must
    // appear.
    EXPECT_EQ(view_row(several, 15), shown("113", "PITTSBURGH"));
    EXPECT_EQ(snap_text(several, 21, 54, 8), "More ...");

    // Only the ARB list is removed. The kind is still offered, because its data files remain, and
    // the loss shows up when the view is opened.
    remove("C:\\TVBKDATA\\ARB\\ADINAME.MKT");
    r = run({TO_NAMES, "Enter", pick(PICK_ARBTV),
             "@expect 24 0 \"C:\\TVBKDATA\\ARB\\ADINAME.MKT control file not found.\"", "@snap missing", "Enter",
             "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_attr(snap("missing"), 24, 0), 4);
    EXPECT_TRUE(tone(500, 4));
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
}

// The order is by code here: ARB shows Charlotte, 212, before Boston, 217, where the names would
// put Boston first.
TEST_F(Names, RadioViewsShowTheMarketsOfTheirServiceByCode) {
    // The pop-up starts from the top after each F5, so the number of Downs is the same whichever
    // view was left.
    RunResult r = run({TO_NAMES, "Enter", pick(PICK_BIRCH), "@snap birch", "F5", pick(PICK_ARBRAD), "@snap arb", "F5",
                       pick(PICK_B_QUAL), "@snap qual", "Alt-F10", "\"y\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot birch = snap("birch");
    EXPECT_EQ(snap_text(birch, 1, 12, 53), "   BIRCH RADIO DATA:   MARKET NAMES AND CODES DISPLAY");
    EXPECT_EQ(view_row(birch, 0), shown("105", "ATLANTA"));
    EXPECT_EQ(view_row(birch, 1), shown("217", "BOSTON"));
    EXPECT_EQ(view_row(birch, 2), shown("330", "RALEIGH-DURHAM"));   // Charlotte has only an ARB name
    EXPECT_EQ(view_row(birch, 3), std::string(44, ' '));
    Snapshot arb = snap("arb");
    EXPECT_EQ(snap_text(arb, 1, 12, 52), "    ARB RADIO DATA:   MARKET NAMES AND CODES DISPLAY");
    EXPECT_EQ(view_row(arb, 0), shown("105", "ATLANTA"));
    EXPECT_EQ(view_row(arb, 1), shown("212", "CHARLOTTE"));
    EXPECT_EQ(view_row(arb, 2), shown("217", "BOSTON"));
    EXPECT_EQ(view_row(arb, 3), std::string(44, ' '));
    Snapshot qual = snap("qual");
    EXPECT_EQ(snap_text(qual, 1, 12, 56), "BIRCH QUALITATIVE DATA:   MARKET NAMES AND CODES DISPLAY");
    EXPECT_EQ(view_row(qual, 2), shown("330", "RALEIGH-DURHAM"));

    // An empty radio list is no error and gives a blank view, unlike the missing one tried next.
    use_variant("radio/zrxnames-empty.mkt", "C:\\WDTDATA\\ZRXNAMES.MKT");
    r = run({TO_NAMES, "Enter", pick(PICK_ARBRAD), "@snap empty", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(view_row(snap("empty"), 0), std::string(44, ' '));

    // a missing radio market list ends the menu
    remove("C:\\WDTDATA\\ZRXNAMES.MKT");
    // Nothing leads back to the menu from here: Enter closes the problem screen and the program
    // ends, still with 99. A missing television list, by contrast, returns to the main menu.
    r = run({TO_NAMES, "Enter", pick(PICK_BIRCH), "@snap fatal", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("fatal"), 22, 10, 22), "radio_nam 1.00 7 33   ");
    // Only the first 39 characters, the length of this message, are compared, so whatever the log
    // has after it does not matter.
    EXPECT_EQ(elog().substr(0, 39), "RADIO_NM(): error opening zrxnames.mkt.");
}

// Clearing the radio surveys and the whole ARB folder leaves KVR as the only kind. The view then
// opens without a pop-up, and F5 has nothing to offer: its label is gone, and pressing it only
// sounds the refusal tone and leaves the view as it is.
TEST_F(Names, WithOneKindThereIsNoOtherDataKey) {
    television_only();
    remove_files("C:\\TVBKDATA\\ARB", "");
    RunResult r = run({TO_NAMES, "Enter", "@snap kvr", "F5", "@snap f5", "Esc", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("kvr");
    EXPECT_EQ(snap_text(s, 1, 13, 20), "KVR TELEVISION DATA:");
    EXPECT_EQ(snap_text(s, 23, 21, 15), std::string(15, ' '));
    EXPECT_EQ(snap_text(snap("f5"), 1, 13, 20), "KVR TELEVISION DATA:");
    EXPECT_TRUE(tone(200, 2));
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
}

}  // namespace
