/*
 * Checks the session block and state file byte by byte, then saves, opens and continues sessions
 * on a sample DOS machine, and last runs single passes of the main loop. The session tests use a
 * Session of their own, filled with numbered spot records, and compare the files left on disk. The
 * loop tests set the global qb_session and qb_status, call mainloop_pass once and look at the
 * message line, the next status and what became of the data. Both fixtures close their session
 * before the sample machine is taken down, because closing deletes a file on it.
 */
#include "tvbuy/quilbex/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "formats/book.h"
#include "formats/dosfile.h"
#include "platform/dos/dos.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

std::vector<uint8_t> dos_bytes(const char* path) {
    std::vector<uint8_t> b;
    fmt_read_file(path, &b);
    return b;
}

// Reading the attributes succeeds only for a name that exists, so no file has to be opened.
bool dos_there(const char* path) {
    uint16_t a = 0;
    return dos_getattr(path, &a) == 0;
}

// Installed as the write hook, it makes a failing write leave the save as an exception instead of
// a return value.
void throw_back() { throw QbRecover{}; }

class Sessions : public SamplePc {
protected:
    Session s;
    void TearDown() override {
        // The full disk and the hook are process-wide, so they are lifted before anything else and
        // cannot reach the next test.
        unsetenv("KVR_DISKFULL");
        wk_write_hook(nullptr);
        session_close(&s);
        SamplePc::TearDown();
    }
    // A new session with n spot records, record k's station k.
    void fill(int n) {
        // A failure here ends only fill, not the test that called it.
        ASSERT_TRUE(session_new(&s));
        for (int k = 1; k <= n; k++) {
            SpotRecord r = spot_blank();
            r.set16(SPOT_STATION, int16_t(k));
            // A new session numbers from 1, so the k-th record made must get number k.
            EXPECT_EQ(spot_new(&s, &r), k);
        }
    }
};

// Values with differing bytes show both the offset and the byte order: 0x1234 in spot_next must
// appear as 0x34 at 48 and 0x12 at 49.
TEST(SessionBlock, SeventyBytesFieldByField) {
    SessionBlock b;
    b.stations.count = 3;
    b.spot_next = 0x1234;
    b.buy_code = 0x01020304;
    b.change_flags = 0x51;
    std::vector<uint8_t> e = block_encode(b);
    ASSERT_EQ(e.size(), 70u);
    EXPECT_EQ(e[4], 3);       // the station count
    EXPECT_EQ(e[8], 140);     // its element size
    EXPECT_EQ(e[18], 155);    // the daypart set's
    EXPECT_EQ(e[48], 0x34);
    EXPECT_EQ(e[49], 0x12);
    // buy_code takes bytes 52 to 55, low byte first, so its 4 comes at 52 and its 1 at 55.
    EXPECT_EQ(e[52], 4);
    EXPECT_EQ(e[55], 1);
    EXPECT_EQ(e[68], 0x51);
    // Comparing bytes after a decode and second encode covers the fields not looked at singly.
    EXPECT_EQ(block_encode(block_decode(e.data())), e);
    EXPECT_EQ(SessionBlock{}.spot_next, 1);   // a cleared block numbers its first record 1
}

// SPRING89 has the full eight characters and NINECHARS one too many. The device names and QUILBEX
// are tried in small letters too, since case must not matter.
TEST(SessionNames, DosNamesOnlyAndNotQuilbex) {
    for (const char* ok : {"A", "SPRING89", "tv_1", "x-2"}) EXPECT_TRUE(session_name_ok(ok)) << ok;
    for (const char* bad : {"", "NINECHARS", "QUILBEX", "quilbex", "A.B", "C:X", "..\\X", "\\X", "PRN", "lpt1",
                            "con", "A B", "A*"})
        EXPECT_FALSE(session_name_ok(bad)) << bad;
}

TEST(StateFile, EndingEarlyOrNamingSectionsNotReadIsRefused) {
    Session a;
    a.status = 4;
    a.has_market_name = true;
    a.market_name = "ATLANTA - KVR";
    a.hundreds_mode = 1;
    std::vector<uint8_t> b = qv_encode(a);
    // The block, the status, the name's count, 14 bytes for the 13 characters of the name and one
    // more, and the hundreds mode.
    EXPECT_EQ(b.size(), 70u + 2 + 2 + 14 + 2);
    Session r;
    ASSERT_TRUE(qv_decode(b, &r));
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.market_name, "ATLANTA - KVR");
    EXPECT_EQ(r.hundreds_mode, 1);
    // The cuts fall before any byte, one short of the block, in the middle of the status word and
    // in the last word.
    for (size_t cut : {size_t(0), size_t(69), size_t(71), b.size() - 1}) {
        std::vector<uint8_t> part(b.begin(), b.begin() + long(cut));
        EXPECT_FALSE(qv_decode(part, &r)) << cut;
    }
    std::vector<uint8_t> count = b;
    // The count's low byte follows the block and the status word, hence 70 + 2.
    count[70 + 2] = 200;   // the market name's count past the end
    EXPECT_FALSE(qv_decode(count, &r));
    std::vector<uint8_t> head = b;
    head[0] = 1;           // a header section the file does not hold
    EXPECT_FALSE(qv_decode(head, &r));
}

