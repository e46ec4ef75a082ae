// The save module's copies: each record at its number, deleted records
// deleted, the lists and the scratch file left in place, the delete marks of
// the main program; and the name check's refusals.
#include "postbuy/shared/save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/testpanels/screen_probe.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"

namespace {

// The spot number repeats the record number, so a test can tell after a copy whether the record
// moved. A failed ASSERT here ends only this helper, not the calling test.
void add_spot(int32_t recno, const char* stn, uint32_t pbmnum) {
    pbact_rec r;
    blank_pbact(&r);
    set_field(r.stncode, 5, stn);
    set_field(r.spotdate, 6, "030491");
    r.pbsnum = static_cast<uint32_t>(recno);
    r.pbmnum = pbmnum;
    uint8_t b[ACT_RECLEN];
    put_pbact(r, b);
    ASSERT_EQ(dbputr(pbact, recno, b), 0);
}

// An H record ignores spot; any other type stores it in dbc_recnr, the link back to the spot whose
// pbmnum names this record. fpmtch must be open already, which SetUp does not see to.
void add_match(int32_t recno, char type, uint32_t spot) {
    mtchrec r;
    if (type == 'H') {
        header_mtch(&r);
    } else {
        blank_mtch(&r);
        r.rectype = type;
        std::memcpy(r.m_status, "0000", 4);
        r.dbc_recnr = spot;
        r.newval = 0;
    }
    uint8_t b[MTCH_RECLEN];
    put_mtch(r, b);
    ASSERT_EQ(dbputr(fpmtch, recno, b), 0);
}

// Each test gets a new machine with a schedule SPRING91, empty spots and estimates work files held
// open, and no match work file. The records, lists and file pointers are globals shared with the
// savers, so SetUp fills them and TearDown must release them.
class Save : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(testpanel_enter(m));
        std::strcpy(schname, "SPRING91");
        mode = PB_MODIFY;
        save_main = 1;
        estdel = actdel = 0;
        blank_reca(&reca);
        blank_recb(&recb);
        blank_recc(&recc);
        blank_recz(&recz);
        ASSERT_EQ(new_fltlist(&flthead), 0);
        ASSERT_EQ(new_stnlist(&stnhead), 0);
        ASSERT_EQ(new_dptlist(&dpthead), 0);
        // One flight, one station and no daypart: the size expected of the .PBH file counts on
        // exactly these.
        pbrecd d;
        blank_recd(&d);
        set_field(d.fltmonth, 6, "031991");
        uint8_t node[FLT_NODE] = {};
        put_recd(d, node);
        ASSERT_EQ(LLSTADD(flthead, node), 0);
        pbrece e;
        blank_rece(&e);
        set_field(e.stncode, 5, " 5001");
        set_field(e.calls, 5, "WAAA");
        uint8_t snode[STN_NODE] = {};
        put_rece(e, snode);
        ASSERT_EQ(LLSTADD(stnhead, snode), 0);
        // RECG_LEN bytes of G stand in for the spot lines and are easy to find again in the saved
        // file.
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPTS_WK.TMP", std::string(RECG_LEN, 'G')));
        ASSERT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
        ASSERT_EQ(dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST), 0);
        ASSERT_EQ(dbopen(WORK_PBE, &pbest), 0);
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
    }
    // Pointers are set to null after closing, since they outlive the fixture and reopen probes any
    // that is not null.
    void TearDown() override {
        close_pbm();
        for (dbcfile** f : {&pbest, &pbact})
            if (*f) dbclose(*f), *f = nullptr;
        for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead})
            if (*l) LLSTCLOS(*l), *l = nullptr;
        qel_trace(false);
    }
    // Opens the file afresh instead of using a pointer the savers hold. The record total is left
    // in count and overwritten by the next call. EXPECT is used because ASSERT needs a function
    // returning void.
    std::vector<uint8_t> rec(const char* path, int32_t recno, uint8_t* deleted) {
        dbcfile* f;
        EXPECT_EQ(dbopen(path, &f), 0);
        std::vector<uint8_t> b(f->reclen - 1);
        EXPECT_EQ(dbgetr(f, recno, b.data(), deleted), 0);
        int32_t n;
        dbsize(f, &n);
        count = n;
        dbclose(f);
        return b;
    }
    Machine m;
    int32_t count = 0;
};

