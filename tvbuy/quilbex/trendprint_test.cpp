#include "tvbuy/quilbex/trendprint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/qbtestpc.h"

namespace {

class PagedPrint : public SamplePc {};

// Blocks kept whole on a page: a page that cannot hold the next block ends
// with the form feed of client.ctl and the next page has its heading.
TEST_F(PagedPrint, BlocksKeptWholeAndPagesNumberedOn) {
    Options o;
    o.opt_file = 1;
    ReportOut out;
    ASSERT_TRUE(open_report("PAGES.PRN", o, qb_ctl, &out));
    PagedReport r;
    r.out = &out;
    r.title = "T";
    r.lines_per_page = 10;   // the heading and two blocks of four
    const std::vector<std::string> block = {"a  ", "b", "c"};
    for (int i = 0; i < 3; i++) paged_block(&r, block);
    ASSERT_EQ(close_report(&out), 0);
    const std::string head = "T" + std::string(69, ' ');
    const std::string lines = "a\r\nb\r\nc\r\n\r\n";
    const std::string ff = qb_ctl.ffeed.empty() ? "\f" : qb_ctl.ffeed;
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\PAGES.PRN"),
              head + "Page 1\r\n\r\n" + lines + lines + ff + head + "Page 2\r\n\r\n" + lines);
    EXPECT_EQ(r.page, 2);
}

}  // namespace
