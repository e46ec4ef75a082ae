#include "invoice/shared/pbmupd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tools/sampledata/invoices.h"
#include "tools/sampledata/schedules.h"

namespace {

std::string text(const char* field, size_t len) { return std::string(field, len); }

struct Rec {
    mtchrec m;
    bool deleted;
};

// A saved schedule's spots and match files as the work files of a session,
// open with an index keyed over every record, as the match menu opens them.
class Upkeep : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(copy_invoice_schedule(m.root));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env()));
        blank_reca(&reca);
        reca.imptype = 'D';
    }
    void TearDown() override {
        if (fpmtchx) dbiclose(fpmtchx);
        if (fpmtch) dbclose(fpmtch);
        if (pbact) dbclose(pbact);
        fpmtchx = nullptr;
        fpmtch = nullptr;
        pbact = nullptr;
    }
    void open_work(const std::string& name) {
        for (const char* ext : {"pbs", "pbm"})
            ASSERT_TRUE(machine_write(m, std::string("C:\\KVRPOST\\WORK.") + ext,
                                      machine_read(m, "C:\\KVRPOST\\" + name + "." + ext)));
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        ASSERT_EQ(dbicreate(WORK_PMX, PMX_EXPR, PMX_KEYLEN, 'C'), 0);
        ASSERT_EQ(dbiopen(WORK_PMX, &fpmtchx), 0);
        for (int32_t r = 1; r <= count(); ++r) {
            Rec x = rec(r);
            char key[PMX_KEYLEN];
            pmx_key(x.m, key);
            ASSERT_EQ(dbakey(fpmtchx, key, r), 0);
        }
    }
    int32_t count() {
        int32_t n = 0;
        dbsize(fpmtch, &n);
        return n;
    }
    int32_t spots() {
        int32_t n = 0;
        dbsize(pbact, &n);
        return n;
    }
    Rec rec(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0) << r;
        Rec x;
        get_mtch(b, &x.m);
        x.deleted = del != 0;
        return x;
    }
    pbact_rec spot(int32_t r, bool* deleted = nullptr) {
        uint8_t b[ACT_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(pbact, r, b, &del), 0) << r;
        pbact_rec s;
        get_pbact(b, &s);
        if (deleted) *deleted = del != 0;
        return s;
    }
    void put_spot(int32_t r, const pbact_rec& s) {
        uint8_t b[ACT_RECLEN];
        put_pbact(s, b);
        ASSERT_EQ(dbupdr(pbact, r, b), 0);
    }
    // Records of a type, by number.
    std::vector<int32_t> of_type(char type) {
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= count(); ++r)
            if (rec(r).m.rectype == type) out.push_back(r);
        return out;
    }
    // The index in key order: record numbers; with `current`, each key as
    // its record stands now.
    std::vector<int32_t> index_order(bool current = true) {
        std::vector<int32_t> out;
        dbrewind(fpmtchx);
        char key[PMX_KEYLEN];
        int32_t r = 0;
        while (dbnkey(fpmtchx, key, &r) == 0) {
            char want[PMX_KEYLEN];
            pmx_key(rec(r).m, want);
            if (current) {
                EXPECT_EQ(std::string(key, PMX_KEYLEN), std::string(want, PMX_KEYLEN)) << r;
            }
            out.push_back(r);
        }
        return out;
    }
    Machine m;
};

void expect_s(const Rec& x, const char* stn, const char* date, const char* date2, const char* u, const char* ms,
              int deg, bool deleted, int32_t pairs) {
    const std::string what = std::string(stn) + " " + date;
    EXPECT_EQ(x.m.rectype, 'S') << what;
    EXPECT_EQ(text(x.m.stncode, 5), stn) << what;
    EXPECT_EQ(text(x.m.invdate, 6), date) << what;
    EXPECT_EQ(text(x.m.invdat2, 6), date2) << what;
    EXPECT_EQ(text(x.m.u_status, 4), u) << what;
    EXPECT_EQ(text(x.m.m_status, 4), ms) << what;
    EXPECT_EQ(x.m.deg_mtch, deg) << what;
    EXPECT_EQ(x.m.appr, 0) << what;
    EXPECT_EQ(x.m.wk_jul, pairs) << what;
    EXPECT_EQ(x.deleted, deleted) << what;
}

