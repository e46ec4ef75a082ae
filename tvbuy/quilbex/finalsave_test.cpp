// The final save: its rules in a table, then whole runs of it over the test
// buy, the files checked byte for byte against the buy worked out here.
#include "tvbuy/quilbex/finalsave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/buyfile.h"
#include "tvbuy/quilbex/buyexport.h"
#include "tvbuy/quilbex/qbfixrun.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/testprog/buyfixture.h"
#include "tvbuy/quilbex/wholefile.h"

namespace {

using V = std::vector<std::string>;

// Each case calls assign_buycode once on a fresh Session and Options. A revision needs both the
// wish for one and a code already there, so {0, 0, 1, true} still takes a new code. In {7, 3, 12,
// false} the session drops 7 for 12, its revision falls from 3 back to 1 and the options move on
// to 13. `moved` is the value returned, by which final_save decides whether to write the options
// file.
TEST(FinalSaveRules, BuyCodesAndRevisions) {
    struct Case {
        uint32_t had_code, had_rev, next;
        bool revise;
        uint32_t code, rev, next_after;
        bool moved;
    } cases[] = {
        {0, 0, 1, false, 1, 1, 2, true},             // the first code
        {0, 0, 1, true, 1, 1, 2, true},              // nothing to revise
        {0, 0, 999999, false, 999999, 1, 1, true},   // the last code, then 1
        {7, 1, 12, true, 7, 2, 12, false},           // a new revision
        {7, 3, 12, false, 12, 1, 13, true},          // a new code
        {7, 1, 0, false, 1, 1, 2, true},             // a code out of range starts at 1
    };
    for (const Case& c : cases) {
        Session s;
        s.block.buy_code = c.had_code;
        s.block.revision = c.had_rev;
        Options o;
        o.buycode = c.next;
        EXPECT_EQ(assign_buycode(&s, &o, c.revise), c.moved) << c.had_code << " " << c.next;
        EXPECT_EQ(s.block.buy_code, c.code) << c.next;
        EXPECT_EQ(s.block.revision, c.rev) << c.next;
        EXPECT_EQ(o.buycode, c.next_after) << c.next;
    }
}

// The last letter of the extension turns into $, and a name without an extension gets .$$$ whole.
// The fourth name has its dot in the directory, which must not be taken for the start of an
// extension.
TEST(FinalSaveRules, WorkFileNames) {
    EXPECT_EQ(work_name("ATL.buy"), "ATL.bu$");
    EXPECT_EQ(work_name("ATL.pb"), "ATL.p$");
    EXPECT_EQ(work_name("ATL"), "ATL.$$$");
    EXPECT_EQ(work_name("C:\\A.B\\ATL"), "C:\\A.B\\ATL.$$$");
}

// Halves go up: 12500 gives 13000 where 12499 gives 12000, and in hundreds mode 12550 gives 12600.
// The result stays in persons, not in thousands, and -1 comes out as 0.
TEST(FinalSaveRules, ThousandsRounded) {
    struct Case {
        float persons;
        bool hundreds;
        float out;
    } cases[] = {{12499, false, 12000}, {12500, false, 13000}, {12549, true, 12500},
                 {12550, true, 12600}, {-1, false, 0}, {0, true, 0}};
    for (const Case& c : cases) EXPECT_EQ(rounded_thousands(c.persons, c.hundreds), c.out) << c.persons;
}

TEST(FinalSaveRules, TextFromByte578EndsAtItsZeroOrAt647) {
    SpotRecord r = spot_blank();   // bytes 649-650 are -1, so an unbounded read runs on
    EXPECT_EQ(spot_text(r), "");
    // Four bytes, so that the zero after F12 is copied too and ends the text.
    std::memcpy(&r.b[578], "F12", 4);
    EXPECT_EQ(spot_text(r), "F12");
    // This fills 71 bytes, one past the end of the text, so no zero byte stops the read. Exactly
    // 70 characters must come back: the limit at byte 647 has to hold by itself.
    for (int i = 578; i <= 648; i++) r.b[size_t(i)] = 'X';
    EXPECT_EQ(spot_text(r), std::string(70, 'X'));
}

// The test buy as the final save must write it, worked out from the fixture's
// own figures.
double rating_counted(double v) { return std::trunc(v * 10 + 0.5) / 10; }

// The figures come from the fix_ functions and are rounded here with plain arithmetic, so a
// mistake in the session's own calculation can't hide in the expected buy. numbers[i] is the spot
// record of fixture line i, which the fixture hands out and the buy line must carry. The session
// has to be open, as its head is dereferenced.
BuyFile expected_buy(const Session& s, const std::vector<int>& numbers, bool hundreds = false) {
    const Header& h = *s.head;
    BuyFile b;
    b.hdr.agency = countstr("AGENCY ONE");
    b.hdr.client = countstr("CLIENT");
    b.hdr.brand = countstr("BRAND");
    b.hdr.market = 105;
    b.hdr.hh_universe = 1450000;
    b.hdr.area = 0;
    b.hdr.budget = 250000;
    b.hdr.grp_goal = 400;
    b.hdr.extra_text = countstr("EST1");
    b.hdr.campaign = countstr("CMP2");
    b.hdr.demo[0] = countstr("W25-54");
    b.hdr.demo[1] = countstr("HH");
    b.hdr.demo[2] = countstr("");
    b.hdr.weeks = 4;
    b.hdr.hundreds_mode = hundreds ? 1 : 0;
    b.hdr.book[0] = 110;
    b.hdr.book[1] = 113;
    b.hdr.est_book = 119;
    b.hdr.universe[0] = 610000;
    b.hdr.universe[1] = 1450000;
    b.hdr.universe[2] = -1;
    b.stations = {{5011, countstr("WAAA A")}, {5023, countstr("WBBB C")}, {5037, countstr("WCCC N")}};
    struct Dp {
        int start, end, days;
        const char *code, *def;
        std::vector<int16_t> st;
        bool head;
    } dps[] = {{1, 13, 0x1F, "EM", "EARLY MORNING", {5011, 5037}, true},
               {57, 69, 0x7F, "PR", "PRIME", {5011, 5023, 5037}, true},
               {29, 33, 0x1F, "EM", "", {5023}, false},
               {69, 73, 0x1F, "LN", "LATE NEWS", {5011}, true}};
    // The second EM row heads no group: it has no definition and its four goals are -1, where a
    // heading row has 5000, 40, 125 and 9.5.
    for (const Dp& d : dps) {
        BuyDaypart o;
        o.start = int16_t(d.start);
        o.end = int16_t(d.end);
        o.code = countstr(d.code);
        o.definition = countstr(d.def);
        o.days = int16_t(d.days);
        o.stations = d.st;
        o.cost_goal = d.head ? 5000 : -1;
        o.grp_goal = d.head ? 40 : -1;
        o.cpp_goal = d.head ? 125 : -1;
        o.cpm_goal = d.head ? 9.5f : -1;
        b.dayparts.push_back(o);
    }
    const int16_t codes[] = {5011, 5023, 5037};
    std::vector<FixLine> lines = fixture_lines(BuyShape{});
    // Groups in first use: PR, EM, then LN, which has no spots and drops out.
    for (int g : {1, 0, 3}) {
        // `head` is the index of the heading daypart, not a running number of the group: PR comes
        // first in the file and still has head 1.
        BuyGroup grp;
        grp.head = int16_t(g);
        grp.code = countstr(dps[g].code);
        for (int st = 0; st < 3; st++) {
            double th[3] = {}, gr[3] = {}, cost = 0;
            int spots = 0, week[14] = {};
            // Lines are gathered by their group, not their daypart, so stations of the second EM
            // row can count under the first one.
            for (size_t i = 0; i < lines.size(); i++) {
                if (lines[i].group != g || lines[i].station != st) continue;
                int n = numbers[i], total = 0;
                for (int w = 0; w < 14; w++) week[w] += lines[i].weeks[w], total += lines[i].weeks[w];
                spots += total;
                cost += double(fix_cost(n)) * total;
                for (int d : {0, 1}) {
                    double unit = hundreds ? 100 : 1000;
                    // Persons are rounded for one spot and then multiplied. 12549 persons in 3
                    // spots give 13000 x 3 = 39000; rounding the product 37647 instead would give
                    // 38000. In hundreds mode the same line gives 12500 x 3 = 37500.
                    th[d] += std::trunc(fix_thousands(n, d) / unit + 0.5) * unit * total;
                    // Two roundings in this order: the rating to a tenth, then the line's points
                    // to a whole number. A rating of 4.26 in 3 spots counts as 4.3 x 3 = 12.9, so
                    // 13 points.
                    gr[d] += std::trunc(rating_counted(fix_rating(n, d)) * total + 0.5);
                }
            }
            // A station without spots gets no totals, which also keeps the average below from
            // dividing by zero.
            if (spots == 0) continue;
            BuyTotal t;
            t.station = codes[st];
            t.spots = int16_t(spots);
            for (int w = 0; w < 14; w++) t.week[w] = int16_t(week[w]);
            t.cost = float(cost);
            // Two demographics, since the third is blank in the header. The sums are in persons,
            // so 39000 is stored as 39, and the cost per thousand divides by that 39.
            for (int d : {0, 1}) {
                t.thousands[d] = float(th[d] / 1000);
                t.grp[d] = float(gr[d]);
                t.avg_grp[d] = float(gr[d] / spots);
                t.cpp[d] = float(cost / gr[d]);
                t.cpm[d] = float(cost / (th[d] / 1000));
            }
            grp.totals.push_back(t);
        }
        // A group is left out when none of its stations had spots. Its dayparts and lines are
        // still written.
        if (!grp.totals.empty()) b.groups.push_back(grp);
    }
    // Every fixture line becomes a buy line in the fixture's order, with or without spots.
    for (size_t i = 0; i < lines.size(); i++) {
        int n = numbers[i], total = 0;
        const Dp& d = dps[lines[i].daypart];
        BuyLine l;
        l.spot_rec = int16_t(n);
        l.days = int16_t(d.days);
        l.start = int16_t(d.start);
        l.end = int16_t(d.end);
        l.station = codes[lines[i].station];
        l.group = int16_t(lines[i].group);
        l.program = countstr(fix_program(n));
        // All three slots are copied unrounded here, the blank third demographic included, while
        // the costs per point and per thousand below use rounded figures and the first two slots.
        for (int k = 0; k < 3; k++) {
            l.proj_rating[k] = fix_proj_rating(n, k);
            l.proj_share[k] = fix_proj_share(n, k);
            l.proj_thousands[k] = fix_proj_thousands(n, k);
            l.est_rating[k] = fix_rating(n, k);
            l.est_share[k] = fix_share(n, k);
            l.est_thousands[k] = fix_thousands(n, k);
        }
        for (int w = 0; w < 14; w++) l.week[w] = lines[i].weeks[w], total += lines[i].weeks[w];
        l.spots = int16_t(total);
        l.spot_cost = fix_cost(n);
        l.line_cost = fix_cost(n) * float(total);
        for (int k : {0, 1}) {
            double rat = rating_counted(fix_rating(n, k));
            // A line's cost per thousand divides by whole thousands whatever the mode: 12549
            // persons count as 13 here even when the group totals take them as 12500.
            double th = std::trunc(fix_thousands(n, k) / 1000.0 + 0.5);
            l.cpp[k] = float(fix_cost(n) / rat);
            l.cpm[k] = float(fix_cost(n) / th);
        }
        l.length = countstr("30\"");
        // the line without a zero byte: its text stops at byte 647
        l.film = countstr(lines[i].line == 5 ? fix_text(n, true).substr(0, 70) : fix_text(n, false));
        b.lines.push_back(l);
    }
    (void)h;
    return b;
}

// In process: an ARB market is written as the session holds it (code +
// 1000), and in hundreds mode the thousands count to the nearest hundred.
TEST_F(FixtureRun, ExportOfAnArbMarketInHundredsMode) {
    std::vector<int> numbers;
    // The fixture is built as usual and then changed in the open session, so market and mode are
    // the two differences from the plain buy.
    ASSERT_TRUE(buy_fixture(&qb_session, BuyShape{}, &numbers));
    qb_session.head->market = 1105;
    qb_session.hundreds_mode = 1;
    BuyFile got;
    ASSERT_TRUE(buy_from_session(&qb_session, &got));
    BuyFile want = expected_buy(qb_session, numbers, true);
    want.hdr.market = 1105;
    EXPECT_EQ(buy_encode(got), buy_encode(want));
    // Shows that the mode changes some figure of this buy. Without it the test would also pass if
    // hundreds mode were ignored on both sides.
    EXPECT_NE(buy_encode(got), buy_encode(expected_buy(qb_session, numbers, false)));
    session_close(&qb_session);
}

// Whole runs of the final save over the test buy. SetUp builds the buy, works out the expected
// file while the session is still open, then closes it so that the program run can open it by
// name. In the tests each completed save adds a line to the output with the buy code and the
// revision.
class FinalSave : public FixtureRun {
protected:
    std::vector<int> numbers;
    BuyFile expected;
    void SetUp() override {
        SamplePc::SetUp();
        ASSERT_TRUE(buy_fixture(&qb_session, BuyShape{}, &numbers));
        expected = expected_buy(qb_session, numbers);
        session_close(&qb_session);
    }
    RunResult run(const V& keys, const V& args = {"ATL"}) { return FixtureRun::run("qbfinal", keys, args); }
    // 0 asks for a file and 1 leaves it out: old_file governs the export, new_file the buy file.
    // `code` is the next buy code to be given.
    void options(int16_t old_file, int16_t new_file, uint32_t code) {
        Options o;
        o.opt_old = old_file;
        o.opt_new = new_file;
        o.buycode = code;
        std::vector<uint8_t> b = opt_encode(o);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(b.begin(), b.end())));
    }
    // opt_decode gets a bare pointer, so the size is checked first. A file of another size gives
    // 0, which no test expects as the next code.
    uint32_t next_code() {
        std::string o = file("QUILBEX.OPT");
        EXPECT_EQ(o.size(), 16u);
        return o.size() == 16 ? opt_decode(reinterpret_cast<const uint8_t*>(o.data())).buycode : 0;
    }
    std::string bytes(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
    // Code and revision are the two fields that change from save to save; the rest of the buy
    // stays as expected.
    std::string buy_bytes(uint32_t code, uint32_t rev) {
        BuyFile b = expected;
        b.buy_code = code;
        b.revision = rev;
        return bytes(buy_encode(b));
    }
    // The names work_name gives for the export, the buy file and the options. One left on the disk
    // would mean that a write was neither finished nor cleared away.
    void no_work_files() {
        for (const char* f : {"ATL.P$", "ATL.BU$", "QUILBEX.$$$"}) EXPECT_FALSE(there(f)) << f;
    }
};

