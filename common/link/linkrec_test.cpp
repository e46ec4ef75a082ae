/*
 * Tests the link record from the bytes up: first packing and unpacking in memory, then the
 * start-state table, then real reads and writes on an emulated DOS machine. Expected files are
 * built by a separate record() helper rather than by link_pack, so a layout mistake in the codec
 * cannot hide itself. The fixture resets the link globals before each test, since reader and
 * writer share them. Paths that end the program run as death tests, and are judged by the exit
 * code and by the log and trace files they leave.
 */
#include "common/link/linkrec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

// Takes an explicit length because the image contains NULs, at which a C string would end.
std::string bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Low byte first: 0x1234 gives the bytes 0x34, 0x12.
std::string le(int v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff)}; }

// The expected file: each text, its NUL, blanks to the field's end.
std::string record(const std::string& name, const std::string& where, int pb, int md, int esk,
                   int done, int rflag, int lft, int ex) {
    // The fill is 8 or 10 minus the text length, so text, NUL and blanks come to 9 or 11 bytes:
    // "ABC" takes 3 + 1 + 5. A longer text would make the count wrap around, so callers must pass
    // texts that fit.
    std::string r = name + '\0' + std::string(8 - name.size(), ' ');
    r += where + '\0' + std::string(10 - where.size(), ' ');
    r += le(pb) + le(md) + le(esk) + le(done) + le(rflag) + le(lft);
    r += char(ex);
    return r;
}

std::string read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LinkImage, ExactBytes) {
    uint8_t image[LINK_SIZE];
    link_pack(image, "ABC", "reports", 1, 2, 0, 0, 1, 14, 0x0c);
    EXPECT_EQ(bytes(image, LINK_SIZE), record("ABC", "reports", 1, 2, 0, 0, 1, 14, 12));
    // Empty texts must still give a NUL followed by blanks. The -1 checks that a negative word is
    // stored as 0xffff, and 0x1234 that the byte order is right.
    link_pack(image, "", "", -1, 0x1234, 4, 1, 0, 12, 0xff);
    EXPECT_EQ(bytes(image, LINK_SIZE), record("", "", 0xffff, 0x1234, 4, 1, 0, 12, 255));
}

