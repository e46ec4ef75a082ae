/*
 * Checks the automatic matching against a second calculation written without indexes. A table of
 * cases, each an invoice with its own station, is turned into match-file records, written to a
 * work file and also copied into a plain vector. expected() works out the result in the vector,
 * while mtch_ndx() and do_match() change the file, and the two are compared record by record as
 * text. The indexes must be built after the records are written and before the first do_match().
 * Smaller tests cover an invoice with no spots, the life of the index folder, and the carry of a
 * julian date into the next year.
 */
#include "invoice/yx03g/automatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "invoice/shared/pbmupd.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/invoicesession.h"

namespace {

// ---- spots as the table states them ----

struct Aired {
    const char* date;   // MMDDYY
    // Compared with the ordered window as st_qh <= qh < end_qh, so the end itself is outside.
    int qh;
    const char* film;
    const char* dur;
    const char* cost;
    uint8_t newval;     // 1 not yet tested
    // Counts only when newval is not 1: 'Y' then lets the invoice still come out fully paired, and
    // another value prevents it.
    char appr;
};

struct Ordered {
    const char* stn;    // another station than the invoice's when set
    const char* week;   // MMDDYY of the week's first day
    uint8_t days;       // bits of the ordered days
    int st_qh, end_qh;
    const char* film;
    const char* dur;
    const char* cost;
    // "0000" means not yet paired; with another value the spot is passed over as a candidate.
    const char* m_status;
};

// One invoice of its own station per case. `paired` is what the case is
// about: for each aired spot, whether it must end paired.
struct Case {
    const char* what;
    const char* inv1;
    const char* inv2;
    // The last pair number already used. It goes into wk_jul of the S record, and the next pair
    // gets this number plus one.
    int pair_ctr;
    std::vector<Aired> aired;
    std::vector<Ordered> ordered;
    std::vector<bool> paired;
};

const char* F = "FILM0001";
const Aired A_OK{"110789", 20, F, " 30", "   500", 1, ' '};   // a Tuesday
// Agrees with A_OK in each criterion: the week of 6 November 1989 contains the 7th, 0x7F allows
// every weekday, and 20 lies in 20 to 24. A case that edits one field therefore fails, if at all,
// on that field alone.
const Ordered E_OK{nullptr, "110689", 0x7F, 20, 24, F, " 30", "   500", "0000"};

// Works on a copy, so A_OK stays intact for the other cases. The plain function pointer accepts
// only lambdas without captures.
Aired aired(void (*edit)(Aired*)) {
    Aired a = A_OK;
    edit(&a);
    return a;
}
Ordered ordered(void (*edit)(Ordered*)) {
    Ordered e = E_OK;
    edit(&e);
    return e;
}

const char* I1 = "110689";
const char* I2 = "111289";

// Cases about the week let the invoice run to 112089. An air date of 111489 then lies inside the
// invoice but outside the ordered week that starts on 110689, so the ordered spot is still reached
// and only the week and day test fails.
std::vector<Case> cases() {
    return {
        {"all agree", I1, I2, 0, {A_OK}, {E_OK}, {true}},
        {"film", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->film = "FILM0002"; })}, {false}},
        {"cost", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->cost = "   600"; })}, {false}},
        {"length", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->dur = " 60"; })}, {false}},
        {"station", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->stn = "99999"; })}, {false}},
        {"day", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->days = 0x7F & ~0x02; })}, {false}},
        {"time at the window's end", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->end_qh = 20; e->st_qh = 16; })},
         {false}},
        {"time at the window's start", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->st_qh = 20; e->end_qh = 21; })},
         {true}},
        {"week", I1, "112089", 0, {aired([](Aired* a) { a->date = "111489"; })}, {E_OK}, {false}},
        {"ordered spot already paired", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->m_status = "   7"; })},
         {false}},
        {"aired spot tested before, not approved", I1, I2, 0, {aired([](Aired* a) { a->newval = 0; a->appr = 'N'; })},
         {E_OK}, {false}},
        {"aired spot tested before, approved", I1, I2, 0, {aired([](Aired* a) { a->newval = 0; a->appr = 'Y'; })},
         {E_OK}, {false}},
        {"blank film ordered", I1, I2, 0, {A_OK}, {ordered([](Ordered* e) { e->film = "        "; })}, {true}},
        {"blank film aired", I1, I2, 0, {aired([](Aired* a) { a->film = "        "; })}, {E_OK}, {true}},
        {"lower-case film", I1, I2, 0, {aired([](Aired* a) { a->film = "film0001"; })}, {E_OK}, {true}},
        {"two ordered spots equal to one aired", I1, I2, 0, {A_OK}, {E_OK, E_OK}, {true}},
        {"two ordered spots, two aired", I1, I2, 0, {A_OK, A_OK}, {E_OK, E_OK}, {true, true}},
        {"pair numbers go on from the counter", I1, I2, 41, {A_OK}, {E_OK}, {true}},
        {"a week across the year's end", "122589", "010790",
         0, {aired([](Aired* a) { a->date = "010290"; })}, {ordered([](Ordered* e) { e->week = "122889"; })}, {true}},
        {"partial candidates: cost and length, then all but the week", I1, "112089", 0,
         {aired([](Aired* a) { a->date = "111489"; })},
         {ordered([](Ordered* e) { e->film = "AAAAAAAA"; e->st_qh = 30; e->end_qh = 31; }), E_OK}, {false}},
        {"two partial candidates of one score", I1, I2, 0, {A_OK},
         {ordered([](Ordered* e) { e->film = "FILM0002"; }), ordered([](Ordered* e) { e->film = "FILM0003"; })},
         {false}},
    };
}

