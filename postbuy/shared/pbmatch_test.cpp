/*
 * Checks the date arithmetic by itself and then the hand-over, save and opening of a match file on
 * a simulated machine. The fixture sets the schedule state and writes work files record by record.
 * A test then runs sav_pbm or read_pbm, closes the files and reads data and index back through
 * handles of its own. Closing comes first so that the results are read from the files and not from
 * the session's open handles.
 */
#include "postbuy/shared/pbmatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/machine.h"

namespace {

// Covers both directions within a year and across its end, with leap and common years. 99364 + 3
// passes the 365 days of 99 by two, giving day 2 of year 0, which is the plain number 2.
TEST(JulAdd, AcrossYearEnds) {
    struct Case { int32_t from; int16_t fwd, days; int32_t want; };
    const Case cases[] = {
        {99364, 1, 3, 2},        // into year 0
        {2, 0, 3, 99364},        // back into 99
        {91063, 1, 97, 91160},
        {92363, 1, 6, 93003},    // 1992 has 366 days
        {92360, 1, 6, 92366},
        {93004, 0, 7, 92363},
        {91001, 0, 1, 90365},
        {92001, 0, 1, 91365},
        {93001, 0, 1, 92366},
        {91100, 0, 99, 91001},
    };
    for (const Case& c : cases) {
        int32_t d = c.from;
        jul_add(&d, c.fwd, c.days);
        EXPECT_EQ(d, c.want) << c.from << (c.fwd ? " + " : " - ") << c.days;
    }
}

// An ordered spot as it stands before dating: the week number is in NEWVAL and the week dates are
// still blank. Status 0000 and degree 0 are the values that the first hand-over puts into its
// keys.
mtchrec ordered(int week, const char* stn) {
    mtchrec r;
    blank_mtch(&r);
    r.rectype = 'E';
    std::memcpy(r.m_status, "0000", 4);
    r.deg_mtch = 0;
    set_field(r.stncode, 5, stn);
    r.newval = static_cast<uint8_t>(week);
    r.days = 0x1F;
    r.st_qh = 5;
    r.end_qh = 12;
    return r;
}

class Match : public ::testing::Test {
protected:
    // The defaults are a hand-over in ENTER mode without a save; tests that need another route
    // change mode, eskape or namesave afterwards. The Wednesday start makes week 1 begin two days
    // before the flight, at 91063.
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        std::strcpy(schname, "SPRING91");
        mode = PB_ENTER;
        eskape = ESK_MAIN;
        namesave = 0;
        blank_recc(&recc);
        recc.fldate1 = 91065;    // Wednesday, March 6, 1991
    }
    // Runs after tests that have already closed the files, which close_pbm allows.
    void TearDown() override { close_pbm(); }

    // work.pbm as the buy import leaves it: H and E records, no index.
    void make_work(const std::vector<mtchrec>& recs, const char* path = WORK_PBM) {
        ASSERT_EQ(dbcreate(path, MTCH_COUNT, pbfields + MTCH_FIRST), 0);
        dbcfile* f;
        ASSERT_EQ(dbopen(path, &f), 0);
        mtchrec h;
        // The header has to be record 1, because sav_pbm gives that number the H key and looks for
        // spots from record 2 on.
        header_mtch(&h);
        uint8_t b[MTCH_RECLEN];
        put_mtch(h, b);
        ASSERT_EQ(dbputr(f, 1, b), 0);
        int32_t n = 1;
        for (const mtchrec& r : recs) {
            put_mtch(r, b);
            ASSERT_EQ(dbputr(f, ++n, b), 0);
        }
        ASSERT_EQ(dbclose(f), 0);
    }
    // Element i holds record i + 1, deleted ones included; flags, when given, receives the delete
    // marks in the same order. Reading ends at the first result other than 0, normally the end of
    // the file.
    std::vector<mtchrec> read_all(const char* path, std::vector<uint8_t>* flags = nullptr) {
        std::vector<mtchrec> v;
        dbcfile* f;
        EXPECT_EQ(dbopen(path, &f), 0);
        uint8_t b[MTCH_RECLEN], del;
        for (int32_t r = 1; dbgetr(f, r, b, &del) == 0; r++) {
            mtchrec x;
            get_mtch(b, &x);
            v.push_back(x);
            if (flags) flags->push_back(del);
        }
        dbclose(f);
        return v;
    }
    // Returns the pairs in the order in which the index yields them, so the tests check sorting as
    // well as content.
    std::vector<std::pair<std::string, int32_t>> keys() {
        std::vector<std::pair<std::string, int32_t>> v;
        dbcindex* ix;
        EXPECT_EQ(dbiopen(WORK_PMX, &ix), 0);
        char key[PMX_KEYLEN];
        int32_t rec;
        while (dbnkey(ix, key, &rec) == 0) v.push_back({std::string(key, PMX_KEYLEN), rec});
        dbiclose(ix);
        return v;
    }
    Machine m;
};