void expect_a(const Rec& x, int32_t spotnr, const char* stn, const char* date, const char* cost, bool deleted) {
    EXPECT_EQ(x.m.rectype, 'A') << spotnr;
    EXPECT_EQ(x.m.dbc_recnr, static_cast<uint32_t>(spotnr));
    EXPECT_EQ(text(x.m.stncode, 5), stn) << spotnr;
    EXPECT_EQ(text(x.m.invdate, 6), date) << spotnr;
    EXPECT_EQ(text(x.m.cost, 6), cost) << spotnr;
    EXPECT_EQ(x.deleted, deleted) << spotnr;
}

// ATL89INV: 51 H and E records, A 52-58 of spots 1-7, S 59-61 of I1, I2, I3.
constexpr int32_t kFirstA = 52, kFirstS = 59;

TEST_F(Upkeep, ChangesTypedAfterMatchingReachTheMatchFileRecordByRecord) {
    open_work(SAMPLE_SCH_INV);
    ASSERT_EQ(count(), 61);
    ASSERT_EQ(spots(), 10);
    ASSERT_EQ(text(rec(1).m.m_status, 4), "0001");
    std::vector<int32_t> paired_e;
    for (int32_t r : of_type('E'))
        if (text(rec(r).m.m_status, 4) != "0000") paired_e.push_back(r);
    ASSERT_EQ(paired_e.size(), 3u);

    pbm_updt();

    ASSERT_EQ(count(), 64);
    EXPECT_EQ(text(rec(1).m.m_status, 4), "0002");   // no invoice is left matched
    // spot 1 moved to I2 and spot 2 changed: rebuilt unpaired; 3-5 as they were
    Rec a1 = rec(kFirstA);
    expect_a(a1, 1, " 5011", "103189", "  1200", false);
    EXPECT_EQ(text(a1.m.m_status, 4), "0000");
    EXPECT_EQ(a1.m.appr, ' ');
    EXPECT_EQ(a1.m.newval, 1);
    Rec a2 = rec(kFirstA + 1);
    expect_a(a2, 2, " 5011", "103089", "   350", false);
    EXPECT_EQ(text(a2.m.m_status, 4), "0000");
    Rec a3 = rec(kFirstA + 2);
    EXPECT_EQ(a3.m.appr, 'Y');
    EXPECT_EQ(a3.m.man_mtch, 'M');
    EXPECT_EQ(rec(kFirstA + 3).m.appr, 'N');
    expect_a(rec(kFirstA + 4), 5, " 5011", "103189", "   300", false);
    // spots 6 and 7 deleted
    expect_a(rec(kFirstA + 5), 6, " 5023", "103089", "  1100", true);
    expect_a(rec(kFirstA + 6), 7, " 5023", "103089", "  1100", true);
    // I1 lost a paired spot to I2, had a paired spot changed, gained spot 8
    expect_s(rec(kFirstS), " 5011", "103089", "112689", "   4", "   0", 2, false, 2);
    EXPECT_EQ(rec(kFirstS).m.days, ' ');
    // I2, a day after I1: the moved spot joined it
    expect_s(rec(kFirstS + 1), " 5011", "103189", "112689", "   2", "0000", 0, false, 0);
    // I3 without spots
    expect_s(rec(kFirstS + 2), " 5023", "103089", "112689", "   0", "   0", 2, true, 1);
    // the new spots and the new invoice
    expect_a(rec(62), 8, " 5011", "103089", "  1200", false);
    expect_a(rec(63), 9, " 5023", "112789", "  1100", false);
    expect_s(rec(64), " 5023", "112789", "123189", "   1", "0000", 0, false, 0);
    // the three pairs are undone on the ordered side
    for (int32_t r : paired_e) {
        Rec e = rec(r);
        EXPECT_EQ(text(e.m.m_status, 4), "0000") << r;
        EXPECT_EQ(text(e.m.u_status, 4), "0000") << r;
        EXPECT_EQ(e.m.appr, ' ') << r;
    }
    // and no ordered spot looks undated (NEWVAL a week number) afterwards
    int undated = 0;
    for (int32_t r : of_type('E')) undated += rec(r).m.newval != 0;
    EXPECT_EQ(undated, 0);

    // the spots: all applied; the deleted ones stay deleted, the one entered
    // and deleted before the upkeep got no A record
    const uint32_t pbm[10] = {52, 53, 54, 55, 56, 57, 58, 62, 63, 0};
    for (int32_t n = 1; n <= 10; ++n) {
        bool deleted = false;
        pbact_rec s = spot(n, &deleted);
        EXPECT_EQ(s.newval, 0) << n;
        EXPECT_EQ(s.pbmnum, pbm[n - 1]) << n;
        EXPECT_EQ(deleted, n == 6 || n == 7 || n == 10) << n;
    }
    // every record keyed once, deleted ones too, with its key as it stands
    EXPECT_EQ(index_order().size(), 64u);

    // a second run finds nothing to do
    pbm_updt();
    EXPECT_EQ(count(), 64);
}

