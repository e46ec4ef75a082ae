/*
 * Checks the invoice list, the call letters and the page head against a sample schedule copied
 * into a fresh test machine. The fixture opens the work files into the same globals that bld_list
 * reads, and fills the match index itself. Expected rows are worked out from the records and the
 * station list, not from the index, so they check bld_list by another path. The page head is
 * compared byte for byte with what reached the printer's output file.
 */
#include "invoice/shared/invlist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ctl/ctlrec.h"
#include "common/dbc/dbc.h"
#include "common/screen/fileio.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/pbmupd.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tools/sampledata/invoices.h"

namespace {

using V = std::vector<std::string>;

// SetUp hands this path over as KVR_LPT1, and printed() reads the same file back.
const std::string kPrinter = harness_dir() + "/invlist.prn";

// ATL89INV's work files with the match records built, open as the report
// programs open them, and the schedule's lists read.
class InvList : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(copy_invoice_schedule(m.root));
        for (const char* ext : {"PBH", "PBS", "PBM"})
            ASSERT_TRUE(machine_write(m, std::string("C:\\KVRPOST\\WORK.") + ext,
                                      machine_read(m, std::string("C:\\KVRPOST\\ATL89INV.") + ext)));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env({"KVR_LPT1=" + kPrinter})));
        // The three lists must exist before readpbh, which fills them from the header file.
        new_stnlist(&stnhead);
        new_dptlist(&dpthead);
        new_fltlist(&flthead);
        ASSERT_EQ(osopen(WORK_PBH, DOS_O_READ, &pbfh), 0);
        ASSERT_EQ(readpbh(PBH_MATCH), 0);
        osclose(pbfh);
        pbfh = -1;
        ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        // bld_list finds records only through this index, so it is created empty here and given
        // one key for each record already in the file.
        ASSERT_EQ(dbicreate(WORK_PMX, PMX_EXPR, PMX_KEYLEN, 'C'), 0);
        ASSERT_EQ(dbiopen(WORK_PMX, &fpmtchx), 0);
        int32_t n = 0;
        dbsize(fpmtch, &n);
        // Record numbers start at 1, so the last one equals the size.
        for (int32_t r = 1; r <= n; ++r) {
            mtchrec x = rec(r);
            char key[PMX_KEYLEN];
            pmx_key(x, key);
            ASSERT_EQ(dbakey(fpmtchx, key, r), 0);
        }
        if (pbm_cre() == 0) pbm_updt();
    }
    void TearDown() override {
        dbiclose(fpmtchx);
        dbclose(fpmtch);
        dbclose(pbact);
        fpmtchx = nullptr;
        fpmtch = nullptr;
        pbact = nullptr;
    }
    // The delete flag is read but dropped, so callers see deleted records too. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    mtchrec rec(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        return x;
    }
    // The S records in file order.
    std::vector<int32_t> invoices() {
        std::vector<int32_t> v;
        int32_t n = 0;
        dbsize(fpmtch, &n);
        for (int32_t r = 1; r <= n; ++r)
            if (rec(r).rectype == 'S') v.push_back(r);
        return v;
    }
    // Rewrites the whole record with deg_mtch 1, the one value bld_list accepts. The index is not
    // touched.
    void matched(int32_t r) {
        mtchrec x = rec(r);
        x.deg_mtch = 1;
        uint8_t b[MTCH_RECLEN];
        put_mtch(x, b);
        ASSERT_EQ(dbupdr(fpmtch, r, b), 0);
    }
    // Walks the list from before its first row, so it also moves the cursor.
    V rows() {
        V v;
        LLSTTOP(invhead);
        char row[INV_ROW];
        while (LLSTNEXT(invhead) == 0) {
            LLSTDATA(invhead, row);
            // The explicit length keeps the NUL behind the record number in the comparison; the
            // bar makes trailing blanks visible in a failure message.
            v.push_back(std::string(row, INV_ROW - 1) + "|");
        }
        return v;
    }
    // The S record's own row, worked out from the record and the station list.
    std::string row_of(int32_t r) {
        // Takes the first date from the record's invdate, while bld_list takes it from the index
        // key, so a wrong reordering of year, month and day would show.
        const mtchrec s = rec(r);
        std::string calls(5, ' ');
        for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
            const char* st = static_cast<const char*>(llst_rec(n));
            if (std::memcmp(st + 1, s.stncode, 5) != 0) continue;
            calls.assign(st + 6, 5);
            const size_t b = calls.find(' ');
            if (b != std::string::npos) calls[b] = st[11];
            break;
        }
        auto mdy = [](const char* d) { return std::string(d, 2) + "/" + std::string(d + 2, 2) + "/" + std::string(d + 4, 2); };
        // The pieces land on the row's offsets: 1 + 5 + 8 puts the first date at 14, the second at
        // 25, "Processed" at 41 and the number at 52.
        std::string row = " " + calls + std::string(8, ' ') + mdy(s.invdate) + " - " + mdy(s.invdat2) +
                          std::string(8, ' ') + "Processed" + "  " + std::to_string(r);
        row.resize(INV_ROW - 1, ' ');
        // Set after the padding, as in bld_list: record 42 has its NUL at 54 and blanks after it.
        row[INV_RECNR + std::to_string(r).size()] = '\0';
        return row + "|";
    }
    Machine m;
};