// The date fields hold six characters without a terminating null, so the length must be given.
std::string date(const char* f) { return std::string(f, 6); }

// Weeks 1, 14 and 2 take in both ends of the table and are out of order in the file, so each spot
// must be looked up by its number.
TEST_F(Match, FirstHandOverDatesTheOrderedSpotsAndBuildsTheIndex) {
    make_work({ordered(1, " 5001"), ordered(14, " 5001"), ordered(2, " 5002")});
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    auto v = read_all(WORK_PBM);
    ASSERT_EQ(v.size(), 4u);
    // week 1 runs from the Monday before the Wednesday start to the Sunday after
    EXPECT_EQ(v[1].wk_jul, 91063);
    EXPECT_EQ(date(v[1].invdate), "030491");
    EXPECT_EQ(date(v[1].invdat2), "031091");
    // Zero shows that the spot counts as dated; the next hand-over relies on it.
    EXPECT_EQ(v[1].newval, 0);
    // week 14 ends 97 days after that Monday
    EXPECT_EQ(v[2].wk_jul, 91154);
    EXPECT_EQ(date(v[2].invdat2), "060991");
    EXPECT_EQ(date(v[3].invdate), "031191");
    EXPECT_EQ(v[0].rectype, 'H');
    EXPECT_EQ(v[0].wk_jul, 0);

    auto k = keys();
    ASSERT_EQ(k.size(), 4u);
    // The 17 characters are E, the station " 5001", the Monday as 910304, the status 0000 and the
    // degree as a zero byte. The explicit length keeps that last byte in the string.
    EXPECT_EQ(k[0].first, std::string("E 50019103040000\0", 17));
    EXPECT_EQ(k[0].second, 2);
    EXPECT_EQ(k[1].first, std::string("E 50019106030000\0", 17));
    EXPECT_EQ(k[1].second, 3);
    EXPECT_EQ(k[2].first, std::string("E 50029103110000\0", 17));
    // H sorts behind E, so the header comes last although it is record 1.
    EXPECT_EQ(k[3].first, "H" + std::string(16, ' '));
    EXPECT_EQ(k[3].second, 1);
}

// After the first call the NEWVAL of record 2 is 0, which ends the second pass before it changes
// anything. Equal keys show that none was added twice.
TEST_F(Match, SecondHandOverStopsAtTheDatedRecords) {
    make_work({ordered(1, " 5001"), ordered(3, " 5002")});
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    auto before = keys();
    auto recs = read_all(WORK_PBM);
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    EXPECT_EQ(keys(), before);
    auto again = read_all(WORK_PBM);
    ASSERT_EQ(again.size(), recs.size());
    for (size_t i = 0; i < recs.size(); i++) EXPECT_EQ(again[i].wk_jul, recs[i].wk_jul);
}

// Thursday is three days after Monday, so week 1 starts at 92363. Its Sunday crosses the end of a
// leap year: 363 + 6 - 366 = 3, or January 3, 1993. Week 2 follows at 93004.
TEST_F(Match, FlightStartingOnAThursdayAtTheYearEnd) {
    recc.fldate1 = 92366;    // Thursday, December 31, 1992
    make_work({ordered(1, " 5001"), ordered(2, " 5001")});
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    auto v = read_all(WORK_PBM);
    EXPECT_EQ(v[1].wk_jul, 92363);
    EXPECT_EQ(date(v[1].invdate), "122892");
    EXPECT_EQ(date(v[1].invdat2), "010393");
    EXPECT_EQ(v[2].wk_jul, 93004);
    EXPECT_EQ(date(v[2].invdate), "010493");
}

