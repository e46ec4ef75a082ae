// Spot entry as a whole program over the sample PC: an invoice typed in line
// by line with each check refusing bad input, saved and loaded back; the
// duplicate invoice; lines deleted and added; the book months at the flight's
// and the months' edges; the printout; the save dialog; the ratings
// collection after it.
#include "tests/yx03a/pbrun.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "common/dbc/dbc.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "common/link/linkrec.h"
#include "formats/ctlfile.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/shared/pbmatch.h"

namespace {

using V = std::vector<std::string>;

struct Spot {
    int32_t recno;
    bool deleted;
    pbact_rec r;
    std::string f(const char* p, size_t n) const { return std::string(p, n); }
    std::string date() const { return f(r.spotdate, 6); }
    std::string seq() const { return f(r.spotseq, 5); }
};

// The header of a new invoice of WAAA, 02/06/89 - 02/12/89.
const V kHeader = {"\"WAAA\"", "Enter", "\"020689\"", "Enter", "\"021289\"", "Enter",
                   "\"INV1\"", "Enter", "\"C1\"", "F10"};
// Out of the screen (Alt-F10 on the toggle list) without saving again.
const V kOut = {"Alt-F10", "\"y\"", "Enter"};

V operator+(V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Spots : public PbRun {
protected:
    // The estimates editor hands the schedule back for spot entry.
    void from_estimates(const std::string& sch = "ATL89HND") {
        work_from(sch);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode(sch, "spots", 2, 3, 14, 1)));
    }
    // The records of a spots file and the keys of work.pax, read in this process.
    std::vector<Spot> spots(const std::string& file = "WORK.PBS") {
        std::vector<Spot> v;
        EXPECT_TRUE(machine_enter(m, POST));
        dbcfile* f = nullptr;
        EXPECT_EQ(dbopen(file.c_str(), &f), 0) << file;
        if (f == nullptr) return v;
        for (int32_t n = 1;; n++) {
            uint8_t b[ACT_RECLEN], del;
            if (dbgetr(f, n, b, &del) != 0) break;
            Spot s{n, del != 0, {}};
            get_pbact(b, &s.r);
            v.push_back(s);
        }
        dbclose(f);
        return v;
    }
    std::vector<std::string> pax() {
        std::vector<std::string> v;
        EXPECT_TRUE(machine_enter(m, POST));
        dbcindex* ix = nullptr;
        EXPECT_EQ(dbiopen("WORK.PAX", &ix), 0);
        if (ix == nullptr) return v;
        char k[PAX_KEYLEN];
        int32_t rn;
        while (dbnkey(ix, k, &rn) == 0) v.push_back(std::string(k, PAX_KEYLEN) + "#" + std::to_string(rn));
        dbiclose(ix);
        return v;
    }
    // Rows 8-20: the grid (the menu's pop-up covers the last lines).
    V grid(const std::string& name) {
        V rows;
        Snapshot s = snap(name);
        for (int r = 8; r < 21; r++) {
            std::string t = snap_row(s, r);
            if (t.find_first_not_of(' ') != std::string::npos) rows.push_back(t.substr(0, 60));
        }
        return rows;
    }
    std::string row24(const std::string& name) { return snap_row(snap(name), 24); }
};

