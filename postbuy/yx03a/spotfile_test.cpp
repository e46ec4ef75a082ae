// Saving the grid's lines to work.pbs and work.pax and loading them back:
// the record's fields, sequence numbers that never repeat, deleted spots that
// stay deleted, the book months at the flight's and the months' edges.
#include "postbuy/yx03a/spotfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/link/linkrec.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03a/spotsched_test.h"
#include "tests/support/machine.h"

namespace {

class SpotFile : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        sched_make();
        std::strcpy(hdr_station, "WAAA");
        std::strcpy(hdr_date1, "03/04/91");
        std::strcpy(hdr_date2, "03/10/91");
        std::strcpy(hdr_invoice, "INV1");
        std::strcpy(hdr_contract, "C77");
        hdr_changed = 0;
        seq_base = 0;
        pb09_idx();
        pb09load(false);
    }
    void TearDown() override {
        pb09_idx_close();
        if (pbact) dbclose(pbact), pbact = nullptr;
        if (scn_data) LLSTCLOS(scn_data), scn_data = nullptr;
        sched_free();
    }
    void add(const char* date, const char* time, const char* cost, const char* ov = " ") {
        SpotLine l;
        line_get(fwd_line, &l);
        line_text(&l, date, time, cost, " 30", "FILM1", "EN ", ov, "100");
        l.state = 3;
        uint8_t node[SPOTLINE_LEN];
        line_put(l, node);
        ASSERT_EQ(LLSTADD(scn_data, node), 0);
    }
    std::vector<SpotLine> lines() {
        std::vector<SpotLine> v;
        for (LLSTNODE* n = scn_data->first; n != llst_end(scn_data); n = n->next) {
            SpotLine l;
            line_get(static_cast<const uint8_t*>(llst_rec(n)), &l);
            v.push_back(l);
        }
        return v;
    }
    pbact_rec spot(int32_t recno, uint8_t* deleted = nullptr) {
        uint8_t b[ACT_RECLEN], del;
        EXPECT_EQ(dbgetr(pbact, recno, b, &del), 0);
        if (deleted) *deleted = del;
        pbact_rec r;
        get_pbact(b, &r);
        return r;
    }
    // The keys of work.pax in order, as text with the record number.
    std::vector<std::string> keys() {
        std::vector<std::string> v;
        dbrewind(pbactx);
        char k[PAX_KEYLEN];
        int32_t rn;
        while (dbnkey(pbactx, k, &rn) == 0) v.push_back(std::string(k, PAX_KEYLEN) + "#" + std::to_string(rn));
        return v;
    }
    Machine m;
};

TEST_F(SpotFile, SavedAndLoadedBackUnchanged) {
    add("03/04/91", "06:00p", "   250", "O");
    add("03/05/91", "11:45p", "  1200");
    ASSERT_EQ(pb09sav(), 0);
    pbact_rec r = spot(1);
    EXPECT_EQ(std::string(r.stncode, 5), " 5001");
    EXPECT_EQ(r.daycode, '2');
    EXPECT_EQ(std::string(r.spotdate, 6), "030491");
    EXPECT_EQ(std::string(r.bkmnth, 6), "021991");   // in February's window
    EXPECT_EQ(std::string(r.qhcode, 2), "49");
    EXPECT_EQ(std::string(r.spottime, 5), "0600p");
    EXPECT_EQ(std::string(r.spotseq, 5), "    1");
    EXPECT_EQ(std::string(r.cost, 6), "   250");
    EXPECT_EQ(std::string(r.filmnum, 8), "FILM1   ");
    EXPECT_EQ(std::string(r.invnum, 9), "INV1     ");
    EXPECT_EQ(std::string(r.inv_dat1, 6) + std::string(r.inv_dat2, 6), "030491031091");
    EXPECT_EQ(r.newval, 2);
    EXPECT_EQ(r.pbsnum, 1u);
    EXPECT_EQ(r.demo[0].ovind, 'O');
    EXPECT_EQ(spot(2).demo[2].ovind, 0);
    EXPECT_EQ(std::string(spot(2).qhcode, 2), "72");
    EXPECT_EQ(reca.updstat, 1);
    EXPECT_EQ(keys(), (std::vector<std::string>{" 5001030491031091    1#1", " 5001030491031091    2#2"}));

    std::vector<SpotLine> before = lines();
    hdr_invoice[0] = hdr_contract[0] = '\0';
    pb09load(true);
    std::vector<SpotLine> after = lines();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_STREQ(hdr_invoice, "INV1     ");
    for (size_t i = 0; i < 2; i++) {
        EXPECT_STREQ(after[i].date, before[i].date);
        EXPECT_STREQ(after[i].day, i == 0 ? "Mon" : "Tue");
        EXPECT_STREQ(after[i].time, before[i].time);
        EXPECT_STREQ(after[i].cost, before[i].cost);
        EXPECT_STREQ(after[i].ov, before[i].ov);
        EXPECT_EQ(after[i].recno, static_cast<int32_t>(i + 1));
        EXPECT_EQ(after[i].seq, static_cast<int16_t>(i + 1));
        EXPECT_EQ(after[i].state, 2);
    }
}

