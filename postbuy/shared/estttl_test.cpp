/*
 * Builds estimates files inside a test machine, runs est_ttl or est_ttl_held on them and reads
 * back what was written. The fixture tests look at single totals field by field; the held tests
 * compare whole file images, with est_ttl's output as the reference; the last test feeds odd field
 * contents through a total. The shared handles pbest and pbestx are also what the code under test
 * uses, so they have to be open before the call and closed and nulled after it. Keys must be in
 * the index before totalling, since the walk sees only what the index lists.
 */
#include "postbuy/shared/estttl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/screen/fileio.h"
#include "postbuy/shared/figfield.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/machine.h"

namespace {

struct Est {
    const char* stn;
    const char* dpt;
    char kind;
    const char* spots;
    const char* cost;
    const char* grps[3];
    const char* thsnds[3];
};

pbest_rec make(const Est& e) {
    pbest_rec r;
    // Blanking first matters for the rating, CPP and CPM fields, which Est does not carry and
    // which would otherwise hold stray bytes.
    blank_pbest(&r);
    set_field(r.stncode, 5, e.stn);
    set_field(r.dptcode, 3, e.dpt);
    r.stn_day = e.kind;
    set_field(r.nospots, 4, e.spots);
    set_field(r.cost, 7, e.cost);
    for (int d = 0; d < 3; d++) {
        set_field(r.grps[d], 4, e.grps[d]);
        set_field(r.thsnds[d], 7, e.thsnds[d]);
    }
    return r;
}

std::string text(const char* f, int n) { return std::string(f, n); }

class EstTtl : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        ASSERT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBE, &pbest), 0);
    }
    void TearDown() override {
        // The index goes before the file it belongs to, and the null tests cover a test that
        // failed early or never called index().
        if (pbestx) dbiclose(pbestx), pbestx = nullptr;
        if (pbest) dbclose(pbest), pbest = nullptr;
    }
    // Appends behind the last record and adds no key, so index() has to follow the last add before
    // a total run.
    void add(const Est& e) {
        int32_t n;
        ASSERT_EQ(dbsize(pbest, &n), 0);
        uint8_t b[EST_RECLEN];
        put_pbest(make(e), b);
        ASSERT_EQ(dbputr(pbest, n + 1, b), 0);
    }
    // A fresh index over every record, as the apply-changes code builds it.
    void index() {
        // An index left from an earlier call is closed before its file is created anew, which is
        // how a test brings freshly appended totals into the walk.
        if (pbestx) dbiclose(pbestx);
        ASSERT_EQ(dbicreate(WORK_PEX, PEX_EXPR, PEX_KEYLEN, 'C'), 0);
        ASSERT_EQ(dbiopen(WORK_PEX, &pbestx), 0);
        int32_t n;
        ASSERT_EQ(dbsize(pbest, &n), 0);
        for (int32_t r = 1; r <= n; r++) {
            uint8_t b[EST_RECLEN], del;
            ASSERT_EQ(dbgetr(pbest, r, b, &del), 0);
            // Deleted records get a key as well, so skipping them is left to est_ttl. The record
            // itself serves as the key because it begins with the station code.
            ASSERT_EQ(dbakey(pbestx, b, r), 0);
        }
    }
    struct Rec {
        int32_t recno;
        bool deleted;
        pbest_rec r;
    };
    std::vector<Rec> all() {
        std::vector<Rec> v;
        int32_t n = 0;
        EXPECT_EQ(dbsize(pbest, &n), 0);
        for (int32_t r = 1; r <= n; r++) {
            uint8_t b[EST_RECLEN], del;
            EXPECT_EQ(dbgetr(pbest, r, b, &del), 0);
            Rec x{r, del != 0, {}};
            get_pbest(b, &x.r);
            v.push_back(x);
        }
        return v;
    }
    std::vector<Rec> live_totals() {
        std::vector<Rec> v;
        for (const Rec& x : all())
            if (!x.deleted && x.r.stn_day == 'S') v.push_back(x);
        return v;
    }
    Machine m;
};