// Line by line: each check refuses bad input with its message; the daypart
// found at the edges of 8:00p-11:00p (PR) and missing on a Saturday for a
// Monday-to-Friday daypart; the carry-forward line; saved on Esc and loaded
// back unchanged.
TEST_F(Spots, AnInvoiceTypedLineByLineSavedAndLoadedBack) {
    from_estimates();
    V keys = V{"Enter"} + kHeader + V{
        // line 1: a date that does not exist, then the right one
        "\"023189\"", "Enter", "@snap baddate", "\"020689\"", "Enter", "Enter",
        // a time that is none, then 8:00p (the start of PR)
        "\"9x\"", "Enter", "@snap badtime", "Ctrl-End", "\"800p\"", "Enter",
        "\"12a\"", "Enter", "@snap badcost", "Ctrl-End", "\"5\"", "Enter",
        "Ctrl-End", "\"0\"", "Enter", "@snap baddur", "Ctrl-End", "\"30\"", "Enter",
        "\"F1\"", "Enter", "@snap line1",
        // line 2 from the carry-forward line: its day only, and 10:59p
        "@snap fwd", "\"07\"", "Enter", "Enter", "\"1059p\"", "Enter", "Enter", "Enter", "Enter",
        // line 3: 11:00p is after PR's end: the daypart is asked for
        "\"08\"", "Enter", "Enter", "\"1100p\"", "Enter", "Enter", "Enter", "Enter", "@snap nodp",
        "\"XX\"", "Enter", "@snap baddp", "Ctrl-End", "\"PR\"", "Enter",
        // line 4: Saturday 11:00a: DT is Monday to Friday only
        "\"11\"", "Enter", "Enter", "\"1100a\"", "Enter", "Enter", "Enter", "Enter", "@snap saturday",
        "\"DT\"", "Tab", "Tab", "\"0\"", "Enter", "@snap badadj", "Ctrl-End", "\"90\"", "Enter",
        "@snap typed", "F10", "@snap menu", "Esc",
        // back on the toggle list: the invoice is there; marked and loaded
        "@snap invoices", "Down", "Space", "Enter", "@snap reloaded", "Esc"} + kOut;
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(row24("baddate"), "Invalid date entered.");
    EXPECT_EQ(row24("badtime"), "Invalid time entered.");
    EXPECT_EQ(row24("badcost"), "Only Numbers are valid");
    EXPECT_EQ(row24("baddur"), "Invalid entry.");
    EXPECT_EQ(row24("nodp"), "Spot does not fall within a defined daypart. Please enter daypart.");
    EXPECT_EQ(row24("baddp"), "Invalid daypart code entered. Please correct.");
    EXPECT_EQ(row24("saturday"), "Spot does not fall within a defined daypart. Please enter daypart.");
    EXPECT_EQ(row24("badadj"), "Invalid entry.");
    const V typed = {
        "  02/06/89  Mon  08:00p     125   30  F1        PR      100",
        "  02/07/89  Tue  10:59p     125   30  F1        PR      100",
        "  02/08/89  Wed  11:00p     125   30  F1        PR      100",
        "  02/11/89  Sat  11:00a     125   30  F1        DT       90",
    };
    EXPECT_EQ(grid("line1"), (V{typed[0], "  02/  /89                  125   30  F1                100"}));
    EXPECT_EQ(grid("typed"), (typed + V{"  02/  /89                  125   30  F1                 90"}));
    // the new line waits empty and is dropped when the grid is left
    EXPECT_EQ(grid("menu"), typed);
    EXPECT_NE(snap_row(snap("invoices"), 7).find("WAAA  02/06/89-02/12/89"), std::string::npos);
    EXPECT_EQ(grid("reloaded"), typed);
    EXPECT_NE(snap_row(snap("reloaded"), 5).find("INV1"), std::string::npos);

    std::vector<Spot> s = spots();
    ASSERT_EQ(s.size(), 11u);   // the seven of the sample, then the four typed
    for (int i = 0; i < 4; i++) {
        const Spot& n = s[7 + i];
        EXPECT_FALSE(n.deleted);
        EXPECT_EQ(n.r.pbsnum, static_cast<uint32_t>(8 + i));
        EXPECT_EQ(n.r.pbmnum, 0u);
        EXPECT_EQ(n.r.newval, 2);
        EXPECT_EQ(n.seq(), "    " + std::to_string(i + 1));
        EXPECT_EQ(n.f(n.r.stncode, 5), " 5011");
        EXPECT_EQ(n.f(n.r.invnum, 9), "INV1     ");
        EXPECT_EQ(n.f(n.r.inv_dat1, 6) + n.f(n.r.inv_dat2, 6), "020689021289");
        EXPECT_EQ(n.f(n.r.bkmnth, 6), "021989");
    }
    EXPECT_EQ(s[7].f(s[7].r.spottime, 5) + s[7].f(s[7].r.qhcode, 2) + s[7].r.daycode, "0800p572");
    EXPECT_EQ(s[10].f(s[10].r.spottime, 5) + s[10].f(s[10].r.qhcode, 2) + s[10].r.daycode, "1100a217");
    EXPECT_EQ(s[10].f(s[10].r.adjust, 3) + s[10].f(s[10].r.duratn, 3) + s[10].f(s[10].r.cost, 6),
              " 90 30   125");
    V keys_now = pax();
    for (int i = 0; i < 4; i++)
        EXPECT_NE(std::find(keys_now.begin(), keys_now.end(),
                            " 5011020689021289    " + std::to_string(i + 1) + "#" + std::to_string(8 + i)),
                  keys_now.end());
}

