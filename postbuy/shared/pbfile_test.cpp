/*
 * Drives writing, handing over, loading and saving a schedule on a test machine's drive, then
 * compares the resulting files byte for byte or record by record. A sample is put into the global
 * lists, the scratch file and two open work files, which estlink or filesav then consumes;
 * read_back builds fresh lists from the written file. Header records, handles, lists and flags are
 * globals shared with the code under test, so the fixture resets them, and the headers must be set
 * before anything is encoded or written.
 */
#include "postbuy/shared/pbfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/workcopy.h"
#include "tests/support/machine.h"

namespace {

using Bytes = std::string;

// Encodes one record with its own codec into a zeroed buffer; n must be the record's encoded
// length, since the codec is not told the size.
template <class R>
Bytes enc(void (*put)(const R&, uint8_t*), const R& r, int n) {
    std::vector<uint8_t> b(n);
    put(r, b.data());
    return Bytes(b.begin(), b.end());
}

// The 16-bit little-endian length counts the text alone, without the 'S': "WAAA  " is stored as
// 'S', 6, 0 and the six characters.
Bytes s_record(const std::string& text) {
    uint8_t h[3] = {'S'};
    le_put16(h + 1, static_cast<uint16_t>(text.size()));
    return Bytes(reinterpret_cast<char*>(h), 3) + text;
}

// A small schedule: its records and the bytes its post-buy file must hold.
struct Sample {
    // Each vector is in file order. A daypart is paired with its station list because the file
    // puts the S record straight after its F.
    std::vector<pbrecd> d;
    std::vector<pbrece> e;
    std::vector<std::pair<pbrecf, std::string>> f;   // daypart and its station list
    std::vector<pbrecg> g;
};

// Gives two or more records of each repeated kind, so that order is tested as well as content. The
// values include zeros in binary fields, a day mask of 0 and an empty station list, which are the
// cases where text handling could shorten a record.
Sample sample_schedule() {
    Sample s;
    pbrecd d;
    blank_recd(&d);
    set_field(d.fltmonth, 6, "031991");
    set_field(d.bkmonth, 6, "021991");
    set_field(d.bookid, 8, "123feb91");
    set_field(d.bookdate, 6, "020791");
    d.univ[0] = 123456;
    d.univ[1] = 0;          // zero bytes inside a record
    d.univ[2] = 77;
    s.d.push_back(d);
    // The same struct is changed and pushed again, so the second flight keeps the booking fields
    // of the first and differs in flight month and univ[0].
    set_field(d.fltmonth, 6, "041991");
    d.univ[0] = 0;
    s.d.push_back(d);

    const char* calls[] = {"WAAA", "WBBB", "WCCC"};
    for (int i = 0; i < 3; i++) {
        pbrece e;
        blank_rece(&e);
        char code[6];
        std::snprintf(code, sizeof code, "%5d", 5001 + i);
        set_field(e.stncode, 5, code);
        set_field(e.calls, 5, calls[i]);
        e.marker = i == 1 ? '+' : ' ';
        e.rptable = 'Y';
        s.e.push_back(e);
    }

    pbrecf f;
    blank_recf(&f);
    set_field(f.dptcode, 3, "EM");
    set_field(f.dptname, 14, "EARLY MORNING");
    set_field(f.sthour, 2, " 6");
    set_field(f.stmin, 3, "00a");
    set_field(f.endhour, 2, " 9");
    set_field(f.endmin, 3, "00a");
    f.days = 0x1F;
    s.f.push_back({f, "WAAA  WBBB+ "});
    set_field(f.dptcode, 3, "LN");
    set_field(f.dptname, 14, "");
    f.days = 0;             // a day mask of 0 is the node's NUL
    s.f.push_back({f, ""}); // an empty station list

    pbrecg g;
    blank_recg(&g);
    set_field(g.stncode, 5, " 5001");
    set_field(g.dptcode, 3, "EM");
    g.spots[0] = 3;
    g.spots[13] = 1;
    s.g.push_back(g);
    set_field(g.stncode, 5, " 5003");
    g.spots[0] = 0;
    // A value above 255 needs both bytes of a 16-bit count.
    g.spots[4] = 0x0102;
    s.g.push_back(g);
    return s;
}

// Fills the global header records that write_pbfile encodes. expected_file reads the same globals,
// so they must not change between the write and that comparison.
void set_headers() {
    blank_reca(&reca);
    reca.updstat = 0;
    set_field(reca.brand, 25, "SPRING SODA");
    set_field(reca.demo[0], 6, "W25-54");
    set_field(reca.demo[1], 6, "A18+");
    // The slots are crossed on purpose: the first demographic decodes into slot 1 and the second
    // into slot 0, so using the position in place of the slot number would be noticed.
    reca.demo_seq[0] = 1;
    reca.demo_seq[1] = 0;
    reca.imptype = 'S';
    reca.avgtype = 'P';
    reca.progress = 8;
    set_field(reca.mktname, 26, "SAMPLE CITY");
    set_field(reca.mktcode, 3, "123");
    blank_recb(&recb);
    set_field(recb.agency, 25, "AGENCY");
    blank_recc(&recc);
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = 91063;
    recc.fldate2 = 91120;
    recc.firstspot = 99999;
    blank_recz(&recz);
    recz.buycode = 4711;
    recz.buyrev = 2;
}

// Mirrors the order of write_pbfile: three headers, flights, stations, dayparts each with its
// list, spot lines, then the Z record last.
Bytes expected_file(const Sample& s) {
    Bytes b = enc(put_reca, reca, RECA_LEN) + enc(put_recb, recb, RECB_LEN) +
              enc(put_recc, recc, RECC_LEN);
    for (const auto& d : s.d) b += enc(put_recd, d, RECD_LEN);
    for (const auto& e : s.e) b += enc(put_rece, e, RECE_LEN);
    for (const auto& [f, list] : s.f) b += enc(put_recf, f, RECF_LEN) + s_record(list);
    for (const auto& g : s.g) b += enc(put_recg, g, RECG_LEN);
    return b + enc(put_recz, recz, RECZ_LEN);
}

// Fills the lists and spts_wk.tmp as the screens would.
void load_lists(const Sample& s) {
    // The lists must be null on entry, because their pointers are simply overwritten. estlink and
    // filesav leave them null.
    ASSERT_EQ(new_fltlist(&flthead), 0);
    ASSERT_EQ(new_stnlist(&stnhead), 0);
    ASSERT_EQ(new_dptlist(&dpthead), 0);
    for (const auto& d : s.d) {
        uint8_t node[FLT_NODE] = {};
        put_recd(d, node);
        ASSERT_EQ(LLSTADD(flthead, node), 0);
    }
    for (const auto& e : s.e) {
        uint8_t node[STN_NODE] = {};
        put_rece(e, node);
        ASSERT_EQ(LLSTADD(stnhead, node), 0);
    }
    for (const auto& [f, list] : s.f) {
        // One zero byte more than the record ends the node as text. A day mask of 0 is the
        // record's last byte, so that node's text ends early, and write_dayparts fills up what is
        // lacking with zeros.
        uint8_t node[RECF_LEN + 1] = {};
        put_recf(f, node);
        ASSERT_EQ(LLSTADD(dpthead, node), 0);
        // The node carries no length; the writer takes it from strlen less the 'S'. The list "WAAA
        // WBBB+ " makes a 13-character node and a stored length of 12; an empty list makes "S" and
        // length 0.
        std::string snode = "S" + list;
        ASSERT_EQ(LLSTADD(dpthead, snode.c_str()), 0);
    }
    // Without spot lines no scratch file is made, just as reading a schedule without G records
    // leaves none.
    if (!s.g.empty()) {
        int16_t h;
        ASSERT_EQ(oscreat(SPTS_WK, 0, &h), 0);
        for (const auto& g : s.g) {
            uint8_t b[RECG_LEN];
            put_recg(g, b);
            ASSERT_EQ(oswrite(h, b, RECG_LEN), 0);
        }
        ASSERT_EQ(osclose(h), 0);
    }
}

// Makes both work files empty and leaves them open in the global handles. Handles still open from
// before must be closed first, as they are overwritten here.
void create_work_files() {
    ASSERT_EQ(dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST), 0);
    ASSERT_EQ(dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST), 0);
    ASSERT_EQ(dbopen(WORK_PBE, &pbest), 0);
    ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
}