// Spots 1-3 with their A records 2-4; spot 2 and its A record deleted. The
// saved files hold every record at its number and point at each other.
TEST_F(Save, SaveAndContinueKeepsEveryRecordAtItsNumber) {
    add_spot(1, " 5001", 2);
    add_spot(2, " 5001", 3);
    add_spot(3, " 5001", 4);
    ASSERT_EQ(dbdelete(pbact, 2), 0);
    ASSERT_EQ(dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST), 0);
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    // The H record takes number 1, which puts the A record of spot s at s + 1.
    add_match(1, 'H', 0);
    for (uint32_t s = 1; s <= 3; s++) add_match(static_cast<int32_t>(s + 1), 'A', s);
    ASSERT_EQ(dbdelete(fpmtch, 3), 0);
    // 15 marks all four files; rset_sav then leaves 1 | 2 = 3, as save_main is 1.
    exits = 15;
    ASSERT_EQ(sav_cont(), 0);
    ASSERT_EQ(rset_sav(), 0);
    EXPECT_EQ(exits, 3);

    for (int32_t r = 1; r <= 3; r++) {
        uint8_t del, mdel;
        pbact_rec spot;
        get_pbact(rec(PB_DIR "SPRING91.PBS", r, &del).data(), &spot);
        // count is 3 for the spots file and must be checked before the next rec call, which sets
        // it to 4.
        EXPECT_EQ(count, 3);
        EXPECT_EQ(del, r == 2) << r;
        EXPECT_EQ(spot.pbsnum, static_cast<uint32_t>(r));
        // Follows the saved spot's pbmnum into the match file: spot 3 leads to record 4, whose
        // dbc_recnr must be 3 again.
        mtchrec a;
        get_mtch(rec(PB_DIR "SPRING91.PBM", static_cast<int32_t>(spot.pbmnum), &mdel).data(), &a);
        EXPECT_EQ(count, 4);
        EXPECT_EQ(a.rectype, 'A');
        EXPECT_EQ(a.dbc_recnr, static_cast<uint32_t>(r));
        EXPECT_EQ(mdel, r == 2);
    }
    // an empty estimates work file writes no copy; the post-buy file is
    // written and the lists and spot lines stay for the session
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBE"));
    EXPECT_NE(flthead, nullptr);
    EXPECT_EQ(LLSTTOP(flthead), 0);
    EXPECT_EQ(LLSTNEXT(flthead), 0);
    EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\SPTS_WK.TMP"));
    std::string pbh = machine_read(m, "C:\\KVRPOST\\SPRING91.PBH");
    EXPECT_EQ(pbh.size(), static_cast<size_t>(RECA_LEN + RECB_LEN + RECC_LEN + RECD_LEN + RECE_LEN +
                                              RECG_LEN + RECZ_LEN));
    // The G bytes are expected just before the closing Z record, so the offset is taken from the
    // end.
    EXPECT_EQ(pbh.substr(pbh.size() - RECZ_LEN - RECG_LEN, RECG_LEN), std::string(RECG_LEN, 'G'));
}

// Plain text is enough for the saved files here: they are only compared or deleted, not opened as
// dbc files.
TEST_F(Save, EmptiedAndMissingWorkFiles) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBS", "old spots"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBM", "old match"));
    // an empty spots file leaves the saved copy, and without work.pbm the
    // main program copies no match file
    ASSERT_EQ(sav_pbs(), 0);
    ASSERT_EQ(savepbm(), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\SPRING91.PBS"), "old spots");
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\SPRING91.PBM"), "old match");
    // every spot removed: the schedule's spots file goes, once
    actdel = 1;
    ASSERT_EQ(sav_pbs(), 0);
    EXPECT_EQ(actdel, 0);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBS"));
    // the invoice programs keep no delete marks and reset to the match file
    save_main = 0;
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBE", "old estimates"));
    // A mark set here must be ignored: drop_emptied returns at once when save_main is 0, and the
    // empty estimates work file leads to no copy.
    estdel = 1;
    ASSERT_EQ(sav_pbe(), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\SPRING91.PBE"), "old estimates");
    ASSERT_EQ(rset_sav(), 0);
    EXPECT_EQ(exits, 8);
}

TEST_F(Save, NameCheck) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\FALL90.PBH", "x"));
    // With this file present, only the own-name exception lets spring91 through.
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBH", "x"));
    // savename_chk puts the name into the panel, so a panel and a field are selected first.
    ASSERT_EQ(qel("R;PLD,tform.pnl;GSENTRIES;FSNOTE;"), 0);
    struct Case {
        const char* typed;
        int16_t code;
        const char* message;
    } cases[] = {
        {"NEWSCH", 0, ""},
        {"spring91", 0, ""},    // the schedule's own name, in any case
        {"WORK", 1, "Work is a system used filename. Please enter another name."},
        {"work", 1, "Work is a system used filename. Please enter another name."},
        {"FALL90", 1, "File already exists with that name. Please enter another name."},
        {"fall90", 1, "File already exists with that name. Please enter another name."},
        {"PRN", 1, "Invalid filename"},
        {"        ", 0, ""},
    };
    for (const Case& c : cases) {
        // Clears the message line, or a refusal would still show for the next accepted name.
        wr25(' ', "");
        char name[9];
        std::snprintf(name, sizeof name, "%s", c.typed);
        EXPECT_EQ(savename_chk(name), c.code) << c.typed;
        EXPECT_EQ(screen_text(24, 0, 70), c.message) << c.typed;
    }
}

}  // namespace