// Spots outside the flight and on the month edges: the flight runs from
// 2/6/89 to 3/26/89; February's book month is February, March's March.
TEST_F(Spots, BookMonthsOfSpotsAtTheFlightsEdges) {
    from_estimates();
    const char* dates[] = {"020589", "022889", "030189", "032689", "032789"};
    const V tail = {"Enter", "\"900p\"", "Enter", "\"50\"", "Enter", "Enter", "Enter"};
    V keys = V{"Enter", "\"WAAA\"", "Enter", "\"013089\"", "Enter", "\"040289\"", "Enter", "F10"};
    for (int i = 0; i < 5; i++) {
        if (i > 0) keys.push_back("Left*3");   // the carried date from its start
        keys = keys + V{"\"" + std::string(dates[i]) + "\"", "Enter"};
        // outside the flight: the warning and a key
        if (i == 0 || i == 4) keys = keys + V{"@snap warn" + std::to_string(i), "Enter"};
        keys = keys + tail;
        // Sundays are not in PR: the daypart is typed
        if (i == 0 || i == 3) keys = keys + V{"\"PR\"", "Enter"};
    }
    keys = keys + V{"F10", "Esc"} + kOut;
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    for (const char* w : {"warn0", "warn4"})
        EXPECT_EQ(row24(w), "Warning: this spot date is not within the flight dates. Press any key.") << w;
    std::vector<Spot> s = spots();
    ASSERT_EQ(s.size(), 12u);
    const char* want[] = {"999999", "021989", "031989", "031989", "999999"};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(s[7 + i].date(), dates[i]);
        EXPECT_EQ(s[7 + i].f(s[7 + i].r.bkmnth, 6), want[i]) << dates[i];
    }
}


// An invoice keyed again: the pop-up offers REENTER, DELETE and ADDTO; ADDTO
// numbers the new lines after the invoice's highest sequence, DELETE marks
// every spot of the invoice deleted.
TEST_F(Spots, ADuplicateInvoiceAddedToAndDeleted) {
    from_estimates();
    const V dup = {"\"WAAA\"", "Enter", "\"013089\"", "Enter", "\"022689\"", "Enter"};
    V keys = V{"Enter"} + dup + V{"@snap dup", "Right*2", "Enter", "F10",
                                  "\"021589\"", "Enter", "Enter", "\"900p\"", "Enter", "\"75\"", "Enter", "Enter",
                                  "Enter", "F10", "Esc"} + kOut;
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_NE(snap_row(snap("dup"), 22).find("REENTER  DELETE  ADDTO"), std::string::npos);
    std::vector<Spot> s = spots();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[7].seq(), "    3");
    EXPECT_EQ(s[7].date(), "021589");
    V k = pax();
    EXPECT_NE(std::find(k.begin(), k.end(), " 5011013089022689    3#8"), k.end());

    // keyed again and deleted: the sample's two spots and the one added
    keys = V{"Enter"} + dup + V{"Right", "Enter", "F10", "Esc"} + kOut;
    r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    s = spots();
    ASSERT_EQ(s.size(), 8u);
    for (int i : {0, 1, 7}) {
        EXPECT_TRUE(s[i].deleted) << i;
        EXPECT_EQ(s[i].r.newval, 1) << i;
    }
    for (int i : {2, 3, 4, 5, 6}) EXPECT_FALSE(s[i].deleted) << i;
}