// Opens a post-buy file and reads it back into fresh lists.
void read_back(const char* path) {
    // readpb adds to lists but does not create them, so all three must exist before the call.
    ASSERT_EQ(new_fltlist(&flthead), 0);
    ASSERT_EQ(new_stnlist(&stnhead), 0);
    ASSERT_EQ(new_dptlist(&dpthead), 0);
    ASSERT_EQ(osopen(path, DOS_O_READ, &pbfh), 0);
    // The path names the post-buy file only; the named estimates and spots files are found through
    // schname. With reload 0 the work files are made anew from those, with reload 1 they are used
    // as they stand.
    ASSERT_EQ(readpb(), 0);
    ASSERT_EQ(osclose(pbfh), 0);
    pbfh = -1;
}

// Gives each test its own machine and a known set of globals, since the globals outlive a test.
// Tests start as a schedule to be saved under its name; estlink clears that flag itself.
class PbFile : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        std::strcpy(schname, "SPRING91");
        mode = PB_MODIFY;
        namesave = 1;
        reload = 0;
        estdel = actdel = 0;
        set_headers();
    }
    // Releases what a test left open. The null checks matter because most save paths have already
    // closed the work files and freed the lists.
    void TearDown() override {
        close_pbm();
        for (dbcfile** f : {&pbest, &pbact})
            if (*f) dbclose(*f), *f = nullptr;
        for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead})
            if (*l) LLSTCLOS(*l), *l = nullptr;
    }
    std::string file(const char* dos) { return machine_read(m, dos); }
    Machine m;
};

