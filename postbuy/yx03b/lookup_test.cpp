#include "postbuy/yx03b/lookup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/ctl/ctlrec.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03b/bookmem.h"
#include "postbuy/yx03b/tinybook.h"
#include "tests/support/machine.h"

namespace {

const uint32_t FEB89[4] = {89033, 89040, 89047, 89054};

TEST(Yx03bAdjQh, ClockTextsGiveTheQuarterHoursToAverage) {
    struct Case {
        const char* clock;
        int qh, count;
    } cases[] = {
        {"09:31p", 62, 2},   // 9:30p moved one back, averaged with 9:30p
        {"09:44p", 63, 1},
        {"09:59p", 64, 2},   // 9:45p and the next one
        {"09:28p", 62, 2},
        {"09:00p", 60, 2},
        {"09:02p", 60, 2},
        {"09:03p", 61, 1},
        {"12:00n", 24, 2},
        {"12:15p", 26, 1},
        {"12:00m", 72, 2},
        {"12:10a", 73, 1},
        {"05:45a", 96, 1},
        {"06:00a", 0, 2},
        {" 8:15P", 58, 1},
    };
    for (const Case& c : cases) {
        int qh = -1, count = -1;
        EXPECT_EQ(adj_qh(c.clock, &qh, &count), 0) << c.clock;
        EXPECT_EQ(qh, c.qh) << c.clock;
        EXPECT_EQ(count, c.count) << c.clock;
    }
}

// Every minute of an hour: the first three of each half hour are averaged
// with the quarter hour before, the last two of it with the next one.
TEST(Yx03bAdjQh, EveryMinuteOfAnHour) {
    for (int m = 0; m < 60; ++m) {
        char clock[8];
        std::snprintf(clock, sizeof clock, "09:%02dp", m);
        const bool back = m % 30 <= 2, on = m % 30 >= 28;
        int qh = -1, count = -1;
        EXPECT_EQ(adj_qh(clock, &qh, &count), 0) << clock;
        EXPECT_EQ(qh, 61 + m / 15 - (back ? 1 : 0)) << clock;
        EXPECT_EQ(count, back || on ? 2 : 1) << clock;
    }
}

TEST(Yx03bAdjQh, TextsThatAreNoTimeAreRefused) {
    struct Case {
        const char* clock;
        int rc;
    } cases[] = {
        {"13:00p", 1}, {"00:15a", 1}, {"09:60p", 1}, {"09:3xp", 1}, {"09:31x", 1}, {"ab:cdp", 1},
        {"  :15p", 1}, {"03:00n", 1}, {"03:00m", 1}, {"0930p", 2}, {"", 2},
    };
    for (const Case& c : cases) {
        int qh = 0, count = 0;
        EXPECT_EQ(adj_qh(c.clock, &qh, &count), c.rc) << c.clock;
    }
}

TEST(Yx03bBldmonth, MonthAndYearFromTheLettersBeforeTheExtension) {
    struct Case {
        const char* name;
        int rc;
        const char* month;
    } cases[] = {
        {"C:\\TVBKDATA\\217dec88.zrx", 0, "121988"},
        {"217NOV87.ZRX", 0, "111987"},
        {"C:\\TV.DAT\\105feb89.tot", 0, "021989"},   // a '.' in a folder name is not the extension
        {"C:\\TVBKDATA\\217dec88", 1, ""},
        {"C:\\TVBKDATA\\217xyz88.zrx", 2, ""},
        {"ab.zrx", 2, ""},
    };
    for (const Case& c : cases) {
        char m[7] = "";
        EXPECT_EQ(bldmonth(c.name, m), c.rc) << c.name;
        if (c.rc == 0) {
            EXPECT_STREQ(m, c.month) << c.name;
        }
    }
}

TEST(Yx03bBookId, OnlyMarketMonthLettersAndYear) {
    for (const char* ok : {"217feb89", "105NOV87", "001Dec99"}) EXPECT_TRUE(bookid_ok(ok)) << ok;
    for (const char* bad : {"2a7feb89", "217fex89", "217feb8x", "..\\ctl\\x", "        ", "217feb9 "})
        EXPECT_FALSE(bookid_ok(bad)) << bad;
}

TEST(Yx03bSpotfall, SurveyWeekOfADate) {
    struct Case {
        int32_t date;
        int rc, week;
    } cases[] = {
        {89032, 1, 0}, {89033, 0, 1}, {89039, 0, 1}, {89040, 0, 2}, {89046, 0, 2}, {89047, 0, 3},
        {89054, 0, 4}, {89060, 0, 4},   // 27 days after the start of week 1
        {89061, 1, 0},                  // 28 after
        {88060, 1, 0}, {90033, 1, 0},
    };
    for (const Case& c : cases) {
        int week = -1;
        EXPECT_EQ(spotfall(c.date, FEB89, &week), c.rc) << c.date;
        EXPECT_EQ(week, c.week) << c.date;
    }
}

TEST(Yx03bSpotfall, WeeksRunningIntoTheNextYear) {
    // December 14, 21 and 28, 1989, and January 4, 1990.
    const uint32_t dec89[4] = {89348, 89355, 89362, 90004};
    struct Case {
        int32_t date;
        int rc, week;
    } cases[] = {{89361, 0, 2}, {89365, 0, 3}, {90002, 0, 3}, {90004, 0, 4}, {90010, 0, 4}, {90011, 1, 0}};
    for (const Case& c : cases) {
        int week = -1;
        EXPECT_EQ(spotfall(c.date, dec89, &week), c.rc) << c.date;
        EXPECT_EQ(week, c.week) << c.date;
    }
}

TEST(Yx03bSpotfall, WeeksRunningOutOfALeapYear) {
    // December 5, 12, 19 and 26, 1988, a leap year of 366 days: the fourth
    // week ends with January 1, 1989.
    const uint32_t dec88[4] = {88340, 88347, 88354, 88361};
    struct Case {
        int32_t date;
        int rc, week;
    } cases[] = {{88360, 0, 3}, {88361, 0, 4}, {88366, 0, 4}, {89001, 0, 4}, {89002, 1, 0}};
    for (const Case& c : cases) {
        int week = -1;
        EXPECT_EQ(spotfall(c.date, dec88, &week), c.rc) << c.date;
        EXPECT_EQ(week, c.week) << c.date;
    }
}

// Spots of two books taken in turn, and a book whose weeks differ from the
// last one's in the fourth start only: each date falls in the week of its
// own book's starts.
TEST(Yx03bSpotfall, BooksTakenInTurn) {
    const uint32_t dec89[4] = {89348, 89355, 89362, 90004};
    const uint32_t dec89b[4] = {89348, 89355, 89362, 89363};
    struct Case {
        const uint32_t* starts;
        int32_t date;
        int rc, week;
    } cases[] = {
        {FEB89, 89054, 0, 4}, {dec89, 89361, 0, 2}, {FEB89, 89040, 0, 2}, {dec89, 90004, 0, 4},
        {dec89b, 89363, 0, 4}, {dec89, 89363, 0, 3}, {dec89b, 90002, 0, 4}, {dec89, 90002, 0, 3},
        {dec89b, 90005, 1, 0}, {dec89, 90005, 0, 4}, {FEB89, 89061, 1, 0}, {dec89, 89361, 0, 2},
    };
    for (const Case& c : cases) {
        int week = -1;
        EXPECT_EQ(spotfall(c.date, c.starts, &week), c.rc) << c.date;
        EXPECT_EQ(week, c.week) << c.date;
    }
}

// The range rules, with the bounds of the tables below; `day` is the key's
// day code afterwards.
struct RangeCase {
    const char* what;
    int daycode, qh, orig, count;
    int reported, qh_out, count_out, day_out;
};

void set_range(const int first[8], const int last[8]) {
    for (int s = 0; s < BK_DAYS; ++s) {
        rng[s][0] = static_cast<int16_t>(first[s]);
        rng[s][1] = static_cast<int16_t>(last[s]);
    }
}

void check_range(const RangeCase& c) {
    std::memset(look.key, ' ', KEY_LEN);
    look.key[KEY_DAY] = static_cast<char>('0' + c.daycode);
    look.qh = c.qh;
    look.origqh = c.orig;
    look.count = c.count;
    EXPECT_EQ(qh_range(), c.reported) << c.what;
    EXPECT_EQ(look.qh, c.qh_out) << c.what;
    EXPECT_EQ(look.count, c.count_out) << c.what;
    EXPECT_EQ(look.key[KEY_DAY] - '0', c.day_out) << c.what;
}

TEST(Yx03bQhRange, SampleBounds) {
    // Weekdays from 3:15p, the Monday-to-Friday block and the weekend all day,
    // each up to 5:30a.
    const int first[8] = {38, 38, 38, 38, 38, 1, 1, 1}, last[8] = {95, 95, 95, 95, 95, 95, 95, 95};
    set_range(first, last);
    const RangeCase cases[] = {
        {"weekday evening", 3, 62, 63, 2, 1, 62, 2, 3},
        {"weekday morning: the Monday-to-Friday block", 3, 15, 15, 1, 1, 15, 1, 9},
        {"weekday 3:00p: the block, both quarter hours", 2, 36, 37, 2, 1, 36, 2, 9},
        {"Monday 6:00a: the block's first quarter hour alone", 2, 0, 1, 2, 1, 1, 1, 9},
        {"weekday 5:40a: its own last quarter hour alone", 4, 95, 95, 1, 1, 95, 1, 4},
        {"weekday last quarter hour averaged with the next: it alone", 4, 95, 95, 2, 1, 95, 1, 4},
        {"weekday 5:50a: not reported", 4, 96, 96, 1, 0, 96, 1, 4},
        {"Sunday 6:00a: the first quarter hour alone", 8, 0, 1, 2, 1, 1, 1, 8},
        {"Saturday 5:35a: the last quarter hour alone", 7, 95, 95, 1, 1, 95, 1, 7},
        {"Saturday 5:58a: 6:00a", 7, 96, 96, 2, 1, 1, 1, 7},
    };
    for (const RangeCase& c : cases) check_range(c);
}

TEST(Yx03bQhRange, RulesAtTheStartOfARange) {
    // Monday from 3:00p, the block from 6:15a, Saturday from 6:15a, Sunday 6:00a.
    const int first[8] = {37, 38, 38, 38, 38, 2, 1, 2}, last[8] = {95, 95, 95, 95, 95, 95, 95, 95};
    set_range(first, last);
    const RangeCase cases[] = {
        {"Monday 3:00p moved back: the range's first quarter hour alone", 2, 36, 37, 2, 1, 37, 1, 2},
        {"Tuesday 6:15a, the block's first", 3, 2, 2, 1, 1, 2, 1, 9},
        {"Tuesday 6:00a: just before the block, its first quarter hour", 3, 0, 1, 2, 1, 2, 1, 9},
        {"Tuesday 6:10a: before every range", 3, 1, 1, 1, 0, 1, 1, 3},
        {"Saturday 6:00a: just before the range, its first", 7, 0, 1, 2, 1, 2, 1, 7},
    };
    for (const RangeCase& c : cases) check_range(c);
}

TEST(Yx03bQhRange, FiveFiftyEightTurnsToSixWhenTheRangeStartsThere) {
    const int first[8] = {38, 38, 38, 38, 38, 1, 1, 1}, last[8] = {94, 94, 94, 94, 94, 94, 94, 94};
    set_range(first, last);
    check_range({"Tuesday 5:58a, the block from 6:00a", 3, 96, 96, 2, 1, 1, 1, 9});
    check_range({"Saturday 5:58a", 7, 96, 96, 2, 1, 1, 1, 7});
    check_range({"Saturday 5:45a, past the last", 7, 96, 96, 1, 0, 96, 1, 7});
}

TEST(Yx03bGetrtg, CellsAndWeeks) {
    BookQh q;
    q.qh = 57;
    q.kind = 30;
    q.weight = 3;
    q.weeks = 0x95;
    q.program = 4095;
    for (int c = 0; c < BOOK_CELLS; ++c) q.cell[c] = 100000u * (c + 1) & (c < 18 ? 0xFFFFFFu : 0x3FFFu);
    q.cell[0] = 4000000000u;
    uint8_t rec[BOOK_REC];
    book_encode_qh(q, rec);
    cellrec c;
    EXPECT_EQ(getrtg(&c, rec), 0);
    EXPECT_EQ(c.qh, 57);
    EXPECT_EQ(c.kind, 30);
    EXPECT_EQ(c.weight, 3);
    EXPECT_EQ(c.weeks, 9);       // weeks 1 and 4
    EXPECT_EQ(c.lownib, 5);
    EXPECT_EQ(c.pgm, 4095);
    for (int k = 0; k < BK_CELLS; ++k) EXPECT_EQ(c.cell[k], q.cell[k]) << k;
    // The packed bytes all 0xFF give 16383 in each of cells 18 to 21.
    std::memset(rec + 61, 0xFF, 7);
    getrtg(&c, rec);
    for (int k = 18; k < 22; ++k) EXPECT_EQ(c.cell[k], 16383u) << k;
}

// Records converted in turn, each one byte away from the one before at every
// place of the record and back again: each comes out as its own bytes say,
// also where a record read again is taken from an earlier conversion.
TEST(Yx03bGetrtg, RecordsConvertedAgainAsTheirBytesSay) {
    uint8_t base[BOOK_REC];
    for (int i = 0; i < BK_REC; ++i) base[i] = static_cast<uint8_t>(i * 37 + 11);
    auto expect_as_bytes = [](const uint8_t* rec) {
        BookQh q;
        book_decode_qh(rec, &q);
        cellrec c;
        getrtg(&c, rec);
        EXPECT_EQ(c.qh, q.qh);
        EXPECT_EQ(c.kind, q.kind);
        EXPECT_EQ(c.weight, q.weight);
        EXPECT_EQ(c.weeks, q.weeks >> 4);
        EXPECT_EQ(c.lownib, q.weeks & 0x0F);
        EXPECT_EQ(c.pgm, q.program);
        for (int k = 0; k < BK_CELLS; ++k) EXPECT_EQ(c.cell[k], q.cell[k]) << k;
    };
    for (int at = 0; at < BK_REC; ++at) {
        for (uint8_t flip : {0x01, 0x80}) {
            SCOPED_TRACE(std::to_string(at) + " " + std::to_string(flip));
            uint8_t other[BOOK_REC];
            std::memcpy(other, base, BOOK_REC);
            other[at] ^= flip;
            expect_as_bytes(base);
            expect_as_bytes(other);
            expect_as_bytes(other);
            expect_as_bytes(base);
        }
    }
}

// ---- over book files on a test machine ----

class Yx03bBookFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_ = machine_make();
        ASSERT_FALSE(m_.root.empty());
        ASSERT_TRUE(machine_enter(m_, "C:\\KVRPOST"));
        std::strcpy(ctl_datapath, "C:\\TVBKDATA\\");
        close_book();
    }
    void TearDown() override { close_book(); }

    // Station 5000 reports weekdays from 3:15p, the rest all day; station
    // 5100 has two records at 8:00p on Mondays and none at 8:30p.
    static std::vector<TinyStation> stations() {
        TinyStation hut{5000, {}};
        TinyStation s{5100, {}};
        for (int d = 0; d < BOOK_DAY_SLOTS; ++d) {
            int from = d <= 4 ? 38 : 1;
            hut.days[d] = tiny_day(from, 96, 1000);
            s.days[d] = tiny_day(from, 96, 100 * (d + 1));
        }
        auto& mon = s.days[0];
        for (size_t i = 0; i < mon.size(); ++i) {
            if (mon[i].qh == 57) {
                mon[i].weeks = 0xC0;
                mon[i].weight = 2;
                TinyRec second = mon[i];
                second.weeks = 0x30;
                second.cell0 += 50;
                mon.insert(mon.begin() + static_cast<long>(i) + 1, second);
                break;
            }
        }
        for (size_t i = 0; i < mon.size(); ++i)
            if (mon[i].qh == 59) mon.erase(mon.begin() + static_cast<long>(i));
        return {hut, s};
    }

    static pbrecd flight(const char* id) {
        pbrecd d;
        blank_recd(&d);
        std::memcpy(d.bookid, id, 8);
        return d;
    }

    void write_book(const char* base, const std::vector<TinyStation>& st) {
        std::string b = std::string("C:\\TVBKDATA\\") + base;
        ASSERT_TRUE(tiny_write((b + ".zrx").c_str(), tiny_book(st, FEB89)));
        ASSERT_TRUE(tiny_write((b + ".tot").c_str(), tiny_book(st, FEB89)));
        ASSERT_TRUE(tiny_names((b + ".dnm").c_str(), {pgm_entry(0, ""), pgm_entry(1, "NEWS")}));
    }

    void key(int stn, int day) {
        std::memset(look.key, ' ', KEY_LEN);
        char s[6];
        std::snprintf(s, sizeof s, "%05d", stn);
        std::memcpy(look.key + KEY_STN, s, 5);
        look.key[KEY_DAY] = static_cast<char>('0' + day);
    }

    Machine m_;
};