// A line deleted on the grid (Alt-D) and one added: the deleted spot stays
// deleted and never comes back; the new line's number is above every number
// the invoice held; the keys of work.pax follow.
TEST_F(Spots, LinesDeletedAndAdded) {
    from_estimates();
    V keys = {"Space", "Enter", "@snap loaded", "Alt-D", "@snap deleted", "Down",
              "\"022089\"", "Enter", "Enter", "\"900p\"", "Enter", "Enter", "Enter", "Enter", "@snap added",
              "F10", "Esc", "Space", "Enter", "@snap again", "Esc"};
    RunResult r = run(script(keys + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    const std::string second = "  02/14/89  Tue  08:30p    1200   30  AC-1001   PR      100";
    EXPECT_EQ(grid("loaded"), (V{"  02/07/89  Tue  08:00p    1200   30  AC-1001   PR      100", second}));
    EXPECT_EQ(grid("deleted"), V{second});
    const std::string added = "  02/20/89  Mon  09:00p    1200   30  AC-1001   PR      100";
    EXPECT_EQ(grid("again"), (V{second, added}));
    std::vector<Spot> s = spots();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_TRUE(s[0].deleted);
    EXPECT_EQ(s[0].r.newval, 1);
    EXPECT_FALSE(s[1].deleted);
    EXPECT_EQ(s[7].seq(), "    3");
    EXPECT_EQ(s[7].r.pbsnum, 8u);
    V k = pax();
    V inv;
    for (const std::string& x : k)
        if (x.compare(0, 17, " 5011013089022689") == 0) inv.push_back(x.substr(17));
    EXPECT_EQ(inv, (V{"    1#1", "    2#2", "    3#8"}));
}

// Down past the last line leaves empty lines behind; F10 drops them all and
// the invoice keeps its own lines.
TEST_F(Spots, EmptyLinesLeftBelowTheInvoiceAreDroppedAtF10) {
    from_estimates();
    const size_t before = spots().size();
    RunResult r = run(script(V{"Space", "Enter", "@snap loaded", "Down*6", "F10", "Esc", "Space", "Enter", "@snap again",
                               "Esc"} + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99) << r.err;
    EXPECT_EQ(failed, "");
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(grid("again"), grid("loaded"));
    std::vector<Spot> s = spots();
    EXPECT_EQ(s.size(), before);
    for (const Spot& x : s) EXPECT_NE(x.date(), "      ") << x.recno;
}

// Esc drops the lines whose required columns are empty (two inserted blank
// lines and the first line, whose Adj was emptied) from the screen's list;
// the invoice loaded again has its own two lines and no blank one.
TEST_F(Spots, IncompleteLinesAreDroppedAtEsc) {
    from_estimates();
    RunResult r = run(script(V{"Space", "Enter", "@snap loaded", "Alt-I", "Shift-Tab", "\":\"", "Backspace", "Alt-I",
                               "Esc", "Space", "Enter", "@snap again", "Esc"} + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99) << r.err;
    EXPECT_EQ(failed, "");
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(grid("again"), grid("loaded"));
}

// PRINT from the command menu: the invoice's lines on the printer.
TEST_F(Spots, ThePrintoutOfTheInvoice) {
    from_estimates();
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(CtlRecord{})));
    V keys = {"Space", "Enter", "F10", "Right*8", "Enter", "F10", "Esc"};
    RunResult r = run(script(keys + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string out = ss.str();
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(r.exit_code, 99);
    auto body = [](const char* date, const char* day, const char* time) {
        std::string b(101, ' ');
        b[0] = '\r';
        b[1] = '\n';
        for (auto t : {std::pair<int, std::string>{11, date}, {24, day}, {32, time}, {43, "  1200"},
                       {54, " 30"}, {62, "AC-1001 "}, {75, "PR "}, {83, " "}, {89, "100"}})
            b.replace(t.first, t.second.size(), t.second);
        return b;
    };
    EXPECT_NE(out.find(body("02/07/89", "Tue", "08:00p") + body("02/14/89", "Tue", "08:30p") +
                       "\r\n\r\nSchedule in use: ATL89HND\r\n\f"),
              std::string::npos);
    EXPECT_NE(out.find("STATION:      WAAA "), std::string::npos);
    EXPECT_NE(out.find("INVOICE DATE: 01/30/89 - 02/26/89"), std::string::npos);
    EXPECT_NE(out.find("Date: 12/15/89"), std::string::npos);
}


// PRINT with the printer out of paper (five tries, then the menu again) or
// failing part way: each gives its message and the screen goes on; a cost
// changed before it is in the spots file after Esc.
TEST_F(Spots, APrinterNotReadyOrFailingLosesNothing) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(CtlRecord{})));
    struct Case {
        const char* what;
        const char* cost;
        V printer, after;   // the printer's state; the keys from its message to Esc
        V env;
        const char* message;
        const char* log;    // the error log's first line
    };
    const Case cases[] = {
        {"out of paper", "555", {"@printer LPT1 48"}, {"Enter*5", "Esc"}, {},
         "Please check printer.  Press any key to continue.", ""},
        {"failing", "666", {}, {"Enter", "Esc"}, {"KVR_LPT1=/dev/full"},
         "The printer did not take the printout. Press any key.", "Error in spotprn() "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        from_estimates();
        V keys = V{"Space", "Enter", "Enter*3", "Ctrl-End", std::string("\"") + c.cost + "\"", "Enter"} + c.printer +
                 V{"F10", "Right*8", "Enter", "@snap message"} + c.after + kOut;
        ASSERT_TRUE(machine_write(m, "C:\\KVR_ELOG.$$$", ""));
        RunResult r = run(script(keys), {}, "yx03a", c.env);
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(elog().substr(0, elog().find("\r\n")), c.log);
        EXPECT_EQ(row24("message"), c.message);
        int changed = 0;
        for (const Spot& s : spots()) changed += !s.deleted && s.f(s.r.cost, 6) == "   " + std::string(c.cost);
        EXPECT_EQ(changed, 1);
    }
}

// The save dialog over ATL89BUY, whose spots have A records in the match
// file: a spot deleted on the grid, then "Save and Continue" under a new name
// reached past "WORK" (by Backspace) and an existing name; the saved files
// keep every record at its number and every cross-reference; reopened, the
// schedule shows its spots.
class SaveDialog : public Spots {
protected:
    int32_t first_a = 0;   // the A record of spot 1; spot k has first_a + k - 1
    void SetUp() override {
        Spots::SetUp();
        work_from("ATL89BUY");
        ASSERT_TRUE(machine_write(m, post("WORK.PBM"), machine_read(m, post("ATL89BUY.PBM"))));
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89BUY", "spots", 2, 3, 14, 0)));
        // each spot gets its A record, as the match menu would pair them
        ASSERT_TRUE(machine_enter(m, POST));
        dbcfile *mf = nullptr, *sf = nullptr;
        ASSERT_EQ(dbopen("WORK.PBM", &mf), 0);
        ASSERT_EQ(dbopen("WORK.PBS", &sf), 0);
        int32_t n = 0, spots_n = 0;
        dbsize(mf, &n);
        dbsize(sf, &spots_n);
        first_a = n + 1;
        for (int32_t k = 1; k <= spots_n; k++) {
            mtchrec a;
            blank_mtch(&a);
            a.rectype = 'A';
            std::memcpy(a.m_status, "0000", 4);
            a.dbc_recnr = static_cast<uint32_t>(k);
            uint8_t b[MTCH_RECLEN];
            put_mtch(a, b);
            ASSERT_EQ(dbputr(mf, n + k, b), 0);
            uint8_t sb[ACT_RECLEN], del;
            ASSERT_EQ(dbgetr(sf, k, sb, &del), 0);
            pbact_rec r;
            get_pbact(sb, &r);
            r.pbmnum = static_cast<uint32_t>(n + k);
            put_pbact(r, sb);
            ASSERT_EQ(dbupdr(sf, k, sb), 0);
        }
        dbclose(mf);
        dbclose(sf);
    }
};

TEST_F(SaveDialog, SaveAndContinueUnderANewName) {
    V keys = {"Space", "Enter", "Alt-D", "F10", "Right*9", "Enter", "@snap types", "Enter", "@snap name",
              "Ctrl-End", "\"WORKX\"", "Backspace", "Enter", "@snap work",
              "Ctrl-End", "\"atl89hnd\"", "Enter", "@snap exists",
              "Ctrl-End", "\"NEWSCH\"", "Enter", "@snap saved", "Esc"};
    RunResult r = run(script(keys + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_NE(snap_row(snap("types"), 13).find("Select type of save desired."), std::string::npos);
    EXPECT_NE(snap_row(snap("types"), 16).find("Save and Continue"), std::string::npos);
    EXPECT_NE(snap_row(snap("types"), 17).find("Save and Quit"), std::string::npos);
    EXPECT_NE(snap_row(snap("name"), 13).find("Enter file name to save this"), std::string::npos);
    EXPECT_NE(snap_row(snap("name"), 16).find("ATL89BUY"), std::string::npos);
    EXPECT_EQ(row24("work"), "Work is a system used filename. Please enter another name.");
    EXPECT_EQ(row24("exists"), "File already exists with that name. Please enter another name.");
    for (const char* ext : {"PBH", "PBS", "PBE", "PBM"}) EXPECT_TRUE(exists(std::string("NEWSCH.") + ext)) << ext;

    std::vector<Spot> s = spots("NEWSCH.PBS");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s[0].deleted);
    EXPECT_EQ(s[0].r.newval, 1);
    // every spot and its A record point at each other, the deleted one too
    ASSERT_TRUE(machine_enter(m, POST));
    dbcfile* mf = nullptr;
    ASSERT_EQ(dbopen("NEWSCH.PBM", &mf), 0);
    for (const Spot& x : s) {
        EXPECT_EQ(x.r.pbsnum, static_cast<uint32_t>(x.recno));
        EXPECT_EQ(x.r.pbmnum, static_cast<uint32_t>(first_a + x.recno - 1));
        uint8_t b[MTCH_RECLEN], del;
        ASSERT_EQ(dbgetr(mf, static_cast<int32_t>(x.r.pbmnum), b, &del), 0);
        mtchrec a;
        get_mtch(b, &a);
        EXPECT_EQ(a.rectype, 'A');
        EXPECT_EQ(a.dbc_recnr, static_cast<uint32_t>(x.recno));
    }
    dbclose(mf);

    // reopened: the saved schedule's spots are where they were
    work_from("NEWSCH");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("NEWSCH", "spots", 2, 3, 14, 1)));
    r = run(script(V{"Space", "Enter", "@snap reopened", "Esc"} + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    V back = grid("reopened");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].substr(0, 10), "  11/06/89");
    EXPECT_EQ(back[1].substr(0, 10), "  11/07/89");
}

TEST_F(SaveDialog, SaveAndQuitAndEscWriteNothing) {
    // Esc in the save types: back to the grid, nothing written
    V keys = {"Space", "Enter", "F10", "Right*9", "Enter", "Esc", "@snap back", "F10", "Right*9", "Enter",
              "Down", "Enter", "Ctrl-End", "\"NEWSCH\"", "Enter"};
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(grid("back").size(), 3u);
    // save and quit goes on to the save as screen, which writes the post-buy
    // file itself and hands the schedule to the ratings collection
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(link().where, "savequit");
    EXPECT_EQ(elog(), "");
    EXPECT_FALSE(exists("NEWSCH.PBH"));
    EXPECT_FALSE(exists("NEWSCH.PBS"));
}


// The chain after spot entry on the whole sample PC: the typed spots saved
// with "Save and Continue", REPORT (a changed spot: the ratings first) ends
// yx03a for the ratings collection, the real yx03b rates the typed spot in
// the spots file as spot entry wrote it, and the saved schedule reopens with
// every spot in place.
class Chain : public Spots {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(exists("ATL89HND.PBH"));
    }
};