// estlink clears namesave before it saves, so the work files are closed and kept for the next
// program and nothing is copied to the schedule's name.
TEST_F(PbFile, HandOverWritesEveryRecordInListOrder) {
    Sample s = sample_schedule();
    load_lists(s);
    create_work_files();
    ASSERT_EQ(estlink(), 0);
    EXPECT_EQ(namesave, 0);
    EXPECT_EQ(file("C:\\KVRPOST\\WORK.PBH"), expected_file(s));
    // The lines now stand in the post-buy file as G records, so the scratch file is used up.
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPTS_WK.TMP"));
    EXPECT_EQ(flthead, nullptr);
    EXPECT_EQ(pbest, nullptr);   // handed over: the work files are closed, not saved
    EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PBE"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBE"));
}

TEST_F(PbFile, ReloadAndWriteAgainIsByteExact) {
    Sample s = sample_schedule();
    load_lists(s);
    create_work_files();
    ASSERT_EQ(estlink(), 0);
    std::string first = file("C:\\KVRPOST\\WORK.PBH");

    set_headers();
    // Wiped so that the progress value checked below can come only from the file.
    std::memset(&reca, 0, sizeof reca);
    reload = 1;
    read_back(WORK_PBH);
    EXPECT_EQ(reload, 0);
    EXPECT_EQ(reca.progress, 8);
    EXPECT_EQ(recz.buycode, 4711);
    EXPECT_EQ(flthead->count, 2);
    EXPECT_EQ(stnhead->count, 3);
    // Two dayparts and two station lists share this list, an S node after each F.
    EXPECT_EQ(dpthead->count, 4);
    EXPECT_EQ(file("C:\\KVRPOST\\SPTS_WK.TMP").size(), 2u * RECG_LEN);
    // the demographics are decoded into the slots demo_seq names
    EXPECT_EQ(demo_cells_a[1][0], 1);    // W25-54: women 25-34 first
    EXPECT_EQ(demo_cells_a[0][0], 15);   // A18+: men 18-24 first
    ASSERT_EQ(estlink(), 0);
    EXPECT_EQ(file("C:\\KVRPOST\\WORK.PBH"), first);
}

TEST_F(PbFile, WithoutSpotLinesTheZRecordFollowsTheLastStationList) {
    Sample s = sample_schedule();
    s.g.clear();
    load_lists(s);
    create_work_files();
    ASSERT_EQ(estlink(), 0);
    std::string b = file("C:\\KVRPOST\\WORK.PBH");
    EXPECT_EQ(b, expected_file(s));
    ASSERT_GE(b.size(), static_cast<size_t>(3 + RECZ_LEN));
    // The last station list is empty, so its record is just 'S' and a zero length, and the next
    // byte begins the Z record. The explicit length 4 is needed because the literal holds zero
    // bytes.
    EXPECT_EQ(b.substr(b.size() - RECZ_LEN - 3, 4), std::string("S\0\0Z", 4));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPTS_WK.TMP"));
}