TEST(LinkImage, TextsNeverPassTheirFields) {
    uint8_t image[LINK_SIZE];
    link_pack(image, "SCHED001", "0123456789", 0, 0, 0, 0, 0, 0, 0);   // both fill their fields
    // The explicit length 20 keeps the embedded NULs. The literal is split after the first \0
    // because "\001" would be read as a single octal escape.
    EXPECT_EQ(bytes(image, 20), std::string("SCHED001\0" "0123456789\0", 20));
    link_pack(image, "TOOLONGNAME", "sch_optns_and_more", 0, 0, 0, 0, 0, 0, 7);
    EXPECT_EQ(bytes(image, 20), std::string("TOOLONGN\0" "sch_optns_\0", 20));
    // The last byte shows that the overlong texts did not shift the fields behind them.
    EXPECT_EQ(image[32], 7);

    // The field is a std::string built with a length, so that it can hold a NUL in the middle or
    // none at all.
    struct Case { std::string field; const char* text; };
    const Case cases[] = {
        {std::string("AB\0xxxxxx", 9), "AB"},
        {std::string("ABCDEFGHI", 9), "ABCDEFGH"},   // no NUL: cut to the field
        {std::string(9, ' '), "        "},
        {std::string("\0BCDEFGHI", 9), ""},
    };
    for (const Case& c : cases) {
        char out[LINK_NAMELEN];
        link_field(reinterpret_cast<const uint8_t*>(c.field.data()), LINK_NAMELEN, out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST(LinkStartState, TableRowByRow) {
    struct Case { int16_t eskape; const char* where; int16_t mode; int16_t left; int16_t state; bool reload; const char* fault; int16_t value; };
    // Spelled out here instead of shared with the code, so a changed message fails the test. The
    // where message has two blanks after "invalid".
    const char* bad_eskape = "invalid [eskape] value in link.$$$";
    const char* bad_left = "invalid [left] value in link.$$$";
    const char* bad_where = "invalid  [where] value in link.$$$";
    const Case cases[] = {
        {1, "reports", 2, 14, 100, false, nullptr, 0},
        {1, "savequit", 2, 14, 9, false, nullptr, 0},
        {1, "Reports", 2, 14, 9, false, nullptr, 0},   // case counts
        {2, "escape", 5, 14, 1, false, nullptr, 0},    // report-only run: the word is not looked at
        {2, "savequit", 5, 14, 1, false, nullptr, 0},
        {2, "savequit", 2, 14, 9, false, nullptr, 0},
        {2, "escape", 2, 14, 8, true, nullptr, 0},
        {2, "spots", 2, 14, 0, false, nullptr, 0},
        {3, "savequit", 2, 14, 9, false, nullptr, 0},
        {3, "estimates", 2, 14, 9, false, nullptr, 0},
        {3, "spots", 2, 14, 8, true, nullptr, 0},
        {3, "dayparts", 2, 14, 7, true, nullptr, 0},
        {3, "sch_optns", 2, 14, 1, false, nullptr, 0},
        {3, "escape", 2, 14, 7, true, nullptr, 0},
        {3, "escape", 2, 13, 4, true, nullptr, 0},
        {3, "escape", 2, 12, 7, true, nullptr, 0},
        {3, "escape", 2, 11, 0, false, bad_left, 11},
        {3, "reports", 2, 14, 0, false, bad_where, 66},
        {3, "", 2, 14, 0, false, bad_where, 66},
        {4, "savequit", 2, 14, 9, false, nullptr, 0},
        {4, "escape", 2, 14, 8, true, nullptr, 0},
        {4, "match", 2, 14, 0, false, nullptr, 0},
        {0, "reports", 2, 14, 0, false, bad_eskape, 0},
        {5, "savequit", 2, 14, 0, false, bad_eskape, 5},
        {-1, "savequit", 2, 14, 0, false, bad_eskape, -1},
    };
    for (const Case& c : cases) {
        // The start state passed in is 0, so an expected state of 0 in a row without a fault means
        // the choice left it alone.
        LinkStart s = link_start(c.eskape, c.where, c.mode, c.left, 0);
        // Names the failing row, since all rows report from the same source lines.
        std::string what = std::to_string(c.eskape) + " " + c.where + " mode " + std::to_string(c.mode) +
                           " left " + std::to_string(c.left);
        if (c.fault) {
            // ASSERT and not EXPECT: the next line would compare through a null pointer.
            ASSERT_NE(s.fault, nullptr) << what;
            EXPECT_STREQ(s.fault, c.fault) << what;
            EXPECT_EQ(s.value, c.value) << what;
            EXPECT_FALSE(s.reload) << what;
        } else {
            EXPECT_EQ(s.fault, nullptr) << what;
            EXPECT_EQ(s.state, c.state) << what;
            EXPECT_EQ(s.reload, c.reload) << what;
        }
    }
    // Rows that leave the state keep what the main program had.
    EXPECT_EQ(link_start(2, "other", 2, 14, 3).state, 3);
    // A non-zero state going in tells "left unchanged" apart from "set to 0", which the table
    // above cannot do.
    EXPECT_EQ(link_start(4, "other", 2, 14, 5).state, 5);
}

// Link files on a machine of our own, in C:\KVRPOST.
class LinkFile : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        // The trace path goes in through the environment, so that the screen commands can be read
        // back as text.
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env({"KVR_QELTRACE=" + harness_dir() + "/trace"})));
        std::strcpy(schname, "none");
        pbflag = mode = eskape = rtgdone = rtgflag = left = 0;
        exits = 0;
        // Empties the trace, so that a search finds only what the current test wrote.
        std::ofstream(harness_dir() + "/trace", std::ios::trunc);
        // The error log carries the current routine name; the tests below expect this one when
        // reading fails.
        set_rtn("linktest 1.00");
    }
    // Environment variables outlive a test, so the simulated full disk must be cleared even when
    // an assertion ended the test early.
    void TearDown() override { unsetenv("KVR_DISKFULL"); }
    std::string link() { return machine_read(m, "C:\\KVRPOST\\LINK.$$$"); }
    void put_link(const std::string& b) { ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\link.$$$", b)); }
    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }
    std::string trace() { return read_host(harness_dir() + "/trace"); }
    Machine m;
};

