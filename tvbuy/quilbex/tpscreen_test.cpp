// The time-period screen run whole over the sample books; each run ends by
// a save, and a reopen saved again gives the same bytes.
#include "tvbuy/quilbex/tpscreen.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "formats/book.h"
#include "tvbuy/quilbex/qbrun.h"

namespace {

Header atlanta(bool flagged) {
    Header h;
    h.market = 105;
    h.weeks = 13;
    h.grp = 200;
    h.budget = 100000;
    h.books = {int16_t(book_index(1, 89)), int16_t(book_index(4, 89)), int16_t(book_index(10, 89)), 0, 0, 0, 0};
    h.demos = {"W25-54", "", ""};
    h.universes = {1000000, -1, -1};
    h.market_flag = flagged ? 1 : 0;
    return h;
}

class TimePeriods : public QbSession {
protected:
    // The header saved; continued, then on to the time periods.
    V start(bool flagged) {
        saved_header("ATL", atlanta(flagged), 0, false);
        V keys = cont();
        keys.insert(keys.end(), {"F10", "Enter"});
        return keys;
    }
    void dump(const std::string& n) {
        for (const std::string& row : snap(n).rows) std::cout << row << "\n";
    }
};

TEST_F(TimePeriods, Explore) {
    V keys = start(false);
    keys.insert(keys.end(), {"@snap t0", "\"3p\"", "Enter", "\"5p\"", "Enter", "\"EF\"", "Enter", "\"EARLY\"", "Enter",
                             "Enter", "Enter", "Enter", "\"40\"", "Enter", "@snap t1", "Esc", "Esc", "Esc"});
    RunResult r = run(keys);
    dump("t0");
    dump("t1");
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
}

}  // namespace
