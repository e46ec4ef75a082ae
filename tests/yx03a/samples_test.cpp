// The saved sample schedules: deterministic, readable by the system's own
// readers, and their spots where the sample books put stations, days and hours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/lists/dates.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/thsnds.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/schedules.h"

namespace fs = std::filesystem;

namespace {

// Keys are the file names as the host directory holds them, while the bytes are read through the
// DOS path. Comparing two of these maps therefore checks names and contents at once.
std::map<std::string, std::string> post_files(const Machine& m) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(m.root + "/c/kvrpost"))
        files[e.path().filename().string()] = machine_read(m, "C:\\KVRPOST\\" + e.path().filename().string());
    return files;
}

TEST(SampleSchedules, TwoRunsGiveTheSameFiles) {
    // Two separate machines, so the second write cannot pick up anything the first one left
    // behind.
    Machine a = machine_make(), b = machine_make();
    ASSERT_EQ(write_sample_schedules(a.root), 0);
    ASSERT_EQ(write_sample_schedules(b.root), 0);
    auto fa = post_files(a), fb = post_files(b);
    EXPECT_EQ(fa, fb);
    std::set<std::string> names;
    for (const auto& [n, bytes] : fa) names.insert(n);
    // The whole set is compared: a stray extra file fails here even when both runs agree on it.
    // Only atl89buy has a .pbm.
    EXPECT_EQ(names, (std::set<std::string>{"atl89buy.pbe", "atl89buy.pbh", "atl89buy.pbm", "atl89buy.pbs",
                                            "atl89hnd.pbe", "atl89hnd.pbh", "atl89hnd.pbs", "atl89rpt.pbe",
                                            "atl89rpt.pbh", "atl89rpt.pbs"}));
}

// Runs the post-buy readers inside the test process. They keep their results in globals (reca,
// recc, the list heads, pbest, pbact), so each test opens one schedule and TearDown must release
// everything before the next test.
class Samples : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_EQ(write_sample_schedules(m.root), 0);
        ASSERT_TRUE(write_books(m.root));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    }
    // Also runs when open() stopped halfway or was never called, hence the null checks. Setting
    // the pointers back to null keeps the next test from using or closing them again.
    void TearDown() override {
        close_pbm();
        for (dbcfile** f : {&pbest, &pbact})
            if (*f) dbclose(*f), *f = nullptr;
        for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead})
            if (*l) LLSTCLOS(*l), *l = nullptr;
    }
    // Opens a schedule as MODIFY does.
    void open(const char* name) {
        // readpb and read_pbm take no arguments, so the globals are set up first. A failed ASSERT
        // in here leaves only open(): the calling test carries on with whatever was loaded by
        // then.
        std::strcpy(schname, name);
        mode = PB_MODIFY;
        eskape = ESK_MAIN;
        reload = 0;
        ASSERT_EQ(new_fltlist(&flthead), 0);
        ASSERT_EQ(new_stnlist(&stnhead), 0);
        ASSERT_EQ(new_dptlist(&dpthead), 0);
        char path[24];
        pbpath(path, name, "PBH");
        ASSERT_EQ(osopen(path, DOS_O_READ, &pbfh), 0);
        ASSERT_EQ(readpb(), 0);
        osclose(pbfh);
        pbfh = -1;
        read_pbm();
    }
    // Reads from record 1 until dbgetr reports an error, which is taken as the end of the file.
    // The deleted mark is not looked at, and each spot's pbsnum has to equal its record number.
    std::vector<pbact_rec> spots() {
        std::vector<pbact_rec> v;
        uint8_t b[ACT_RECLEN], del;
        for (int32_t r = 1; dbgetr(pbact, r, b, &del) == 0; r++) {
            pbact_rec s;
            get_pbact(b, &s);
            EXPECT_EQ(s.pbsnum, static_cast<uint32_t>(r));
            v.push_back(s);
        }
        return v;
    }
    Machine m;
};

