// The mail block between real processes: momstand (standing in for the match
// menu) lends it to mailkid (standing in for the invoice programs) over the
// sample schedule ATL89INV.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "formats/le.h"
#include "invoice/shared/mail.h"
#include "platform/dos/lend.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/harness_env.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/textlines.h"
#include "tools/sampledata/invoices.h"

namespace {

// The sample schedule opened for a session at the match menu: work.pbh, the
// spots file, the match file with its index, and the link record.
class MailRun : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(copy_invoice_schedule(m.root));
        for (const char* ext : {"pbh", "pbs"})
            ASSERT_TRUE(machine_write(m, std::string("C:\\KVRPOST\\WORK.") + ext,
                                      machine_read(m, std::string("C:\\KVRPOST\\ATL89INV.") + ext)));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env()));
        std::strcpy(schname, SAMPLE_SCH_INV);
        mode = PB_MODIFY;
        eskape = ESK_MAIN;
        read_pbm();
        close_pbm();
        uint8_t link[LINK_SIZE];
        link_pack(link, SAMPLE_SCH_INV, "match", 0, PB_MODIFY, ESK_MAIN, 1, 1, 0, 0x05);
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\LINK.$$$", std::string(reinterpret_cast<char*>(link), LINK_SIZE)));
        for (const char* name : {"YX03G", "YX03H"})
            ASSERT_TRUE(machine_install(m, MAILKID, std::string("C:\\KVRPOST\\") + name));
    }
    RunResult run_mom(const std::vector<std::string>& plan, const std::vector<std::string>& programs) {
        std::string text;
        for (const auto& l : plan) text += l + "\n";
        EXPECT_TRUE(machine_write(m, "C:\\KVRPOST\\KID.PLAN", text));
        KeyedRun run;
        RunResult r = keyed_run(m, {}, MOMSTAND, programs, "C:\\KVRPOST", {}, &run);
        EXPECT_EQ(run.failed, "");
        return r;
    }
    std::vector<std::string> mom_log() { return text_lines(machine_read(m, "C:\\KVRPOST\\MOM.LOG")); }
    std::vector<std::string> kid_log() { return text_lines(machine_read(m, "C:\\KVRPOST\\KID.LOG")); }
    Machine m;
};

TEST_F(MailRun, WhatTheChildWritesBackIsWhatTheParentReads) {
    RunResult r = run_mom({"ret=111 next=INVTOT recnr=57 stn=WAAA pbflag=1", "ret=120 next=MENU name=ATL89NEW pbflag=1"},
                          {"yx03g", "yx03h"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(mom_log(), (std::vector<std::string>{
                             "yx03g exit=0 ret=111 next=INVTOT name=ATL89INV recnr=57 stn=WAAA ",
                             "yx03h exit=0 ret=120 next=MENU name=ATL89NEW recnr=57 stn=WAAA ",
                         }));
    // What the children were lent: the schedule as the parent read it.
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    new_fltlist(&flthead);
    ASSERT_EQ(osopen(WORK_PBH, DOS_O_READ, &pbfh), 0);
    ASSERT_EQ(readpbh(PBH_MATCH), 0);
    osclose(pbfh);
    pbfh = -1;
    std::string stations;
    uint8_t node[STN_NODE];
    LLSTTOP(stnhead);
    while (LLSTNEXT(stnhead) == 0) {
        LLSTDATA(stnhead, node);
        stations += std::string(reinterpret_cast<char*>(node) + 1, 5) + ",";
    }
    ASSERT_GE(stnhead->count, 2);
    char want[600];
    std::snprintf(want, sizeof want,
                  "name=ATL89INV pbflag=0 mode=2 exits=5 brand=%.25s mkt=%.26s agency=%.25s client=%.25s "
                  "flt=11/06/89 - 12/03/89 next=%s recnr=538976288 stn=      stations=%s dayparts=%u flights=%u "
                  "reca=%.25s fldate1=89310 buycode=%d",
                  reca.brand, reca.mktname, recb.agency, recb.client, std::string(24, ' ').c_str(), stations.c_str(), dpthead->count,
                  flthead->count, reca.brand, recz.buycode);
    const std::vector<std::string> got = kid_log();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], want);
    // The second child got the block as the first left it.
    EXPECT_NE(got[1].find("next=INVTOT recnr=57 stn=WAAA "), std::string::npos) << got[1];
    // The match file was brought up to date before the first start.
    dbcfile* f = nullptr;
    ASSERT_EQ(dbopen(WORK_PBM, &f), 0);
    uint8_t b[MTCH_RECLEN], del = 0;
    ASSERT_EQ(dbgetr(f, 1, b, &del), 0);
    dbclose(f);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b) + 1, 4), "0002");
}