TEST_F(Chain, TypedSpotsRatedByYx03bAndReopened) {
    from_estimates();
    V keys = V{"Enter"} + kHeader + V{"\"020689\"", "Enter", "Enter", "\"800p\"", "Enter", "\"125\"", "Enter",
                                      "Enter", "\"F1\"", "Enter", "F10", "Right*9", "Enter", "Enter", "F10",
                                      "Right*5", "Enter"};
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(link().where, "reports");
    EXPECT_EQ(elog(), "");
    ASSERT_TRUE(exists("ATL89HND.PBS"));
    std::vector<Spot> before = spots();
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(before[7].f(before[7].r.datawk, 4), "    ");

    std::ofstream(m.root + "/keys") << "";
    RunResult b = machine_run(m, "yx03b", {}, POST,
                              {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"}, 60);
    ASSERT_FALSE(b.signaled);
    std::vector<Spot> after = spots();
    ASSERT_EQ(after.size(), 8u);
    // the typed spot (WAAA, Monday 2/6/89 8:00p, February's book) has its ratings
    EXPECT_NE(after[7].f(after[7].r.datawk, 4), "    ");
    EXPECT_NE(after[7].f(after[7].r.demo[0].zrxrtg, 3), "   ");
    EXPECT_EQ(after[7].date(), "020689");

    // the saved schedule reopened: the typed invoice with its spot
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "spots", 2, 3, 14, 1)));
    r = run(script(V{"Down", "Space", "Enter", "@snap reopened", "Esc"} + kOut));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(grid("reopened"), V{"  02/06/89  Mon  08:00p     125   30  F1        PR      100"});
    std::vector<Spot> saved = spots("ATL89HND.PBS");
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[7].seq(), "    1");
}