TEST_F(Sessions, SpotRecordsNumberedFromOneAndTheCurrentOneWrittenBack) {
    fill(3);
    SpotRecord r;
    ASSERT_TRUE(spot_read(&s, 2, &r));
    EXPECT_EQ(r.number(), 2);
    EXPECT_EQ(r.i16(SPOT_STATION), 2);
    EXPECT_FALSE(r.changed());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[SPOT_LENGTH])), "");   // as written
    // Number 0 is no stored record, yet reading it succeeds and gives -1 for station and tail.
    ASSERT_TRUE(spot_read(&s, 0, &r));
    EXPECT_EQ(r.i16(SPOT_STATION), -1);
    EXPECT_EQ(r.i16(SPOT_TAIL), -1);
    EXPECT_FALSE(spot_read(&s, 4, &r));   // past the end
    // the kept record, changed, reaches the file when another is fetched
    ASSERT_TRUE(spot_fetch(&s, 1));
    // The change is made in the kept record in memory; the read of record 1 below goes through
    // spot_read to see what was stored.
    spot_current()->set16(SPOT_TOTAL, 9);
    spot_current()->b[SPOT_FLAGS] |= SPOT_CHANGED;
    ASSERT_TRUE(spot_fetch(&s, 3));
    ASSERT_TRUE(spot_read(&s, 1, &r));
    EXPECT_EQ(r.i16(SPOT_TOTAL), 9);
    // Three records were made, so the next is 4; the reads and fetches must not move it.
    EXPECT_EQ(s.block.spot_next, 4);
}

TEST_F(Sessions, SaveThenOpenGivesTheSameBytesAndTheLastEditIsSaved) {
    fill(5);
    s.status = 1;
    // No other record is fetched after this edit, so only the flush inside session_save can bring
    // it to the file.
    ASSERT_TRUE(spot_fetch(&s, 5));
    spot_current()->set16(SPOT_TOTAL, 7);
    spot_current()->b[SPOT_FLAGS] |= SPOT_CHANGED;
    ASSERT_TRUE(session_save(&s, "SPRING"));
    // The save renames both the working spot file and the .q$$ file, so neither name may remain.
    EXPECT_FALSE(dos_there(SWP_FILE));
    EXPECT_FALSE(dos_there("SPRING.Q$$"));
    std::vector<uint8_t> qv = dos_bytes("SPRING.QV"), swp = dos_bytes("SPRING.SWP");
    // The spot file is records only, with nothing before or between them, so record 5 starts at 4
    // * SPOT_LEN.
    ASSERT_EQ(swp.size(), 5u * SPOT_LEN);
    EXPECT_EQ(swp[4 * SPOT_LEN + SPOT_TOTAL], 7);   // the kept record went in
    // continue: the working file is the saved one
    ASSERT_TRUE(session_continue(&s));
    EXPECT_EQ(dos_bytes(SWP_FILE), swp);
    // Closing removes the working copy only; the saved pair must still be there for the open that
    // follows.
    session_close(&s);
    EXPECT_FALSE(dos_there(SWP_FILE));
    // reopened and saved again: the same bytes
    ASSERT_TRUE(session_open(&s, "SPRING"));
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.block.spot_next, 6);
    EXPECT_EQ(dos_bytes(SWP_FILE), swp);
    // Equal bytes after open and save show that reading loses nothing and that saving adds nothing
    // of its own.
    ASSERT_TRUE(session_save(&s, "SPRING"));
    EXPECT_EQ(dos_bytes("SPRING.QV"), qv);
    EXPECT_EQ(dos_bytes("SPRING.SWP"), swp);
}