// Spots 1-3; the second deleted on the grid; a new line: it takes 4, and
// the deleted spot neither comes back on loading nor is rewritten.
TEST_F(SpotFile, DeletedSpotsStayDeletedAndNumbersNeverRepeat) {
    add("03/04/91", "06:00p", "   100");
    add("03/05/91", "06:00p", "   200");
    add("03/06/91", "06:00p", "   300");
    ASSERT_EQ(pb09sav(), 0);
    del_dbc(2);
    pb09load(true);
    ASSERT_EQ(lines().size(), 2u);
    add("03/07/91", "06:00p", "   400");
    ASSERT_EQ(pb09sav(), 0);
    uint8_t del;
    pbact_rec r = spot(2, &del);
    EXPECT_EQ(del, 1);
    EXPECT_EQ(r.newval, 1);
    EXPECT_EQ(std::string(spot(4).spotseq, 5), "    4");
    EXPECT_EQ(keys(), (std::vector<std::string>{
                          " 5001030491031091    1#1", " 5001030491031091    2#2",
                          " 5001030491031091    3#3", " 5001030491031091    4#4"}));
    // the index is built again from the file on entering the screen
    pb09_idx();
    EXPECT_EQ(keys().size(), 4u);
    pb09load(true);
    std::vector<SpotLine> v = lines();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_STREQ(v[2].cost, "   400");
    EXPECT_EQ(v[2].seq, 4);
    // an index left by another schedule is not used
    pb09_idx_close();
    ASSERT_EQ(dbicreate(WORK_PAX, PAX_EXPR, PAX_KEYLEN, 'C'), 0);
    pb09_idx();
    EXPECT_EQ(keys().size(), 4u);
}

// A new station on the header moves every line to the new invoice's keys.
TEST_F(SpotFile, ChangedHeaderRewritesTheKeys) {
    add("03/04/91", "06:00p", "   100");
    ASSERT_EQ(pb09sav(), 0);
    pb09load(true);
    std::strcpy(hdr_station, "WBB+");
    hdr_changed = 3;
    ASSERT_EQ(pb09sav(), 0);
    EXPECT_EQ(keys(), (std::vector<std::string>{" 5002030491031091    1#1"}));
    EXPECT_EQ(std::string(spot(1).stncode, 5), " 5002");
    EXPECT_EQ(hdr_changed, 0);
}

TEST_F(SpotFile, InvoiceDeletedAndAddedTo) {
    add("03/04/91", "06:00p", "   100");
    add("03/05/91", "06:00p", "   200");
    ASSERT_EQ(pb09sav(), 0);
    char code[5] = {' ', '5', '0', '0', '1'};
    bool live = false;
    EXPECT_EQ(inv_maxseq(code, "030491", "031091", &live), 2);
    EXPECT_TRUE(live);
    inv_delete(code, "030491", "031091");
    EXPECT_EQ(inv_maxseq(code, "030491", "031091", &live), 2);
    EXPECT_FALSE(live);
    pb09load(true);
    EXPECT_EQ(lines().size(), 0u);
    // typed again: the new spots are numbered after the deleted ones
    add("03/06/91", "06:00p", "   300");
    ASSERT_EQ(pb09sav(), 0);
    EXPECT_EQ(std::string(spot(3).spotseq, 5), "    3");
}