// Where a spot falls in the sample books.
enum Fall { REPORTED, OUTSIDE_HOURS, STATION_MISSING, BOOK_MISSING };

// The first check that fails decides, in the order book, station, hours: a spot in a month without
// a book is BOOK_MISSING whatever its station. Only the month is compared, so "02" at the start of
// bkmnth looks for month0 1. The fields have no terminating NUL, hence the explicit lengths.
Fall fall_of(const SampleMarket& mk, const pbact_rec& s) {
    std::string bk(s.bkmnth, 6);
    int month0 = std::stoi(bk.substr(0, 2)) - 1;
    int book = -1;
    for (size_t i = 0; i < mk.books.size(); i++)
        if (mk.books[i].month0 == month0) book = static_cast<int>(i);
    if (book < 0) return BOOK_MISSING;
    int code = std::stoi(std::string(s.stncode, 5));
    // The book's index is also its bit in absent_books: index 2 tests mask 4.
    for (const SampleStation& st : mk.stations)
        if (st.code == code && (st.absent_books & (1 << book))) return STATION_MISSING;
    // Day code '2' is slot 0, '3' is slot 1.
    int slot = s.daycode - '2';
    int qh = std::stoi(std::string(s.qhcode, 2));
    if (qh < sample_first_qh(slot) || qh > sample_last_qh(slot)) return OUTSIDE_HOURS;
    return REPORTED;
}

