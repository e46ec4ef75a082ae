// The book months and ratings data files screens of yx03a over the sample
// PC: the flight months and their books, the spots of a month whose book
// changed, the books' headers read into the D records, and the restore of a
// missing book from the sample's backup diskettes.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/lists/dates.h"
#include "common/dbc/dbc_codec.h"
#include "formats/ctlfile.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/support/dbcrecs.h"
#include "tests/yx03a/pbrun.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

const char* const kDemos[3] = {"HH", "W25-54", "A18-49"};

// The command menu's MODIFY, the n-th saved schedule (0: ATL88YND, then
// ATL89BUY, ATL89HND, ATL89RPT, ATL89TOT) and a choice of the resume menu.
V modify(int schedule, const char* resume) {
    V keys = {"Enter", "Down", "Enter"};
    if (schedule > 0) keys.push_back("Down*" + std::to_string(schedule));
    keys.push_back("Enter");
    keys.push_back(resume);
    keys.push_back("Enter");
    return keys;
}
const char* const kBookMonths = "Down";    // RPTPDS
const char* const kEstimates = "Down*3";   // STNEST: through the data files to the estimates editor
const V kQuit = {"Alt-F10", "\"y\"", "Enter"};

std::string host_file(const std::string& path) {
    std::vector<uint8_t> b = host_read(path);
    return std::string(b.begin(), b.end());
}

bool host_exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string sample(const std::string& rel) {
    const char* p = std::getenv("KVR_SAMPLE_PC");
    return host_file(std::string(p ? p : "") + "/" + rel);
}

// The D records of a post-buy file.
std::vector<pbrecd> d_records(const std::string& b) {
    std::vector<pbrecd> out;
    size_t at = RECA_LEN + RECB_LEN + RECC_LEN;
    while (at < b.size()) {
        char type = b[at];
        if (type == 'D') {
            pbrecd d;
            get_recd(reinterpret_cast<const uint8_t*>(b.data() + at), &d);
            out.push_back(d);
        }
        size_t len = type == 'D' ? RECD_LEN : type == 'E' ? RECE_LEN : type == 'F' ? RECF_LEN
                   : type == 'G' ? RECG_LEN : type == 'S' ? RECS_HDR : RECZ_LEN;
        if (type == 'S' && at + 3 <= b.size())
            len += static_cast<uint8_t>(b[at + 1]) | static_cast<uint8_t>(b[at + 2]) << 8;
        if (type == 'Z') break;
        at += len;
    }
    return out;
}

// Blanks what the data files screen writes into the D records of a saved
// schedule, so that a run shows it writing them.
std::string without_books(std::string b) {
    size_t at = RECA_LEN + RECB_LEN + RECC_LEN;
    while (at < b.size() && b[at] == 'D') {
        std::memset(b.data() + at + 13, ' ', 14);
        std::memset(b.data() + at + 27, 0, 12);
        at += RECD_LEN;
    }
    return b;
}


int32_t universe(const SampleMarket& m, int book, int demo) {
    char text[8];
    std::strcpy(text, kDemos[demo]);
    int16_t a[DEMO_CELLS], b[DEMO_CELLS];
    edit_demo(text, a, b);
    int64_t sum = 0;
    for (int i = 0; b[i] != DEMO_END; ++i) sum += sample_universe(m, book, b[i]);
    return static_cast<int32_t>(sum);
}

std::string book_date(const SampleMarket& m, int book) {
    char ymd[8];
    JTOC(static_cast<int32_t>(sample_week_start(m, book, 0)), ymd);
    return std::string{ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]};
}