TEST_F(EstTtl, OneTotalPerStationBehindTheLastRecord) {
    add({" 5002", "EM", 'D', "   0", "", {"", "", ""}, {"", "", ""}});
    add({" 5001", "EM", 'D', "   6", "   1200", {"  30", "   0", ""}, {"    150", "", ""}});
    add({" 5001", "LN", 'D', "   4", "    800", {"  20", "", ""}, {"    100", "", ""}});
    add({" 5001", "", 'S', "  99", "   9999", {"  99", "", ""}, {"   9999", "", ""}});  // old total
    index();
    // Station 5002 was added first but its total comes second, as the totals follow the index. The
    // four records stay in place and the totals become records 5 and 6.
    ASSERT_EQ(est_ttl(), 0);

    auto v = all();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_TRUE(v[3].deleted);               // the old total
    // totals in station order, numbered from the file's count + 1
    const pbest_rec& t1 = v[4].r;
    EXPECT_EQ(text(t1.stncode, 5), " 5001");
    EXPECT_EQ(text(t1.dptcode, 3), "   ");
    EXPECT_EQ(t1.stn_day, 'S');
    EXPECT_EQ(text(t1.nospots, 4), "  10");
    EXPECT_EQ(text(t1.cost, 7), "   2000");
    EXPECT_EQ(text(t1.grps[0], 4), "  50");
    // thousands in their stored form: 15.0 + 10.0, one implied decimal
    EXPECT_EQ(text(t1.thsnds[0], 7), "    250");
    // 50 / 10 spots = 5.0 and, below, 2000 / 50 = 40.00, both stored without the point.
    EXPECT_EQ(text(t1.avgrtg[0], 3), " 50");
    EXPECT_EQ(text(t1.cpp[0], 7), "   4000");
    EXPECT_EQ(text(t1.cpm[0], 6), "  8000");   // 2000 / 25.0 thousand
    // A sum of nothing is written as zero, but an average or cost ratio over it stays blank.
    EXPECT_EQ(text(t1.grps[1], 4), "   0");
    EXPECT_EQ(text(t1.thsnds[1], 7), "     00");
    EXPECT_EQ(text(t1.avgrtg[1], 3), "   ");
    EXPECT_EQ(text(t1.cpp[1], 7), "       ");
    EXPECT_EQ(text(t1.cpm[1], 6), "      ");

    // a station whose dayparts have no spots
    const pbest_rec& t2 = v[5].r;
    EXPECT_EQ(text(t2.stncode, 5), " 5002");
    EXPECT_EQ(text(t2.nospots, 4), "   0");
    EXPECT_EQ(text(t2.cost, 7), "       ");
    for (int d = 0; d < 3; d++) {
        EXPECT_EQ(text(t2.grps[d], 4), "   0");
        EXPECT_EQ(text(t2.avgrtg[d], 3), "   ");
        EXPECT_EQ(text(t2.cpp[d], 7), "       ");
        EXPECT_EQ(text(t2.cpm[d], 6), "      ");
    }
}

// A station's thousands are the sum of its dayparts' in the one stored form,
// whatever the schedule's precision; the CPM divides by that many thousands.
TEST_F(EstTtl, StationThousandsAreTheSumOfItsDayparts) {
    add({" 5011", "EF", 'D', "  10", "   3000", {"  12", "", ""}, {"   3384", "    405", ""}});
    add({" 5011", "PR", 'D', "   8", "   9600", {"  28", "", ""}, {"   7122", "    150", ""}});
    add({" 5011", "LN", 'D', "   6", "   1800", {"  20", "", ""}, {"   8308", "", ""}});
    index();
    ASSERT_EQ(est_ttl(), 0);
    auto totals = live_totals();
    ASSERT_EQ(totals.size(), 1u);
    const pbest_rec& t = totals[0].r;
    // 338.4 + 712.2 + 830.8 = 1881.4 thousand, and the costs 3000 + 9600 + 1800 make the 14400
    // divided below.
    EXPECT_EQ(text(t.thsnds[0], 7), "  18814");
    EXPECT_EQ(text(t.cpm[0], 6), "   765");    // 14400 / 1881.4 = 7.65
    EXPECT_EQ(text(t.thsnds[1], 7), "    555");
    EXPECT_EQ(text(t.cpm[1], 6), " 25946");    // 14400 / 55.5 = 259.46
    EXPECT_EQ(text(t.thsnds[2], 7), "     00");
    EXPECT_EQ(text(t.cpm[2], 6), "      ");
}

