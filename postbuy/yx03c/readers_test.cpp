// The readers of the post-buy file over ATL89MKT, and a damaged file whose
// station list claims more than it holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03c/rpt.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tools/sampledata/rptsched.h"

namespace {

// Runs the readers, index builders, market report and page break against sample schedules on a
// simulated machine. SetUp makes the machine, writes the schedules, enters the program's directory
// and sets the file globals the code under test reads. The tests then call that code directly and
// check its lists, files or log. The lists are process-wide and loaded once, so test order matters
// for them. Fatal cases run as death tests, whose exit code is 99 and whose log is read back
// afterwards.
class Readers : public ::testing::Test {
protected:
    void SetUp() override {
        // The fast style forks without starting the test over, so the child inherits the machine
        // prepared here.
        GTEST_FLAG_SET(death_test_style, "fast");
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_report_schedules(m.root), 0);
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env()));
        std::strcpy(schfile, "ATL89MKT.PBH");
        llfiles_create();
    }
    // Reads from the first node and moves the list's current position there. The explicit length
    // keeps embedded terminators, so the padding and NUL of a field can be checked too.
    std::string node_text(LLSTHEAD* list, int off, int len) {
        LLSTTOP(list);
        LLSTNEXT(list);
        return std::string(static_cast<const char*>(llst_rec(list->current)) + off, len);
    }
    Machine m;
};

// Before the lists are read: each reader reads its lists once per run.
TEST_F(Readers, AStationListLongerThanTheFileEnds) {
    std::string pbh = machine_read(m, "C:\\KVRPOST\\ATL89MKT.PBH");
    size_t s = pbh.find("WAAA  WBBB  ");
    ASSERT_NE(s, std::string::npos);
    // The length stands low byte first just before the text: 0x30 then 0x75 is 0x7530. That
    // exceeds both the 512-byte buffer and the file.
    pbh[s - 2] = static_cast<char>(0x30);   // the S record's length: 30000
    pbh[s - 1] = static_cast<char>(0x75);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\ATL89MKT.PBH", pbh));
    // rec_fs runs in the child process, so its once-only flag stays unset in the parent and
    // ListsOfTheSchedule can still load the dayparts.
    EXPECT_EXIT(rec_fs("ATL89MKT.PBH"), ::testing::ExitedWithCode(99), "");
    std::string log = machine_read(m, "C:\\KVR_ELOG.$$$");
    // Only the message is compared, up to the first line end.
    EXPECT_EQ(log.substr(0, log.find("\r\n")), "Problem with fread x = ");
}

TEST_F(Readers, ListsOfTheSchedule) {
    rec_d("ATL89MKT.PBH", 0);
    ASSERT_EQ(fltlist->count, 1);
    EXPECT_EQ(node_text(fltlist, 0, 7), std::string("051989") + '\0');
    EXPECT_EQ(node_text(fltlist, 8, 7), std::string("051989") + '\0');
    EXPECT_STREQ(univ[0], "100000");
    EXPECT_STREQ(univ[1], "50000");
    EXPECT_STREQ(univ[2], "40000");
    EXPECT_STREQ(lastbook, "051989");

    rec_e("ATL89MKT.PBH");
    ASSERT_EQ(stnlist->count, 2);
    // Twelve bytes cover two fields of 5 characters, each with its terminator.
    EXPECT_EQ(node_text(stnlist, 0, 12), std::string(" 5011") + '\0' + "WAAA " + '\0');

    rec_fs("ATL89MKT.PBH");
    ASSERT_EQ(dptlist->count, 1);
    EXPECT_EQ(node_text(dptlist, 0, 4), std::string("PR ") + '\0');
    EXPECT_EQ(node_text(dptlist, 19, 5), " 800p");
    EXPECT_EQ(node_text(dptlist, 25, 5), "1100p");
    ASSERT_EQ(dptstns->count, 1);
    const char* list = static_cast<const char*>(llst_rec(dptstns->first));
    EXPECT_STREQ(list, "WAAA  WBBB  ");

    // stnlook records a match only when first is 1 and found is 0 on entry.
    int16_t count = 0, index = -1, first = 1, found = 0;
    char dpt[4] = "";
    // The 12 bytes make two entries of 6, and WBBB is the second, hence count 2 and index 1.
    stnlook(&count, &index, &first, &found, "WBBB ", list, static_cast<int16_t>(std::strlen(list)), "PR ", dpt);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(dpt, "PR ");

    // no spot lines in this schedule
    EXPECT_EQ(rec_g("ATL89MKT.PBH"), 1);
}

// The keys of an index in key order.
std::vector<std::string> keys_of(const char* name, int keylen) {
    dbcindex* ix = nullptr;
    EXPECT_EQ(dbiopen(name, &ix), 0) << name;
    std::vector<std::string> keys;
    // The key is cut to keylen instead of being read as a string, so the result does not depend on
    // a terminator.
    char key[16];
    int32_t recno = 0;
    while (ix && dbnkey(ix, key, &recno) == 0) keys.push_back(std::string(key, keylen) + "@" + std::to_string(recno));
    // A failed open has already been reported by the EXPECT and gives an empty list, which then
    // fails the caller's comparison.
    if (ix) dbiclose(ix);
    return keys;
}