TEST_F(Sessions, SaveOnAFullDiskLeavesTheSavedFilesAsTheyWere) {
    fill(2);
    ASSERT_TRUE(session_save(&s, "SPRING"));
    std::vector<uint8_t> qv = dos_bytes("SPRING.QV"), swp = dos_bytes("SPRING.SWP");
    // The save took QUILBEX.SWP away, so it is copied back before a record can be added.
    ASSERT_TRUE(session_continue(&s));
    // The third record and the new status make the session differ from the saved files, so that
    // overwriting either would show.
    SpotRecord r = spot_blank();
    spot_new(&s, &r);
    s.status = 3;
    // The disk is reported full only after the record is added, so the failure falls within the
    // save.
    wk_write_hook(throw_back);
    setenv("KVR_DISKFULL", "C:", 1);
    EXPECT_THROW(session_save(&s, "SPRING"), QbRecover);
    unsetenv("KVR_DISKFULL");
    EXPECT_EQ(dos_bytes("SPRING.QV"), qv);
    EXPECT_EQ(dos_bytes("SPRING.SWP"), swp);
    // The exception path in session_save deletes the half-written file before passing the
    // exception on.
    EXPECT_FALSE(dos_there("SPRING.Q$$"));
    EXPECT_TRUE(dos_there(SWP_FILE));   // the loop's recovery closes it
    session_close(&s);
    EXPECT_FALSE(dos_there(SWP_FILE));
}

TEST_F(Sessions, OpeningAMissingOrCutSessionShows480Or481AndLeavesNoWorkingFile) {
    EXPECT_FALSE(session_open(&s, "NONE"));
    // The message line is compared over 40 characters, which ends inside the name NONE.
    EXPECT_EQ(message_line().substr(0, 40), "Can't read or write the session file NON");
    fill(1);
    ASSERT_TRUE(session_save(&s, "CUT"));
    std::vector<uint8_t> qv = dos_bytes("CUT.QV");
    // This session has no sections, so the lost byte belongs to the hundreds mode, the last word
    // of the file.
    qv.pop_back();
    ASSERT_EQ(fmt_write_file("CUT.QV", qv), 0);
    Session t;
    EXPECT_FALSE(session_open(&t, "CUT"));
    EXPECT_FALSE(t.active);
    // The earlier save renamed the working file, and the refused open stops before copying a new
    // one.
    EXPECT_FALSE(dos_there(SWP_FILE));
    // a .qv without its .swp: 481, no working file left
    ASSERT_EQ(fmt_write_file("NOSWP.QV", dos_bytes("SPRING.QV").empty() ? qv_encode(Session{}) : qv), 0);
    EXPECT_FALSE(session_open(&t, "NOSWP"));
    EXPECT_EQ(message_line(), "Can't copy NOSWP.swp");
    EXPECT_FALSE(t.active);
    EXPECT_FALSE(dos_there(SWP_FILE));
}

}  // namespace

