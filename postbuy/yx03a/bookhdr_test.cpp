// The books' headers into the D records and their stations into rptstns,
// read from the sample PC's books and checked against the sample's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/datafiles.h"
#include "postbuy/yx03a/pbmain.h"
#include "tests/support/machine.h"
#include "tools/sampledata/sample.h"

namespace {

const char* const kDemos[3] = {"HH", "W25-54", "A18-49"};

class BookHeaders : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        std::strcpy(ctl_datapath, "C:\\TVBKDATA\\");
        blank_reca(&reca);
        for (int k = 0; k < 3; ++k) {
            set_field(reca.demo[k], 6, kDemos[k]);
            char text[8];
            std::strcpy(text, kDemos[k]);
            ASSERT_EQ(edit_demo(text, demo_cells_a[k], demo_cells_b[k]), 0);
        }
        ASSERT_EQ(new_fltlist(&flthead), 0);
        ASSERT_EQ(LLSTCREA(&pfiles, 'b', 'v', 0, 0, 0), 0);
    }
    void TearDown() override {
        LLSTCLOS(flthead);
        LLSTCLOS(pfiles);
        if (rptstns) LLSTCLOS(rptstns);
        flthead = pfiles = rptstns = nullptr;
        mktimp = 1;
    }

    // A flight month with its book, and the book's files in pfiles.
    void book(const SampleMarket& mk, int b, const char* fltmonth) {
        char id[9];
        std::snprintf(id, sizeof id, "%03d%.3s%02d", mk.code % 1000, month_names[mk.books[b].month0], SAMPLE_YEAR);
        pbrecd d;
        blank_recd(&d);
        std::memcpy(d.fltmonth, fltmonth, 6);
        std::memcpy(d.bookid, id, 8);
        uint8_t node[FLT_NODE] = {};
        put_recd(d, node);
        ASSERT_EQ(LLSTADD(flthead, node), 0);
        const char* exts[4] = {".ZRX", ".DNM", ".TOT", ".SNM"};
        for (int k = 0; k < (mktimp == 0 ? 4 : 2); ++k) {
            std::string name = std::string(ctl_datapath) + id + exts[k];
            ASSERT_EQ(LLSTADD(pfiles, name.c_str()), 0);
        }
    }

    // The stations of the model's books, each once, in the order the books
    // list them: call letters, marker and the five characters of the index.
    static std::vector<std::string> expected(const SampleMarket& mk, const std::vector<int>& books, bool totals) {
        std::vector<std::string> out;
        for (int b : books)
            for (const SampleStation& s : mk.stations) {
                if (s.absent_books & (1u << b)) continue;
                if (totals && (s.absent_totals & (1u << b))) continue;
                char e[RECE_LEN + 1];
                std::snprintf(e, sizeof e, "E%5u%.4s %.1s%.5sN", s.code, s.name, s.name + 4, s.text);
                if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
            }
        return out;
    }

    std::vector<std::string> stations() {
        std::vector<std::string> out;
        for (LLSTNODE* n = rptstns->first; n != llst_end(rptstns); n = n->next)
            out.emplace_back(static_cast<const char*>(llst_rec(n)), RECE_LEN);
        return out;
    }

    std::vector<pbrecd> flights() {
        std::vector<pbrecd> out;
        for (LLSTNODE* n = flthead->first; n != llst_end(flthead); n = n->next) {
            pbrecd d;
            get_recd(static_cast<const uint8_t*>(llst_rec(n)), &d);
            out.push_back(d);
        }
        return out;
    }

    static std::string mmddyy(uint32_t julian) {
        char ymd[8];
        JTOC(static_cast<int32_t>(julian), ymd);
        return std::string{ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]};
    }

    static int32_t universe(const SampleMarket& mk, int b, int demo) {
        int64_t sum = 0;
        for (int i = 0; demo_cells_b[demo][i] != DEMO_END; ++i) sum += sample_universe(mk, b, demo_cells_b[demo][i]);
        return static_cast<int32_t>(sum);
    }

    Machine m;
};

// WGGG is not in the February book, only in May's: it comes once, after the
// February stations; the market total 5000 is none of them.
TEST_F(BookHeaders, StationsOfEveryBookOnceAndTheHeadersIntoTheDRecords) {
    const SampleMarket& atl = *sample_market(105);
    book(atl, 0, "021989");
    book(atl, 1, "051989");
    book(atl, 0, "061989");   // a book shared by two months
    bldstns();
    EXPECT_EQ(stations(), expected(atl, {0, 1}, false));
    std::vector<pbrecd> d = flights();
    ASSERT_EQ(d.size(), 3u);
    const int books[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(d[i].bookdate, 6), mmddyy(sample_week_start(atl, books[i], 0)));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(d[i].univ[k], universe(atl, books[i], k)) << k;
    }
    // the book holds hundreds: projections with one decimal
    EXPECT_EQ(recc.projprec, atl.precision == 1 ? '0' : '1');
}

// WKFF is missing from the May station totals: with station totals the
// stations come from the TOT file, without them from the ZRX file.
TEST_F(BookHeaders, StationTotalsTakeTheirStationsFromTheTotFiles) {
    const SampleMarket& bos = *sample_market(217);
    mktimp = 0;
    book(bos, 1, "051989");
    bldstns();
    EXPECT_EQ(stations(), expected(bos, {1}, true));
    EXPECT_EQ(stations().size() + 1, expected(bos, {1}, false).size());
    EXPECT_EQ(recc.projprec, '0');
}

TEST_F(BookHeaders, ABlankDemographicGetsNoUniverse) {
    const SampleMarket& atl = *sample_market(105);
    set_field(reca.demo[1], 6, "");
    book(atl, 1, "051989");
    bldstns();
    std::vector<pbrecd> d = flights();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].univ[0], universe(atl, 1, 0));
    EXPECT_EQ(d[0].univ[1], 0);
    EXPECT_EQ(d[0].univ[2], universe(atl, 1, 2));
}

}  // namespace