TEST_F(Yx03bBookFiles, FileloadReadsHeadersIndexesAndRanges) {
    write_book("217feb89", stations());
    ASSERT_EQ(fileload(4, flight("217feb89")), 0);
    EXPECT_STREQ(curbook, "021989");
    for (int w = 0; w < 4; ++w) EXPECT_EQ(wkstart[w], FEB89[w]);
    for (int u = 0; u < BK_UNIVS; ++u) EXPECT_EQ(univcell[u], 1000u * (u + 1)) << u;
    ASSERT_NE(fdata.list, nullptr);
    EXPECT_EQ(fdata.list->count, 2);
    EXPECT_EQ(ftot.list->count, 2);
    EXPECT_GE(fnames, 0);
    for (int s = 0; s < BK_DAYS; ++s) {
        EXPECT_EQ(rng[s][0], s <= 4 ? 38 : 1) << s;
        EXPECT_EQ(rng[s][1], 96) << s;   // the day's last record
    }
    close_book();
    EXPECT_EQ(fdata.fh, -1);
    EXPECT_EQ(fdata.list, nullptr);
    EXPECT_EQ(fnames, -1);
}

// The last reported quarter hour is that of the day's last record, however
// many records that quarter hour has; a 5:45a spot is then rated.
TEST_F(Yx03bBookFiles, RangesEndAtTheDaysLastRecord) {
    std::vector<TinyStation> st = stations();
    for (int d = 0; d < BOOK_DAY_SLOTS; ++d) {
        auto& hut = st[0].days[d];
        if (d <= 4) {
            hut = tiny_day(38, 90, 1000);           // weekdays end at 4:15a
        } else {
            hut.back().weeks = 0xC0;                // 5:45a in two records
            TinyRec second = hut.back();
            second.weeks = 0x30;
            hut.push_back(second);
        }
    }
    write_book("217feb89", st);
    ASSERT_EQ(fileload(2, flight("217feb89")), 0);
    for (int s = 0; s < BK_DAYS; ++s) EXPECT_EQ(rng[s][1], s <= 4 ? 90 : 96) << s;

    // Saturday 5:45a: reported, its own quarter hour alone.
    std::memset(look.key, ' ', KEY_LEN);
    look.key[KEY_DAY] = '7';
    int q = 0, n = 0;
    ASSERT_EQ(adj_qh("05:45a", &q, &n), 0);
    look.qh = look.origqh = q;
    look.count = n;
    EXPECT_EQ(qh_range(), 1);
    EXPECT_EQ(look.qh, 96);
    EXPECT_EQ(look.count, 1);
    EXPECT_EQ(look.key[KEY_DAY], '7');
}