TEST_F(EstTtl, TwoRunsLeaveOneLiveTotalPerStation) {
    add({" 5001", "EM", 'D', "   6", "   1200", {"  30", "", ""}, {"    150", "", ""}});
    add({" 5002", "EM", 'D', "   2", "    400", {"  10", "", ""}, {"     50", "", ""}});
    index();
    ASSERT_EQ(est_ttl(), 0);
    // est_ttl adds no keys for its totals, so without a new index the second run would not meet
    // them and all four would stay live. With it, records 3 and 4 are marked deleted and 5 and 6
    // take their place.
    index();
    ASSERT_EQ(est_ttl(), 0);
    auto totals = live_totals();
    ASSERT_EQ(totals.size(), 2u);
    // a total is never summed into the next station, nor into its own
    EXPECT_EQ(text(totals[0].r.stncode, 5), " 5001");
    EXPECT_EQ(text(totals[0].r.nospots, 4), "   6");
    EXPECT_EQ(text(totals[1].r.stncode, 5), " 5002");
    EXPECT_EQ(text(totals[1].r.nospots, 4), "   2");
    EXPECT_EQ(text(totals[1].r.cost, 7), "    400");
}

TEST_F(EstTtl, DeletedRecordsAreLeftOut) {
    add({" 5001", "EM", 'D', "   6", "   1200", {"  30", "", ""}, {"    150", "", ""}});
    add({" 5001", "LN", 'D', "   4", "    800", {"  20", "", ""}, {"    100", "", ""}});
    // Record 2 still gets a key when the index is built afterwards; counting it would give 10
    // spots and a cost of 2000.
    ASSERT_EQ(dbdelete(pbest, 2), 0);
    index();
    ASSERT_EQ(est_ttl(), 0);
    auto totals = live_totals();
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(text(totals[0].r.nospots, 4), "   6");
    EXPECT_EQ(text(totals[0].r.cost, 7), "   1200");
}

TEST_F(EstTtl, EmptyFileGetsNoTotal) {
    index();
    ASSERT_EQ(est_ttl(), 0);
    EXPECT_TRUE(all().empty());
}

// The estimates of a case: `n` records of the stations picked from `codes`
// by a small sequence, figures of every shape the fields can hold.
std::vector<pbest_rec> estimates_of(int n, const std::vector<const char*>& codes, unsigned seed) {
    static const char* const kFigs[] = {"", "   0", "  12", "9999", "****", "  -3", " 1.5", "12  ", "  x1"};
    static const char* const kCosts[] = {"", "      0", "   1600", "9999999", "*******", "  -1200", " 12.50"};
    static const char* const kThsnds[] = {"", "     00", "   1234", "9999999", "*******", "  -1234", "   12 4"};
    std::vector<pbest_rec> v;
    unsigned x = seed;
    auto next = [&x](unsigned m) {
        // A linear congruential step, wrapping in unsigned arithmetic. The high bits are used
        // because the low ones of such a generator repeat after a short cycle; the same seed gives
        // the same records on every run.
        x = x * 1103515245u + 12345u;
        return (x >> 16) % m;
    };
    for (int i = 0; i < n; i++) {
        // The draws sit in a braced list, which C++ evaluates from left to right, so their order
        // is fixed. The arguments 9 and 7 are the table lengths and must follow them if a shape is
        // added.
        Est e{codes[next(static_cast<unsigned>(codes.size()))], "D01", 'D', kFigs[next(9)], kCosts[next(7)],
              {kFigs[next(9)], kFigs[next(9)], kFigs[next(9)]},
              {kThsnds[next(7)], kThsnds[next(7)], kThsnds[next(7)]}};
        v.push_back(make(e));
    }
    return v;
}

