/*
 * Runs memo files through create, open, write, read and close, and compares both the text handed
 * back and the raw bytes on disk. The fixture's helpers check the return codes, so a test body
 * deals mainly with fields, contents and _dbcerr. Writes advance the next free block in memory
 * only: a raw file looked at before dbmclose still has the old number in its first four bytes.
 * Each refusal is checked by its _dbcerr code right after the call, before another failure can
 * replace it.
 */
#include <cstring>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_testing.h"

namespace {

// Must name the same file that file() fetches as WORK.MSG.
const char* const kMemo = "C:\\KVRPOST\\WORK.MSG";

class DbcMemo : public DbcTest {
protected:
    // Creates the file anew on each call, so the first text written through the returned handle
    // goes to block 1.
    dbcmemo* make() {
        EXPECT_EQ(dbmcreate(kMemo), 0);
        dbcmemo* h = nullptr;
        EXPECT_EQ(dbmopen(kMemo, &h), 0);
        return h;
    }
    std::string write(dbcmemo* h, const std::string& text) {
        char field[10];
        EXPECT_EQ(dbmwrite(h, text.c_str(), field), 0);
        return std::string(field, 10);
    }
    std::string read(dbcmemo* h, const std::string& field, int16_t want = 0) {
        // Sized for the longest text and its terminator. The '?' filling means that a terminator
        // found here was put there by dbmread.
        std::vector<char> text(DBC_MEMOTEXT + 1, '?');
        EXPECT_EQ(dbmread(h, field.c_str(), text.data()), want);
        return text.data();
    }
    std::vector<uint8_t> file() { return raw("WORK.MSG"); }
};

TEST_F(DbcMemo, NewFileIsOneHeaderBlock) {
    EXPECT_EQ(dbmcreate(kMemo), 0);
    EXPECT_EQ(file(), le32(1) + zeros(508));
}

TEST_F(DbcMemo, ShortTextsStartOnBlockBoundaries) {
    dbcmemo* h = make();
    EXPECT_EQ(write(h, "0123456789"), "         1");
    EXPECT_EQ(h->nextfree, 2u);
    // The header still says 1 although nextfree is 2, and the file ends right after the end marks:
    // padding waits for the next write.
    EXPECT_EQ(file(), le32(1) + zeros(508) + text_bytes("0123456789\x1a\x1a"));
    EXPECT_EQ(write(h, "second"), "         2");
    EXPECT_EQ(dbmclose(h), 0);
    // The first text takes 12 bytes of block 1, so 500 zeros bring the second to offset 1024.
    // Closing has stored 3 as the next free block.
    EXPECT_EQ(file(), le32(3) + zeros(508) + text_bytes("0123456789\x1a\x1a") + zeros(500) +
                          text_bytes("second\x1a\x1a"));
}

TEST_F(DbcMemo, LongLinesGetBreaks) {
    dbcmemo* h = make();
    std::string text(510, 'x');
    for (size_t i = 0; i < text.size(); i++) text[i] = char('a' + i % 26);
    EXPECT_EQ(write(h, text), "         1");
    EXPECT_EQ(h->nextfree, 3u);   // 526 bytes: two blocks
    std::string stored;
    // Breaks fall before characters 66, 132 and so on up to 462: 7 breaks of 2 bytes, 510
    // characters and 2 end marks make 526.
    for (size_t i = 0; i < text.size(); i++) {
        if (i > 0 && i % 66 == 0) stored += "\x8d\n";
        stored += text[i];
    }
    stored += "\x1a\x1a";
    ASSERT_EQ(stored.size(), 526u);
    EXPECT_EQ(file(), le32(1) + zeros(508) + text_bytes(stored));

    std::string back;
    for (size_t i = 0; i < text.size(); i++) {
        if (i > 0 && i % 66 == 0) back += "\r\n";
        back += text[i];
    }
    EXPECT_EQ(read(h, "         1"), back);
    EXPECT_EQ(write(h, "next"), "         3");
    EXPECT_EQ(dbmclose(h), 0);
}

TEST_F(DbcMemo, LineBreaksOfTheText) {
    struct Case {
        const char* what;
        std::string text, stored, back;
    };
    // One full line: the cases around it show that a break is added only before a 67th character,
    // and not on top of a CR LF already there.
    std::string l66(66, 'y');
    const Case cases[] = {
        {"CR LF kept", "one\r\ntwo", "one\x8d\ntwo", "one\r\ntwo"},
        {"66 characters then CR LF", l66 + "\r\nz", l66 + "\x8d\nz", l66 + "\r\nz"},
        {"67 characters", l66 + "z", l66 + "\x8d\nz", l66 + "\r\nz"},
        {"exactly 66", l66, l66, l66},
        {"line count restarts after CR LF", "ab\r\n" + l66 + "z", "ab\x8d\n" + l66 + "\x8d\nz",
         "ab\r\n" + l66 + "\r\nz"},
        {"soft break in the text", "a\x8d\nb", "a\x8d\nb", "a\r\nb"},
        {"lone CR and LF", "a\rb\nc", "a\rb\nc", "a\rb\nc"},
        {"stops at the end mark", "abc\x1a\x1a" "def", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbcmemo* h = make();
        std::string field = write(h, c.text);
        EXPECT_EQ(field, "         1");
        EXPECT_EQ(file(), le32(1) + zeros(508) + text_bytes(c.stored + "\x1a\x1a"));
        EXPECT_EQ(read(h, field), c.back);
        EXPECT_EQ(dbmclose(h), 0);
    }
}

TEST_F(DbcMemo, NothingStoredForEmptyText) {
    dbcmemo* h = make();
    // The literal is split before abc because those letters are hex digits and would be taken into
    // the \x escape.
    for (const char* t : {"", "\x1a", "\x1a" "abc"}) {
        char field[10];
        // Filled with 'q' so that the blanks expected below can only come from dbmwrite.
        std::memset(field, 'q', 10);
        EXPECT_EQ(dbmwrite(h, t, field), 0);
        EXPECT_EQ(std::string(field, 10), "          ");
    }
    EXPECT_EQ(h->nextfree, 1u);
    EXPECT_EQ(dbmclose(h), 0);
    EXPECT_EQ(file(), le32(1) + zeros(508));
}

// Whatever the writer takes, the reader gives back whole: breaks count
// against the same 5000 characters on both sides, and a lone end mark ends
// the text on both sides.
TEST_F(DbcMemo, WhatIsWrittenReadsBackWhole) {
    auto repeat = [](const std::string& piece, int n) {
        std::string t;
        for (int i = 0; i < n; i++) t += piece;
        return t;
    };
    // 50 characters with its break, so 100 of them make exactly 5000.
    std::string line50 = std::string(48, 'x') + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        size_t stored;   // characters kept, breaks included
    };
    // 4500 characters need 68 added breaks, giving 4636. A line of 100 is stored as 66 + 2 + 34 +
    // 2 = 104, so 48 lines fill 4992 and 8 more characters reach 5000. In the CR LF case 4950 + 49
    // = 4999 leaves room for one character, so the break is dropped whole and the text ends there.
    const Case cases[] = {
        {"4500 without breaks", std::string(4500, 'a'), 4500 + 2 * 68},
        {"4900 without breaks", std::string(4900, 'a'), 5000},   // 74 breaks would pass the limit
        {"6000 without breaks", std::string(6000, 'c'), 5000},
        {"lines of 100", repeat(std::string(100, 'p') + "\r\n", 70), 5000},
        {"exactly at the limit", repeat(line50, 100), 5000},
        {"CR LF that would pass the limit", repeat(line50, 99) + std::string(49, 'y') + "\r\nmore", 4999},
        {"lone end mark", "abc\x1a" "def", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbcmemo* h = make();
        std::string field = write(h, c.text);
        std::string back = read(h, field);
        // The text read back is the text as stored: the original with line
        // breaks as CR LF and a break after every 66 characters of a line.
        std::string expect;
        // Built without the 5000 limit; the checks below then require the text read back to be a
        // prefix of it with the stated length.
        size_t line = 0;
        for (size_t i = 0; i < c.text.size() && c.text[i] != '\x1a';) {
            if (c.text.compare(i, 2, "\r\n") == 0) {
                expect += "\r\n";
                line = 0;
                i += 2;
                continue;
            }
            if (line == 66) {
                expect += "\r\n";
                line = 0;
            }
            expect += c.text[i++];
            line++;
        }
        ASSERT_GE(expect.size(), back.size());
        EXPECT_EQ(back, expect.substr(0, back.size()));
        EXPECT_EQ(back.size(), c.stored);
        EXPECT_EQ(dbmclose(h), 0);
    }
}

TEST_F(DbcMemo, ReadRefusals) {
    dbcmemo* h = make();
    std::string field = write(h, "text");
    // A malformed field is an error, while an all-blank one is a valid empty text.
    EXPECT_EQ(read(h, "      1x  ", 1), "");
    EXPECT_EQ(_dbcerr, 4301);
    EXPECT_EQ(read(h, "          "), "");   // no text
    EXPECT_EQ(dbmclose(h), 0);

    // A text with no end mark within 5000 characters.
    std::vector<uint8_t> bytes = le32(2) + zeros(508) + std::vector<uint8_t>(5001, 'x') + text_bytes("\x1a");
    write_raw("LONG.MSG", bytes);
    ASSERT_EQ(dbmopen("C:\\KVRPOST\\LONG.MSG", &h), 0);
    // The 5001st character triggers the error, but the 5000 before it stay in the buffer,
    // terminated.
    EXPECT_EQ(read(h, "         1", 1).size(), 5000u);
    EXPECT_EQ(_dbcerr, 4305);
    // A text that runs to the end of the file ends there.
    bytes.resize(512 + 700);
    EXPECT_EQ(dbmclose(h), 0);
    write_raw("LONG.MSG", bytes);
    ASSERT_EQ(dbmopen("C:\\KVRPOST\\LONG.MSG", &h), 0);
    // The reader gets 512 bytes and then 188; the short second block ends the text without an
    // error.
    EXPECT_EQ(read(h, "         1"), std::string(700, 'x'));
    EXPECT_EQ(dbmclose(h), 0);
}

TEST_F(DbcMemo, WriteNeedsTheFileToReachItsLastBlock) {
    // Next free block 5 means the file must reach past offset 2048, but it has only 1512 bytes.
    write_raw("BAD.MSG", le32(5) + zeros(508) + zeros(1000));   // ends before block 4
    dbcmemo* h = nullptr;
    ASSERT_EQ(dbmopen("C:\\KVRPOST\\BAD.MSG", &h), 0);
    char field[10];
    EXPECT_EQ(dbmwrite(h, "abc", field), 1);
    EXPECT_EQ(_dbcerr, 4403);
    EXPECT_EQ(std::string(field, 10), "          ");
    EXPECT_EQ(dbmclose(h), 0);

    // A file that runs past the block before the next free one: writing
    // starts at the next free block.
    write_raw("BAD.MSG", le32(2) + zeros(508) + zeros(1000));
    ASSERT_EQ(dbmopen("C:\\KVRPOST\\BAD.MSG", &h), 0);
    EXPECT_EQ(dbmwrite(h, "abc", field), 0);
    EXPECT_EQ(std::string(field, 10), "         2");
    EXPECT_EQ(dbmclose(h), 0);
    std::vector<uint8_t> f = raw("BAD.MSG");
    // The five bytes at offset 1024 overwrite existing zeros, so the length stays 1512.
    ASSERT_EQ(f.size(), 1512u);
    EXPECT_EQ(std::string(f.begin() + 1024, f.begin() + 1029), "abc\x1a\x1a");
    EXPECT_EQ(f[0], 3);
}

TEST_F(DbcMemo, CloseWritesTheHeaderOnlyAfterWrites) {
    // The 0x77 filling would be lost if closing wrote out a whole zeroed header block.
    std::vector<uint8_t> bytes = le32(1) + std::vector<uint8_t>(508, 0x77);
    write_raw("WORK.MSG", bytes);
    dbcmemo* h = nullptr;
    ASSERT_EQ(dbmopen(kMemo, &h), 0);
    EXPECT_EQ(dbmclose(h), 0);
    EXPECT_EQ(file(), bytes);
}

TEST_F(DbcMemo, OpenRefusalsAndHandles) {
    dbcmemo* h = nullptr;
    EXPECT_EQ(dbmopen("C:\\KVRPOST\\NONE.MSG", &h), 1);
    EXPECT_EQ(_dbcerr, 4102);
    // One byte short of the four that dbmopen needs.
    write_raw("TINY.MSG", {1, 0, 0});
    EXPECT_EQ(dbmopen("C:\\KVRPOST\\TINY.MSG", &h), 1);
    EXPECT_EQ(_dbcerr, 4103);
    ASSERT_EQ(dbmcreate(kMemo), 0);
    dbcmemo* hs[10];
    // All ten slots are still free here, so the two refused opens above did not use one up. The
    // next open finds none.
    for (auto& x : hs) ASSERT_EQ(dbmopen(kMemo, &x), 0);
    EXPECT_EQ(dbmopen(kMemo, &h), 1);
    EXPECT_EQ(_dbcerr, 4101);
    for (auto& x : hs) EXPECT_EQ(dbmclose(x), 0);

    char field[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '1'};
    char text[DBC_MEMOTEXT + 1];
    dbcmemo bogus{};
    bogus.state = 1;
    // A slot already closed, a struct marked in use but outside the table, and null. The field is
    // a valid one, so only the handle can cause the refusal.
    for (dbcmemo* bad : {hs[0], &bogus, static_cast<dbcmemo*>(nullptr)}) {
        _dbcerr = 0;
        EXPECT_EQ(dbmclose(bad), 1);
        EXPECT_EQ(_dbcerr, 4290);
        _dbcerr = 0;
        EXPECT_EQ(dbmread(bad, field, text), 1);
        EXPECT_EQ(_dbcerr, 4290);
        _dbcerr = 0;
        EXPECT_EQ(dbmwrite(bad, "x", field), 1);
        EXPECT_EQ(_dbcerr, 4290);
    }
}

TEST_F(DbcMemo, DiskFull) {
    disk_full(true);
    EXPECT_EQ(dbmcreate(kMemo), 4);
    EXPECT_EQ(_dbcerr, 4002);
    disk_full(false);
    dbcmemo* h = make();
    write(h, "first");
    disk_full(true);
    char field[10];
    EXPECT_EQ(dbmwrite(h, "second", field), 4);   // the first block is padded out first
    EXPECT_EQ(_dbcerr, 4405);
    // The first text moved nextfree, so closing has a header to write and fails; the slot is
    // released all the same.
    EXPECT_EQ(dbmclose(h), 4);
    EXPECT_EQ(_dbcerr, 4201);
    disk_full(false);
    h = make();
    disk_full(true);
    // A new file ends exactly where block 1 starts, so there is no padding and the text itself is
    // the first write to fail.
    EXPECT_EQ(dbmwrite(h, "text", field), 4);
    EXPECT_EQ(_dbcerr, 4407);
    disk_full(false);
    EXPECT_EQ(dbmclose(h), 0);
}

}  // namespace