TEST_F(Yx03bBookFiles, FailuresOfTheBookFiles) {
    write_book("217feb89", stations());
    std::vector<TinyStation> no_hut = stations();
    no_hut.erase(no_hut.begin());
    write_book("217may89", no_hut);
    std::string names = machine_path(m_, "C:\\TVBKDATA\\217feb89.dnm");
    struct Case {
        const char* what;
        const char* id;
        int nfiles;
        int rc;
    } cases[] = {
        {"no book files", "217aug89", 4, 4},
        {"no station 5000", "217may89", 2, 4},
        {"not a book id", "21?feb89", 4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileload(c.nfiles, flight(c.id)), c.rc) << c.what;
        close_book();
    }
    std::remove(machine_path(m_, "C:\\TVBKDATA\\217feb89.tot").c_str());
    EXPECT_EQ(fileload(2, flight("217feb89")), 0);   // the totals file is not asked for
    close_book();
    EXPECT_EQ(fileload(4, flight("217feb89")), 6);
    close_book();
    std::remove(names.c_str());
    EXPECT_EQ(fileload(2, flight("217feb89")), 5);
}

TEST_F(Yx03bBookFiles, HeaderRecordsInAnyOrderAndAStrangeOne) {
    BookFile b = tiny_book(stations(), FEB89);
    std::memcpy(b.order, "CAB", 3);
    ASSERT_TRUE(tiny_write("C:\\TVBKDATA\\ORDER.ZRX", b));
    ASSERT_EQ(hdr_file("C:\\TVBKDATA\\ORDER.ZRX", &fdata, true), 0);
    EXPECT_EQ(univcell[19], 20000u);
    EXPECT_EQ(wkstart[3], FEB89[3]);
    EXPECT_EQ(fdata.list->count, 2);
    EXPECT_EQ(fdata.rec[0], 38);   // the first record after the index stays in the buffer
    close_book();

    std::vector<uint8_t> bytes = book_encode(b);
    bytes[0] = 'Q';
    ASSERT_EQ(fmt_write_file("C:\\TVBKDATA\\ODD.ZRX", bytes), 0);
    ASSERT_EQ(hdr_file("C:\\TVBKDATA\\ODD.ZRX", &fdata, true), 0);
    EXPECT_EQ(machine_read(m_, "C:\\KVR_ELOG.$$$").rfind("Mkt info sequence error ", 0), 0u);
}