TEST_F(Readers, TemporaryIndexes) {
    // The builders take no arguments, so the open spot file and the estimate file's name are set
    // in globals first.
    actdbc = open_dbc("ATL89MKT.PBS");
    std::strcpy(estfile, "ATL89MKT.PBE");
    for (auto build : {adayx, astndurx, edayx, estnx}) EXPECT_EQ(build(), 0);
    // every spot, the deleted one too
    EXPECT_EQ(keys_of("fday.pax", 3), (std::vector<std::string>{"PR @1", "PR @2", "PR @3", "PR @4", "PR @5"}));
    // Equal keys are expected in record order: station 5011 at 30 comes as records 1, 4 and 5.
    EXPECT_EQ(keys_of("fstndur.pax", 8), (std::vector<std::string>{" 5011 30@1", " 5011 30@4", " 5011 30@5",
                                                                   " 5023 30@2", " 5023 30@3"}));
    // the station totals have no daypart: no key in fday.pex, one in fstn.pex
    EXPECT_EQ(keys_of("fday.pex", 3), (std::vector<std::string>{"PR @1", "PR @2"}));
    EXPECT_EQ(keys_of("fstn.pex", 6), (std::vector<std::string>{" 5011D@1", " 5011S@3", " 5023D@2", " 5023S@4"}));
    curdbc = actdbc;
    cl_file(0, FK_DBC, 0);
    // erased at the end of the job
    er_files();
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\FDAY.PAX"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\FSTN.PEX"));
}

TEST_F(Readers, AStationListNotInWholeEntriesEnds) {
    int16_t count = 0, index = 0, first = 1, found = 0;
    char dpt[4] = "";
    // Three whole entries would need 18 bytes; 17 leaves a remainder of 5 after two, which is the
    // code checked at the end of the log.
    EXPECT_EXIT(stnlook(&count, &index, &first, &found, "WAAA ", "WAAA  WBBB  WCCCC", 17, "PR ", dpt),
                ::testing::ExitedWithCode(99), "");
    std::string log = machine_read(m, "C:\\KVR_ELOG.$$$");
    EXPECT_EQ(log.substr(0, log.find("\r\n")), "problem with dividing len of stations by STATLEN rem = ");
    EXPECT_EQ(log.substr(log.rfind(' ') + 1), "5");
}

TEST_F(Readers, MarketRowsOfLaterDemographicsAmongOtherReports) {
    reca_c("ATL89MKT.PBH", &reca, &recb, &recc);
    ASSERT_EQ(topstr(), 0);
    // A second report is picked so that the market summary is not the only one.
    npicked = 2;
    picked[0] = RPT_MKT;
    picked[1] = RPT_DPT;
    curidx = RPT_MKT;
    // Makes one row file per demographic, using the globals that the row and top writers read:
    // position, name and data record.
    for (demopos = 1; demopos <= 3; ++demopos) {
        std::strcpy(curdemo, top.demo[demopos - 1]);
        data_rec = top.slot[demopos - 1];
        stdtop();
        char name[8];
        tmpname(RPT_MKT, demopos, name);
        rptfh = creat_reg(name, 1, "cannot create the row file ");
        clear_actual();
        clear_estimated();
        // The spot count differs by position while the cost stays the same, so rows can differ
        // only in the columns that show spots.
        acc.spots = demopos;
        acc.cost = 100;
        stdline("MARKET SUMMARY", 0);
        cl_file(rptfh, FK_PLAIN, 0);
    }
    int16_t fd = creat_reg("out.mkp", 0, "cannot create out.mkp ");
    int16_t missing = 0;
    formfile(RPT_MKT, fd, &missing, 0);
    cl_file(fd, FK_PLAIN, 0);
    EXPECT_EQ(missing, 0);
    std::string out = machine_read(m, "C:\\KVRPOST\\OUT.MKP");
    ASSERT_EQ(out.size(), 19u * LINE_REC);
    auto rec = [&](int i) { return out.substr(i * LINE_REC, LINE_COLS); };
    EXPECT_EQ(rec(1).substr(23, 19), "Demographic: HH    ");
    EXPECT_EQ(rec(13).substr(0, 22), "|MARKET SUMMARY    1 |");
    // the rows of W25-54 and A18-49 name their demographic in the label's place
    std::string row2 = rec(14), row3 = rec(15);
    EXPECT_EQ(row2.substr(0, 39), "|          Demographic W25-54          ");
    EXPECT_EQ(row3.substr(0, 39), "|          Demographic A18-49          ");
    // The spot count sits at column 19, under the demographic's name, so everything from column 39
    // on must equal the first row.
    EXPECT_EQ(row2.substr(39), rec(13).substr(39));
}

TEST_F(Readers, PageNumbersOfAnyLengthKeepTheLine) {
    int16_t fd = creat_reg("page.prn", 0, "cannot create page.prn ");
    prnfh = fd;
    ffchar = 12;
    // The step from 999 to 1000 is where the number outgrows its three columns.
    for (int16_t n : {999, 1000}) {
        pageno = n;
        pagebreak();
        EXPECT_EQ(pageno, n + 1);
        EXPECT_EQ(linecnt, 2);
    }
    cl_file(fd, FK_PLAIN, 0);
    // The handle is closed, so the global must not go on pointing at it in later tests.
    prnfh = -1;
    std::string out = machine_read(m, "C:\\KVRPOST\\PAGE.PRN");
    // Both lines come to 133 columns: 125 blanks and 8 characters, or 124 and 9.
    std::string p999 = std::string(125, ' ') + "Page 999\r\n", p1000 = std::string(124, ' ') + "Page 1000\r\n";
    EXPECT_EQ(out, "\x0c" + p999 + "\x0c" + p1000);
}

}  // namespace