namespace {

// Passes of the main loop in this process: the guards and the status table.
class LoopPasses : public SamplePc {
protected:
    void SetUp() override {
        SamplePc::SetUp();
        wk_add_directory(&prog);
    }
    void TearDown() override {
        session_close(&qb_session);
        qb_status = 0;
        SamplePc::TearDown();
    }
};

TEST_F(LoopPasses, StatusesWithoutTheirDataFallBackWithTheirMessages) {
    // What each case's session holds: a header (of books with stations or
    // none), a daypart set, estimates, ranking lists and a sort choice.
    struct Case {
        int status;
        bool head, books, dayparts, estimates;
        int rank_count, rank_sort;
        const char* message;
        // The value of qb_status expected after the pass.
        int next;
    };
    // The rows also fix the order of the guards: status 13 without a header asks for the header,
    // and only with one is it an unknown screen. Status 11 asks for spots only once dayparts and
    // estimates are there.
    const Case cases[] = {
        {13, true, true, false, false, 0, 0, "Unknown screen 13", 0},
        {16, true, true, false, false, 0, 0, "Unknown screen 16", 0},
        {13, false, false, false, false, 0, 0, "Fill in the schedule header first", 1},
        {2, false, false, false, false, 0, 0, "Fill in the schedule header first", 1},
        {11, false, false, false, false, 0, 0, "Fill in the schedule header first", 1},
        {2, true, false, false, false, 0, 0, "The books hold no stations", 1},
        {3, true, true, false, false, 0, 0, "Define the time periods first", 2},
        {4, true, true, false, false, 0, 0, "Compute the estimates first", 3},
        {5, true, true, false, false, 0, 0, "Compute the estimates first", 3},
        {6, true, true, false, false, 0, 0, "Compute the estimates first", 3},
        {9, true, true, false, false, 0, 0, "Compute the estimates first", 3},
        {10, true, true, false, false, 0, 0, "Compute the estimates first", 3},
        {7, true, true, true, true, 0, 0, "Set up the ranking first", 5},
        {8, true, true, true, true, 2, 5, "Set up the ranking first", 6},
        {7, true, true, true, true, 2, 4, "Set up the ranking first", 5},   // a count without its lists
        {11, true, true, true, true, 0, 0, "Place spots in the schedule first", 10},
        {12, true, true, true, true, 0, 0, "Place spots in the schedule first", 10},
        {14, true, true, true, true, 0, 0, "Place spots in the schedule first", 10},
        {15, true, true, true, true, 0, 0, "Place spots in the schedule first", 10},
    };
    for (const Case& c : cases) {
        // Each row starts from a blank session, so nothing carries over from the row before.
        qb_session = Session{};
        if (c.head) {
            Header h;
            h.market = 105;
            // One book is enough to get past the check for stations.
            if (c.books) h.books[0] = int16_t(book_index(10, 89));
            qb_session.head = h;
        }
        if (c.dayparts) qb_session.dayparts = daypart_set_new();
        if (c.estimates) qb_session.estimates = Estimates{};
        // Only the count in the block is set; the lists themselves stay absent, which is what the
        // row with count 2 and sort 4 relies on.
        qb_session.block.rank_setup.count = uint16_t(c.rank_count);
        qb_session.block.rank_sort = int16_t(c.rank_sort);
        qb_status = c.status;
        mainloop_pass();
        EXPECT_EQ(message_line(), c.message) << c.status;
        EXPECT_EQ(qb_status, c.next) << c.status;
    }
}

TEST_F(LoopPasses, AllThreeDemographicsChangedRestartTheSpotFileOneOnlyKeepsIt) {
    // 0x71 is all three demographic bits plus the costs bit; 0x31 is the bits of demographics 0
    // and 1 plus costs.
    for (uint8_t flags : {uint8_t(0x71), uint8_t(0x31)}) {
        qb_session = Session{};
        ASSERT_TRUE(session_new(&qb_session));
        qb_session.head = Header{};
        SpotRecord r = spot_blank();
        ASSERT_TRUE(spot_write(&qb_session, 1, r));
        // One record is stored, so both numbers stand at 2 and a restart shows as a return to 1.
        qb_session.block.spot_next = qb_session.block.spot_built = 2;
        qb_session.block.change_flags = flags;
        qb_status = 4;
        mainloop_pass();
        bool all = flags == 0x71;
        // A restarted file is empty; otherwise the one record of 651 bytes remains.
        EXPECT_EQ(std::filesystem::file_size(machine_path(m, "C:\\KVRSPOT\\QUILBEX.SWP")), all ? 0u : 651u);
        EXPECT_EQ(qb_session.block.spot_next, all ? 1 : 2);
        // The demographic bits are cleared in both cases. The costs bit stays for 0x31, so 0x31
        // becomes 0x01.
        EXPECT_EQ(qb_session.block.change_flags, all ? 0x00 : 0x01);   // costs forgotten with the spots
        EXPECT_EQ(qb_status, 3);
        session_close(&qb_session);
    }
}

TEST_F(LoopPasses, MoreThan320StationTimeGroupsGoBackToTheLinesWithNothingChanged) {
    // 0x1F has five day bits set and 0x0F four, which puts the same eleven lines on either side of
    // the limit.
    for (int days : {0x1F, 0x0F}) {
        qb_session = Session{};
        qb_session.head = Header{};
        std::vector<Daypart> set(11, daypart_next({}));
        for (Daypart& d : set) {
            d.start = 1;
            d.end = 12;   // six half hours
            // Split by day and by half hour, a line gives one group for each pair: 5 x 6 = 30 with
            // five days, 4 x 6 = 24 with four.
            d.by_day = d.by_half_hour = 1;
            d.days = int16_t(days);
        }
        // 11 x 5 x 6 = 330 groups; with four days 264
        qb_session.dayparts = set;
        // Two demographics are marked changed, to show whether the pass got as far as clearing
        // them.
        qb_session.block.change_flags = 0x30;
        qb_status = 3;
        mainloop_pass();
        bool over = days == 0x1F;
        EXPECT_EQ(qb_status, over ? 2 : 1) << days;   // under the limit: the screen is not built
        EXPECT_EQ(qb_session.dayparts->size(), 11u);
        // Over the limit the pass turns back before touching the flags; under it they are cleared.
        EXPECT_EQ(qb_session.block.change_flags, over ? 0x30 : 0x00) << days;
    }
}

TEST_F(LoopPasses, TheFrameAndTheMainWindow) {
    qb_session.head = Header{};
    // The loop has no screen for status 13, so the pass leaves just the frame and main window to
    // look at.
    qb_status = 13;
    mainloop_pass();
    // These are the double-line corners of the DOS character set, top left at row 0 and bottom
    // right at row 21, column 79.
    EXPECT_EQ(con_get(0, 0).ch, 0xC9);
    EXPECT_EQ(con_get(21, 79).ch, 0xBC);
    EXPECT_EQ(screen_text(1, 2, 17), "TELEVISION BUYING");
}

}  // namespace