TEST_F(SpotFile, BookMonthsAtTheEdges) {
    // February's book dated 2/7/91, March's 3/7/91; each window 28 days
    struct Case { const char *mmddyy, *bk; } cases[] = {
        {"020391", "999999"},   // before the flight start
        {"040191", "999999"},   // a day after the flight end
        {"020791", "021991"},   // on the book's date
        {"022891", "021991"},   // after February's book, before March's window (3/7-4/3)
        {"030491", "021991"},   // before March's book, within February's (2/7-3/6)
        {"030691", "021991"},
        {"030791", "031991"},
        {"033191", "031991"},   // after the March book: no April in the flight
    };
    for (const Case& c : cases) {
        char out[7] = {};
        spot_bkmnth(c.mmddyy, out);
        EXPECT_STREQ(out, c.bk) << c.mmddyy;
    }
}

TEST_F(SpotFile, OneFlightMonthAndTheYearsEnds) {
    sched_free();
    new_fltlist(&flthead);
    new_stnlist(&stnhead);
    recc.fldate1 = sched_julian("910101");
    recc.fldate2 = sched_julian("910131");
    sched_flight("011991", "011991", "011091");
    char out[7] = {};
    spot_bkmnth("010291", out);   // before January's book: no month before January
    EXPECT_STREQ(out, "011991");
    // December after its book keeps December, also with a second month
    sched_free();
    new_fltlist(&flthead);
    recc.fldate1 = sched_julian("901101");
    recc.fldate2 = sched_julian("901231");
    sched_flight("111990", "111990", "110890");
    sched_flight("121990", "121990", "120690");
    spot_bkmnth("122890", out);
    EXPECT_STREQ(out, "121990");
    // a November spot after its book, inside December's window
    sched_free();
    new_fltlist(&flthead);
    sched_flight("111990", "111990", "110890");
    sched_flight("121990", "121990", "112690");
    spot_bkmnth("112890", out);
    EXPECT_STREQ(out, "121990");
    spot_bkmnth("112590", out);
    EXPECT_STREQ(out, "111990");
}

TEST_F(SpotFile, Overrides) {
    EXPECT_EQ(any_ovr(), 0);
    add("03/04/91", "06:00p", "   100");
    ASSERT_EQ(pb09sav(), 0);
    EXPECT_EQ(any_ovr(), 0);
    add("03/05/91", "06:00p", "   100", "O");
    ASSERT_EQ(pb09sav(), 0);
    EXPECT_EQ(any_ovr(), 1);
    del_dbc(2);
    EXPECT_EQ(any_ovr(), 0);
}


// A spot the match menu paired (PBMNUM set): changed, it is marked for the
// match menu again (NEWVAL 1); unchanged, it is not written.
TEST_F(SpotFile, MatchedSpotsChangedAndUnchanged) {
    add("03/04/91", "06:00p", "   100");
    add("03/05/91", "06:00p", "   200");
    ASSERT_EQ(pb09sav(), 0);
    for (int32_t n : {1, 2}) {
        pbact_rec r = spot(n);
        r.pbmnum = 7;
        r.newval = 0;
        uint8_t b[ACT_RECLEN];
        put_pbact(r, b);
        ASSERT_EQ(dbupdr(pbact, n, b), 0);
    }
    pb09load(true);
    LLSTNODE* first = scn_data->first;
    uint8_t* node = static_cast<uint8_t*>(llst_rec(first));
    SpotLine l;
    line_get(node, &l);
    EXPECT_EQ(l.state, 0);
    std::strcpy(l.cost, "   150");
    l.state = 2;
    line_put(l, node);
    ASSERT_EQ(pb09sav(), 0);
    EXPECT_EQ(spot(1).newval, 1);
    EXPECT_EQ(std::string(spot(1).cost, 6), "   150");
    EXPECT_EQ(spot(2).newval, 0);
    EXPECT_EQ(std::string(spot(2).cost, 6), "   200");
}

}  // namespace