// ---- records ----

std::chrono::sys_days civil(const char* mmddyy) {
    // Reads two digits at an offset: for "110789", n(0) is 11, n(2) is 7 and n(4) is 89, giving 7
    // November 1989. The century is fixed at 1900.
    auto n = [&](int at) { return (mmddyy[at] - '0') * 10 + mmddyy[at + 1] - '0'; };
    return std::chrono::year_month_day{std::chrono::year{1900 + n(4)}, std::chrono::month(n(0)),
                                       std::chrono::day(n(2))};
}

uint8_t day_bit(const char* mmddyy) {
    // Monday 0x01 .. Sunday 0x40
    const unsigned wd = std::chrono::weekday{civil(mmddyy)}.iso_encoding();   // 1 Monday .. 7 Sunday
    // 110789 is a Tuesday, ISO day 2, so the result is 1 << 1 = 0x02, the bit that the "day" case
    // takes out of the ordered days.
    return static_cast<uint8_t>(1u << (wd - 1));
}

// Record fields are fixed width without a terminator, so exactly n bytes are copied. The value
// must have at least n characters, which is why the table pads its numbers, as in "   500".
void text(char* field, const char* value, size_t n) { std::memcpy(field, value, n); }

// Case 0 gives "  100", case 1 "  101" and so on. The station follows the record type in the index
// key, so a distinct one per case keeps the scan of one invoice away from the spots of another.
std::string stn_of(size_t c) {
    char s[8];
    std::snprintf(s, sizeof s, "%5zu", 100 + c);
    return s;
}

mtchrec s_rec(const Case& c, size_t i) {
    mtchrec r;
    blank_mtch(&r);
    r.rectype = 'S';
    text(r.stncode, stn_of(i).c_str(), 5);
    text(r.invdate, c.inv1, 6);
    text(r.invdat2, c.inv2, 6);
    char n[8];
    std::snprintf(n, sizeof n, "%4zu", c.aired.size());
    // first_key() reads this as the number of aired spots still to test. Too small a number would
    // end the scan early, and zero skips it altogether.
    text(r.u_status, n, 4);
    text(r.m_status, "   0", 4);
    // In an S record this field carries the pair counter, not a date.
    r.wk_jul = c.pair_ctr;
    r.deg_mtch = 0;
    r.appr = 0;
    r.newval = 0;
    r.days = 0;
    return r;
}

