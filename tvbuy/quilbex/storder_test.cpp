// The printed order's pages: a station longer than a page goes on after the
// form feed under the headings again, the totals after its last line.
#include "tvbuy/quilbex/storder.h"

#include <gtest/gtest.h>

#include "tvbuy/quilbex/qbtestpc.h"

namespace {

class OrderPages : public SamplePc {
protected:
    void SetUp() override {
        SamplePc::SetUp();
        wk_add_directory(&prog);
    }
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

TEST_F(OrderPages, HeadingsAgainOnEachPageAndTheTotalsOnceAtTheEnd) {
    Session s;
    s.head = Header{};
    s.head->weeks = 2;
    s.market_name = "M";
    s.stations = std::vector<StationEntry>{StationEntry{"WAAA 1", 1, 1, {}, {}, {}}};
    std::vector<SpotRecord> lines;
    for (int i = 0; i < 5; i++) {
        SpotRecord r = spot_blank();
        st_set_total_spots(&r, 2, 2);
        lines.push_back(r);
    }
    // Variant 3 has a heading of 7 rows (title 2, top 2, head 3): 10 lines leave 3 a page.
    const struct {
        int page_lines;
        size_t pages;
    } cases[] = {{10, 2}, {12, 1}, {0, 5}};
    for (const auto& c : cases) {
        std::string t = st_order_text(s, 0, lines, 3, 0, false, c.page_lines, "\f");
        EXPECT_EQ(count(t, "S T A T I O N"), c.pages) << c.page_lines;
        EXPECT_EQ(count(t, "\f"), c.pages) << c.page_lines;
        EXPECT_EQ(count(t, " Totals"), 1u);
        EXPECT_EQ(count(t, "    1   1\r\n"), 5u);
        EXPECT_EQ(t.substr(t.size() - 1), "\f");
    }
}

}  // namespace