TEST_F(Yx03bBookFiles, SeekAdvanceAndRetreat) {
    write_book("217feb89", stations());
    ASSERT_EQ(fileload(2, flight("217feb89")), 0);
    key(5100, 2);
    ASSERT_EQ(seek_stn(&fdata, look.key), 0);
    ASSERT_EQ(rdrec(&fdata), 0);
    fdata.lastqh = fdata.rec[0];
    EXPECT_EQ(fdata.lastqh, 38);
    // Forward to 8:00p: the first of its two records.
    ASSERT_EQ(advance(&fdata, 57), 0);
    getrtg(&fdata.cell, fdata.rec);
    EXPECT_EQ(fdata.cell.qh, 57);
    EXPECT_EQ(fdata.cell.weeks, 0xC);
    // 8:30p has no record of its own: the next one is taken.
    ASSERT_EQ(advance(&fdata, 59), 0);
    EXPECT_EQ(fdata.rec[0], 60);
    // Back to 8:00p again from the day's start.
    ASSERT_EQ(retreat(&fdata, 57), 0);
    getrtg(&fdata.cell, fdata.rec);
    EXPECT_EQ(fdata.cell.qh, 57);
    EXPECT_EQ(fdata.cell.cell[0], 100u + 57);

    key(5555, 2);
    EXPECT_EQ(seek_stn(&fdata, look.key), 2);
    key(5100, 9);
    ASSERT_EQ(seek_stn(&fdata, look.key), 0);
    ASSERT_EQ(rdrec(&fdata), 0);
    EXPECT_EQ(fdata.rec[0], 1);   // the Monday-to-Friday block starts at 6:00a
}