TEST_F(MailRun, TheParentTakesBackOnlySoundAnswers) {
    // a result code outside 99/111/120, an unterminated word, a bad name; then
    // a child that leaves no result at all
    RunResult r = run_mom({"raw", ""}, {"yx03g", "yx03h"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(mom_log(), (std::vector<std::string>{
                             "yx03g exit=0 ret=8224 next= name=ATL89INV recnr=538976288 stn=     ",
                             "yx03h exit=0 ret=8224 next= name=ATL89INV recnr=538976288 stn=     ",
                         }));
}

TEST_F(MailRun, AChildKilledByASignalEndsTheWaitCleanly) {
    RunResult r = run_mom({"signal=9"}, {"yx03g", "yx03h"});
    EXPECT_FALSE(r.signaled);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(mom_log(), std::vector<std::string>{"yx03g exit=99"});
    EXPECT_EQ(kid_log().size(), 1u);   // yx03h never started
}

// A child given a bad argument or lent memory that is not a whole mail block:
// exit 99, and not a byte of the lent memory changes.
TEST_F(MailRun, AChildRefusesWhatIsNotAWholeBlock) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"abc"}, {"40", "41"}}) {
        RunResult r = machine_run(m, MAILKID, args, "C:\\KVRPOST", {});
        EXPECT_EQ(r.exit_code, 99) << args.size();
    }
    blank_reca(&reca);
    blank_recb(&recb);
    blank_recc(&recc);
    blank_recz(&recz);
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    new_fltlist(&flthead);
    uint8_t e[STN_NODE] = {'E', ' ', '5', '0', '1', '1'};
    LLSTADD(stnhead, e);
    LLSTADD(dpthead, "FPR PRIME");
    struct Fault {
        const char* what;
        void (*spoil)(uint8_t* base, uint32_t size, uint32_t block);
    } faults[] = {
        {"magic word", [](uint8_t* b, uint32_t, uint32_t at) { b[at - 16] = 'X'; }},
        {"version", [](uint8_t* b, uint32_t, uint32_t at) { b[at - 8] = 2; }},
        {"block size", [](uint8_t* b, uint32_t, uint32_t at) { b[at - 6] = 240; }},
        {"link record past the end", [](uint8_t* b, uint32_t size, uint32_t at) {
             le_put32(b + at + 209, size - 10);
         }},
        {"reca inside the block", [](uint8_t* b, uint32_t, uint32_t at) { le_put32(b + at + 225, at + 100); }},
        {"station list count", [](uint8_t* b, uint32_t, uint32_t at) {
             b[le_get32(b + at + 12)] = 200;
         }},
        {"daypart text not ended", [](uint8_t* b, uint32_t size, uint32_t) { b[size - 3] = 'X'; }},
    };
    // the same block unspoiled is taken
    blank_mail(&mail);
    mail_lend();
    put_mail(mail);
    EXPECT_EQ(fork_program("yx03g"), 0);
    for (const Fault& f : faults) {
        blank_mail(&mail);
        mail_lend();
        put_mail(mail);
        uint32_t size = 0, at = 0;
        uint8_t* base = mail_memory(&size, &at);
        ASSERT_EQ(mail_check(base, size, at), 0) << f.what;
        f.spoil(base, size, at);
        EXPECT_NE(mail_check(base, size, at), 0) << f.what;
        const std::vector<uint8_t> before(base, base + size);
        EXPECT_EQ(fork_program("yx03g"), 99) << f.what;
        EXPECT_TRUE(std::vector<uint8_t>(base, base + size) == before) << f.what;
    }
    // An offset outside the lent memory.
    DosLent lent;
    ASSERT_EQ(dos_lend_create(1024, &lent), 0);
    DosExecResult r;
    ASSERT_EQ(dos_lend_exec(lent, 2000, "yx03g", &r), 0);
    EXPECT_EQ(r.exit_code, 99);
    ASSERT_EQ(dos_lend_exec(lent, 32, "yx03g", &r), 0);   // no block there
    EXPECT_EQ(r.exit_code, 99);
    dos_lend_release(&lent);
}

}  // namespace
