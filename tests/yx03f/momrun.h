// The sample schedule ATL89INV opened for a session at the match menu: the
// work files, the match file with its index, the link record that yx03a
// leaves with "match", and mailkid installed under the invoice programs'
// names in \kvrpost\, where yx03f finds it before bin/.
#pragma once
#include <gtest/gtest.h>


#include <cstring>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "invoice/shared/pbmupd.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/support/filecap.h"
#include "tests/support/harness_env.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tests/support/textlines.h"
#include "tools/sampledata/invoices.h"

class MomRun : public ::testing::Test {
protected:
    static constexpr const char* kPost = "C:\\KVRPOST\\";
    static std::string post(const std::string& name) { return kPost + name; }

    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(copy_invoice_schedule(m.root));
        for (const char* ext : {"PBH", "PBS"})
            ASSERT_TRUE(machine_write(m, post(std::string("WORK.") + ext),
                                      machine_read(m, post(std::string("ATL89INV.") + ext))));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env()));
        std::strcpy(schname, SAMPLE_SCH_INV);
        mode = PB_MODIFY;
        eskape = ESK_MAIN;
        read_pbm();
        close_pbm();
        uint8_t link[LINK_SIZE];
        link_pack(link, SAMPLE_SCH_INV, "match", 0, PB_MODIFY, ESK_MAIN, 1, 1, 14, 0x05);
        link_before.assign(reinterpret_cast<char*>(link), LINK_SIZE);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_before));
        for (const char* name : {"YX03G", "YX03H", "YX03I", "YX03J"})
            ASSERT_TRUE(machine_install(m, MAILKID, post(name)));
    }

    // The match file as yx03g leaves it after matching: built, every invoice
    // matched (S records' DEG_MTCH 1) and the H record "0001".
    void mark_matched() {
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        ASSERT_EQ(dbiopen(WORK_PMX, &fpmtchx), 0);
        if (pbm_cre() == 0) pbm_updt();
        int32_t n = 0;
        ASSERT_EQ(dbsize(fpmtch, &n), 0);
        for (int32_t i = 1; i <= n; ++i) {
            uint8_t b[MTCH_RECLEN], del = 0;
            ASSERT_EQ(dbgetr(fpmtch, i, b, &del), 0);
            mtchrec r;
            get_mtch(b, &r);
            if (r.rectype == 'H') std::memcpy(r.m_status, "0001", 4);
            else if (r.rectype == 'S') r.deg_mtch = 1;
            else continue;
            put_mtch(r, b);
            ASSERT_EQ(dbupdr(fpmtch, i, b), 0);
        }
        dbiclose(fpmtchx);
        dbclose(fpmtch);
        dbclose(pbact);
        fpmtchx = nullptr;
        fpmtch = nullptr;
        pbact = nullptr;
    }

    RunResult run(const std::vector<std::string>& script, const std::vector<std::string>& plan = {},
                  const std::vector<std::string>& env = {}) {
        std::string text;
        for (const auto& l : plan) text += l + "\n";
        EXPECT_TRUE(machine_write(m, post("KID.PLAN"), text));
        std::vector<std::string> e = {"KVR_SOUND=off", "KVR_TODAY=1989-12-15"};
        e.insert(e.end(), env.begin(), env.end());
        RunResult r = keyed_run(m, script, "yx03f", {}, "C:\\KVRPOST", e, &keys);
        EXPECT_EQ(keys.failed, "");
        return r;
    }
    // The run with every file the programs write held to `limit` bytes: a
    // disk that fills up, a printer that fails part way.
    RunResult run_capped(rlim_t limit, const std::vector<std::string>& script,
                         const std::vector<std::string>& plan = {}) {
        return under_file_cap(limit, [&] { return run(script, plan); });
    }
    // The schedule's header records and its station, daypart and flight lists.
    void read_header() {
        new_stnlist(&stnhead);
        new_dptlist(&dpthead);
        new_fltlist(&flthead);
        ASSERT_EQ(osopen(WORK_PBH, DOS_O_READ, &pbfh), 0);
        ASSERT_EQ(readpbh(PBH_MATCH), 0);
        osclose(pbfh);
        pbfh = -1;
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keys, name); }
    std::vector<std::string> kid_log() { return text_lines(machine_read(m, post("KID.LOG"))); }
    std::string link_now() { return machine_read(m, post("LINK.$$$")); }
    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }

    Machine m;
    KeyedRun keys;
    std::string link_before;
};