TEST_F(LinkFile, WrittenFromTheGlobals) {
    std::strcpy(schname, "WXYZ87");
    pbflag = 1;
    mode = 2;
    eskape = 0;
    rtgdone = 0;
    rtgflag = 1;
    left = 13;
    exits = 4;
    put_link(std::string(50, 'Z'));   // an older, longer file is replaced whole
    wrtlink("estimates");
    EXPECT_EQ(link(), record("WXYZ87", "estimates", 1, 2, 0, 0, 1, 13, 4));
    EXPECT_STREQ(curr_rtn, "wrtlink() 2.00");
    // "WAIT" ends in column 77 of the top line; the cursor is off.
    std::string top;
    // Reads the four cells of row 0 in columns 74 to 77, counted from 0.
    for (int c = 74; c < 78; ++c) top += char(con_get(0, c).ch);
    EXPECT_EQ(top, "WAIT");
    EXPECT_NE(trace().find("M-c;"), std::string::npos);
}

TEST_F(LinkFile, ReadIntoTheGlobals) {
    // Every word differs from what SetUp stored except rtgflag, which is 0 in both.
    put_link(record("SCHED1", "escape", 1, 5, 2, 1, 0, 12, 8));
    rdlink();
    EXPECT_STREQ(schname, "SCHED1");
    EXPECT_STREQ(linkwhere, "escape");
    EXPECT_EQ(pbflag, 1);
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(eskape, 2);
    EXPECT_EQ(rtgdone, 1);
    EXPECT_EQ(rtgflag, 0);
    EXPECT_EQ(left, 12);
    EXPECT_EQ(exits, 8);
}

TEST_F(LinkFile, ShortOrDamagedFilesGiveDefinedResults) {
    // A full read first, so that anything kept from it would show.
    put_link(record("FIRST", "reports", 1, 1, 1, 1, 1, 14, 1));
    rdlink();
    // Only "AB" and its NUL; everything from byte 3 on must come from the blanking before the
    // read.
    put_link(std::string("AB\0", 3));
    rdlink();
    EXPECT_STREQ(schname, "AB");
    EXPECT_STREQ(linkwhere, "          ");   // blanks, cut to the field
    EXPECT_EQ(pbflag, 0x2020);
    EXPECT_EQ(left, 0x2020);
    EXPECT_EQ(exits, 0x20);

    // Without NULs each text is cut one short of its field: 8 of the 9 name bytes and 10 of the 11
    // where bytes.
    put_link(std::string(33, 'Q'));   // no NULs anywhere
    rdlink();
    EXPECT_STREQ(schname, "QQQQQQQQ");
    EXPECT_STREQ(linkwhere, "QQQQQQQQQQ");

    // An empty file is a short read too, and gives 8 blanks as the name.
    put_link("");
    rdlink();
    EXPECT_STREQ(schname, "        ");
}

TEST_F(LinkFile, RatingsBuildWritesTheRecordBack) {
    put_link(record("SCHED1", "reports", 1, 2, 0, 0, 1, 14, 5));
    rdlink_rtg();
    EXPECT_STREQ(linkwhere, "reports");
    rtgdone = 1;
    wrtlink_rtg();
    // Compared with the file read, only eskape and rtgdone differ: eskape is forced to 1 and
    // rtgdone comes from the global.
    EXPECT_EQ(link(), record("SCHED1", "reports", 1, 2, 1, 1, 1, 14, 5));
    rtgdone = 0;
    wrtlink_rtg();
    // The second write starts from the image the first one left in linkrec, so it shows that name
    // and where-word survive repeated writes.
    EXPECT_EQ(link(), record("SCHED1", "reports", 1, 2, 1, 0, 1, 14, 5));
}

int reloads = 0;
// A plain function, because rdlink_main takes a function pointer without context; the count
// therefore has to be a global.
void count_reload() { ++reloads; }