mtchrec a_rec(const Case& c, size_t i, const Aired& a) {
    mtchrec r;
    blank_mtch(&r);
    r.rectype = 'A';
    text(r.stncode, stn_of(i).c_str(), 5);
    // The invoice's date, not the air date: scan_aired() selects aired spots by station and this
    // field. The air date goes into wk_jul and days.
    text(r.invdate, c.inv1, 6);
    text(r.invdat2, c.inv2, 6);
    text(r.m_status, "0000", 4);
    r.wk_jul = spot_julian(a.date);
    r.days = day_bit(a.date);
    r.st_qh = static_cast<uint8_t>(a.qh);
    r.end_qh = 0;
    r.deg_mtch = 0;
    text(r.filmnum, a.film, 8);
    text(r.dur, a.dur, 3);
    text(r.cost, a.cost, 6);
    r.newval = a.newval;
    r.appr = static_cast<uint8_t>(a.appr);
    return r;
}

mtchrec e_rec(size_t i, const Ordered& e) {
    mtchrec r;
    blank_mtch(&r);
    r.rectype = 'E';
    text(r.stncode, e.stn ? e.stn : stn_of(i).c_str(), 5);
    text(r.invdate, e.week, 6);
    // The week's last day is found by calendar arithmetic, so it may cross a year: week 122889
    // plus six days gives 010390.
    const std::chrono::year_month_day last{civil(e.week) + std::chrono::days{6}};
    char d2[8];
    std::snprintf(d2, sizeof d2, "%02u%02u%02d", unsigned(last.month()), unsigned(last.day()),
                  int(last.year()) - 1900);
    text(r.invdat2, d2, 6);
    text(r.m_status, e.m_status, 4);
    r.wk_jul = spot_julian(e.week);
    r.days = e.days;
    r.st_qh = static_cast<uint8_t>(e.st_qh);
    r.end_qh = static_cast<uint8_t>(e.end_qh);
    r.deg_mtch = 0;
    text(r.filmnum, e.film, 8);
    text(r.dur, e.dur, 3);
    text(r.cost, e.cost, 6);
    // Set so that the comparison shows which ordered spots a scan has tested: the mark is cleared
    // on those and stays 1 on the rest.
    r.newval = 1;
    r.appr = ' ';
    return r;
}

// ---- the independent calculation ----
//
// The spots in a plain table, the weeks as calendar days, no index: every
// aired spot of the invoice in key order takes the first unpaired ordered
// spot of its station, in key order, whose week starts within the invoice
// and that agrees in film (blank matches any), cost, length, time and day.

struct Row {
    int32_t recno;
    mtchrec m;
};

// The length is given explicitly because the key has no terminator and ends in the raw byte of day
// bits.
std::string key_of(const mtchrec& m) {
    char k[MX_KEYLEN];
    mx_key(m, k);
    return std::string(k, MX_KEYLEN);
}