std::string file_bytes(const Machine& m, const char* dos_path) {
    std::ifstream in(machine_path(m, dos_path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh estimates file filled as the import fills it (a record, then its
// key), totalled through `held` or through est_ttl; the file's bytes on disk
// before it is closed and after.
std::pair<std::string, std::string> totalled(const Machine& m, const std::vector<pbest_rec>& recs,
                                             const std::vector<pbest_rec>* held) {
    osdelete(WORK_PBE);
    osdelete(WORK_PEX);
    EXPECT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
    EXPECT_EQ(dbopen(WORK_PBE, &pbest), 0);
    EXPECT_EQ(dbicreate(WORK_PEX, PEX_EXPR, PEX_KEYLEN, 'C'), 0);
    EXPECT_EQ(dbiopen(WORK_PEX, &pbestx), 0);
    int32_t recno = 1;
    for (const pbest_rec& r : recs) {
        uint8_t b[EST_RECLEN];
        put_pbest(r, b);
        EXPECT_EQ(dbputr(pbest, recno, b), 0);
        char key[PEX_KEYLEN];
        pex_key(r, key);
        EXPECT_EQ(dbakey(pbestx, key, recno), 0);
        recno++;
    }
    EXPECT_EQ(held ? est_ttl_held(*held) : est_ttl(), 0);
    // Read while pbest is still open, so it shows what has reached the disk by now; comparing it
    // catches a difference in when records are written back, not just in the final contents.
    std::string open = file_bytes(m, WORK_PBE);
    dbiclose(pbestx);
    pbestx = nullptr;
    dbclose(pbest);
    pbest = nullptr;
    return {open, file_bytes(m, WORK_PBE)};
}

TEST(EstTtlHeld, WritesWhatTheWalkOverTheFileWrites) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    // The codes include control and high bytes, blanks and stars, so station order and the change
    // of station are tried on more than digits.
    const std::vector<const char*> many = {" 5001", " 5011", "  900", "50010", "\x80\x41  1", "\x7f    ",
                                           "\x1f  AB", "     ", "*****", " 5002", "ZZZZZ"};
    struct Case {
        int n;
        std::vector<const char*> codes;
        unsigned seed;
    } cases[] = {
        {0, many, 1},   {1, many, 2},   {9, many, 3},    {10, many, 4},   {11, many, 5},   {19, many, 6},
        {20, many, 7},  {21, many, 8},  {47, many, 9},   {47, many, 10},  {63, {" 5001"}, 11},
        {12, {"ZZZZZ", "     "}, 12},   {600, many, 13}, {31, {" 5011", " 5001"}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " records, seed " << c.seed);
        const std::vector<pbest_rec> recs = estimates_of(c.n, c.codes, c.seed);
        const auto walked = totalled(m, recs, nullptr);
        // The same records serve as file and as vector and none is a total, so est_ttl_held takes
        // its own walk here and does not fall back on est_ttl.
        const auto held = totalled(m, recs, &recs);
        EXPECT_EQ(held.first, walked.first);
        EXPECT_EQ(held.second, walked.second);
    }
}

// Records in hand that are not the file's own: a total among them, or more
// or fewer than the file holds, are walked over the file as est_ttl walks.
TEST(EstTtlHeld, OtherRecordsInHandLeaveItToTheFile) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    const std::vector<const char*> codes = {" 5001", " 5002", " 5003"};
    const std::vector<pbest_rec> recs = estimates_of(23, codes, 21);
    std::vector<pbest_rec> with_total = recs;
    // On the in-memory path this record would be summed like any other, as that walk has no test
    // for old totals.
    with_total[7].stn_day = 'S';
    std::vector<pbest_rec> fewer(recs.begin(), recs.end() - 1);
    std::vector<pbest_rec> more = recs;
    more.push_back(recs[0]);
    // The first and last pairs match in count, 23 each, and are turned away by the 'S' alone; the
    // middle two hold 22 and 24 records against 23 in the file.
    const struct {
        const std::vector<pbest_rec>* file;
        const std::vector<pbest_rec>* held;
    } cases[] = {{&with_total, &with_total}, {&recs, &fewer}, {&recs, &more}, {&recs, &with_total}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file->size() << " records, " << c.held->size() << " in hand");
        const auto walked = totalled(m, *c.file, nullptr);
        const auto got = totalled(m, *c.file, c.held);
        EXPECT_EQ(got.first, walked.first);
        EXPECT_EQ(got.second, walked.second);
    }
}

}  // namespace