// The spot lines of a schedule read before are not taken for this one's:
// a schedule without spot lines leaves no spts_wk.tmp, one with spot lines
// leaves only its own.
TEST_F(PbFile, ReadingDropsTheSpotLinesOfAScheduleReadBefore) {
    Sample s = sample_schedule();
    s.g.clear();
    load_lists(s);
    create_work_files();
    ASSERT_EQ(estlink(), 0);
    std::string without = file("C:\\KVRPOST\\WORK.PBH");

    // Three old lines against the sample's two, so the file size alone tells whether old ones
    // stayed.
    const std::string old(3 * RECG_LEN, 'G');
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPTS_WK.TMP", old));
    read_back(WORK_PBH);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPTS_WK.TMP"));
    // Old lines left in the scratch file would be written here as G records before the Z record
    // and break the comparison.
    ASSERT_EQ(estlink(), 0);
    EXPECT_EQ(file("C:\\KVRPOST\\WORK.PBH"), without);

    for (dbcfile** f : {&pbest, &pbact})
        if (*f) dbclose(*f), *f = nullptr;
    s = sample_schedule();
    load_lists(s);
    create_work_files();
    ASSERT_EQ(estlink(), 0);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPTS_WK.TMP", old));
    read_back(WORK_PBH);
    // Two records, not the three old ones nor five, which an append would give.
    EXPECT_EQ(file("C:\\KVRPOST\\SPTS_WK.TMP").size(), s.g.size() * RECG_LEN);
}

TEST_F(PbFile, StationListAfterAStationIsKeptInTheDaypartList) {
    // D E S F S Z: an S before any F goes to the daypart list and comes back there
    Sample s = sample_schedule();
    s.g.clear();
    Bytes b = enc(put_reca, reca, RECA_LEN) + enc(put_recb, recb, RECB_LEN) +
              enc(put_recc, recc, RECC_LEN) + enc(put_recd, s.d[0], RECD_LEN) +
              enc(put_rece, s.e[0], RECE_LEN) + s_record("WAAA  ") +
              enc(put_recf, s.f[0].first, RECF_LEN) + s_record(s.f[0].second) +
              enc(put_recz, recz, RECZ_LEN);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\WORK.PBH", b));
    create_work_files();
    reload = 1;
    read_back(WORK_PBH);
    // One F and two S nodes; the station itself goes to its own list. Writing stations before the
    // daypart list brings the bytes back in their first order.
    EXPECT_EQ(dpthead->count, 3);
    ASSERT_EQ(estlink(), 0);
    EXPECT_EQ(file("C:\\KVRPOST\\WORK.PBH"), b);
}

// Spot records with their own numbers and the numbers of their A records.
void add_spot(dbcfile* f, int32_t recno, const char* stn, uint32_t pbm) {
    pbact_rec r;
    blank_pbact(&r);
    set_field(r.stncode, 5, stn);
    set_field(r.spotdate, 6, "031291");
    r.newval = 2;
    // The record carries its own number, so a record that ends up at another position can be
    // recognised.
    r.pbsnum = static_cast<uint32_t>(recno);
    r.pbmnum = pbm;
    uint8_t b[ACT_RECLEN];
    put_pbact(r, b);
    ASSERT_EQ(dbputr(f, recno, b), 0);
}

// Type 'H' writes a header record and ignores the spot number. Other types store it in dbc_recnr,
// the link from a match record back to its spot.
void add_match(dbcfile* f, int32_t recno, char type, uint32_t spot) {
    mtchrec r;
    if (type == 'H') {
        header_mtch(&r);
    } else {
        blank_mtch(&r);
        r.rectype = type;
        // Copies four characters without a terminator; the status is a fixed field.
        std::memcpy(r.m_status, "0000", 4);
        set_field(r.stncode, 5, " 5001");
        set_field(r.invdate, 6, "030491");
        r.dbc_recnr = spot;
        r.newval = 0;
    }
    uint8_t b[MTCH_RECLEN];
    put_mtch(r, b);
    ASSERT_EQ(dbputr(f, recno, b), 0);
}

// The record count of a dbc file, -1 when it cannot be opened.
int32_t records_in(const char* path) {
    dbcfile* f = nullptr;
    if (dbopen(path, &f) != 0) return -1;
    int32_t n = -1;
    // The count includes records marked deleted.
    EXPECT_EQ(dbsize(f, &n), 0);
    dbclose(f);
    return n;
}