std::string up(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Changes the rows in place and follows the order of the program's steps, because an earlier aired
// spot can take an ordered spot that a later one would also match.
void expected(std::vector<Row>* rows) {
    std::vector<Row*> s, a, e;
    for (Row& r : *rows) (r.m.rectype == 'S' ? s : r.m.rectype == 'A' ? a : e).push_back(&r);
    // Equal keys fall back to the record number, so of two identical ordered spots the one written
    // first is taken. Sorting happens once, before matching changes film numbers and dates, just
    // as the index keys are added before the first do_match().
    auto by_key = [](Row* x, Row* y) { return key_of(x->m) != key_of(y->m) ? key_of(x->m) < key_of(y->m) : x->recno < y->recno; };
    std::sort(a.begin(), a.end(), by_key);
    std::sort(e.begin(), e.end(), by_key);
    for (Row* inv : s) {
        mtchrec& S = inv->m;
        int pairs = S.wk_jul, partial = 0, count = 0;
        bool all = true;
        const auto first = civil(std::string(S.invdate, 6).c_str()), last = civil(std::string(S.invdat2, 6).c_str());
        for (Row* ar : a) {
            mtchrec& A = ar->m;
            if (std::memcmp(A.stncode, S.stncode, 5) || std::memcmp(A.invdate, S.invdate, 6)) continue;
            if (A.newval != 1) {
                // An aired spot that is not tested again only contributes its earlier approval.
                all = all && A.appr == 'Y';
                continue;
            }
            bool found = false;
            for (Row* er : e) {
                mtchrec& E = er->m;
                if (std::memcmp(E.stncode, S.stncode, 5)) continue;
                const auto wk = civil(std::string(E.invdate, 6).c_str());
                // The index scan starts at the first key not below the invoice's date, so earlier
                // weeks are skipped here instead of ending the loop.
                if (wk < first) continue;
                const auto wk_end = civil(std::string(E.invdat2, 6).c_str());
                if ((wk < first || wk > last) && (wk_end < first || wk_end > last)) break;
                // The marks are cleared before the check for an existing pair, since the program
                // also clears them when the ordered spot is already taken.
                E.newval = 0;
                A.newval = 0;
                if (std::memcmp(E.m_status, "0000", 4)) continue;
                const std::string af = up(std::string(A.filmnum, 8)), ef = up(std::string(E.filmnum, 8));
                const bool blank = af == "        " || ef == "        ";
                if (!blank) {
                    // Both records keep the upper-cased film number even if the pair then fails on
                    // another criterion. With a blank on either side, neither is changed.
                    std::memcpy(A.filmnum, af.data(), 8);
                    std::memcpy(E.filmnum, ef.data(), 8);
                }
                // the air day from the julian date, as a calendar day
                const int yy = A.wk_jul / 1000;
                // The julian value is the year times 1000 plus the day of the year: 90002 gives
                // year 90 and day 2, so one day is added to 1 January 1990.
                const auto air = std::chrono::sys_days{std::chrono::year{1900 + yy} / 1 / 1} +
                                 std::chrono::days{A.wk_jul % 1000 - 1};
                uint8_t score = 0;
                if (blank || af == ef) score |= 0x10;
                if (!std::memcmp(A.cost, E.cost, 6)) score |= 0x08;
                if (!std::memcmp(A.dur, E.dur, 3)) score |= 0x04;
                if (E.st_qh <= A.st_qh && A.st_qh < E.end_qh) score |= 0x02;
                if (air >= wk && air < wk + std::chrono::days{7} && (A.days & E.days)) score |= 0x01;
                // All five bits together, 0x10 + 0x08 + 0x04 + 0x02 + 0x01, make a pair; a lower
                // score can only be a partial match.
                if (score == 0x1F) {
                    char n[8];
                    std::snprintf(n, sizeof n, "%4d", ++pairs);
                    ++count;
                    std::memcpy(A.m_status, n, 4);
                    std::memcpy(E.m_status, n, 4);
                    std::memcpy(A.u_status, "    ", 4);
                    std::memcpy(E.u_status, "    ", 4);
                    A.deg_mtch = E.deg_mtch = 0;
                    // Pairing moves the ordered spot to the invoice's date. It then still passes
                    // the week checks above when a later aired spot comes to it.
                    std::memcpy(E.invdate, S.invdate, 6);
                    A.appr = 'Y';
                    found = true;
                    break;
                }
                // Strictly greater, so a later candidate with the same score neither replaces the
                // first nor uses up a partial number.
                if (score > A.deg_mtch) {
                    char n[8];
                    std::snprintf(n, sizeof n, "%4d", ++partial);
                    A.deg_mtch = E.deg_mtch = score;
                    std::memcpy(A.u_status, n, 4);
                    std::memcpy(E.u_status, n, 4);
                }
            }
            all = all && found;
        }
        S.deg_mtch = 1;
        S.appr = all ? 1 : 0;
        S.wk_jul = pairs;
        char n[8];
        std::snprintf(n, sizeof n, "%4d", count);
        std::memcpy(S.m_status, n, 4);
    }
}

// Only the fields printed here take part in the comparison; cost, length, days and times do not.
// The precisions such as %.5s are needed because the fields have no terminator.
std::string show(const mtchrec& m) {
    char t[200];
    std::snprintf(t, sizeof t, "%c %.5s %.6s m=%.4s u=%.4s deg=%02x wk=%d new=%d appr=%d film=%.8s", m.rectype,
                  m.stncode, m.invdate, m.m_status, m.u_status, m.deg_mtch, m.wk_jul, m.newval, m.appr, m.filmnum);
    return t;
}

class AutoMatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(empty_session(&m));
    }
    void TearDown() override {
        // Also runs after a test that has dropped the indexes itself; the handles are null and the
        // names empty by then, so nothing is closed or deleted twice.
        mtch_ndx_drop();
        if (fpmtch) dbclose(fpmtch);
        fpmtch = nullptr;
    }
    // Element i becomes record i + 1, so the caller must put the header first. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void write(const std::vector<mtchrec>& recs) {
        ASSERT_EQ(dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        for (size_t i = 0; i < recs.size(); ++i) {
            uint8_t b[MTCH_RECLEN];
            put_mtch(recs[i], b);
            ASSERT_EQ(dbputr(fpmtch, static_cast<int32_t>(i + 1), b), 0);
        }
    }
    mtchrec read(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        return x;
    }
    Machine m;
};