TEST_F(LinkFile, MainBuildChoosesTheStartState) {
    struct Case { std::string file; int16_t state; int reloads; };
    const Case cases[] = {
        {record("S", "reports", 1, 2, 1, 1, 0, 14, 0), 100, 0},
        {record("S", "escape", 1, 5, 2, 0, 0, 14, 0), 1, 0},
        {record("S", "escape", 1, 2, 3, 0, 0, 13, 4), 4, 1},
        {record("S", "spots", 1, 2, 3, 0, 0, 14, 4), 8, 1},
        {record("S", "other", 1, 2, 4, 0, 0, 14, 8), 0, 0},
    };
    for (const Case& c : cases) {
        put_link(c.file);
        // Reset for each row, so the count belongs to this call alone.
        reloads = 0;
        int16_t state = 0;
        rdlink_main(&state, count_reload);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(reloads, c.reloads);
    }
}

TEST_F(LinkFile, BrokenRecordsEndTheMainProgramWith66) {
    // Each expected log ends in the routine name, the state and the value: the eskape itself, the
    // left value, or 66 for a bad where-word.
    struct Case { std::string file; const char* log; };
    const Case cases[] = {
        {record("S", "savequit", 1, 2, 0, 0, 0, 14, 0), "invalid [eskape] value in link.$$$\r\nlinktest 1.00 0 0"},
        {record("S", "escape", 1, 2, 3, 0, 0, 11, 0), "invalid [left] value in link.$$$\r\nlinktest 1.00 0 11"},
        {record("S", "match", 1, 2, 3, 0, 0, 14, 0), "invalid  [where] value in link.$$$\r\nlinktest 1.00 0 66"},
    };
    for (const Case& c : cases) {
        put_link(c.file);
        std::ofstream(harness_dir() + "/trace", std::ios::trunc);
        reloads = 0;
        int16_t state = 0;
        // The call runs in a child process, so its changes to globals are lost here, while the
        // files it writes can still be read. The process exits with 99; the 66 passed to fatal
        // shows up in the trace only.
        EXPECT_EXIT(rdlink_main(&state, count_reload), ::testing::ExitedWithCode(99), "");
        EXPECT_EQ(elog(), c.log);
        // The error panel shows the routine, the state and the code 66.
        EXPECT_NE(trace().find("BP22,10,+0,+60,$; \"linktest 1.00 0 66\""), std::string::npos) << trace();
    }
}

TEST_F(LinkFile, MissingFileEndsThroughFatal) {
    EXPECT_EXIT(rdlink(), ::testing::ExitedWithCode(99), "");
    // A failed open is logged with -1, whatever DOS reported.
    EXPECT_EQ(elog(), "Can not open the link file \r\nlinktest 1.00 0 -1");
}

TEST_F(LinkFile, WriteFailuresAreNotHandedOver) {
    put_link("old");
    uint16_t attr = 0;
    ASSERT_EQ(dos_getattr("link.$$$", &attr), 0);
    // Read-only makes the create fail, which is reported with DOS error 5, access denied.
    ASSERT_EQ(dos_setattr("link.$$$", DOS_A_RDONLY), 0);
    EXPECT_EXIT(wrtlink("savequit"), ::testing::ExitedWithCode(99), "");
    EXPECT_EQ(elog(), "Can not create the link file \r\nwrtlink() 2.00 0 5");
    // The create failed before anything was truncated, so the old contents remain.
    EXPECT_EQ(link(), "old");
    // Must be writable again, or the next case would fail at the create and never reach the short
    // write.
    ASSERT_EQ(dos_setattr("link.$$$", 0), 0);

    // A full disk: the log cannot be written there either, so the error
    // panel's text tells the short write (-1).
    setenv("KVR_DISKFULL", "C:", 1);
    std::ofstream(harness_dir() + "/trace", std::ios::trunc);
    EXPECT_EXIT(wrtlink("savequit"), ::testing::ExitedWithCode(99), "");
    EXPECT_NE(trace().find("BP22,10,+0,+60,$; \"wrtlink() 2.00 0 -1\""), std::string::npos) << trace();
    // A partial file may remain, but it must not have the length of a whole record.
    EXPECT_NE(link().size(), size_t(LINK_SIZE));
}

}  // namespace