// The daypart found at its edges: dayparts 6:00p-7:00p (WAAA), 6:20p-7:00p
// (WBBB) and 6:00p-6:10p (WGGG) added to ATL89HND through the post-buy file's
// own writer.
class Edges : public Spots {
protected:
    void SetUp() override {
        Spots::SetUp();
        ASSERT_TRUE(machine_enter(m, POST));
        ASSERT_EQ(new_fltlist(&flthead), 0);
        ASSERT_EQ(new_stnlist(&stnhead), 0);
        ASSERT_EQ(new_dptlist(&dpthead), 0);
        ASSERT_EQ(osopen(PB_DIR "ATL89HND.PBH", DOS_O_READ, &pbfh), 0);
        ASSERT_EQ(readpbh(PBH_MATCH), 0);
        ASSERT_EQ(osclose(pbfh), 0);
        struct { const char *code, *start, *end, *stn; } dps[] = {
            {"EN", " 600p", " 700p", "WAAA  "}, {"LN", " 620p", " 700p", "WBBB  "}, {"SH", " 600p", " 610p", "WGGG  "}};
        for (const auto& d : dps) {
            pbrecf f;
            blank_recf(&f);
            set_field(f.dptcode, 3, d.code);
            std::memcpy(f.sthour, d.start, 2);
            std::memcpy(f.stmin, d.start + 2, 3);
            std::memcpy(f.endhour, d.end, 2);
            std::memcpy(f.endmin, d.end + 2, 3);
            f.days = 0x7F;
            char node[RECF_LEN + 1] = {};
            put_recf(f, reinterpret_cast<uint8_t*>(node));
            ASSERT_EQ(LLSTADD(dpthead, node), 0);
            ASSERT_EQ(LLSTADD(dpthead, (std::string("S") + d.stn).c_str()), 0);
        }
        ASSERT_EQ(oscreat(PB_DIR "ATL89HND.PBH", 0, &pbfh), 0);
        write_pbfile(false);
        from_estimates();
    }
};