TEST_F(InvList, OnlyMatchedLiveInvoicesSortedByCallLettersAndDates) {
    const std::vector<int32_t> s = invoices();
    // The first, second and last invoice must be three different records.
    ASSERT_GE(s.size(), 3u);
    bld_list();
    EXPECT_EQ(rows(), V{});   // nothing matched yet
    EXPECT_EQ(inv_rows, 0);
    // the last and the first matched, then the second matched and deleted
    matched(s.back());
    matched(s.front());
    matched(s[1]);
    // This one is marked as matched as well, so only the delete flag can keep it out of the list.
    ASSERT_EQ(dbdelete(fpmtch, s[1]), 0);
    // The second build in this test must replace the first list and restart the count, not add to
    // them.
    inv_list();
    EXPECT_EQ(invhead->current, nullptr) << "inv_list leaves the cursor before the first row";
    EXPECT_EQ(inv_rows, 2);
    V want = {row_of(s.front()), row_of(s.back())};
    // The invoices come in file order but the list is sorted, so the two are put in order over the
    // same 49 key bytes.
    if (want[1].substr(1, 49) < want[0].substr(1, 49)) std::swap(want[0], want[1]);
    EXPECT_EQ(rows(), want);
}

TEST_F(InvList, AStationOutsideTheListGetsBlankCallLetters) {
    char row[INV_ROW];
    // Dashes instead of blanks show that an unknown station leaves the row untouched.
    std::memset(row, '-', sizeof row);
    call_let("99999", row);
    EXPECT_EQ(std::string(row + 1, 5), "-----");
    // the first station of the list, its mark in its first blank
    const char* st = static_cast<const char*>(llst_rec(stnhead->first));
    call_let(st + 1, row);
    std::string calls(st + 6, 5);
    if (calls.find(' ') != std::string::npos) calls[calls.find(' ')] = st[11];
    EXPECT_EQ(std::string(row + 1, 5), calls);
}

