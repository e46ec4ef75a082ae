// The guards of the main loop run whole: a saved session continued at a
// status whose data is missing shows the guard's message and falls back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvbuy/quilbex/qbrun.h"

namespace {

class Guards : public QbSession {
protected:
    // A session saved at a status: with the header given, the station list
    // of the books and one line over the first station when asked.
    void saved_at(int16_t status, const Header* h, bool line, uint16_t rank_count = 0) {
        Session s;
        s.status = status;
        if (h) s.head = *h;
        s.market_name = "ATLANTA - KVR";
        s.has_market_name = true;
        if (line) {
            s.stations = std::vector<StationEntry>{StationEntry{"WAAA A", 5011, h->books[2], {}, {}, {}}};
            Daypart d = daypart_next({});
            d.start = 49;
            d.end = 57;
            d.code = "EF";
            d.head = 1;
            d.stations = 1;
            s.dayparts = std::vector<Daypart>{d};
        }
        s.block.rank_setup.count = rank_count;
        std::vector<uint8_t> qv = qv_encode(s);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\G.QV", std::string(qv.begin(), qv.end())));
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\G.SWP", ""));
    }
};

TEST_F(Guards, EachGuardShowsItsMessageAndFallsBack) {
    const Header atl = atlanta_header(false);
    Header no_books = atl;
    no_books.books = {int16_t(book_index(0, 89)), 0, 0, 0, 0, 0, 0};   // no such book: no stations
    struct Case {
        const char* what;
        int16_t status;
        const Header* head;
        bool line;
        uint16_t rank_count;
        std::vector<const char*> messages;   // in the order shown
        int row, col;                        // where the screen fallen back to shows `screen`
        const char* screen;
        V after;                             // the keys out
    };
    const Case cases[] = {
        {"464", 2, &no_books, false, 0, {"The books hold no stations"}, 2, 3, "Agency :", {"Esc", "Esc"}},
        {"468", 3, &atl, false, 0, {"Define the time periods first"}, 2, 2, "Start", {"Esc", "Esc", "Esc"}},
        {"469 then 468", 4, &atl, false, 0, {"Compute the estimates first", "Define the time periods first"}, 2, 2,
         "Start", {"Esc", "Esc", "Esc"}},
        {"466", 13, &atl, false, 0, {"Unknown screen 13"}, 3, 31, "KVR QUILBEXER", {"Esc"}},
        {"467", 13, nullptr, false, 0, {}, 2, 3, "Agency :", {"Esc", "Esc"}},   // no header: the header first
    };
    for (const Case& c : cases) {
        saved_at(c.status, c.head, c.line, c.rank_count);
        V keys = cont("G");
        for (size_t i = 0; i < c.messages.size(); i++)
            keys.insert(keys.end(), {"@snap m" + std::to_string(i), "Enter"});
        keys.push_back("@snap after");
        keys.insert(keys.end(), c.after.begin(), c.after.end());
        RunResult r = run(keys);
        ASSERT_FALSE(r.signaled) << c.what << run_failed(k.snaps);
        EXPECT_EQ(r.exit_code, 0) << c.what;
        for (size_t i = 0; i < c.messages.size(); i++)
            EXPECT_EQ(msg("m" + std::to_string(i)), c.messages[i]) << c.what;
        EXPECT_EQ(snap_text(snap("after"), c.row, c.col, int(std::string(c.screen).size())), c.screen) << c.what;
    }
}

// The guards in front of the screens of later steps: the message, then the
// run ends there (what follows is another screen's).
TEST_F(Guards, RankingAndSummariesWithoutTheirData) {
    const Header atl = atlanta_header(false);
    struct Case { int16_t status; std::vector<std::string> messages; };
    const Case cases[] = {
        {7, {"Set up the ranking first"}},
        {11, {"The schedule holds no spots", "Place spots in the schedule first"}},
        {15, {"The schedule holds no spots", "Place spots in the schedule first"}},
    };
    for (const Case& c : cases) {
        saved_at(c.status, &atl, true);
        V keys = cont("G");
        for (size_t i = 0; i < c.messages.size(); i++) {
            if (i) keys.push_back("Enter");
            keys.push_back("@snap m" + std::to_string(i));
        }
        RunResult r = run(keys);
        for (size_t i = 0; i < c.messages.size(); i++)
            EXPECT_EQ(msg("m" + std::to_string(i)), c.messages[i]) << c.status;
        // the groups were built and read before the guard
        EXPECT_TRUE(r.signaled);   // the script ends at the message
    }
}

}  // namespace
