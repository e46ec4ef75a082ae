#include "invoice/yx03g/printouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "invoice/shared/mail.h"
#include "invoice/yx03g/pairing.h"
#include "invoice/yx03g/splitlists.h"
#include "tests/support/invoicesession.h"

namespace {

std::vector<std::string> pages_of(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t ff; (ff = text.find(std::string("\x0c\x00", 2), at)) != std::string::npos; at = ff + 2)
        out.push_back(text.substr(at, ff - at));
    return out;
}

// The unmatched spots of WAAA 10/30 (12 lines) on pages of 20 lines: a page
// head of 15 lines leaves room for 3, so the printout takes 4 pages, each
// after the first with its page number.
TEST(Printouts, EveryPageStartsWithItsHeadAndNumber) {
    Machine m;
    ASSERT_TRUE(sample_session(&m));
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    ASSERT_EQ(dbiopen(WORK_PMX, &fpmtchx), 0);
    ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
    int32_t s_nr = 0;
    for (int32_t r = 1; s_nr == 0; ++r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        ASSERT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        if (x.rectype == 'S' && std::string(x.stncode, 5) == " 5011" && std::string(x.invdate, 6) == "103089") s_nr = r;
    }
    keep_invoice(s_nr);
    build_split_lists();
    blank_mail(&mail);
    mail.ffeed = 12;
    mail.plines = 20;
    EXPECT_EQ(prt_umat(sna_lst, uos_lst), 0);
    free_split_lists();
    dbclose(pbact);
    dbiclose(fpmtchx);
    dbclose(fpmtch);
    pbact = nullptr;
    fpmtchx = nullptr;
    fpmtch = nullptr;
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::vector<std::string> pages = pages_of(text);
    ASSERT_GE(pages.size(), 2u);
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string& page = pages[p];
        const size_t line = 135;
        ASSERT_EQ(page.size() % line, 0u) << p;
        const size_t n = page.size() / line;
        EXPECT_LE(n, 18u) << p;
        const std::string title = page.substr(line, 133);
        EXPECT_EQ(title.substr(58, 15), "UNMATCHED SPOTS") << p;
        if (p == 0) {
            EXPECT_EQ(title.substr(122, 11), std::string(11, ' '));
        } else {
            // "Page" at column 123, the number ("%3d") at 128
            EXPECT_EQ(title.substr(122, 11), "Page   " + std::to_string(p + 1) + "   ");
        }
        // the body starts after the 15 lines of the head; the codes run on
        if (n > 15) {
            const char first = static_cast<char>('A' + 3 * p);
            EXPECT_EQ(page.substr(15 * line, 4), std::string("   ") + first) << p;
        }
    }
    EXPECT_EQ(pages.size(), 4u);
}

}  // namespace
