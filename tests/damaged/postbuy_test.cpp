// Post-buy files made damaged from the sample schedules and buy files: saved
// schedules' spots, estimates and match files of another record length, the
// ratings collection's work.pbs wider, a 0 byte in a daypart record of a
// .PBH, buy figures that do not fit their fields, a blank lines-per-page, and
// link records naming a device.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "formats/buyfile.h"
#include "formats/ctlfile.h"
#include "invoice/shared/mail.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/buyimport.h"
#include "tests/damaged/dbcbytes.h"
#include "tests/support/harness_env.h"
#include "tests/yx03a/setuprun.h"
#include "tools/sampledata/invoices.h"
#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

class Damaged : public SetupRun {};

// MODIFY ATL89BUY, the first saved schedule: its files are read into the
// work files; a fatal end gets its key.
const std::string kModifyFirst = script({"Enter", "Down", "Enter", "Enter", "Enter"});

// Offset of the first F record of a post-buy file, or 0.
size_t first_daypart(const std::string& b) {
    size_t at = RECA_LEN + RECB_LEN + RECC_LEN;
    while (at < b.size()) {
        switch (b[at]) {
        case 'D': at += RECD_LEN; break;
        case 'E': at += RECE_LEN; break;
        case 'F': return at;
        case 'S': at += RECS_HDR + le_get16(reinterpret_cast<const uint8_t*>(b.data()) + at + 1); break;
        default: return 0;
        }
    }
    return 0;
}

}  // namespace

// A spots or estimates file narrower, a match file 50 bytes wider:
// refused at the open, before a record is copied into the work files.
TEST_F(Damaged, ASavedScheduleFileOfAnotherRecordLengthIsRefused) {
    struct Case {
        const char* ext;
        int field, change;   // field 0-based, bytes added (taken off when negative)
        const char* logged;
    } cases[] = {
        {"PBS", 12, -10, "error opening dbc act file, rc = "},       // PGMNAME 14 -> 4
        {"PBE", 0, -4, "error opening dbc est disk file, rc = "},    // STNCODE 5 -> 1
        {"PBM", 0, 50, "error re-opening work.pbm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        std::string name = post(std::string("ATL89BUY.") + c.ext);
        std::string good = machine_read(m, name);
        ASSERT_FALSE(good.empty());
        std::string bad = dbc_resize_field(good, c.field, static_cast<uint8_t>(good[48 + 32 * c.field]) + c.change);
        ASSERT_TRUE(machine_write(m, name, bad));
        RunResult r = run(kModifyFirst);
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(elog().substr(0, std::strlen(c.logged)), c.logged) << elog();
        EXPECT_EQ(machine_read(m, name), bad);
        ASSERT_TRUE(machine_write(m, name, good));
    }
}

// work.pbs with PGMNAME 64 wide read by the ratings collection.
TEST_F(Damaged, TheRatingsCollectionRefusesAWiderSpotsFile) {
    ASSERT_TRUE(write_control_files(m.root));
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "savequit", 2, 0, 14, 1)));
    std::string bad = dbc_resize_field(machine_read(m, post("WORK.PBS")), 12, 64);
    ASSERT_TRUE(machine_write(m, post("WORK.PBS"), bad));
    RunResult r = run(script({"Enter", "Enter"}), {}, "yx03b");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    // the open's result 2, a file of another layout, ends the start-up
    EXPECT_EQ(elog().substr(0, 12), "init() error") << elog();
    EXPECT_NE(elog().find(" 0 2"), std::string::npos) << elog();
    EXPECT_EQ(machine_read(m, post("WORK.PBS")), bad);
}

// A 0 in the daypart name of ATL89HND's first F record: read as the blank
// of the field, and the record written again whole.
TEST_F(Damaged, AZeroByteInADaypartRecordIsReadAsABlankAndSavedWhole) {
    std::string pbh = machine_read(m, post("ATL89HND.PBH"));
    size_t f = first_daypart(pbh);
    ASSERT_GT(f, 0u);
    pbh[f + 5] = '\0';
    ASSERT_TRUE(machine_write(m, post("DAMAGED.PBH"), pbh));
    ASSERT_TRUE(machine_enter(m, POST));
    std::strcpy(schname, "DAMAGED");
    ASSERT_EQ(new_fltlist(&flthead), 0);
    ASSERT_EQ(new_stnlist(&stnhead), 0);
    ASSERT_EQ(new_dptlist(&dpthead), 0);
    ASSERT_EQ(osopen("DAMAGED.PBH", DOS_O_READ, &pbfh), 0);
    ASSERT_EQ(readpbh(PBH_MATCH), 0);
    osclose(pbfh);
    pbfh = -1;
    create_pbfile("C:\\KVRPOST\\SAVED.PBH");
    write_pbfile(false);
    std::string want = pbh;
    want[f + 5] = ' ';
    EXPECT_EQ(machine_read(m, post("SAVED.PBH")), want);
}