std::vector<uint8_t> record_of(dbcfile* f, int32_t recno, uint8_t* deleted) {
    // The file's record length counts the delete flag byte, but dbgetr hands that flag back
    // separately, so the data is one byte shorter.
    std::vector<uint8_t> b(f->reclen - 1);
    EXPECT_EQ(dbgetr(f, recno, b.data(), deleted), 0);
    return b;
}

TEST_F(PbFile, SavedAfterADeletionAndOpenedAgainPointsAtTheRightRecords) {
    Sample s = sample_schedule();
    load_lists(s);
    create_work_files();
    // spots 1-3, each with its A record (2-4) in the match file; then spot 2
    // and its A record are deleted
    add_spot(pbact, 1, " 5001", 2);
    add_spot(pbact, 2, " 5002", 3);
    add_spot(pbact, 3, " 5003", 4);
    // Deletion only marks a record. Spots and match records refer to each other by number, so a
    // save that closed the gap would turn spot 3 into number 2 and leave its match record pointing
    // at the wrong place.
    ASSERT_EQ(dbdelete(pbact, 2), 0);
    ASSERT_EQ(dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST), 0);
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    add_match(fpmtch, 1, 'H', 0);
    add_match(fpmtch, 2, 'A', 1);
    add_match(fpmtch, 3, 'A', 2);
    add_match(fpmtch, 4, 'A', 3);
    ASSERT_EQ(dbdelete(fpmtch, 3), 0);

    // The file is opened directly rather than through create_pbfile, so filesav writes straight
    // into it and no replacing step follows.
    ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
    namesave = 1;
    ASSERT_EQ(filesav(), 0);
    ASSERT_EQ(sav_pbm(), 0);
    close_pbm();
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBS"));
    ASSERT_TRUE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBS"));
    ASSERT_TRUE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBM"));

    // a later session opens the schedule again: the work files come from the saved ones
    ASSERT_EQ(osdelete(WORK_PBM), 0);
    mode = PB_MODIFY;
    eskape = ESK_MAIN;
    read_back(PB_DIR "SPRING91.PBH");
    read_pbm();
    ASSERT_NE(pbact, nullptr);
    // The work copy was deleted above, so finding it again shows that read_pbm made it from the
    // saved match file.
    ASSERT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PBM"));
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);

    int32_t n;
    ASSERT_EQ(dbsize(pbact, &n), 0);
    EXPECT_EQ(n, 3);
    for (int32_t r = 1; r <= 3; r++) {
        uint8_t del;
        pbact_rec spot;
        get_pbact(record_of(pbact, r, &del).data(), &spot);
        // Spot 2 must come back still marked deleted and at its old number.
        EXPECT_EQ(del, r == 2 ? 1 : 0) << r;
        EXPECT_EQ(spot.pbsnum, static_cast<uint32_t>(r));
        // the spot's A record points back at the spot
        uint8_t mdel;
        mtchrec a;
        // Spot r was stored with match record r + 1, as record 1 is the header; spot 3 therefore
        // leads to record 4, which must name spot 3.
        get_mtch(record_of(fpmtch, static_cast<int32_t>(spot.pbmnum), &mdel).data(), &a);
        EXPECT_EQ(a.rectype, 'A');
        EXPECT_EQ(a.dbc_recnr, static_cast<uint32_t>(r));
        EXPECT_EQ(mdel, r == 2 ? 1 : 0);
    }
}

// An empty work file alone is no reason to drop the named file: save_work copies only when there
// are records and deletes only when the delete mark is set. The work files are removed either way,
// since namesave is set.
TEST_F(PbFile, SavingKeepsAnOldEstimatesFileWhenTheWorkFileIsEmpty) {
    Sample s = sample_schedule();
    load_lists(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBE", "old estimates"));
    create_work_files();
    add_spot(pbact, 1, " 5001", 0);
    ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
    ASSERT_EQ(filesav(), 0);
    EXPECT_EQ(file("C:\\KVRPOST\\SPRING91.PBE"), "old estimates");
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBE"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBS"));
    EXPECT_EQ(pbest, nullptr);
    EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBS"));
}