// advance over the held book lands where it lands over the file read record
// by record: the same result, record, quarter hour and position, also when
// the end of the file comes first.
TEST_F(Yx03bBookFiles, AdvanceOverTheHeldBookAsOverTheFile) {
    write_book("217feb89", stations());
    ASSERT_EQ(fileload(2, flight("217feb89")), 0);
    bookfile plain;
    ASSERT_EQ(osopen("C:\\TVBKDATA\\217feb89.zrx", DOS_O_READ, &plain.fh), 0);
    plain.list = fdata.list;
    struct Case {
        int stn, day, target;
    } cases[] = {
        {5100, 2, 38}, {5100, 2, 39}, {5100, 2, 57}, {5100, 2, 58}, {5100, 2, 59}, {5100, 2, 96},
        {5100, 2, 97}, {5100, 8, 2},  {5100, 9, 96}, {5100, 9, 200}, {5000, 3, 95}, {5000, 9, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stn) + " " + std::to_string(c.day) + " " + std::to_string(c.target));
        key(c.stn, c.day);
        int rcs[2];
        int32_t pos[2];
        for (bookfile* f : {&fdata, &plain}) {
            ASSERT_EQ(seek_stn(f, look.key), 0);
            ASSERT_EQ(rdrec(f), 0);
            f->lastqh = f->rec[0];
            const int i = f == &fdata ? 0 : 1;
            rcs[i] = advance(f, c.target);
            ASSERT_EQ(oslseek(f->fh, DOS_SEEK_CUR, 0, &pos[i]), 0);
        }
        EXPECT_EQ(rcs[0], rcs[1]);
        EXPECT_EQ(pos[0], pos[1]);
        EXPECT_EQ(fdata.lastqh, plain.lastqh);
        EXPECT_EQ(std::memcmp(fdata.rec, plain.rec, BK_REC), 0);
    }
    plain.list = nullptr;
    osclose(plain.fh);
}

