// quilbex run whole: a buy typed over the sample book, exported by the final
// save, its buy file and export compared byte for byte with what the codec
// writes of the buy worked out here from the book and the keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/buyfile.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/qbtypedbuy.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

class FinalBytes : public QbSession {
protected:
    BookReading nov89;
    void SetUp() override { nov89.load(m, 105, 10, 89); }
    void options(uint32_t code) {
        Options o;
        o.opt_new = 0;   // the buy file too
        o.buycode = code;
        const std::vector<uint8_t> b = opt_encode(o);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(b.begin(), b.end())));
    }
    std::vector<uint8_t> file(const std::string& name) {
        const std::string b = machine_read(m, "C:\\KVRSPOT\\" + name);
        return std::vector<uint8_t>(b.begin(), b.end());
    }
    // From the buy summary: the final save, which asks the new session's
    // name; the session saved again with its buy code, then the first menu.
    static V final_save(const std::string& name) {
        return {"F10", "\"B\"", "F10", "\"F\"", "\"" + name + "\"", "Enter", "@snap saved", "Enter",
                "F10", "\"S\"", "\"" + name + "\"", "Enter", "@snap again", "\"m\"", "Esc"};
    }
    // The 4-week buy typed from the first menu, then its final save as TB
    // with buy code 41.
    RunResult typed_and_saved(const V& past_flight = {}) {
        options(41);
        V keys = typed_keys(4, past_flight);
        const V save = final_save("TB");
        keys.insert(keys.end(), save.begin(), save.end());
        return run(keys);
    }
    // TB continued: `keys` typed, then a new final save with y to the
    // revision question and the session saved again.
    RunResult revised(std::initializer_list<V> keys) {
        V all = cont("TB");
        for (const V& k : keys) all.insert(all.end(), k.begin(), k.end());
        const V again = {"F10", "\"F\"", "@snap ask", "\"y\"", "F10", "\"S\"", "\"TB\"", "Enter", "\"m\"", "Esc"};
        all.insert(all.end(), again.begin(), again.end());
        return run(all);
    }
    // The week headings asked on the station schedule's first entry.
    static V headings() {
        V heads;
        for (int w = 1; w <= 4; w++) heads.insert(heads.end(), {"\"W" + std::to_string(w) + "\"", "Enter", "\"x\"", "Enter"});
        return heads;
    }
    BuyFile revision_two() {
        EXPECT_EQ(msg("ask"), "The buy has a buy code -- a new revision of it (y/n)?");
        BuyFile want = typed_buy(nov89, 4);
        want.buy_code = 41;
        want.revision = 2;
        return want;
    }
    void same_bytes(const std::string& name, const BuyFile& want) {
        BuyFile got;
        ASSERT_EQ(buy_decode(file(name + ".BUY"), &got), BUY_OK);
        expect_same_buy(got, want);
        EXPECT_EQ(file(name + ".BUY"), buy_encode(want));
        // the export: the buy file less code, revision, universe of "HH",
        // goals and lines
        BuyFile less = want;
        less.buy_code = less.revision = 0;
        less.hdr.hh_universe = 0;
        less.lines.clear();
        for (BuyDaypart& d : less.dayparts) d.cost_goal = d.grp_goal = d.cpp_goal = d.cpm_goal = 0;
        EXPECT_EQ(file(name + ".PB"), pb_encode(less));
    }
};

TEST_F(FinalBytes, ABuyTypedOverTheBookAsTheCodecWritesIt) {
    RunResult r = typed_and_saved();
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("saved"), "The buy is saved");
    BuyFile want = typed_buy(nov89, 4);
    want.buy_code = 41;
    want.revision = 1;
    same_bytes("TB", want);
    // The groups in first use, EF without spots left out.
    ASSERT_EQ(want.groups.size(), 2u);
    EXPECT_EQ(want.groups[0].code.text, "DT");
    EXPECT_EQ(want.groups[1].code.text, "EM");
    EXPECT_EQ(want.groups[1].totals.size(), 2u);
}

// The saved buy continued: spot 1's bytes 578 to 647 hold no zero byte (its
// spot file written by another hand), and on the station schedule WBBB's
// line gets a film and a comment typed; a new revision: spot 1's text ends
// at byte 647, spot 2's is its film (the comment after the film's zero
// byte stays in the spot record), the rest as before.
TEST_F(FinalBytes, TextsTypedAndWithoutAZeroByteInANewRevision) {
    RunResult r = typed_and_saved();
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::string swp = machine_read(m, "C:\\KVRSPOT\\TB.SWP");
    ASSERT_GE(swp.size(), size_t(SPOT_LEN));
    std::string text;
    while (text.size() < 70) text += char('A' + text.size() % 26);
    swp.replace(578, 70, text);   // spot 1, up to byte 647; 648 as it was
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\TB.SWP", swp));
    r = revised({{"F10", "\"T\"", "\"wbbb\"", "Enter"}, headings(),
                 // the rating, costs and four weeks, the program and length: the film
                 {"Tab*9", "\"F7654321\"", "Enter", "\"WITH THE NEWS\"", "Enter", "@snap texts", "Esc"}});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("texts"), 7, 23, 22), "F7654321 WITH THE NEWS");
    BuyFile want = revision_two();
    ASSERT_EQ(want.lines[1].spot_rec, 1);
    ASSERT_EQ(want.lines[2].spot_rec, 2);
    want.lines[1].film = countstr(text);
    want.lines[2].film = countstr("F7654321");
    same_bytes("TB", want);
    const std::string saved = machine_read(m, "C:\\KVRSPOT\\TB.SWP");
    ASSERT_GE(saved.size(), size_t(2 * SPOT_LEN));
    EXPECT_EQ(saved.substr(SPOT_LEN + 587, 14), std::string("WITH THE NEWS\0", 14));
}

// Counts typed into weeks 5 and 14 of the 4-week flight are refused: the
// line, its totals and every file keep the four weeks typed.
TEST_F(FinalBytes, CountsPastTheFlightReachNoFile) {
    RunResult r = typed_and_saved({"\"7\"", "Enter", "Enter*8", "\"9\"", "Enter"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("saved"), "The buy is saved");
    BuyFile want = typed_buy(nov89, 4);
    want.buy_code = 41;
    want.revision = 1;
    same_bytes("TB", want);
}

// Letters in the station schedule's rating are refused ("1e1", "0x5",
// "inf" read as numbers once): the figures stay as the book gave them.
TEST_F(FinalBytes, LettersInTheRatingReachNoFigure) {
    RunResult r = typed_and_saved();
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    V typed;
    for (const char* t : {"1e1", "0x5", "inf", "5a"})
        typed.insert(typed.end(), {"\"" + std::string(t) + "\"", "Enter", "Backspace*4"});
    r = revised({{"F10", "\"T\"", "\"wbbb\"", "Enter"}, headings(), typed, {"Esc"}});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    same_bytes("TB", revision_two());
}

// On the schedule the first line's cost typed as "5e2", "inf", "0x1f": each
// refused, the line keeps its cost.
TEST_F(FinalBytes, LettersInTheScheduleCostReachNoFigure) {
    RunResult r = typed_and_saved();
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    V typed;
    for (const char* t : {"5e2", "inf", "0x1f"}) typed.insert(typed.end(), {"\"" + std::string(t) + "\"", "Enter", "Up"});
    r = revised({{"F10", "\"C\"", "Enter*8"}, typed, {"F10", "\"B\""}});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    same_bytes("TB", revision_two());
}

}  // namespace