TEST_F(PbFile, DeleteMarkDropsTheNamedFile) {
    Sample s = sample_schedule();
    load_lists(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBE", "old estimates"));
    create_work_files();
    // With the mark set and no records in the work file, the save deletes the named file, puts
    // nothing in its place and clears the mark.
    estdel = 1;
    ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
    ASSERT_EQ(filesav(), 0);
    EXPECT_EQ(estdel, 0);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPRING91.PBE"));
}

// Records added after every old one was removed are saved in place of the
// old named file, never lost with it.
TEST_F(PbFile, DeleteMarkStillSavesWhatWasAddedAfter) {
    Sample s = sample_schedule();
    load_lists(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBS", "old spots"));
    create_work_files();
    actdel = 1;
    add_spot(pbact, 1, " 5001", 0);
    add_spot(pbact, 2, " 5002", 0);
    ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
    ASSERT_EQ(filesav(), 0);
    EXPECT_EQ(actdel, 0);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBS"));
    // The deletion comes before the copy, so the file now there holds just the two added spots.
    EXPECT_EQ(records_in(PB_DIR "spring91.pbs"), 2);
}

// A schedule file written on a full disk: the run ends, and the named file
// is the old one, whole, not the part of the new one that was written.
TEST_F(PbFile, ASaveThatFailsOnAFullDiskLeavesTheNamedFilesAsTheyWere) {
    Sample s = sample_schedule();
    load_lists(s);
    create_work_files();
    add_spot(pbact, 1, " 5001", 0);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBH", "old schedule"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPRING91.PBS", "old spots"));
    static const WorkCopy spots = {ACT_FIRST, ACT_COUNT, true, "create", "open", "next", "build", "close"};
    setenv("KVR_DISKFULL", "C:", 1);
    // The death test runs the call in a separate process, so the fatal exit leaves this one's
    // lists and handles as they were, while the files on the drive can still be checked
    // afterwards.
    EXPECT_EXIT(copy_work(pbact, PB_DIR "spring91.pbs", spots, nullptr), ::testing::ExitedWithCode(99), "");
    // The extra parentheses make the two calls one macro argument.
    EXPECT_EXIT((create_pbfile(PB_DIR "spring91.pbh"), write_pbfile(true)), ::testing::ExitedWithCode(99), "");
    unsetenv("KVR_DISKFULL");
    EXPECT_EQ(file("C:\\KVRPOST\\SPRING91.PBS"), "old spots");
    EXPECT_EQ(file("C:\\KVRPOST\\SPRING91.PBH"), "old schedule");
    // with room on the disk both take the new contents
    create_pbfile(PB_DIR "spring91.pbh");
    // Keeping the lists and the scratch file lets the comparison with the whole sample include the
    // spot lines; TearDown frees the lists.
    write_pbfile(true);
    EXPECT_EQ(file("C:\\KVRPOST\\SPRING91.PBH"), expected_file(s));
    copy_work(pbact, PB_DIR "spring91.pbs", spots, nullptr);
    EXPECT_EQ(records_in(PB_DIR "spring91.pbs"), 1);
}