// seek_stn over the held book, which goes straight to the day, and over the
// file: the same result, position and routine name for stations in the index
// and not, every day code and codes out of range, and a handle closed behind
// the book's back.
TEST_F(Yx03bBookFiles, SeekStnOverTheHeldBookAsOverTheFile) {
    write_book("217feb89", stations());
    ASSERT_EQ(fileload(2, flight("217feb89")), 0);
    bookfile plain;
    ASSERT_EQ(osopen("C:\\TVBKDATA\\217feb89.zrx", DOS_O_READ, &plain.fh), 0);
    plain.list = fdata.list;
    const int days[] = {1, 2, 3, 5, 8, 9, 10};
    for (bool closed : {false, true}) {
        if (closed) {
            ASSERT_EQ(osclose(fdata.fh), 0);
            ASSERT_EQ(osclose(plain.fh), 0);
        }
        for (int stn : {5000, 5100, 5200})
            for (int day : days) {
                SCOPED_TRACE(std::to_string(stn) + " " + std::to_string(day) + (closed ? " closed" : ""));
                key(stn, day);
                int rcs[2];
                int32_t pos[2] = {-1, -1};
                std::string rtn[2];
                for (bookfile* f : {&fdata, &plain}) {
                    const int i = f == &fdata ? 0 : 1;
                    int32_t at = 0;
                    if (!closed) {
                        ASSERT_EQ(oslseek(f->fh, DOS_SEEK_SET, 5 * BK_REC, &at), 0);
                    }
                    set_rtn("before");
                    rcs[i] = seek_stn(f, look.key);
                    rtn[i] = curr_rtn;
                    if (!closed) {
                        ASSERT_EQ(oslseek(f->fh, DOS_SEEK_CUR, 0, &pos[i]), 0);
                    }
                }
                EXPECT_EQ(rcs[0], rcs[1]);
                EXPECT_EQ(pos[0], pos[1]);
                EXPECT_EQ(rtn[0], rtn[1]);
                if (closed) {
                    EXPECT_NE(rcs[0], 0);
                }
            }
    }
    plain.list = nullptr;
    bk_close(fdata.fh);   // the bytes let go; the handle was closed above
    fdata.fh = -1;
}