TEST_F(Upkeep, AMatchedInvoiceLeftKeepsTheFileMatched) {
    open_work(SAMPLE_SCH_INV);
    for (int32_t n : {1, 2, 6, 7}) {
        pbact_rec s = spot(n);
        s.newval = 0;
        put_spot(n, s);
    }
    dbdelete(pbact, 6);
    dbdelete(pbact, 7);
    pbm_updt();
    EXPECT_EQ(text(rec(1).m.m_status, 4), "0001");
    // spot 8 added to the matched I1: to be matched again
    expect_s(rec(kFirstS), " 5011", "103089", "112689", "   5", "   2", 2, false, 2);
    expect_s(rec(kFirstS + 2), " 5023", "103089", "112689", "   2", "   1", 1, false, 1);
    expect_a(rec(62), 8, " 5011", "103089", "  1200", false);
    EXPECT_EQ(count(), 64);
}

TEST_F(Upkeep, AChangedSpotStayingOnItsMatchedInvoice) {
    open_work(SAMPLE_SCH_INV);
    for (int32_t n : {1, 6, 7, 8, 9, 10}) {
        bool deleted = false;
        pbact_rec s = spot(n, &deleted);
        s.newval = 0;
        put_spot(n, s);
        if (deleted) dbdelete(pbact, n);
    }
    pbm_updt();
    // spot 2 (paired) changed: its pair undone, I1 back to unmatched
    expect_s(rec(kFirstS), " 5011", "103089", "112689", "   4", "   1", 0, false, 2);
    EXPECT_EQ(text(rec(1).m.m_status, 4), "0001");   // I3 is still matched
}

TEST_F(Upkeep, CountsThatDoNotAddUpStopAtZero) {
    open_work(SAMPLE_SCH_INV);
    // I3 counts no pair, yet its paired spot goes
    Rec s3 = rec(kFirstS + 2);
    std::memcpy(s3.m.m_status, "0000", 4);
    uint8_t b[MTCH_RECLEN];
    put_mtch(s3.m, b);
    ASSERT_EQ(dbupdr(fpmtch, kFirstS + 2, b), 0);
    pbm_updt();
    expect_s(rec(kFirstS + 2), " 5023", "103089", "112689", "   0", "   0", 2, true, 1);
}

TEST_F(Upkeep, AnUnknownNewvalEndsTheProgram) {
    open_work(SAMPLE_SCH_INV);
    pbact_rec s = spot(5);
    s.newval = 7;
    put_spot(5, s);
    EXPECT_EXIT(pbm_updt(), ::testing::ExitedWithCode(99), "");
    EXPECT_NE(machine_read(m, "C:\\KVR_ELOG.$$$").find("error - .pbs newval field invalid"), std::string::npos);
}