// The station totals add the figures as atof reads their fields: digits
// after blanks, and the fields that hold more than that.
TEST(EstTtlFields, FiguresAddedAsAtofReadsThem) {
    struct Case {
        // Held as std::string because some fields carry a NUL that has to be part of the bytes.
        std::string spots, grps, cost;            // 4, 4 and 7 bytes
        const char *want_spots, *want_grps, *want_cost;
    };
    // Reading stops at the first byte that does not fit: "1 2 " gives 1, "abc " gives 0, and the 9
    // behind a NUL is ignored. Leading blanks and tabs are skipped and "1e1 " counts as 10.
    const Case cases[] = {
        {"  12", "  30", "   1200", "  12", "  30", "   1200"},
        {"0012", "0030", "0001200", "  12", "  30", "   1200"},
        {"9999", "9999", "9999999", "9999", "9999", "9999999"},
        {"1 2 ", "3 0 ", "12 00  ", "   1", "   3", "     12"},
        {"-3  ", " -30", "  -1200", "   3", "  30", "  -1199"},   // whole numbers written unsigned
        {" 1.5", "2.5 ", " 100.50", "   1", "   2", "    101"},
        {"1e1 ", "+7  ", "1e3    ", "  10", "   7", "   1000"},
        {"    ", "abc ", "       ", "   0", "   0", "       "},
        {std::string(" 12\0", 4), std::string("\t 12", 4), std::string("   12\0" "9", 7), "  12", "  12", "     12"},
    };
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    ASSERT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
    ASSERT_EQ(dbopen(WORK_PBE, &pbest), 0);
    ASSERT_EQ(dbicreate(WORK_PEX, PEX_EXPR, PEX_KEYLEN, 'C'), 0);
    ASSERT_EQ(dbiopen(WORK_PEX, &pbestx), 0);
    const int32_t n = static_cast<int32_t>(std::size(cases));
    for (int32_t i = 0; i < n; i++) {
        const Case& c = cases[i];
        pbest_rec r;
        blank_pbest(&r);
        // One station per case, its code rising with i, so the total of case i lands at record n +
        // 1 + i.
        fig_int(r.stncode, 5, 5001 + i);
        set_field(r.dptcode, 3, "EM");
        r.stn_day = 'D';
        // Copied raw, since the exact bytes, NULs included, are what is being tried.
        std::memcpy(r.nospots, c.spots.data(), 4);
        std::memcpy(r.grps[0], c.grps.data(), 4);
        std::memcpy(r.cost, c.cost.data(), 7);
        uint8_t b[EST_RECLEN];
        put_pbest(r, b);
        ASSERT_EQ(dbputr(pbest, i + 1, b), 0);
        ASSERT_EQ(dbakey(pbestx, b, i + 1), 0);
    }
    ASSERT_EQ(est_ttl(), 0);
    for (int32_t i = 0; i < n; i++) {
        uint8_t b[EST_RECLEN], del;
        ASSERT_EQ(dbgetr(pbest, n + 1 + i, b, &del), 0);
        pbest_rec t;
        get_pbest(b, &t);
        EXPECT_EQ(t.stn_day, 'S');
        EXPECT_EQ(text(t.nospots, 4), cases[i].want_spots) << i;
        EXPECT_EQ(text(t.grps[0], 4), cases[i].want_grps) << i;
        EXPECT_EQ(text(t.cost, 7), cases[i].want_cost) << i;
    }
    // No fixture does this here, and other tests share the same handles.
    dbiclose(pbestx);
    pbestx = nullptr;
    dbclose(pbest);
    pbest = nullptr;
}