TEST_F(Edges, TheDaypartAtTheEdgesOfItsHours) {
    auto line = [](const std::string& date, const char* time, bool found) {
        V k = {"\"" + date + "\"", "Enter", "Enter", "\"" + std::string(time) + "\"", "Enter", "\"50\"", "Enter",
               "Enter", "Enter"};
        if (!found) k = k + V{"\"PR\"", "Enter"};
        return k;
    };
    auto header = [](const char* stn) {
        return V{"\"" + std::string(stn) + "\"", "Enter", "\"020689\"", "Enter", "\"021289\"", "Enter", "F10"};
    };
    const V next = {"F10", "Right*3", "Enter"};   // INVOICE: saved, a new header
    V keys = V{"Enter"} + header("WAAA") + line("020689", "600p", true) + line("06", "659p", true) +
             line("06", "700p", false) + next + header("WBBB") + line("020689", "618p", false) +
             line("06", "620p", true) + next + header("WGGG") + line("020689", "612p", true) + V{"F10", "Esc"} +
             kOut;
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    std::vector<Spot> s = spots();
    ASSERT_EQ(s.size(), 13u);
    V got;
    for (size_t i = 7; i < s.size(); i++)
        got.push_back(s[i].f(s[i].r.stncode, 5) + " " + s[i].f(s[i].r.spottime, 5) + " " + s[i].f(s[i].r.dptcode, 3));
    EXPECT_EQ(got, (V{" 5011 0600p EN ", " 5011 0659p EN ", " 5011 0700p PR ", " 5023 0618p PR ",
                      " 5023 0620p LN ", " 5071 0612p SH "}));
}


// VIEW: the grid takes no typing and the menu is the viewing one.
TEST_F(Spots, ViewingRefusesTyping) {
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "spots", 4, 3, 14, 1)));
    V keys = {"Space", "Enter", "\"9\"", "@snap typed", "F10", "@snap menu", "Esc"};
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(grid("typed")[0].substr(0, 10), "  02/07/89");
    EXPECT_NE(snap_row(snap("menu"), 21).find("PROCEED"), std::string::npos);
    EXPECT_EQ(r.exit_code, 99);
    std::vector<Spot> s = spots();
    EXPECT_EQ(s.size(), 7u);
}

}  // namespace