TEST_F(Upkeep, FirstBuildOverTheTypedSpots) {
    open_work(SAMPLE_SCH_BUY);
    const int32_t first = count() + 1;
    ASSERT_EQ(spots(), 4);
    // one more spot on the second invoice, one deleted, and a day code '1'
    pbact_rec s = spot(4);
    s.daycode = '1';
    s.pbsnum = 5;
    uint8_t b[ACT_RECLEN];
    put_pbact(s, b);
    ASSERT_EQ(dbputr(pbact, 5, b), 0);
    s.pbsnum = 6;
    put_pbact(s, b);
    ASSERT_EQ(dbputr(pbact, 6, b), 0);
    ASSERT_EQ(dbdelete(pbact, 6), 0);

    EXPECT_EQ(pbm_cre(), 1);
    EXPECT_EQ(text(rec(1).m.m_status, 4), "0002");
    ASSERT_EQ(count(), first + 6);   // five A records, two S records
    for (int32_t n = 1; n <= 5; ++n) {
        pbact_rec x = spot(n);
        EXPECT_EQ(x.pbmnum, static_cast<uint32_t>(first + n - 1)) << n;
        EXPECT_EQ(x.newval, 0) << n;
        Rec a = rec(first + n - 1);
        EXPECT_EQ(a.m.rectype, 'A');
        EXPECT_EQ(a.m.dbc_recnr, static_cast<uint32_t>(n));
        EXPECT_EQ(text(a.m.m_status, 4), "0000");
        EXPECT_EQ(text(a.m.u_status, 4), "0000");
        EXPECT_EQ(a.m.newval, 1);
    }
    EXPECT_EQ(spot(6).pbmnum, 0u);
    EXPECT_EQ(rec(first).m.days, 1 << 2);            // Wednesday 11/08/89
    EXPECT_EQ(rec(first).m.st_qh, 57);
    EXPECT_EQ(rec(first).m.end_qh, 57);
    EXPECT_EQ(rec(first + 4).m.days, ' ');           // day code '1'
    expect_s(rec(first + 5), " 5011", "103089", "112689", "   3", "0000", 0, false, 0);
    expect_s(rec(first + 6), " 5011", "112789", "123189", "   2", "0000", 0, false, 0);
    // the new records keyed beside the old ones (the H key as it was)
    EXPECT_EQ(index_order(false).size(), static_cast<size_t>(count()));
    EXPECT_EQ(pbm_cre(), 0);   // built already
    EXPECT_EQ(count(), first + 6);
}

TEST_F(Upkeep, NoAiredSpotsMakeNoInvoiceRecord) {
    open_work(SAMPLE_SCH_BUY);
    const int32_t n = count();
    for (int32_t r = 1; r <= spots(); ++r) ASSERT_EQ(dbdelete(pbact, r), 0);
    EXPECT_EQ(pbm_cre(), 1);
    EXPECT_EQ(count(), n);
    EXPECT_EQ(text(rec(1).m.m_status, 4), "0002");
}

// A new schedule's session (ENTER) saves its match file dating the ordered
// spots that were still undated: the ordered spots whose pairs the upkeep
// undid keep their weeks through that save.
TEST_F(Upkeep, OrderedSpotsUnpairedKeepTheirWeeksThroughTheSaveOfANewSchedule) {
    open_work(SAMPLE_SCH_INV);
    // the first pair's ordered spot was of the flight's second week
    for (int32_t r : of_type('E')) {
        Rec e = rec(r);
        if (text(e.m.m_status, 4) != "   1") continue;
        e.m.wk_jul = 89317;   // Monday, November 13, 1989
        std::memcpy(e.m.invdat2, "111989", 6);
        uint8_t b[MTCH_RECLEN];
        put_mtch(e.m, b);
        ASSERT_EQ(dbupdr(fpmtch, r, b), 0);
    }
    pbm_updt();
    std::vector<int32_t> es = of_type('E');
    std::vector<Rec> before;
    for (int32_t r : es) before.push_back(rec(r));
    ASSERT_EQ(new_stnlist(&stnhead), 0);
    ASSERT_EQ(new_dptlist(&dpthead), 0);
    ASSERT_EQ(new_fltlist(&flthead), 0);
    ASSERT_EQ(osopen("\\kvrpost\\atl89inv.pbh", DOS_O_READ, &pbfh), 0);
    ASSERT_EQ(readpbh(PBH_MATCH), 0);
    osclose(pbfh);
    pbfh = -1;
    std::strcpy(schname, SAMPLE_SCH_INV);
    mode = PB_ENTER;
    namesave = 1;
    sav_pbm();
    for (size_t i = 0; i < es.size(); ++i) {
        const Rec e = rec(es[i]);
        EXPECT_EQ(e.m.wk_jul, before[i].m.wk_jul) << es[i];
        EXPECT_EQ(text(e.m.invdate, 6), text(before[i].m.invdate, 6)) << es[i];
        EXPECT_EQ(text(e.m.invdat2, 6), text(before[i].m.invdat2, 6)) << es[i];
    }
}