TEST_F(AutoMatch, EachCriterionFailedAloneAgreesWithTheIndependentCalculation) {
    const std::vector<Case> table = cases();
    std::vector<mtchrec> recs;
    mtchrec h;
    header_mtch(&h);
    recs.push_back(h);
    std::vector<int32_t> s_at;
    std::vector<std::vector<int32_t>> a_at(table.size());
    // ordered spots first, so that the invoices' records do not lie in key order
    for (size_t i = 0; i < table.size(); ++i)
        for (const Ordered& e : table[i].ordered) recs.push_back(e_rec(i, e));
    for (size_t i = 0; i < table.size(); ++i) {
        for (const Aired& a : table[i].aired) {
            recs.push_back(a_rec(table[i], i, a));
            // The size after push_back is the number the record will have in the file, since
            // records count from 1.
            a_at[i].push_back(static_cast<int32_t>(recs.size()));
        }
        recs.push_back(s_rec(table[i], i));
        s_at.push_back(static_cast<int32_t>(recs.size()));
    }
    write(recs);
    std::vector<Row> want;
    for (size_t i = 0; i < recs.size(); ++i) want.push_back({static_cast<int32_t>(i + 1), recs[i]});
    // Must work on the copy taken before do_match() runs, otherwise it would start from records
    // that are already matched.
    expected(&want);

    mtch_ndx();
    for (int32_t s : s_at) do_match(s);
    for (size_t i = 0; i < recs.size(); ++i)
        EXPECT_EQ(show(read(static_cast<int32_t>(i + 1))), show(want[i].m)) << "record " << i + 1;

    // what each case is about, stated on its own
    for (size_t i = 0; i < table.size(); ++i) {
        const Case& c = table[i];
        for (size_t k = 0; k < c.aired.size(); ++k) {
            const mtchrec a = read(a_at[i][k]);
            EXPECT_EQ(std::memcmp(a.m_status, "0000", 4) != 0, c.paired[k]) << c.what << ": " << show(a);
        }
        const mtchrec s = read(s_at[i]);
        EXPECT_EQ(s.deg_mtch, 1) << c.what;
    }
    auto s_of = [&](const char* what) {
        for (size_t i = 0; i < table.size(); ++i)
            if (std::string(table[i].what) == what) return read(s_at[i]);
        ADD_FAILURE() << what;
        return read(1);
    };
    auto a_of = [&](const char* what) {
        for (size_t i = 0; i < table.size(); ++i)
            if (std::string(table[i].what) == what) return read(a_at[i][0]);
        return read(1);
    };
    // The S record counts the pairs made, here 1, while wk_jul carries the running number on from
    // 41 to 42, which the aired spot also receives.
    EXPECT_EQ(std::string(s_of("pair numbers go on from the counter").m_status, 4), "   1");
    EXPECT_EQ(s_of("pair numbers go on from the counter").wk_jul, 42);
    EXPECT_EQ(std::string(a_of("pair numbers go on from the counter").m_status, 4), "  42");
    EXPECT_EQ(s_of("aired spot tested before, not approved").appr, 0);
    EXPECT_EQ(s_of("aired spot tested before, approved").appr, 1);
    EXPECT_EQ(s_of("all agree").appr, 1);
    EXPECT_EQ(s_of("film").appr, 0);
    // 0x1F without the film bit 0x10. The next two lack the day bit 0x01 and the time bit 0x02 in
    // the same way.
    EXPECT_EQ(a_of("film").deg_mtch, 0x0F);
    EXPECT_EQ(a_of("day").deg_mtch, 0x1E);
    EXPECT_EQ(a_of("time at the window's end").deg_mtch, 0x1D);
    // The other station's ordered spot never enters the scan, so there is not even a partial
    // score.
    EXPECT_EQ(a_of("station").deg_mtch, 0);
    EXPECT_EQ(std::string(a_of("lower-case film").filmnum, 8), "FILM0001");
    const mtchrec p = a_of("partial candidates: cost and length, then all but the week");
    // The film "AAAAAAAA" sorts first and scores 0x08 + 0x04 = 0x0C. The second candidate misses
    // only the week, scores 0x1E and replaces it, which uses partial number 2.
    EXPECT_EQ(p.deg_mtch, 0x1E);
    EXPECT_EQ(std::string(p.u_status, 4), "   2");
    EXPECT_EQ(std::string(a_of("two partial candidates of one score").u_status, 4), "   1");

    // A second run tests nothing again: the invoices are marked matched.
    const std::vector<mtchrec> before = [&] {
        std::vector<mtchrec> v;
        for (size_t i = 0; i < recs.size(); ++i) v.push_back(read(static_cast<int32_t>(i + 1)));
        return v;
    }();
    // first_key() returns -1 as soon as it sees deg_mtch 1 in the S record, so do_match() returns
    // before it writes anything.
    for (int32_t s : s_at) do_match(s);
    for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(show(read(static_cast<int32_t>(i + 1))), show(before[i]));
}

