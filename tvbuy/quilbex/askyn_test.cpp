/*
 * Checks the letter matching directly, then runs qbcode with scripted keys and compares its exit
 * code, the question on the screen and the options file it leaves.
 */
#include "tvbuy/quilbex/askyn.h"

#include <gtest/gtest.h>

TEST(AskYesNo, EitherCaseOfTheTwoLettersOnly) {
    const struct { int key; char a, b; int want; } cases[] = {
        {'y', 'y', 'n', 0}, {'Y', 'y', 'n', 0}, {'n', 'y', 'n', 1}, {'N', 'y', 'n', 1},
        {13, 'y', 'n', -1}, {'x', 'y', 'n', -1}, {-29, 'y', 'n', -1}, {'M', 'c', 'm', 1},
        {'c', 'c', 'm', 0},
    };
    for (const auto& c : cases) EXPECT_EQ(two_letter_answer(c.key, c.a, c.b), c.want) << c.key;
}

TEST(AskYesNo, UnchangedBuyCodeAsksNothing) {
    Options o;
    o.buycode = 12;
    EXPECT_TRUE(confirm_buycode(&o, 12));   // no key is read: the script holds only Enter
    EXPECT_EQ(o.buycode, 12u);
}

#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

// The question in a real run: keys that are neither y nor n are refused.
TEST(AskYesNo, BuyCodeChangeAnsweredNoPutsTheOldCodeBack) {
    // In the first case "x" and Enter only bring the question back; "n" then keeps 4 and exits
    // with 1. In the second, a capital Y stores 9 and exits with 0.
    const struct { const char* keys; uint32_t code; int exit; } cases[] = {
        {"\"x\"\nEnter\n\"n\"\n", 4, 1},
        {"\"Y\"\n", 9, 0},
    };
    for (const auto& c : cases) {
        Machine m = machine_make();
        Options o;
        o.buycode = 4;
        ASSERT_TRUE(machine_write(m, "C:\\QUILBEX.OPT",
                                  std::string(reinterpret_cast<const char*>(opt_encode(o).data()), 16)));
        KeyRun keys;
        // The snapshot comes before the first key, so it shows the question as first put.
        ASSERT_TRUE(keyrun_make(m.root + "/keyrun", std::string("@snap ask\n") + c.keys, &keys));
        RunResult r = machine_run(m, "qbcode", {"9"}, "C:\\", keys.env(), 60);
        EXPECT_EQ(r.exit_code, c.exit) << c.keys << r.err;
        Snapshot snap;
        ASSERT_TRUE(snap_read(keys.snaps, "ask", &snap));
        EXPECT_EQ(snap_text(snap, 24, 0, 38), "Change the buy code from 4 to 9 (y/n)?");
        std::string b = machine_read(m, "C:\\QUILBEX.OPT");
        // The length has to be right before decoding, because opt_decode gets a bare pointer and
        // no size.
        ASSERT_EQ(b.size(), 16u);
        EXPECT_EQ(opt_decode(reinterpret_cast<const uint8_t*>(b.data())).buycode, c.code) << c.keys;
    }
}

}  // namespace