TEST(BldArec, OverrideFlagsUnderMarketAndStationImpressions) {
    struct Case {
        char imptype;
        uint8_t ovind;
        uint8_t rtg, proj;
    } cases[] = {
        {'D', 0, 0, 0},     {'D', 'O', 0, 0},   {'D', 1, 1, 1},     {'D', 2, ' ', ' '},
        {'D', 3, ' ', ' '}, {'D', 'X', ' ', ' '}, {'S', 0, 0, 0},   {'S', 'O', 0, 0},
        {'S', 1, ' ', ' '}, {'S', 2, 0, 1},     {'S', 3, 1, 1},     {'S', 'X', ' ', ' '},
    };
    blank_reca(&reca);
    for (const Case& c : cases) {
        reca.imptype = c.imptype;
        blank_pbact(&actrec);
        actrec.demo[1].ovind = static_cast<char>(c.ovind);
        bld_arec(1);
        EXPECT_EQ(mtchbuf.mdata[1].rtg_given, c.rtg) << c.imptype << int(c.ovind);
        EXPECT_EQ(mtchbuf.mdata[1].proj_given, c.proj) << c.imptype << int(c.ovind);
        EXPECT_EQ(mtchbuf.mdata[0].rtg_given, ' ') << "a blank override byte";
    }
}

TEST(BldArec, FieldsFromTheSpot) {
    blank_reca(&reca);
    reca.imptype = 'D';
    blank_pbact(&actrec);
    std::memcpy(actrec.stncode, " 5011", 5);
    std::memcpy(actrec.spotdate, "030491", 6);
    std::memcpy(actrec.qhcode, "07", 2);
    std::memcpy(actrec.demo[0].zrxrtg, "123", 3);
    std::memcpy(actrec.demo[0].stnproj, "   1234.5", 9);
    std::memcpy(actrec.demo[1].zrxrtg, " 45", 3);
    std::memcpy(actrec.inv_dat1, "030491", 6);
    std::memcpy(actrec.inv_dat2, "033191", 6);
    struct Day { char code; uint8_t days; } days[] = {
        {'1', ' '}, {'2', 1}, {'5', 8}, {'8', 64}, {'9', ' '},
    };
    for (const Day& d : days) {
        actrec.daycode = d.code;
        bld_arec(7);
        EXPECT_EQ(mtchbuf.days, d.days) << d.code;
    }
    EXPECT_EQ(mtchbuf.wk_jul, 91063);
    EXPECT_EQ(mtchbuf.st_qh, 7);
    EXPECT_EQ(mtchbuf.end_qh, 7);
    EXPECT_FLOAT_EQ(mtchbuf.mdata[0].rating, 12.3f);
    EXPECT_FLOAT_EQ(mtchbuf.mdata[0].proj, 1234.5f);
    EXPECT_FLOAT_EQ(mtchbuf.mdata[1].rating, 4.5f);
    EXPECT_EQ(mtchbuf.dbc_recnr, 7u);
    EXPECT_EQ(text(mtchbuf.invdat2, 6), "033191");
    EXPECT_EQ(mtchbuf.appr, ' ');
    EXPECT_EQ(mtchbuf.newval, 1);
}

}  // namespace