// retreat over the held book, where a move to the station, day and quarter
// hour of the move before is taken again from what it found, lands where it
// lands over the file: the same result, record, quarter hour, position and
// routine name, through moves in between and a move past the end.
TEST_F(Yx03bBookFiles, RetreatOverTheHeldBookAsOverTheFile) {
    write_book("217feb89", stations());
    ASSERT_EQ(fileload(2, flight("217feb89")), 0);
    bookfile plain;
    ASSERT_EQ(osopen("C:\\TVBKDATA\\217feb89.zrx", DOS_O_READ, &plain.fh), 0);
    plain.list = fdata.list;
    struct Case {
        int stn, day, target, forward;   // forward: an advance after the move, 0 none
    } cases[] = {
        {5100, 2, 57, 0},  {5100, 2, 57, 60}, {5100, 2, 57, 0},  {5100, 2, 58, 0}, {5100, 2, 57, 0},
        {5100, 3, 57, 0},  {5100, 2, 57, 96}, {5000, 2, 57, 0},  {5100, 2, 57, 0}, {5100, 9, 96, 0},
        {5100, 9, 96, 0},  {5100, 9, 97, 0},  {5100, 9, 97, 0},  {5000, 9, 200, 0}, {5000, 9, 200, 0},
        {5000, 2, 40, 41}, {5000, 2, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stn) + " " + std::to_string(c.day) + " " + std::to_string(c.target));
        key(c.stn, c.day);
        int rcs[2];
        int32_t pos[2];
        std::string rtn[2];
        for (bookfile* f : {&fdata, &plain}) {
            const int i = f == &fdata ? 0 : 1;
            set_rtn("before");
            rcs[i] = retreat(f, c.target);
            rtn[i] = curr_rtn;
            if (rcs[i] == 0 && c.forward) {
                ASSERT_EQ(advance(f, c.forward), 0);
            }
            ASSERT_EQ(oslseek(f->fh, DOS_SEEK_CUR, 0, &pos[i]), 0);
        }
        EXPECT_EQ(rcs[0], rcs[1]);
        EXPECT_EQ(pos[0], pos[1]);
        EXPECT_EQ(rtn[0], rtn[1]);
        EXPECT_EQ(fdata.lastqh, plain.lastqh);
        EXPECT_EQ(std::memcmp(fdata.rec, plain.rec, BK_REC), 0);
    }
    plain.list = nullptr;
    osclose(plain.fh);
}

