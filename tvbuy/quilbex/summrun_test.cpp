// quilbex run whole: the summaries of a buy typed over the sample book, of
// 15 weeks (no weekly flowchart), the second demographic's daypart summary
// without goals, and the buy summary printed without costs, its printer
// file byte for byte against the lines worked out here from the book.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tvbuy/quilbex/qbtypedbuy.h"

namespace {

// A printed line: texts at their columns, figures right-aligned to the
// column they end at; trailing blanks left out.
struct Line {
    std::string s;
    Line& at(size_t col, const std::string& t) {
        if (s.size() < col) s.resize(col, ' ');
        s.replace(col, t.size(), t);
        return *this;
    }
    Line& to(size_t end, const std::string& t) { return at(end - t.size(), t); }
    Line& to(size_t end, double v, const char* fmt = "%.1f") {
        char b[32];
        std::snprintf(b, sizeof b, fmt, v);
        return to(end, std::string(b));
    }
    std::string str() const { return s.substr(0, s.find_last_not_of(' ') + 1); }
};

std::string title(const char* what, size_t demo_col = 0, const char* demo = "") {
    Line l;
    l.at(0, what).at(20, "ATLANTA - KVR");
    if (demo_col) l.at(demo_col, demo);
    else l.at(68, "11/15/89");
    return l.str();
}

std::string clock_time(int qh) {   // quarter hour 1 = 6:00am
    const int minutes = 6 * 60 + (qh - 1) * 15, h24 = minutes / 60 % 24, mm = minutes % 60;
    if (h24 == 12 && mm == 0) return "12.00n";
    const int h12 = h24 % 12 == 0 ? 12 : h24 % 12;
    char b[16];
    std::snprintf(b, sizeof b, "%d.%02d%s", h12, mm, h24 < 12 ? "am" : "pm");
    return b;
}

class SummRun : public QbSession {
protected:
    BookReading nov89;
    std::string lpt;
    void SetUp() override {
        nov89.load(m, 105, 10, 89);
        lpt = machine_path(m, "C:\\LPT1.OUT");
    }
    bool shows(const std::string& name, const std::string& what) {
        for (const std::string& row : snap(name).rows)
            if (row.find(what) != std::string::npos) return true;
        return false;
    }
    std::string page_of(const std::string& name) {
        Snapshot s = snap(name);
        if (snap_text(s, 2, 1, 16) == "Weekly flowchart") return "flowchart";
        if (snap_text(s, 3, 1, 7) == "Station") return "stations";
        if (snap_text(s, 3, 1, 10) == "Spot lines") return "lines";
        return "?";
    }
    // The buy summary printed with or without costs, from the typed buy's
    // figures: stations, spot lines and the daypart summary of W25-54.
    std::string printout(int weeks, bool costs) {
        const std::vector<BuyStation> st = typed_stations(nov89);
        const float univ[2] = {float(nov89.universe(TYPED_CELLS[0])), float(nov89.universe(TYPED_CELLS[1]))};
        std::vector<LineFigures> f;
        for (const TypedLine& l : TYPED_LINES) f.push_back(typed_figures(nov89, l, st[size_t(l.station)], weeks, univ));
        // sums: the schedule [0], the stations [1 + s], the dayparts [3 + g]
        struct Sum {
            int spots = 0;
            double cost = 0, grp[2] = {}, aud[2] = {};
        } sum[6];
        for (size_t i = 0; i < f.size(); i++) {
            const TypedLine& l = TYPED_LINES[i];
            for (Sum* x : {&sum[0], &sum[1 + l.station], &sum[3 + l.daypart]}) {
                x->spots += f[i].spots;
                x->cost += double(l.cost) * f[i].spots;
                for (int k = 0; k < 2; k++) x->grp[k] += f[i].grp[k], x->aud[k] += f[i].thousands[k] * f[i].spots;
            }
        }
        auto cpp = [](const Sum& x, int k) { return double(float(x.cost / x.grp[k])); };
        auto cpm = [](const Sum& x, int k) { return double(float(x.cost / (x.aud[k] / 1000))); };
        // figures of a row: spots, cost, then per demographic GRP, CPP, CPM
        auto station_row = [&](const std::string& name, const Sum& x) {
            Line l;
            l.at(0, name).to(18, x.spots, "%.0f");
            if (costs) l.to(29, x.cost, "%.0f");
            for (int k = 0; k < 2; k++) {
                l.to(size_t(37 + 27 * k), x.grp[k]);
                if (costs) l.to(size_t(46 + 27 * k), cpp(x, k), "%.2f").to(size_t(55 + 27 * k), cpm(x, k), "%.2f");
            }
            return l.str();
        };
        std::vector<std::string> out;
        out.push_back("\x0f\x1b" "0" + title("STATIONS"));
        out.push_back(Line().at(30, "W25-54").at(57, "HH").str());
        out.push_back(costs ? "Station      Spots        Cost    GRP      CPP      CPM      GRP      CPP      CPM"
                            : "Station      Spots                GRP                        GRP");
        for (int s = 0; s < 2; s++) out.push_back(station_row(st[size_t(s)].name.text, sum[1 + s]));
        out.push_back(station_row("Total", sum[0]));
        out.push_back("");
        out.push_back(title("SPOT LINES"));
        out.push_back(Line().at(47, "W25-54").at(75, "HH").str());
        out.push_back(costs ? "Start   End     Days    Stat   Spots      Cost  Rating    GRP     CPP   CPM Rating    GRP     CPP   CPM"
                            : "Start   End     Days    Stat   Spots            Rating    GRP               Rating    GRP");
        for (size_t i = 0; i < f.size(); i++) {
            const TypedLine& l = TYPED_LINES[i];
            const TypedDaypart& d = TYPED_DAYPARTS[l.daypart];
            Line row;
            row.to(7, clock_time(d.start)).at(8, clock_time(d.end)).at(16, "MTWRF").at(24, st[size_t(l.station)].name.text);
            row.to(36, f[i].spots, "%.0f");
            if (costs) row.to(46, l.cost, "%.0f");
            for (int k = 0; k < 2; k++) {
                row.to(size_t(54 + 28 * k), f[i].rating[k]).to(size_t(61 + 28 * k), f[i].grp[k]);
                if (costs)
                    row.to(size_t(69 + 28 * k), double(float(l.cost / f[i].rating[k])), "%.2f")
                        .to(size_t(75 + 28 * k), double(float(l.cost / f[i].thousands[k] * 1000)), "%.2f");
            }
            out.push_back(row.str());
        }
        Line total;
        total.at(0, "Total").to(36, sum[0].spots, "%.0f");
        if (costs) total.to(46, sum[0].cost, "%.0f");
        for (int k = 0; k < 2; k++) {
            total.to(size_t(61 + 28 * k), sum[0].grp[k]);
            if (costs) total.to(size_t(69 + 28 * k), cpp(sum[0], k), "%.2f").to(size_t(75 + 28 * k), cpm(sum[0], k), "%.2f");
        }
        out.push_back(total.str());
        out.push_back("");
        out.push_back(title("DAYPART SUMMARY", 58, "W25-54"));
        out.push_back(costs ? "Daypart                  Cost  Cost%      GRP   GRP%        CPP        CPM"
                            : "Daypart                                   GRP   GRP%");
        out.push_back("    Goals");
        for (int g = 0; g < 3; g++) {
            const TypedDaypart& d = TYPED_DAYPARTS[g];
            const Sum& x = sum[3 + g];
            Line row;
            row.at(0, d.code).at(4, d.def);
            if (costs) row.to(29, x.cost, "%.0f").to(36, x.cost * 100 / sum[0].cost);
            row.to(45, x.grp[0]).to(52, x.grp[0] * 100 / sum[0].grp[0]);
            if (costs && x.grp[0] > 0) row.to(63, cpp(x, 0), "%.2f").to(74, cpm(x, 0), "%.2f");
            out.push_back(row.str());
            out.push_back("      goals");   // no goals set for the lines
        }
        Line t;
        t.at(0, "Total");
        if (costs) t.to(29, sum[0].cost, "%.0f").to(36, 100.0);
        t.to(45, sum[0].grp[0]).to(52, 100.0);
        if (costs) t.to(63, cpp(sum[0], 0), "%.2f").to(74, cpm(sum[0], 0), "%.2f");
        out.push_back(t.str());
        // the goals: budget 50000 and GRP 150 over all the groups
        Line goals;
        goals.at(3, "Goals");
        if (costs) goals.to(29, 50000, "%.0f").to(36, 100.0);
        goals.to(45, 150, "%.0f").to(52, 100.0);
        if (costs)
            goals.to(63, double(float(50000.0 / 150)), "%.2f")
                .to(74, double(float(50000.0 / (150 * double(univ[0]) / 100000))), "%.2f");
        out.push_back(goals.str());
        std::string all;
        for (const std::string& l : out) all += l + "\r\n";
        return all + "\x0c";
    }
};

TEST_F(SummRun, FifteenWeeksTheSecondDemographicAndThePrintWithoutCosts) {
    V keys = typed_keys(15);
    keys.insert(keys.end(), {"F10", "\"D\"", "@snap dp1", "F10", "Down*2", "Enter", "Down", "Enter", "@snap dp2",
                             // the buy summary: its first page, then backward and forward
                             "F10", "Enter", "@snap b1", "Up", "@snap b2", "Down", "@snap b3",
                             // printed without costs
                             "F10", "Down*2", "Enter", "@snap ask", "Down", "Enter",
                             "F10", "\"S\"", "\"SR\"", "Enter", "\"m\"", "Esc"});
    RunResult r = run(keys, {"KVR_LPT1=" + lpt, "KVR_TODAY=1989-11-15"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    // The daypart summary: goals for the first demographic, none for HH.
    EXPECT_EQ(snap_text(snap("dp1"), 1, 59, 6), "W25-54");
    EXPECT_TRUE(shows("dp1", "   Goals"));
    EXPECT_EQ(snap_text(snap("dp2"), 1, 59, 2), "HH");
    EXPECT_FALSE(shows("dp2", "oals"));
    EXPECT_FALSE(shows("dp2", "333.33"));   // the goal cost per point
    // No weekly flowchart: stations, lines, stations.
    EXPECT_EQ(page_of("b1"), "stations");
    EXPECT_EQ(page_of("b2"), "lines");
    EXPECT_EQ(page_of("b3"), "stations");
    EXPECT_EQ(snap_text(snap("ask"), 11, 32, 10), "With costs");
    // The printer file, byte for byte; no money figure in it.
    const std::string p = machine_read(m, "C:\\LPT1.OUT");
    EXPECT_EQ(p, printout(15, false));
    EXPECT_EQ(p.find("WEEKLY FLOWCHART"), std::string::npos);
    for (const char* money : {"Cost", "CPP", "CPM", "500", "300", "250", "50000", "333.33"})
        EXPECT_EQ(p.find(money), std::string::npos) << money;
}

// The same buy printed with costs: the money figures in their columns.
TEST_F(SummRun, FifteenWeeksPrintedWithCosts) {
    V keys = typed_keys(15);
    keys.insert(keys.end(), {"F10", "\"B\"", "F10", "Down*2", "Enter", "Enter",
                             "F10", "\"S\"", "\"SR\"", "Enter", "\"m\"", "Esc"});
    RunResult r = run(keys, {"KVR_LPT1=" + lpt, "KVR_TODAY=1989-11-15"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    const std::string p = machine_read(m, "C:\\LPT1.OUT");
    EXPECT_EQ(p, printout(15, true));
    EXPECT_NE(p.find("   Goals                50000  100.0      150  100.0     333.33"), std::string::npos) << p;
}

}  // namespace