// With a spot count of 0, first_key() returns before it positions the index. The flag for all
// spots paired stays at its initial 1, so the invoice is approved and its counter remains 3.
TEST_F(AutoMatch, AnInvoiceWithoutSpotsIsMarkedMatchedAndTheIndexesGoAtTheEnd) {
    Case c{"empty", I1, I2, 3, {}, {}, {}};
    mtchrec h;
    header_mtch(&h);
    write({h, s_rec(c, 0)});
    mtch_ndx();
    // the indexes lie in a folder of their own
    DosFind f;
    ASSERT_EQ(dos_findfirst("MX*.TMP", 0x10, &f), 0);
    // Copied because the next searches reuse f.
    const std::string dir = f.name;
    EXPECT_EQ(dos_findfirst((dir + "\\WORK.PX?").c_str(), 0, &f), 0);
    EXPECT_NE(dos_findfirst("WORK.PX?", 0, &f), 0);
    do_match(2);
    const mtchrec s = read(2);
    EXPECT_EQ(s.deg_mtch, 1);
    EXPECT_EQ(s.appr, 1);
    EXPECT_EQ(s.wk_jul, 3);
    mtch_ndx_drop();
    EXPECT_NE(dos_findfirst("MX*.*", 0x10, &f), 0);
}

TEST(ChkDate2, CarriesIntoTheNextYear) {
    // 89366 is one day past a 365-day year and becomes 90001, while 88366 is the last day of a
    // leap year and stays. 99370 shows that the year runs on to 100 instead of wrapping to 0.
    struct { int32_t in, out; } t[] = {{89365, 89365}, {89366, 90001}, {89369, 90004}, {88366, 88366}, {88367, 89001},
                                       {99370, 100005}};
    for (auto x : t) {
        int32_t j = x.in;
        chkdate2(&j);
        EXPECT_EQ(j, x.out) << x.in;
    }
}

}  // namespace
