/*
 * Checks the message table in the program's screen file: its number range, a text for each listed
 * number, and the flag that makes a question wait for a key. The last test takes the table through
 * being added to the kit, then looked up and shown on the message line.
 */
#include "tvbuy/quilbex/qvmess.h"

#include <gtest/gtest.h>

#include "tvbuy/quilbex/qbtestpc.h"

namespace {

using ProgramMessages = SamplePc;

TEST_F(ProgramMessages, TableQvMessHoldsTheProgramsNumbers) {
    const WmbObject* t = wmb_object(&prog, QV_MESS, WMB_MESSTAB);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(wmb_one16(t->rec, MT_FIRST), 401);
    EXPECT_EQ(wmb_one16(t->rec, MT_LAST), 523);
    EXPECT_EQ(wmb_object(&prog, "qbmess", WMB_MESSTAB), nullptr);
    // Every number the program shows has its text.
    const int used[] = {401, 402, 403, 404, 405, 406, 408, 409, 410, 419, 428, 429, 448, 449,
                        450, 454, 455, 456, 457, 458, 464, 466, 467, 468, 469, 470, 472, 475,
                        476, 478, 480, 481, 482, 483, 484, 485, 486, 488, 490, 493, 508, 512, 523};
    for (int n : used) EXPECT_NE(wmb_message(&prog, n), nullptr) << n;
}

TEST_F(ProgramMessages, QuestionsWaitForTheirKey) {
    for (int n : {482, 483, 488, 493, 512}) {
        const WmbMessage* msg = wmb_message(&prog, n);
        ASSERT_NE(msg, nullptr) << n;
        EXPECT_TRUE(msg->rec[MSG_FLAGS] & MSGF_WAIT) << n;
    }
    // Progress notices do not stop the program.
    for (int n : {401, 403, 406, 409, 509}) EXPECT_FALSE(wmb_message(&prog, n)->rec[MSG_FLAGS] & MSGF_WAIT) << n;
}

TEST_F(ProgramMessages, AddedTableShowsItsTexts) {
    // The fixture's set-up has already added the table; without this clearing, message 466 would
    // be found before the test adds it.
    wk_clear_directories();
    WmbDirectory none = wmb_new(1);
    EXPECT_FALSE(add_program_messages(&none));
    char text[128];
    EXPECT_FALSE(wk_message_text(466, text, sizeof text, 13));
    ASSERT_TRUE(add_program_messages(&prog));
    // The trailing 13 is the argument put into the message's text, hence "Unknown screen 13"
    // below.
    ASSERT_TRUE(wk_message_text(466, text, sizeof text, 13));
    EXPECT_STREQ(text, "Unknown screen 13");
    wk_message(409);
    EXPECT_EQ(message_line(), "Reading the stations of the books -- please wait");
}

}  // namespace