// Binary mode keeps each CR LF as it was printed.
std::string printed() {
    std::ifstream in(kPrinter, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text that runs past the end makes the line longer, so the caller has to cut it back.
std::string place(std::string line, int col, const std::string& text) { return line.replace(col, text.size(), text); }

TEST_F(InvList, PageHeadOfBothKinds) {
    // The fields carry no NUL, so each is blanked and then filled by length.
    blank_mail(&mail);
    std::memcpy(mail.agency, "SMITH & JONES ADVERTISING", 25);
    std::memcpy(mail.brand, "CRUNCHY OATS FAMILY SIZES", 25);
    std::memcpy(mail.client, "ACME FOODS               ", 25);
    std::memcpy(mail.fltdates, "11/06/89 - 12/03/89", 19);
    std::memcpy(mail.mktname, "ATLANTA                   ", 26);
    struct Kind {
        char kind;
        int w, l, r, title_at;
        const char* title;
        V tail;
    };
    const std::string p80(80, ' '), s133(133, ' ');
    const Kind kinds[] = {
        {'p', 80, 8, 48, 33, "BUY ANALYSIS",
         {place(place(p80, 23, "AS ORDERED"), 58, "APPROVED"), p80,
          "  Station      Days  Spots   Cost   Est     CPP    Spots   Cost  Est     CPP    ",
          place(place(p80, 36, "GRP"), 65, "GRP"), p80}},
        {'s', 133, 17, 83, 56, "STATION(S) SUMMARY",
         {place(place(s133, 17, "ORDERED"), 75, "INVOICED"), s133,
          place(place(place(place(place(place(place(s133, 5, "Station"), 17, "Spots"), 29, "Cost"), 39, "|"), 51,
                            "Approved"), 75, "Not Approved"), 101, "Unresolved"),
          place(place(place(place(place(place(place(s133, 39, "|"), 46, "Spots"), 58, "Cost"), 72, "Spots"), 84,
                            "Cost"), 98, "Spots"), 110, "Cost"),
          place(s133, 39, "|")}},
    };
    for (const Kind& k : kinds) {
        // Page 1 must show no page number, page 2 must.
        for (int16_t page : {1, 2}) {
            SCOPED_TRACE(std::string(1, k.kind) + " page " + std::to_string(page));
            // Emptied each round, so that the file holds one page head only.
            std::ofstream(kPrinter, std::ios::trunc).close();
            ASSERT_EQ(osopen("prn", DOS_O_WRITE, &prn_handle), 0);
            rpt_page = page;
            // A count left over from an earlier page, which ssum_hdg must clear to end at 14.
            rpt_lines = 7;
            // The columns, CR, LF and the closing NUL; the length passed below leaves out the NUL.
            std::vector<char> buf(static_cast<size_t>(k.w) + 3);
            EXPECT_EQ(ssum_hdg(buf.data(), static_cast<int16_t>(k.w + 2), k.kind), 0);
            osclose(prn_handle);
            prn_handle = -1;
            EXPECT_EQ(rpt_lines, 14);
            const std::string blank(static_cast<size_t>(k.w), ' ');
            std::string title = place(blank, k.title_at, k.title);
            if (page == 2) title = place(place(title, k.w - 11, "Page"), k.w - 6, "  2");
            V want = {blank, title, blank, blank,
                      place(place(place(place(blank, k.l, "Agency:"), k.l + 8, "SMITH & JONES ADVERTISING"), k.r + 5,
                                  "Brand:"), k.r + 12, "CRUNCHY OATS FAMILY SIZES"),
                      place(place(place(place(blank, k.l, "Client:"), k.l + 8, "ACME FOODS"), k.r, "Flt. Dates:"),
                            k.r + 12, "11/06/89 - 12/03/89"),
                      place(place(blank, k.l, "Market:"), k.l + 8, "ATLANTA"), blank, blank};
            want.insert(want.end(), k.tail.begin(), k.tail.end());
            // On the narrow page the brand starts at 60, so 20 of its 25 characters remain.
            for (std::string& l : want) l.resize(static_cast<size_t>(k.w));   // the brand of 'p' is cut at 80
            std::string bytes;
            for (const std::string& l : want) bytes += l + "\r\n";
            EXPECT_EQ(printed(), bytes);
        }
    }
    char line[20];
    EXPECT_EQ(ssum_hdg(line, 18, 'x'), -1);
}

}  // namespace