TEST_F(Yx03bBookFiles, ProgramNames) {
    std::vector<PgmEntry> e = {pgm_entry(0, ""), pgm_entry(1, "NEWS"), pgm_blank_entry(), pgm_entry(0, "ZERO"),
                               pgm_entry(4, "")};
    for (int i = 5; i <= 27; ++i) e.push_back(pgm_entry(static_cast<uint16_t>(i), ("SHOW " + std::to_string(i)).c_str()));
    e.push_back(pgm_entry(26, "ODD"));   // index 28
    ASSERT_TRUE(tiny_names("C:\\TVBKDATA\\T.DNM", e));
    int16_t fh = -1;
    ASSERT_EQ(osopen("C:\\TVBKDATA\\T.DNM", 0, &fh), 0);
    struct Case {
        int index, rc;
        const char* name;
    } cases[] = {
        {1, 0, "NEWS          "}, {0, 0, "              "},   // entry 0 counts even blank
        {2, 4, ""},                                          // number field of blanks
        {3, 4, ""},                                          // number 0 above index 0
        {4, 4, ""},                                          // a blank name
        {27, 0, "SHOW 27       "}, {28, -1, ""},             // past 26 with the number 26
        {29, -1, ""}, {400, -1, ""},                         // past the end
        {-3, 1, ""},
    };
    for (const Case& c : cases) {
        char name[PGM_LEN + 1] = "";
        EXPECT_EQ(getpgm(fh, c.index, name), c.rc) << c.index;
        if (c.rc == 0) {
            EXPECT_STREQ(name, c.name) << c.index;
        }
    }
    osclose(fh);
}

// Names looked up again in a held names file, among them indexes that share
// a place in what is kept (256 apart), give what the file gives: the same
// result, name, position and routine name; another file taken in later
// under the same handle gives its own names.
TEST_F(Yx03bBookFiles, ProgramNamesFoundAgainAsInTheFile) {
    std::vector<PgmEntry> one, two;
    for (int i = 0; i < 300; ++i) {
        const uint16_t number = static_cast<uint16_t>(i == 26 ? 26 : i + 1000);
        one.push_back(i % 7 == 3 ? pgm_blank_entry() : pgm_entry(number, ("SHOW " + std::to_string(i)).c_str()));
        two.push_back(pgm_entry(number, ("OTHER " + std::to_string(i)).c_str()));
    }
    two[40] = pgm_entry(26, "PAST TWENTYSIX");
    ASSERT_TRUE(tiny_names("C:\\TVBKDATA\\ONE.DNM", one));
    ASSERT_TRUE(tiny_names("C:\\TVBKDATA\\TWO.DNM", two));
    const int order[] = {1, 1, 257, 1, 257, 3, 3, 26, 40, 40, 299, 43, 299, 300, 300, 43, 0, 256, 0};
    for (const char* file : {"C:\\TVBKDATA\\ONE.DNM", "C:\\TVBKDATA\\TWO.DNM"}) {
        int16_t held = -1, plain = -1;
        ASSERT_EQ(bk_open(file, &held), 0);
        ASSERT_EQ(osopen(file, DOS_O_READ, &plain), 0);
        for (int index : order) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(index));
            char names[2][PGM_LEN + 1];
            int rcs[2];
            int32_t pos[2];
            std::string rtn[2];
            for (int i = 0; i < 2; ++i) {
                const int16_t fh = i == 0 ? held : plain;
                std::memset(names[i], '#', sizeof names[i]);
                set_rtn("before");
                rcs[i] = getpgm(fh, index, names[i]);
                rtn[i] = curr_rtn;
                ASSERT_EQ(oslseek(fh, DOS_SEEK_CUR, 0, &pos[i]), 0);
            }
            EXPECT_EQ(rcs[0], rcs[1]);
            EXPECT_EQ(pos[0], pos[1]);
            EXPECT_EQ(rtn[0], rtn[1]);
            EXPECT_EQ(std::memcmp(names[0], names[1], sizeof names[0]), 0);
        }
        osclose(plain);
        ASSERT_EQ(bk_close(held), 0);
    }
}

}  // namespace