// The sample buy of ATLANTA with one figure whose whole number does not fit
// 32 bits, or no number: refused as the import's other faults are; the
// sample itself is taken (a figure merely wider than its field is stored as
// '*'s, as before).
TEST_F(Damaged, ABuyFigureBeyondItsFieldIsRefused) {
    std::string bytes = machine_read(m, "C:\\KVRSPOT\\BUY105.BUY");
    if (bytes.empty()) {
        ASSERT_TRUE(write_buy_files(m.root));
        bytes = machine_read(m, "C:\\KVRSPOT\\BUY105.BUY");
    }
    ASSERT_FALSE(bytes.empty());
    BuyFile sample;
    ASSERT_EQ(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &sample), 0);
    ASSERT_EQ(buy_fault(sample), nullptr);
    ASSERT_FALSE(sample.groups.empty());
    ASSERT_FALSE(sample.groups[0].totals.empty());
    ASSERT_FALSE(sample.lines.empty());
    struct Case {
        const char* what;
        void (*spoil)(BuyFile*);
    } cases[] = {
        {"total cost 3e9", [](BuyFile* b) { b->groups[0].totals[0].cost = 3e9f; }},
        {"CPP 1e30", [](BuyFile* b) { b->groups[0].totals[0].cpp[0] = 1e30f; }},
        {"CPP NaN", [](BuyFile* b) { b->groups[0].totals[0].cpp[1] = std::nanf(""); }},
        {"thousands 1e30", [](BuyFile* b) { b->groups[0].totals[0].thousands[0] = 1e30f; }},
        {"spot cost 3e9", [](BuyFile* b) { b->lines[0].spot_cost = 3e9f; }},
        {"rating infinite", [](BuyFile* b) { b->lines[0].est_rating[0] = INFINITY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuyFile spoilt = sample;
        c.spoil(&spoilt);
        std::vector<uint8_t> file = buy_encode(spoilt);   // the damaged file's bytes
        BuyFile read;
        ASSERT_EQ(buy_decode(file, &read), 0);
        EXPECT_NE(buy_fault(read), nullptr);
    }
}

// A blank lines-per-page gives pages of 66 lines: the daypart printout of
// ATL89HND on one page, as with "66".
TEST_F(Damaged, ABlankLinesPerPageMeansSixtySix) {
    std::string pages[2];
    for (int i = 0; i < 2; i++) {
        at_dayparts("ATL89HND");
        CtlRecord c;
        std::strcpy(c.lines, i == 0 ? "66" : "  ");
        std::strcpy(c.cpi, "15");
        ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(c)));
        std::remove((m.root + "/lpt1.prn").c_str());
        RunResult r = run(script({"F10", "Right*2", "Enter", "Left*2", "Enter"}), {}, "yx03a", {"KVR_TIME=10:30:00"});
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 80);
        pages[i] = printed();
    }
    EXPECT_EQ(std::count(pages[1].begin(), pages[1].end(), '\x0c'), 1);
    EXPECT_EQ(pages[1], pages[0]);
}

// A link record naming PRN: the estimates editor and the match menu end
// before the name becomes a path (a save would have printed the schedule).
TEST_F(Damaged, ALinkRecordNamingADeviceEndsTheProgram) {
    for (const char* program : {"yx03e", "yx03f"}) {
        SCOPED_TRACE(program);
        if (std::strcmp(program, "yx03f") == 0) {
            // the match menu's work files: those of the invoice schedule, its match file indexed
            ASSERT_TRUE(copy_invoice_schedule(m.root));
            for (const char* ext : {"PBH", "PBS"})
                ASSERT_TRUE(machine_write(m, post(std::string("WORK.") + ext),
                                          machine_read(m, post(std::string(SAMPLE_SCH_INV) + "." + ext))));
            ASSERT_TRUE(machine_enter(m, POST));
            std::strcpy(schname, SAMPLE_SCH_INV);
            mode = PB_MODIFY;
            eskape = ESK_MAIN;
            read_pbm();
            close_pbm();
        } else {
            work_from("ATL89HND");
        }
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("PRN", "estimates", 2, 0, 14, 1, 0, 0, 4)));
        std::remove((m.root + "/c/kvr_elog.$$$").c_str());
        RunResult r = run(script({"Enter"}), {}, program);
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(elog().substr(0, 32), "invalid [name] value in link.$$$") << elog();
        EXPECT_FALSE(exists("PRN.PBH"));
    }
}

namespace {

// The sample PC with the invoice schedule's work files, nothing run in this
// process before the headless console is set up.
class MailDamaged : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
    }
    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }
    bool exists(const std::string& name) { return machine_exists(m, post(name)); }
    Machine m;
};

}  // namespace

// A mail block naming PRN lent to an invoice program: the child ends before
// the name becomes a path.
TEST_F(MailDamaged, AMailBlockNamingADeviceEndsTheChild) {
    ASSERT_TRUE(copy_invoice_schedule(m.root));
    for (const char* ext : {"PBH", "PBS"})
        ASSERT_TRUE(machine_write(m, post(std::string("WORK.") + ext),
                                  machine_read(m, post(std::string(SAMPLE_SCH_INV) + "." + ext))));
    ASSERT_TRUE(machine_install(m, bin_dir() + "/yx03h", post("YX03H")));
    ASSERT_TRUE(machine_enter(m, POST, harness_env()));
    std::strcpy(schname, SAMPLE_SCH_INV);
    mode = PB_MODIFY;
    eskape = ESK_MAIN;
    read_pbm();
    close_pbm();
    ASSERT_EQ(new_fltlist(&flthead), 0);
    ASSERT_EQ(new_stnlist(&stnhead), 0);
    ASSERT_EQ(new_dptlist(&dpthead), 0);
    ASSERT_EQ(osopen(WORK_PBH, DOS_O_READ, &pbfh), 0);
    ASSERT_EQ(readpbh(PBH_MATCH), 0);
    osclose(pbfh);
    pbfh = -1;
    blank_mail(&mail);
    std::strcpy(schname, "PRN");
    mail_lend();
    std::strcpy(mail.schname, "PRN");
    put_mail(mail);
    std::remove((m.root + "/c/kvr_elog.$$$").c_str());
    EXPECT_EQ(fork_program("YX03H"), 99);
    EXPECT_EQ(elog().substr(0, 39), "invalid schedule name in the mail block") << elog();
    EXPECT_FALSE(exists("PRN.PBH"));
    for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead}) {
        LLSTCLOS(*l);
        *l = nullptr;
    }
}
