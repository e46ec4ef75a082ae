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
    // The buy summary printed without costs, from the typed buy's figures.
    std::string printout(int weeks) {
        const std::vector<BuyStation> st = typed_stations(nov89);
        const float univ[2] = {float(nov89.universe(TYPED_CELLS[0])), float(nov89.universe(TYPED_CELLS[1]))};
        std::vector<LineFigures> f;
        for (const TypedLine& l : TYPED_LINES) f.push_back(typed_figures(nov89, l, st[size_t(l.station)], weeks, univ));
        int spots = 0, grp[2] = {}, st_spots[2] = {}, st_grp[2][2] = {}, dp_grp[3] = {};
        for (size_t i = 0; i < f.size(); i++) {
            const TypedLine& l = TYPED_LINES[i];
            spots += f[i].spots;
            st_spots[l.station] += f[i].spots;
            dp_grp[l.daypart] += f[i].grp[0];
            for (int k = 0; k < 2; k++) grp[k] += f[i].grp[k], st_grp[l.station][k] += f[i].grp[k];
        }
        std::vector<std::string> out;
        out.push_back("\x0f\x1b" "0" + title("STATIONS"));
        out.push_back(Line().at(30, "W25-54").at(57, "HH").str());
        out.push_back("Station      Spots                GRP                        GRP");
        for (int s = 0; s < 2; s++)
            out.push_back(Line().at(0, st[size_t(s)].name.text).to(18, st_spots[s], "%.0f").to(37, st_grp[s][0])
                              .to(64, st_grp[s][1]).str());
        out.push_back(Line().at(0, "Total").to(18, spots, "%.0f").to(37, grp[0]).to(64, grp[1]).str());
        out.push_back("");
        out.push_back(title("SPOT LINES"));
        out.push_back(Line().at(47, "W25-54").at(75, "HH").str());
        out.push_back("Start   End     Days    Stat   Spots            Rating    GRP               Rating    GRP");
        for (size_t i = 0; i < f.size(); i++) {
            const TypedLine& l = TYPED_LINES[i];
            const TypedDaypart& d = TYPED_DAYPARTS[l.daypart];
            out.push_back(Line().to(7, clock_time(d.start)).at(8, clock_time(d.end)).at(16, "MTWRF")
                              .at(24, st[size_t(l.station)].name.text).to(36, f[i].spots, "%.0f")
                              .to(54, f[i].rating[0]).to(61, f[i].grp[0]).to(82, f[i].rating[1]).to(89, f[i].grp[1])
                              .str());
        }
        out.push_back(Line().at(0, "Total").to(36, spots, "%.0f").to(61, grp[0]).to(89, grp[1]).str());
        out.push_back("");
        out.push_back(title("DAYPART SUMMARY", 58, "W25-54"));
        out.push_back("Daypart                                   GRP   GRP%");
        out.push_back("    Goals");
        for (int g = 0; g < 3; g++) {
            const TypedDaypart& d = TYPED_DAYPARTS[g];
            out.push_back(Line().at(0, d.code).at(4, d.def).to(45, dp_grp[g]).to(52, dp_grp[g] * 100.0 / grp[0]).str());
            out.push_back("      goals");   // no goals set for the lines
        }
        out.push_back(Line().at(0, "Total").to(45, grp[0]).to(52, 100.0).str());
        out.push_back(Line().at(3, "Goals").to(45, 150, "%.0f").to(52, 100.0).str());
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
    EXPECT_EQ(p, printout(15));
    EXPECT_EQ(p.find("WEEKLY FLOWCHART"), std::string::npos);
    for (const char* money : {"Cost", "CPP", "CPM", "500", "300", "250", "50000", "333.33"})
        EXPECT_EQ(p.find(money), std::string::npos) << money;
}

}  // namespace