// No options file is put on the disk first. Without a buy file no code is assigned, so code and
// revision stay 0 0, and no options file appears, because final_save writes it only after a code
// was taken.
TEST_F(FinalSave, DefaultOptionsWriteTheExportOnlyAndUseNoCode) {
    RunResult r = run({"Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "0 0\n");
    EXPECT_EQ(file("ATL.PB"), bytes(pb_encode(expected)));
    EXPECT_FALSE(there("ATL.BUY"));
    EXPECT_FALSE(there("QUILBEX.OPT"));
    no_work_files();
}

// The code stays at 5 because assign_buycode is reached only on the way to a buy file.
TEST_F(FinalSave, BothOptionsNoWriteNothingWith491) {
    options(1, 1, 5);
    RunResult r = run({"Enter", "@snap none", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.out, "0 0\n");
    EXPECT_EQ(msg("none"), "Neither the buy file nor the post-buy export is written (options)");
    EXPECT_FALSE(there("ATL.PB"));
    EXPECT_FALSE(there("ATL.BUY"));
    EXPECT_EQ(next_code(), 5u);
}

TEST_F(FinalSave, LastCodeThenOneThenANewRevision) {
    options(0, 0, 999999);
    // Three saves. The first finds no code, asks nothing and takes 999999, which moves the options
    // on to 1. The second is answered n and takes 1, moving them to 2. The third is answered y and
    // makes revision 2 of code 1.
    RunResult r = run({"Enter", "Enter", "@snap ask", "\"n\"", "Enter", "\"y\"", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.out, "999999 1\n1 1\n1 2\n");
    EXPECT_EQ(msg("ask"), "The buy has a buy code -- a new revision of it (y/n)?");
    EXPECT_EQ(file("ATL.BUY"), buy_bytes(1, 2));
    EXPECT_EQ(file("ATL.PB"), bytes(pb_encode(expected)));
    EXPECT_EQ(next_code(), 2u);   // a revision takes no code
    no_work_files();
}

TEST_F(FinalSave, TheBuyFileAsTheCodecWritesItAndTheExportItsPart) {
    options(0, 0, 41);
    RunResult r = run({"Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.out, "41 1\n");
    std::string buy = file("ATL.BUY");
    EXPECT_EQ(buy, buy_bytes(41, 1));
    EXPECT_EQ(next_code(), 42u);
    // what the import reads, whole
    BuyFile read;
    ASSERT_EQ(buy_decode(std::vector<uint8_t>(buy.begin(), buy.end()), &read), BUY_OK);
    EXPECT_EQ(read.lines.size(), 6u);
    // The line whose spot text has no zero byte arrives cut to its 70 bytes.
    EXPECT_EQ(read.lines[5].film.text.size(), 70u);
    // The export holds what the buy file holds but the code, revision,
    // universe of "HH", goals and lines.
    std::string pb = file("ATL.PB");
    BuyFile back;
    ASSERT_EQ(pb_decode(std::vector<uint8_t>(pb.begin(), pb.end()), &back), BUY_OK);
    BuyFile less = expected;
    less.hdr.hh_universe = 0;
    less.lines.clear();
    for (BuyDaypart& d : less.dayparts) d.cost_goal = d.grp_goal = d.cpp_goal = d.cpm_goal = 0;
    // Both sides go through buy_encode, so one comparison covers every field the buy file holds.
    // What the export leaves out is zeroed or cleared in `less` to match what pb_decode gives
    // back.
    EXPECT_EQ(buy_encode(back), buy_encode(less));
    // The groups in first use, the one without spots left out.
    ASSERT_EQ(back.groups.size(), 2u);
    EXPECT_EQ(back.groups[0].code.text, "PR");
    EXPECT_EQ(back.groups[1].code.text, "EM");
    // All three stations, though the heading EM row lists two: 5023 stands in the second EM row.
    EXPECT_EQ(back.groups[1].totals.size(), 3u);
}

TEST_F(FinalSave, AnUnnamedSessionAsksTheNameSavesItAndSays519) {
    options(0, 0, 3);
    // No name is given to the program, so the first save opens the save window and ends with
    // message 519. The second has its name already: it asks only about the revision, and n gives
    // it code 4.
    RunResult r = run({"Enter", "\"SPRING\"", "Enter", "@snap saved", "Enter", "Enter", "\"n\"", "Esc"}, {});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("saved"), "The buy is saved");
    EXPECT_EQ(r.out, "3 1\n4 1\n");   // the second save: its own name, a new code
    EXPECT_TRUE(there("SPRING.QV"));
    EXPECT_TRUE(there("SPRING.SWP"));
    EXPECT_EQ(file("SPRING.BUY"), buy_bytes(4, 1));
}

TEST_F(FinalSave, AReadOnlyBuyFileGives492AndTheExportIsWritten) {
    options(0, 0, 9);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\ATL.BUY", "old"));
    // Taking away the owner's write permission makes the file read-only for the program, so the
    // save can't replace it.
    std::filesystem::permissions(machine_path(m, "C:\\KVRSPOT\\ATL.BUY"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    RunResult r = run({"Enter", "@snap ro", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("ro"), "Can't create ATL.buy");
    EXPECT_EQ(file("ATL.BUY"), "old");
    // The export is saved before the buy file, and a failed write gives a message without ending
    // the save.
    EXPECT_EQ(file("ATL.PB"), bytes(pb_encode(expected)));
    no_work_files();
}

TEST_F(FinalSave, AFullDiskGives485AndLeavesTheFilesOfTheEarlierSave) {
    options(0, 0, 20);
    RunResult r = run({"Enter", "Esc"});
    ASSERT_EQ(r.out, "20 1\n") << run_failed(k.snaps);
    // Read between the two runs as the state to keep. The options file then holds 21, the code
    // after the one just used, and must still hold it after the failed save.
    std::string pb = file("ATL.PB"), buy = file("ATL.BUY"), opt = file("QUILBEX.OPT");
    // The second argument makes this run meet the full disk. It ends with exit code 3 and prints
    // "recovered" in place of a code and revision.
    r = run({"Enter", "@snap full", "Enter"}, {"ATL", "full"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "recovered\n");
    EXPECT_EQ(msg("full"), "A disk write failed -- the session since its last save is lost");
    EXPECT_EQ(file("ATL.PB"), pb);
    EXPECT_EQ(file("ATL.BUY"), buy);
    EXPECT_EQ(file("QUILBEX.OPT"), opt);
    no_work_files();
}

}  // namespace