// A work file emptied by a program before the one that saves: the
// schedule was handed over in between and taken up again from the work
// files. Its named file goes at the save; the other one stays.
TEST_F(PbFile, AWorkFileEmptiedBeforeAHandOverDropsItsNamedFileAtTheSave) {
    struct Case {
        const char* what;
        // Points at the global handle itself, so that reopening the emptied file below updates
        // what estlink will close.
        dbcfile** emptied;
        const char* work;
        int first, count;
        const char* gone;
        const char* kept;
    };
    const Case cases[] = {
        {"estimates", &pbest, WORK_PBE, EST_FIRST, EST_COUNT, "C:\\KVRPOST\\SPRING91.PBE", "C:\\KVRPOST\\SPRING91.PBS"},
        {"spots", &pbact, WORK_PBS, ACT_FIRST, ACT_COUNT, "C:\\KVRPOST\\SPRING91.PBS", "C:\\KVRPOST\\SPRING91.PBE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s = sample_schedule();
        load_lists(s);
        create_work_files();
        add_spot(pbact, 1, " 5001", 0);
        pbest_rec e;
        blank_pbest(&e);
        set_field(e.stncode, 5, " 5001");
        e.stn_day = 'S';
        uint8_t eb[EST_RECLEN];
        put_pbest(e, eb);
        // Both work files need a record, or the first save would not create both named files.
        ASSERT_EQ(dbputr(pbest, 1, eb), 0);
        namesave = 1;
        ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
        ASSERT_EQ(filesav(), 0);
        ASSERT_TRUE(machine_exists(m, c.gone));

        // opened, the one work file emptied, handed over
        read_back(PB_DIR "SPRING91.PBH");
        // Creating the file again over its old contents leaves it with no records. No delete mark
        // is set here, so the only trace handed on is an empty work file.
        ASSERT_EQ(dbclose(*c.emptied), 0);
        ASSERT_EQ(dbcreate(c.work, static_cast<uint8_t>(c.count), pbfields + c.first), 0);
        ASSERT_EQ(dbopen(c.work, c.emptied), 0);
        ASSERT_EQ(estlink(), 0);

        // taken up again from the work files and saved under the name
        reload = 1;
        // load_work sees records in the named file and none in the work file, and sets the delete
        // mark from that.
        read_back(WORK_PBH);
        // estlink cleared this flag, and without it the save would neither drop nor copy a named
        // file.
        namesave = 1;
        ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
        ASSERT_EQ(filesav(), 0);
        EXPECT_FALSE(machine_exists(m, c.gone));
        // The other work file still holds its record, so it gets no mark and is copied as usual.
        EXPECT_TRUE(machine_exists(m, c.kept));
        EXPECT_EQ(estdel, 0);
        EXPECT_EQ(actdel, 0);
    }
}

// Saved and opened again, the work files hold the same records: the spots
// with their deleted ones at their numbers, the estimates with their station
// totals and without the deleted records.
TEST_F(PbFile, WorkFilesRoundTripThroughTheNamedFiles) {
    // The two files are saved by different rules: spots keep deleted records so their numbers
    // hold, while estimates leave them out and are renumbered.
    Sample s = sample_schedule();
    load_lists(s);
    create_work_files();
    for (int r = 1; r <= 4; r++) add_spot(pbact, r, r % 2 ? " 5001" : " 5002", 0);
    ASSERT_EQ(dbdelete(pbact, 3), 0);
    pbest_rec e;
    blank_pbest(&e);
    set_field(e.stncode, 5, " 5001");
    set_field(e.dptcode, 3, "EM");
    e.stn_day = 'D';
    set_field(e.nospots, 4, "   6");
    uint8_t eb[EST_RECLEN];
    put_pbest(e, eb);
    ASSERT_EQ(dbputr(pbest, 1, eb), 0);
    e.stn_day = 'S';
    set_field(e.dptcode, 3, "");
    put_pbest(e, eb);
    ASSERT_EQ(dbputr(pbest, 2, eb), 0);
    // an old station total, deleted: saving drops it, the others close up
    set_field(e.nospots, 4, "   9");
    put_pbest(e, eb);
    ASSERT_EQ(dbputr(pbest, 3, eb), 0);
    ASSERT_EQ(dbdelete(pbest, 3), 0);
    set_field(e.stncode, 5, " 5002");
    set_field(e.nospots, 4, "   2");
    put_pbest(e, eb);
    ASSERT_EQ(dbputr(pbest, 4, eb), 0);

    std::vector<std::vector<uint8_t>> spots, ests;
    std::vector<uint8_t> sflags, eflags;
    for (int r = 1; r <= 4; r++) {
        uint8_t d;
        spots.push_back(record_of(pbact, r, &d));
        sflags.push_back(d);
    }
    // Record 3 is the deleted total, so what is expected after the save is old 1, 2 and 4. They
    // are read now because filesav removes the work files.
    for (int r : {1, 2, 4}) {
        uint8_t d;
        ests.push_back(record_of(pbest, r, &d));
        eflags.push_back(d);
    }

    ASSERT_EQ(oscreat(PB_DIR "spring91.pbh", 0, &pbfh), 0);
    ASSERT_EQ(filesav(), 0);
    read_back(PB_DIR "SPRING91.PBH");
    int32_t n;
    ASSERT_EQ(dbsize(pbact, &n), 0);
    ASSERT_EQ(n, 4);
    for (int r = 1; r <= 4; r++) {
        uint8_t d;
        EXPECT_EQ(record_of(pbact, r, &d), spots[r - 1]) << r;
        EXPECT_EQ(d, sflags[r - 1]) << r;
    }
    ASSERT_EQ(dbsize(pbest, &n), 0);
    ASSERT_EQ(n, 3);
    // Old record 4 is now number 3, which is ests[2].
    for (int r = 1; r <= 3; r++) {
        uint8_t d;
        EXPECT_EQ(record_of(pbest, r, &d), ests[r - 1]) << r;
        EXPECT_EQ(d, eflags[r - 1]) << r;
    }
}

}  // namespace