TEST_F(Match, SavingUnderTheNameCopiesEveryRecordWithItsNumber) {
    make_work({ordered(1, " 5001"), ordered(2, " 5001"), ordered(3, " 5002")});
    dbcfile* f;
    ASSERT_EQ(dbopen(WORK_PBM, &f), 0);
    // Record 3 is the second spot, since the header takes number 1; in the vectors below it is
    // element 2.
    ASSERT_EQ(dbdelete(f, 3), 0);
    ASSERT_EQ(dbclose(f), 0);
    namesave = 1;
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    std::vector<uint8_t> flags;
    auto copy = read_all(PB_DIR "SPRING91.PBM", &flags);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(flags, (std::vector<uint8_t>{0, 0, 1, 0}));
    EXPECT_EQ(copy[1].wk_jul, 91063);
    // Two weeks after the first Monday: 91063 + 14.
    EXPECT_EQ(copy[3].wk_jul, 91077);       // week 3
    EXPECT_EQ(copy[2].newval, 2);           // the deleted record is copied as it stood
    auto work = read_all(WORK_PBM);
    EXPECT_EQ(work[1].wk_jul, 91063);       // the work file is brought up to date too
    // A save under the name returns before the index is built, even in ENTER mode.
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PMX"));
}

// Only the saved copy is created here. Without work.pbm the save takes the schedule as having no
// match file and removes the old one.
TEST_F(Match, ScheduleWithoutAMatchFileLosesItsOldCopy) {
    make_work({ordered(1, " 5001")}, PB_DIR "spring91.pbm");
    namesave = 1;
    mode = PB_MODIFY;
    ASSERT_EQ(sav_pbm(), 0);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBM"));
}

TEST_F(Match, OpeningAScheduleCopiesItsMatchFileAndIndexesIt) {
    mode = PB_ENTER;
    make_work({ordered(1, " 5001"), ordered(2, " 5002")});
    namesave = 1;
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    // With the work file gone, read_pbm has to go back to the saved copy.
    ASSERT_EQ(osdelete(WORK_PBM), 0);

    mode = PB_MODIFY;
    read_pbm();
    close_pbm();
    auto work = read_all(WORK_PBM);
    auto copy = read_all(PB_DIR "SPRING91.PBM");
    ASSERT_EQ(work.size(), copy.size());
    uint8_t a[MTCH_RECLEN], b[MTCH_RECLEN];
    for (size_t i = 0; i < work.size(); i++) {
        put_mtch(work[i], a);
        put_mtch(copy[i], b);
        // Comparing the packed records covers all their fields at once.
        EXPECT_EQ(std::memcmp(a, b, MTCH_RECLEN), 0) << i;
    }
    auto k = keys();
    ASSERT_EQ(k.size(), 3u);
    // Three keys for two spots: the header is indexed from its own record here and again sorts
    // last.
    EXPECT_EQ(k.back().first.substr(0, 1), "H");
}

TEST_F(Match, OpeningWithAWorkFileOnlyRebuildsAMissingIndex) {
    make_work({ordered(1, " 5001")}, PB_DIR "spring91.pbm");
    // The work file gets two spots and the saved copy one, so the three records found at the end
    // prove that the copy did not replace it. The stations are written in descending order to show
    // that the index sorts them.
    make_work({ordered(0, " 5009"), ordered(0, " 5008")});
    mode = PB_MODIFY;
    read_pbm();
    close_pbm();
    auto k = keys();
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].first.substr(0, 6), "E 5008");
    EXPECT_EQ(k[1].first.substr(0, 6), "E 5009");
    EXPECT_EQ(read_all(WORK_PBM).size(), 3u);
}

// A saved copy exists and work.pbm does not, which would normally lead to a copy; coming from the
// estimates editor must prevent it.
TEST_F(Match, EstimatesEditorHandOverLeavesTheMatchFileAlone) {
    make_work({ordered(1, " 5001")}, PB_DIR "spring91.pbm");
    mode = PB_MODIFY;
    eskape = ESK_ESTIMATES;
    read_pbm();
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBM"));
}

}  // namespace