class BookRun : public PbRun {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_sample_schedules(m.root), 0);
        ASSERT_EQ(write_book_schedules(m.root), 0);
    }

    std::string book_file(const std::string& name) { return m.root + "/c/tvbkdata/" + name; }
    void remove_book(const std::string& base) {
        for (const char* ext : {".zrx", ".dnm", ".tot", ".snm"}) {
            std::string f = book_file(base + ext);
            chmod(f.c_str(), 0644);
            std::remove(f.c_str());
        }
    }
    std::string disk(const std::string& set, int n) {
        return "@disk A: " + m.root + "/diskettes/" + set + "/disk" + std::to_string(n);
    }
    RunResult run_keys(const V& keys, const V& env = {}) { return run(script(keys), {}, "yx03a", env); }
    // What a run leaves for the next program goes before the next run.
    void fresh() {
        for (const char* f : {"LINK.$$$", "WORK.PBH", "WORK.PBE", "WORK.PBS", "WORK.PEX", "WORK.PSX",
                              "SPTS_WK.TMP", "WORK.PBM", "WORK.PMX"})
            std::remove(machine_path(m, post(f)).c_str());
    }
};

// ---- the book months ----

TEST_F(BookRun, FlightOverAYearEndHasARowAMonth) {
    RunResult r = run_keys(join({modify(0, kBookMonths), {"@snap books"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("books");
    const char* const months[] = {"NOVEMBER 1988", "DECEMBER 1988", "JANUARY 1989", "FEBRUARY 1989"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(snap_text(s, 8 + i, 20, 14), std::string(months[i]) + std::string(14 - std::strlen(months[i]), ' '));
        EXPECT_EQ(snap_text(s, 8 + i, 42, 13), "FEBRUARY 1989");
    }
    EXPECT_EQ(snap_text(s, 12, 20, 14), std::string(14, ' '));
    EXPECT_EQ(elog(), "");
}

// January gets the May book: its spots, the deleted one too, take the new
// book month and lose what the ratings collection wrote; December's and
// February's stay as they were, and the spots index is gone.
TEST_F(BookRun, ChangingOneMonthsBookRemarksThatMonthsSpots) {
    ASSERT_TRUE(machine_write(m, post("WORK.PSX"), "index"));
    std::string saved = machine_read(m, post("ATL88YND.PBS"));
    RunResult r = run_keys(join({modify(0, kBookMonths),
                                 {"Down", "Down", "Ctrl-End", "\"may 89\"", "Down", "@snap changed"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("changed"), 10, 42, 8), "MAY 1989");
    EXPECT_FALSE(exists("WORK.PSX"));

    DbcRecs now = dbc_records(machine_read(m, post("WORK.PBS")), true);
    DbcRecs was = dbc_records(saved, true);
    ASSERT_EQ(now.recs.size(), 4u);
    ASSERT_EQ(was.recs.size(), 4u);
    const bool jan[4] = {false, true, true, false};
    const bool gone[4] = {false, false, true, false};
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(now.deleted[n], gone[n]);
        EXPECT_EQ(was.deleted[n], gone[n]);
        if (!jan[n]) {
            EXPECT_EQ(now.recs[n], was.recs[n]);
            continue;
        }
        pbact_rec a, b;
        get_pbact(reinterpret_cast<const uint8_t*>(now.recs[n].data()), &a);
        get_pbact(reinterpret_cast<const uint8_t*>(was.recs[n].data()), &b);
        EXPECT_EQ(std::string(a.bkmnth, 6), "051989");
        EXPECT_EQ(std::string(b.bkmnth, 6), "021989");
        EXPECT_EQ(std::string(a.pgmname, 14), std::string(14, ' '));
        EXPECT_NE(std::string(b.pgmname, 14), std::string(14, ' '));
        EXPECT_EQ(std::string(a.datawk, 4), "    ");
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(std::string(a.demo[k].zrxrtg, 3), "   ");
            EXPECT_EQ(std::string(a.demo[k].zrxproj, 8), std::string(8, ' '));
            EXPECT_EQ(std::string(a.demo[k].stnproj, 9), std::string(9, ' '));
            EXPECT_NE(std::string(b.demo[k].zrxrtg, 3), "   ");
        }
        EXPECT_EQ(std::string(a.spotdate, 6), std::string(b.spotdate, 6));
        EXPECT_EQ(std::string(a.cost, 6), std::string(b.cost, 6));
    }
    EXPECT_EQ(elog(), "");
}

// F10 offers the command bar; its second choice goes back to the rows.
TEST_F(BookRun, EditAgainGoesBackToTheRows) {
    RunResult r = run_keys(join({modify(0, kBookMonths), {"F10", "@snap bar", "Right", "Enter", "Down", "@snap again"},
                                 kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("bar"), 21, 8, 7), "Proceed");
    EXPECT_EQ(snap_text(snap("bar"), 21, 59, 13), "Save and Quit");
    EXPECT_EQ(snap_text(snap("again"), 21, 8, 7), "       ");
    EXPECT_EQ(snap("again").cursor_row, 9);
    EXPECT_EQ(snap("again").cursor_col, 42);
}

TEST_F(BookRun, AMonthThatIsNoMonthIsRefused) {
    RunResult r = run_keys(join({modify(0, kBookMonths),
                                 {"Ctrl-End", "\"smarch 89\"", "Down", "@snap refused", "Ctrl-End", "\"13/89\"",
                                  "Down", "@snap refused2", "Ctrl-End", "\"jul 1979\"", "Down", "@snap early", "Esc"},
                                 {"@snap back"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_row(snap("refused"), 24).substr(0, 68),
              "Correct entry is - Month(alpha or numeric) followed by Year(numeric)");
    EXPECT_EQ(snap("refused").cursor_row, 8);
    EXPECT_EQ(snap_row(snap("refused2"), 24).substr(0, 68),
              "Correct entry is - Month(alpha or numeric) followed by Year(numeric)");
    EXPECT_EQ(snap_row(snap("early"), 24).substr(0, 39), "Book data not available prior to 9/1980");
}

// Home goes to the first row's book month: what is typed after it lands
// there, never in the flight month. Esc saves the rows into the D records
// and goes back to the header, whose PROCEED shows them again.
TEST_F(BookRun, HomeStaysInTheBookColumn) {
    struct Case {
        const char* name;
        V keys;
        const char* november;   // the first row's book month when shown again
    } const cases[] = {
        {"typed", {"Down", "Down", "Home", "@snap home", "Ctrl-End", "\"may 89\"", "Down", "Esc"}, "MAY 1989"},
        {"dropped", {"Home", "@snap home", "\"d\"", "Esc"}, ""},
        {"cleared", {"Home", "@snap home", "Ctrl-End", "Esc"}, ""},
    };
    const char* const months[] = {"NOVEMBER 1988", "DECEMBER 1988", "JANUARY 1989", "FEBRUARY 1989"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        RunResult r = run_keys(join({modify(0, kBookMonths), c.keys, {"F10", "Enter", "@snap again"}, kQuit}));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(snap("home").cursor_row, 8);
        EXPECT_EQ(snap("home").cursor_col, 42);
        Snapshot s = snap("again");
        ASSERT_NE(snap_row(s, 2).find("BOOK MONTHS"), std::string::npos);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(snap_text(s, 8 + i, 20, 14), std::string(months[i]) + std::string(14 - std::strlen(months[i]), ' '));
            std::string book = i == 0 ? c.november : "FEBRUARY 1989";
            EXPECT_EQ(snap_text(s, 8 + i, 42, 14), book + std::string(14 - book.size(), ' ')) << i;
        }
        EXPECT_EQ(elog(), "");
    }
}

// ---- the ratings data files ----

// All books there: each D record gets its book id, the book's date and the
// universes of the schedule's three demographics, as the sample book holds
// them; on to the estimates editor.
TEST_F(BookRun, AllBooksPresentFillTheDRecords) {
    ASSERT_TRUE(machine_write(m, post("ATL88YND.PBH"), without_books(machine_read(m, post("ATL88YND.PBH")))));
    RunResult r = run_keys(modify(0, kEstimates));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    std::vector<pbrecd> d = d_records(machine_read(m, post("WORK.PBH")));
    ASSERT_EQ(d.size(), 4u);
    const SampleMarket& atl = *sample_market(105);
    const char* const months[] = {"111988", "121988", "011989", "021989"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(d[i].fltmonth, 6), months[i]);
        EXPECT_EQ(std::string(d[i].bkmonth, 6), "021989");
        EXPECT_EQ(std::string(d[i].bookid, 8), "105FEB89");
        EXPECT_EQ(std::string(d[i].bookdate, 6), book_date(atl, 0));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(d[i].univ[k], universe(atl, 0, k)) << k;
    }
    EXPECT_EQ(elog(), "");
}

TEST_F(BookRun, StationTotalsReadTheTotFiles) {
    ASSERT_TRUE(machine_write(m, post("ATL89TOT.PBH"), without_books(machine_read(m, post("ATL89TOT.PBH")))));
    RunResult r = run_keys(modify(4, kEstimates));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    std::vector<pbrecd> d = d_records(machine_read(m, post("WORK.PBH")));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(std::string(d[0].bookid, 8), "105NOV89");
    EXPECT_EQ(std::string(d[0].bookdate, 6), book_date(*sample_market(105), 3));

    // without its station totals the book is listed as missing them
    std::string tot = book_file("105nov89.tot");
    chmod(tot.c_str(), 0644);
    std::remove(tot.c_str());
    fresh();
    r = run_keys(join({modify(4, kEstimates), {"@snap missing", "Esc", "@snap back"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot s = snap("missing");
    EXPECT_EQ(snap_text(s, 8, 0, 7), "ATLANTA");
    EXPECT_EQ(snap_text(s, 8, 34, 3), "105");
    EXPECT_EQ(snap_text(s, 8, 47, 3), "NOV");
    EXPECT_EQ(snap_text(s, 8, 57, 2), "89");
    EXPECT_EQ(snap_text(s, 8, 62, 11), "Station Tot");
    EXPECT_EQ(snap_text(s, 9, 0, 79), std::string(79, ' '));
    // Esc goes back to the book months
    EXPECT_NE(snap_row(snap("back"), 2).find("BOOK MONTHS"), std::string::npos);
}

// Four flight months share the February book: its missing ratings file is
// listed once; March's book of ATL89HND was never installed.
TEST_F(BookRun, AMissingBookIsListedOnce) {
    RunResult r = run_keys(join({modify(2, kEstimates), {"@snap hand", "Esc"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("hand"), 8, 47, 3), "MAR");
    EXPECT_EQ(snap_text(snap("hand"), 9, 0, 79), std::string(79, ' '));

    std::string zrx = book_file("105feb89.zrx");
    chmod(zrx.c_str(), 0644);
    std::remove(zrx.c_str());
    fresh();
    r = run_keys(join({modify(0, kEstimates), {"@snap missing", "Esc"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot s = snap("missing");
    EXPECT_EQ(snap_text(s, 8, 47, 3), "FEB");
    EXPECT_EQ(snap_text(s, 8, 66, 3), "ZRX");
    EXPECT_EQ(snap_text(s, 9, 0, 79), std::string(79, ' '));
    EXPECT_EQ(elog(), "");
}

// ---- the restore from diskettes ----

class Restores : public BookRun {
protected:
    void SetUp() override {
        BookRun::SetUp();
        remove_book("105nov89");
    }
    // MODIFY ATL89TOT, on to the estimates: its November book is missing,
    // listed with its ZRX and TOT files; Enter, then PROCEED.
    V start() { return join({modify(4, kEstimates), {"@snap list", "Enter", "Enter"}}); }
    bool restored(const char* ext) { return host_exists(book_file(std::string("105nov89") + ext)); }
    void expect_nothing_restored() {
        for (const char* ext : {".zrx", ".dnm", ".tot", ".snm"}) EXPECT_FALSE(restored(ext)) << ext;
    }
};

// The ZRX pair from diskette 1, the TOT pair from diskette 1 on to 2: the
// files come out as the sample installs them, read-only.
TEST_F(Restores, OneBookOverTwoDiskettes) {
    RunResult r = run_keys(join({start(), {"@snap prompt", disk("105nov89", 1), "Enter", "@snap second",
                                           disk("105nov89", 2), "Enter", "@snap done", "Enter"}}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(snap_text(snap("list"), 8, 66, 3), "ZRX");
    EXPECT_EQ(snap_text(snap("list"), 9, 62, 11), "Station Tot");
    EXPECT_EQ(snap_text(snap("prompt"), 12, 21, 19), " Insert diskette #1");
    EXPECT_EQ(snap_text(snap("second"), 12, 21, 19), " Insert diskette #2");
    EXPECT_EQ(snap_text(snap("second"), 8, 46, 11), "Station Tot");
    for (const char* ext : {".zrx", ".dnm", ".tot", ".snm"}) {
        SCOPED_TRACE(ext);
        std::string f = book_file(std::string("105nov89") + ext);
        EXPECT_EQ(host_file(f), sample(std::string("c/tvbkdata/105nov89") + ext));
        struct stat st {};
        ASSERT_EQ(stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0222, 0u);
    }
    std::vector<pbrecd> d = d_records(machine_read(m, post("WORK.PBH")));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(std::string(d[0].bookdate, 6), book_date(*sample_market(105), 3));
    EXPECT_EQ(elog(), "");
}

// The names file of the ratings file begins on the next diskette.
TEST_F(Restores, APartnerOnTheNextDiskette) {
    RunResult r = run_keys(join({start(), {disk("105nov89-split", 1), "Enter", "@snap next", disk("105nov89-split", 2),
                                           "Enter", "@snap done", "Enter"}}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(snap_text(snap("next"), 12, 21, 19), " Insert diskette #2");
    EXPECT_EQ(snap_text(snap("next"), 8, 46, 11), "   ZRX     ");
    for (const char* ext : {".zrx", ".dnm", ".tot", ".snm"})
        EXPECT_EQ(host_file(book_file(std::string("105nov89") + ext)), sample(std::string("c/tvbkdata/105nov89") + ext))
            << ext;
    EXPECT_EQ(elog(), "");
}

// Diskette 2 of this set says it is number 3: asked again, the user gives
// up; nothing of the book stays, and the schedule's files are as they were.
TEST_F(Restores, TheWrongDiskette) {
    std::string pbh = machine_read(m, post("ATL89TOT.PBH"));
    RunResult r = run_keys(join({start(), {disk("105nov89-wrong", 1), "Enter", disk("105nov89-wrong", 2), "Enter",
                                           "@snap wrong", "Enter", "@snap again", "Esc", "@snap gaveup", "Enter",
                                           "@snap back"},
                                 kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_row(snap("wrong"), 24).substr(0, 39), "Diskette #3 was inserted instead of #2");
    EXPECT_EQ(snap_text(snap("again"), 12, 21, 19), " Insert diskette #2");
    EXPECT_EQ(snap_row(snap("gaveup"), 24).substr(0, 30), "Book 105NOV89 was not restored");
    EXPECT_NE(snap_row(snap("back"), 2).find("BOOK MONTHS"), std::string::npos);
    expect_nothing_restored();
    EXPECT_EQ(machine_read(m, post("ATL89TOT.PBH")), pbh);
}

TEST_F(Restores, NoDisketteInTheDrive) {
    RunResult r = run_keys(join({start(), {"Enter", "@snap notready", "Esc"}, kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("notready"), 12, 21, 37), " Please ensure diskette is inserted  ");
    expect_nothing_restored();
}

// The books on L: (client.ctl says so), which is full: what was written of
// the book goes again.
TEST_F(Restores, AFullTargetDisk) {
    CtlRecord ctl;
    ctl.datadrive = 'L';
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(ctl)));
    ASSERT_TRUE(host_mkdirs(m.root + "/l/tvbkdata"));
    RunResult r = run_keys(join({start(), {disk("105nov89", 1), "Enter", "@snap full", "Enter", "@snap gaveup",
                                           "Enter", "@snap menu", "Esc"},
                                 kQuit}),
                           {"KVR_DISKFULL=L:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_row(snap("full"), 24).substr(0, 38), "Disk full - processing cannot continue");
    EXPECT_EQ(snap_row(snap("gaveup"), 24).substr(0, 30), "Book 105NOV89 was not restored");
    EXPECT_NE(snap_row(snap("menu"), 10).find("has ended"), std::string::npos);
    for (const char* ext : {".zrx", ".dnm", ".tot", ".snm"})
        EXPECT_FALSE(host_exists(m.root + "/l/tvbkdata/105nov89" + std::string(ext))) << ext;
}

// Only the station totals are missing: the failed restore takes back what it
// wrote and leaves the installed ratings file and its names alone.
TEST_F(Restores, AFailedRestoreKeepsWhatWasInstalled) {
    CtlRecord ctl;
    ctl.datadrive = 'L';
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(ctl)));
    for (const char* ext : {".zrx", ".dnm"}) {
        std::string rel = std::string("c/tvbkdata/105nov89") + ext;
        ASSERT_TRUE(host_write(m.root + "/l/tvbkdata/105nov89" + ext, sample(rel), true));
    }
    RunResult r = run_keys(join({start(), {disk("105nov89", 1), "Enter", "@snap full", "Enter", "Enter", "Esc"},
                                 kQuit}),
                           {"KVR_DISKFULL=L:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("list"), 8, 62, 11), "Station Tot");
    EXPECT_EQ(snap_text(snap("list"), 9, 0, 79), std::string(79, ' '));
    EXPECT_EQ(snap_row(snap("full"), 24).substr(0, 38), "Disk full - processing cannot continue");
    for (const char* ext : {".zrx", ".dnm"})
        EXPECT_EQ(host_file(m.root + "/l/tvbkdata/105nov89" + ext), sample(std::string("c/tvbkdata/105nov89") + ext));
    for (const char* ext : {".tot", ".snm"})
        EXPECT_FALSE(host_exists(m.root + "/l/tvbkdata/105nov89" + std::string(ext))) << ext;
}

// A set without the book's ratings file: its names file alone does not make
// the book restored; the station totals on the same diskette are.
TEST_F(Restores, ABookWhoseRatingsFileWasNeverBackedUp) {
    RunResult r = run_keys(join({start(), {disk("105nov89-nozrx", 1), "Enter", "@snap nozrx", "Enter",
                                           "@snap gaveup", "Enter", "@snap menu", "Enter", "@snap again", "Esc"},
                                 kQuit}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_row(snap("nozrx"), 24).substr(0, 38), "105NOV89.ZRX is not on these diskettes");
    EXPECT_EQ(snap_row(snap("gaveup"), 24).substr(0, 30), "Book 105NOV89 was not restored");
    // the list comes again with what is still missing
    EXPECT_EQ(snap_text(snap("again"), 8, 66, 3), "ZRX");
    EXPECT_EQ(snap_text(snap("again"), 9, 0, 79), std::string(79, ' '));
    EXPECT_FALSE(restored(".zrx"));
    EXPECT_FALSE(restored(".dnm"));
    EXPECT_EQ(host_file(book_file("105nov89.tot")), sample("c/tvbkdata/105nov89.tot"));
}

}  // namespace