TEST_F(Samples, HandScheduleSpotsFallInsideAndOutsideTheBooks) {
    open(SAMPLE_SCH_HAND);
    const SampleMarket& mk = *sample_market(105);
    EXPECT_EQ(std::string(reca.mktcode, 3), "105");
    EXPECT_NE(reca.updstat, 0);
    EXPECT_EQ(flthead->count, 2);
    std::map<Fall, int> falls;
    for (const pbact_rec& s : spots()) {
        falls[fall_of(mk, s)]++;
        // the day code is the air date's weekday, the quarter hour its time's
        char ymd[7];
        mdy_ymds(std::string(s.spotdate, 6).c_str(), ymd);
        int16_t day;
        day_of_week(ymd, &day);
        EXPECT_EQ(s.daycode, '0' + day);
        // The stored time is five characters; clk_qtr gets it with a colon after the second, which
        // makes six and the NUL.
        char clock[7] = {s.spottime[0], s.spottime[1], ':', s.spottime[2], s.spottime[3], s.spottime[4], 0};
        int16_t qh;
        clk_qtr(clock, &qh);
        EXPECT_EQ(qh, std::stoi(std::string(s.qhcode, 2))) << clock;
    }
    EXPECT_GE(falls[REPORTED], 1);
    EXPECT_GE(falls[OUTSIDE_HOURS], 1);
    EXPECT_GE(falls[STATION_MISSING], 1);
    EXPECT_GE(falls[BOOK_MISSING], 1);
    // the month without a book names a book file that is not there
    EXPECT_FALSE(machine_exists(m, "C:\\TVBKDATA\\105MAR89.ZRX"));
    EXPECT_TRUE(machine_exists(m, "C:\\TVBKDATA\\105FEB89.ZRX"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBM"));   // set up by hand: no match file
}

TEST_F(Samples, ImportedScheduleCarriesItsBuyAndOrderedSpots) {
    open(SAMPLE_SCH_BUY);
    BuyFile buy = sample_buy(*sample_market(105));
    EXPECT_EQ(recz.buycode, static_cast<int32_t>(buy.buy_code));
    EXPECT_EQ(recz.buyrev, static_cast<int32_t>(buy.revision));
    EXPECT_EQ(stnhead->count, buy.stations.size());
    int ordered = 0;
    for (const BuyLine& l : buy.lines) ordered += l.spots;
    ASSERT_NE(fpmtchx, nullptr);
    dbcfile* f = nullptr;
    ASSERT_EQ(dbopen(WORK_PBM, &f), 0);
    int32_t n = 0;
    ASSERT_EQ(dbsize(f, &n), 0);
    // One header record, then one record per ordered spot, not per buy line: a line of 3 spots
    // accounts for 3 records.
    EXPECT_EQ(n, ordered + 1);
    uint8_t b[MTCH_RECLEN], del;
    for (int32_t r = 1; r <= n; r++) {
        ASSERT_EQ(dbgetr(f, r, b, &del), 0);
        mtchrec e;
        get_mtch(b, &e);
        EXPECT_EQ(e.rectype, r == 1 ? 'H' : 'E');
        if (r == 1) continue;
        EXPECT_EQ(e.newval, 0);   // dated when it was saved
        // A week may begin up to six days before the flight does: with fldate1 at 100, 94 still
        // passes and 93 does not.
        EXPECT_GE(e.wk_jul, recc.fldate1 - 6);
        EXPECT_LE(e.wk_jul, recc.fldate2);
    }
    dbclose(f);
    // estimates by daypart within station, with one total per station whose
    // thousands are its dayparts' sum in the stored form
    std::set<std::string> totals;
    // Running sums per demographic, keyed by station. They are compared as soon as the 'S' record
    // is met, so a station's dayparts must come before its total in the file.
    std::map<std::string, double> sums[3];
    uint8_t eb[EST_RECLEN];
    for (int32_t r = 1; dbgetr(pbest, r, eb, &del) == 0; r++) {
        pbest_rec e;
        get_pbest(eb, &e);
        if (del) continue;
        std::string stn(e.stncode, 5);
        double th[3];
        for (int k = 0; k < 3; k++) ASSERT_TRUE(thsnds_get(e.thsnds[k], &th[k])) << r;
        if (e.stn_day != 'S') {
            for (int k = 0; k < 3; k++) sums[k][stn] += th[k];
            continue;
        }
        EXPECT_TRUE(totals.insert(stn).second);
        double cost = std::atof(std::string(e.cost, 7).c_str());
        for (int k = 0; k < 3; k++) {
            // Thousands are stored to one decimal, so 0.05 is half of the last stored digit.
            EXPECT_NEAR(th[k], sums[k][stn], 0.05) << stn << " demographic " << k;
            // No cost per thousand can be worked out from zero thousands. The stored figure is in
            // hundredths, 1250 for 12.50, and 0.006 leaves room for rounding to the nearest
            // hundredth.
            if (th[k] > 0) {
                EXPECT_NEAR(std::atof(std::string(e.cpm[k], 6).c_str()) / 100, cost / th[k], 0.006) << stn;
            }
        }
    }
    // The checks on totals sit inside the loop and would pass unnoticed if the file held none.
    EXPECT_FALSE(totals.empty());
    ASSERT_EQ(dbgetr(pbest, 11, eb, &del), 0);
    pbest_rec rec11;
    get_pbest(eb, &rec11);
    EXPECT_EQ(rec11.stn_day, 'S');
    EXPECT_EQ(std::string(rec11.thsnds[0], 7), "  18814");   // 338.4 + 712.2 + 830.8 thousand
    EXPECT_EQ(recc.estkind, 'D');
}

TEST_F(Samples, CompleteScheduleHasItsRatings) {
    open(SAMPLE_SCH_DONE);
    EXPECT_EQ(reca.updstat, 0);
    EXPECT_EQ(reca.progress, 30);
    for (const pbact_rec& s : spots()) {
        // Blank fields mean a spot not yet rated; of the demographics, only the first is looked
        // at.
        EXPECT_NE(std::string(s.pgmname, 14), std::string(14, ' '));
        EXPECT_NE(std::string(s.demo[0].zrxrtg, 3), "   ");
        EXPECT_EQ(fall_of(*sample_market(105), s), REPORTED);
    }
}

}  // namespace
