// The radio buy from the data system menu: kvr starts menu, menu starts the
// radio main menu wdta, and every buying program after it is the real one,
// chained by the programs themselves. The figures on the schedule selection
// are worked out here from the survey files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/radiosurvey.h"
#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedfile.h"
#include "tests/menu/menurun.h"
#include "tests/radio/hdrrun.h"
#include "tests/radio/reachcalc.h"
#include "tests/radio/schedcalc.h"

namespace {

// menu: the application list, its third line the radio buying.
const V kToRadio = {"Enter", "Down*2", "Enter"};
const V kQuitToMain = {"Alt-F10", "\"y\"", "Enter"};
const char* const kName = "Zz radio buy";

class RadioBuy : public MenuRun {
protected:
    void SetUp() override
    {
        MenuRun::SetUp();
        ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
        ASSERT_TRUE(hdr_copy_variant(m, "saved"));
    }
    RunResult go(const V& script) { return MenuRun::run(script, {}, {"KVR_TIME=10:30:00"}, "kvr"); }
    std::string file(const std::string& name) { return machine_read(m, "C:\\WDTDATA\\" + name); }
    SavIndex index()
    {
        const std::string ctl = file("WDTSAV.CTL");
        return savindex_decode(std::vector<uint8_t>(ctl.begin(), ctl.end()));
    }
    // The number of the schedule saved under `name`, 0 when none.
    int saved_number(const std::string& name)
    {
        for (const SavEntry& e : index().entries)
            if (e.name.substr(0, e.name.find_last_not_of(' ') + 1) == name)
                return e.number;
        return 0;
    }
    BuyCommon load(int number)
    {
        EXPECT_TRUE(machine_enter(m, "C:\\"));
        return schedcalc::load("C:\\WDTDATA\\WDTSAV." + sched_digits(number));
    }
};

// The survey as its files hold it.
struct Survey {
    ArbSurvey arb;
    RtgFile rtg;
};

Survey read_survey(const Machine& m, const std::string& base)
{
    Survey s;
    EXPECT_TRUE(machine_enter(m, "C:\\"));
    EXPECT_EQ(arb_read(("C:\\WDTDATA\\" + base + ".ARB").c_str(), BUY_MAXSTATIONS, &s.arb), 0);
    EXPECT_EQ(rtg_read(("C:\\WDTDATA\\" + base + ".RTG").c_str(), s.arb.station_count(), &s.rtg), 0);
    return s;
}

// A reach goal the optimiser's saturation cannot refuse, from the survey: a
// station's cume is never below its bought cells' cumes, each a daypart cume
// record of the weekdays (as `Own::aqh` checks), so every cell's smallest
// figure of those records over its universe bounds the station's share.
// The optimiser's saturation over the stations `calls` is at least its
// formula over those shares; the goal is a tenth below that bound.
float reachable_goal(const Survey& sv, const std::vector<std::vector<std::string>>& calls)
{
    auto block = [&](const std::string& call) {
        for (size_t i = 0; i < sv.arb.stations.size(); ++i) {
            std::string c = sv.arb.stations[i][0];
            c = c.substr(0, c.find_last_not_of(' ') + 1);
            if (c == call)
                return static_cast<int>(i) + 1;
        }
        ADD_FAILURE() << call;
        return 0;
    };
    float x = 0;
    for (const auto& station : calls) {
        float share = 0;   // a combo's cume is at least either part's
        for (const std::string& call : station) {
            const int k = block(call);
            float least = 1;
            for (int c = 0; c < SURVEY_CELLS; ++c) {
                const float u = static_cast<float>(sv.arb.universes[static_cast<size_t>(c)]);
                for (int r = 25; r <= 42 && u > 0; ++r)
                    if (const uint8_t* rec = r == 38 ? nullptr : rtg_record(sv.rtg, r))
                        least = std::min(least, rtg_cell(rec, k, c) / u);
            }
            share = std::max(share, least);
        }
        x += share;
    }
    const float band = static_cast<float>(calls.size() > 1 ? 2 : 1);
    const float m = 96.5f * (1.0f - std::pow(1.0f - x / band, band));
    return std::floor(m * 10.0f) / 10.0f - 0.1f;
}

// The list's station at `pos`: its block of the rating file, or a combo's two.
std::vector<int> blocks_of(const BuyCommon& b, int pos)
{
    const int survey = b.n_stations_all - b.n_combos;
    if (pos <= survey)
        return {pos};
    return {b.combos(pos - survey, 1), b.combos(pos - survey, 2)};
}

// The figures of a schedule by their definitions, in hundreds of persons:
// a daypart's average quarter-hour audience is the survey's record that
// goes with the daypart's cume record, summed over the demographic's cells.
struct Own {
    const Survey& sv;
    const BuyCommon& b;
    bool demo(int c) const { return b.demo_cells(b.current_demo, c) > 0; }
    float universe() const
    {
        float u = 0;
        for (int c = 0; c < SURVEY_CELLS; ++c)
            if (demo(c))
                u += static_cast<float>(sv.arb.universes[static_cast<size_t>(c)]);
        return u;
    }
    // A later part of a combined daypart is bought through its first part.
    bool later(int d, int s) const
    {
        const int p = b.selection(d, s);
        return p > 1 && b.daypart_names[static_cast<size_t>(p - 1)].back() == '+';
    }
    float aqh(int d, int s) const
    {
        const int v = b.daypart_defs(b.selection(d, s), 0);
        EXPECT_TRUE((v >= 25 && v <= 37) || (v >= 39 && v <= 42)) << v;
        const uint8_t* rec = rtg_record(sv.rtg, v - 23);
        EXPECT_NE(rec, nullptr);
        float sum = 0;
        for (int block : blocks_of(b, b.selection(0, s)))
            for (int c = 0; c < SURVEY_CELLS; ++c)
                if (demo(c) && rec)
                    sum += rtg_cell(rec, block, c);
        return sum;
    }
    float rating(int d, int s) const { return aqh(d, s) / universe() * 100.0f; }
    // A cume record's figure for the station at list place `s`: a combo's two
    // parts duplicated at random within each cell's universe.
    float cume_of(int record, int s) const
    {
        const uint8_t* rec = rtg_record(sv.rtg, record);
        EXPECT_NE(rec, nullptr) << record;
        const std::vector<int> blocks = blocks_of(b, b.selection(0, s));
        float sum = 0;
        for (int c = 0; c < SURVEY_CELLS && rec; ++c) {
            if (!demo(c))
                continue;
            const float u = static_cast<float>(sv.arb.universes[static_cast<size_t>(c)]);
            float v = 0;
            if (blocks.size() == 1)
                v = rtg_cell(rec, blocks[0], c);
            else if (u > 0)
                v = std::round(u * (1 - (1 - rtg_cell(rec, blocks[0], c) / u) * (1 - rtg_cell(rec, blocks[1], c) / u)));
            sum += v;
        }
        return sum;
    }
    // The cell's cume: its daypart's own cume record.
    float cume(int d, int s) const { return cume_of(b.daypart_defs(b.selection(d, s), 0), s); }
    int klass(int d, int s) const
    {
        const int p = b.selection(d, s);
        bool morning = false;
        for (int j = 2; j <= 5; ++j)
            morning = morning || b.daypart_defs(p, j) != 0;
        return reachcalc::klass_of(b.daypart_qh[static_cast<size_t>(p)], morning);
    }
    bool bought(int d, int s) const { return !later(d, s) && b.duration(d, s) > 0 && b.spots(d, s, 0) > 0; }
    // The hours the station's bought cells cover.
    std::array<bool, 64> station_slots(int s) const
    {
        std::array<bool, 64> on{};
        for (int d = 1; d <= b.selection(s, 0); ++d)
            for (int j = 1; j <= 63 && bought(d, s); ++j)
                on[static_cast<size_t>(j)] = on[static_cast<size_t>(j)] || b.daypart_defs(b.selection(d, s), j) != 0;
        return on;
    }
    // The station's cume over whole Monday-Friday groups of hours (6-10a,
    // 10a-3p, 3-7p, 7p-12m): the survey's record of those groups together,
    // never above the week's cume, nor below its largest bought cell's.
    float station_cume(int s) const
    {
        const std::array<bool, 64> on = station_slots(s);
        const int first[] = {2, 6, 11, 15, 20};
        int mask = 0;
        for (int g = 0; g < 4; ++g) {
            int n = 0;
            for (int j = first[g]; j < first[g + 1]; ++j)
                n += on[static_cast<size_t>(j)] ? 1 : 0;
            EXPECT_TRUE(n == 0 || n == first[g + 1] - first[g]) << "group " << g << " in part";
            mask |= n ? 1 << g : 0;
        }
        for (int j = 1; j <= 63; ++j) {
            if (j < 2 || j > 19) {
                EXPECT_FALSE(on[static_cast<size_t>(j)]) << "slot " << j;
            }
        }
        const int record[16] = {32, 27, 29, 118, 30, 31, 119, 28, 26, 122, 116, 123, 115, 121, 120, 25};
        float largest = 0;
        for (int d = 1; d <= b.selection(s, 0); ++d)
            largest = bought(d, s) ? std::max(largest, cume(d, s)) : largest;
        return mask ? std::max(std::min(cume_of(record[mask], s), cume_of(37, s)), largest) : 0.0f;
    }
    int station_qh(int s) const
    {
        const std::array<bool, 64> on = station_slots(s);
        int qh = 0;
        for (int j = 1; j <= 63; ++j)
            qh += on[static_cast<size_t>(j)] ? (j <= 20 ? 20 : j == 21 ? 80 : (j == 42 || j == 63) ? 16 : 4) : 0;
        return qh;
    }
    // Reach in percent of the universe: of a cell, and with d = 0 of the station.
    float reach(int d, int s) const
    {
        if (d > 0)
            return bought(d, s) ? reachcalc::cell_reach(aqh(d, s), cume(d, s), b.daypart_qh[static_cast<size_t>(b.selection(d, s))],
                                                        b.spots(d, s, 0), klass(d, s)) / universe() * 100.0f
                                : 0.0f;
        float imp = 0;
        std::vector<reachcalc::Cell> walk;
        for (int k = 1; k <= b.selection(s, 0); ++k)
            if (bought(k, s)) {
                imp += aqh(k, s) * static_cast<float>(b.spots(k, s, 0));
                walk.push_back({b.spots(k, s, 0), klass(k, s)});
            }
        return reachcalc::station_reach(imp, station_cume(s), station_qh(s), walk) / universe() * 100.0f;
    }
    float schedule_reach() const
    {
        std::vector<float> stations;
        for (int s = 1; s <= b.n_selected; ++s)
            stations.push_back(reach(0, s));
        return reachcalc::schedule_reach(stations);
    }
};

// What a cell or the schedule shows, typed or read back.
struct CellBuy {
    float cost;
    int spots;
    bool operator==(const CellBuy&) const = default;
};

// Every cell line and the schedule's totals line of the schedule selection
// against the test's own figures; `buy` by station then daypart.
void expect_figures(const Snapshot& g, const Own& own, const std::vector<std::vector<CellBuy>>& buy)
{
    const BuyCommon& b = own.b;
    float cost = 0, grps = 0, imp = 0;
    int spots = 0, row = 5;
    bool shown = false;   // from the station on the grid's first line
    for (int s = 1; s <= b.n_selected; ++s) {
        const std::string call = b.call_letters[static_cast<size_t>(b.selection(0, s))];
        shown = shown || snap_text(g, row, 1, static_cast<int>(call.size()) + 1) == call + " ";
        row += shown ? 1 : 0;
        for (int d = 1; d <= b.selection(s, 0); ++d, row += shown ? 1 : 0) {
            const CellBuy& c = buy[static_cast<size_t>(s - 1)][static_cast<size_t>(d - 1)];
            SCOPED_TRACE(call + " " + std::to_string(d) + ": " + snap_row(g, row));
            if (own.later(d, s)) {
                EXPECT_EQ(c, (CellBuy{0, 0}));
                if (shown) {
                    EXPECT_EQ(snap_text(g, row, 57, 6), "   0.0");
                }
                continue;
            }
            const float r = own.rating(d, s), grp = r * static_cast<float>(c.spots);
            if (shown) {
                EXPECT_EQ(snap_text(g, row, 20, 4), FNFMT(r, "##.#"));
                EXPECT_EQ(snap_text(g, row, 25, 4), FNFMT(c.cost, "####"));
                EXPECT_EQ(snap_text(g, row, 30, 6), FNFMT(c.cost / r, "###.##"));
                EXPECT_EQ(snap_text(g, row, 37, 3), FNFMT(c.spots, "###"));
                EXPECT_EQ(snap_text(g, row, 57, 6), FNFMT(grp, "####.#"));
            }
            cost += c.cost * static_cast<float>(c.spots);
            grps += grp;
            imp += own.aqh(d, s) * static_cast<float>(c.spots);
            spots += c.spots;
        }
    }
    EXPECT_TRUE(shown);
    SCOPED_TRACE(snap_row(g, 18));
    EXPECT_EQ(snap_text(g, 18, 1, 8), "Schedule");
    EXPECT_EQ(snap_text(g, 18, 11, 4), FNFMT(spots, "####"));
    EXPECT_EQ(snap_text(g, 18, 16, 5), FNFMT(cost / static_cast<float>(b.n_weeks), "#####"));
    EXPECT_EQ(snap_text(g, 18, 22, 7), FNFMT(cost, "#######"));
    EXPECT_EQ(snap_text(g, 18, 30, 7), FNFMT(imp, "#######"));
    EXPECT_EQ(snap_text(g, 18, 38, 7), FNFMT(grps, "#####.#"));
    EXPECT_EQ(snap_text(g, 18, 46, 6), FNFMT(cost / grps, "###.##"));
    EXPECT_EQ(snap_text(g, 18, 53, 6), FNFMT(cost / imp * 10.0f, "###.##"));
    EXPECT_EQ(snap_text(g, 2, 68, 9), b.budget > 0 ? FNFMT(b.budget - cost, "#,###,###") : std::string(9, ' '));
}

// The average frequency: GRPs over reach, 0 without reach.
float frequency(float grps, float reach) { return reach > 0 ? grps / reach : 0.0f; }

// The weekly spots held, the audiences of the programs' engine against the
// test's own, and reach and frequency of every cell and of the schedule as
// the test works them out from the survey.
void expect_reach(const Snapshot& g, const Own& own, BuyCommon b)
{
    Ratings rt;
    RecordSource src;
    ASSERT_EQ(source_open(&src, ("C:\\WDTDATA\\" + b.file_base + ".RTG").c_str(), b.n_stations_all - b.n_combos), 0);
    ASSERT_EQ(read_ratings(b, &src, &rt), 0);
    source_close(&src);
    cell_audiences(&b, rt);
    int row = 5;
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1, name = row++; d <= b.selection(s, 0) && name; ++d, ++row) {
            SCOPED_TRACE(snap_row(g, row));
            for (int k = 1; k <= b.n_weeks; ++k)
                EXPECT_EQ(snap_text(g, row, 37 + 4 * k, 3), FNFMT(b.spots(d, s, k), "###")) << k;
            if (own.later(d, s))
                continue;
            EXPECT_EQ(b.audience(d, s), own.aqh(d, s));
            const float grp = own.rating(d, s) * static_cast<float>(b.spots(d, s, 0));
            EXPECT_EQ(b.cume_audience(d, s), own.cume(d, s));
            EXPECT_EQ(snap_text(g, row, 64, 5), FNFMT(own.reach(d, s), "###.#"));
            EXPECT_EQ(snap_text(g, row, 70, 5), FNFMT(frequency(grp, own.reach(d, s)), "###.#"));
        }
    float grps = 0;
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= b.selection(s, 0); ++d)
            if (!own.later(d, s))
                grps += own.rating(d, s) * static_cast<float>(b.spots(d, s, 0));
    const float reach = own.schedule_reach();
    EXPECT_GT(reach, 0.0f);
    EXPECT_EQ(snap_text(g, 18, 60, 5), FNFMT(reach, "###.#"));
    EXPECT_EQ(snap_text(g, 18, 66, 5), FNFMT(frequency(grps, reach), "###.#"));
}

// The cells as a schedule holds them.
std::vector<std::vector<CellBuy>> cells_of(const BuyCommon& b)
{
    std::vector<std::vector<CellBuy>> v(static_cast<size_t>(b.n_selected));
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= b.selection(s, 0); ++d)
            v[static_cast<size_t>(s - 1)].push_back({b.unit_cost(d, s), b.spots(d, s, 0)});
    return v;
}

V grid_rows(const Snapshot& s)
{
    V rows;
    for (int row = 1; row <= 19; ++row)
        rows.push_back(snap_text(s, row));
    return rows;
}

// The station list of the ranker, in its order (column by column).
V ranker_list(const Snapshot& s)
{
    V list;
    for (int col : {3, 22, 41, 60})
        for (int row = 5; row <= 7; ++row) {
            std::string call = snap_text(s, row, col, 9);
            call = call.substr(0, call.find(' '));
            if (!call.empty())
                list.push_back(call);
        }
    return list;
}

// A Birch header of DENVER's fall book, a 4-week flight, adults 25-54,
// budget and goals.
const V kHeader = {"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"10/29/89\"",
                   "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "\"AGENCY\"", "Enter", "\"CLIENT\"",
                   "Enter", "\"BRAND\"", "Enter", "\"6000\"", "Enter", "\"CAMPAIGN\"", "Enter", "\"5\"", "Enter",
                   "\"40\"", "Enter", "@snap header", "F10", "Enter"};
// 10a-3p M-F fixed; 6a-10a and 3p-7p M-F typed and joined into one.
const V kDayparts = {"Down*2", "\"x\"", "Down*10", "\"6a\"", "\"10a\"", "\"+\"", "Enter", "\"x\"", "Down", "\"3p\"",
                     "\"7p\"", "Enter", "\"x\"", "Right", "\"x\"", "@snap dayparts", "F10", "Enter"};
// In the ranker a new combo of KAAA and WCCC (fifth and seventh of the picker).
const V kNewCombo = {"@snap ranker", "F3", "Enter", "Down*4", "Space", "Down*2", "Space", "F10", "@snap combos", "Esc",
                     "@snap ranked"};
const V kChosen = {"KAAA/WCCC", "KBBB-FM"};

TEST_F(RadioBuy, RouteOneTypedOptimisedSavedAndContinuedFromTheMenu)
{
    // The ranked order comes from the survey: a first run to the ranker reads
    // it; the combos file is then put back as it was.
    const std::string combos = file("030COMBO.WDT");
    RunResult r = go(cat(cat(cat(kToRadio, {"Enter"}), cat(kHeader, kDayparts)),
                         cat(kNewCombo, cat(kQuitToMain, {"Esc", "Esc"}))));
    ASSERT_FALSE(r.signaled) << failed << r.err;
    const V list = ranker_list(snap("ranked"));
    std::vector<int> at;
    for (const std::string& call : kChosen) {
        const auto it = std::find(list.begin(), list.end(), call);
        ASSERT_NE(it, list.end()) << call;
        at.push_back(static_cast<int>(it - list.begin()));
    }
    std::sort(at.begin(), at.end());
    V choose = {"Home"};
    for (size_t i = 0; i < at.size(); ++i) {
        const int down = at[i] - (i ? at[i - 1] : 0);
        if (down > 0)
            choose.push_back("Down*" + std::to_string(down));
        choose.push_back("Space");
    }
    choose = cat(choose, {"Enter", "Enter"});
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\030COMBO.WDT", combos));
    const SavIndex before = index();

    // Costs typed from the first cell on, then total spots.
    const std::vector<std::vector<CellBuy>> typed = {{{120, 12}, {80, 8}, {0, 0}}, {{95, 16}, {60, 4}, {0, 0}}};
    V costs = {"@snap selection", "Left*3"}, spots;
    for (const auto& st : typed)
        for (const CellBuy& c : st) {
            costs = cat(costs, {"\"" + std::to_string(static_cast<int>(c.cost)) + "\"", "Enter"});
            spots = cat(spots, {"\"" + std::to_string(c.spots) + "\"", "Enter"});
        }
    costs.back() = "Right";
    spots.back() = "Right";
    // A budget and a reach goal the stations can meet.
    const float goal = reachable_goal(read_survey(m, "030FA89F"), {{"KAAA", "WCCC"}, {"KBBB-FM"}});
    ASSERT_GT(goal, 0.0f);
    char goal_text[16];
    std::snprintf(goal_text, sizeof goal_text, "%.1f", static_cast<double>(goal));
    const V optimise = {"F10", "\"o\"", "Enter", "\"4000\"", "Down", "Down", "\"" + std::string(goal_text) + "\"", "Down",
                        "F10", "@snap optimised"};
    const V save = {"F10", "\"s\"", "\"s\"", "Enter", "\"" + std::string(kName) + "\"", "Enter", "Esc", "@snap saved"};
    V keys = cat(cat(kToRadio, {"@snap wdta", "Enter"}), cat(kHeader, kDayparts));
    keys = cat(cat(keys, kNewCombo), cat(choose, costs));
    keys = cat(cat(keys, {"Up*5", "Right"}), cat(spots, {"@snap typed"}));
    keys = cat(cat(keys, optimise), cat(save, kQuitToMain));
    keys = cat(keys, {"@snap main", "\"C\"", "Enter", "End", "Enter", "@snap reopened"});
    keys = cat(keys, cat(kQuitToMain, {"@snap main2", "End", "Enter", "@snap menu", "Esc"}));
    r = go(keys);
    ASSERT_FALSE(r.signaled) << failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(run_messages(keyed.keys.snaps), V{"You can only place one 'X' for each combined daypart."});
    EXPECT_EQ(snap_text(snap("wdta"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("header"), 9, 16, 17), "10/02/89-10/29/89");
    EXPECT_EQ(snap_text(snap("dayparts"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(snap_text(snap("ranker"), 1, 31, 17), "STATION SELECTION");
    EXPECT_EQ(snap_text(snap("combos"), 7, 40, 9), "KAAA/WCCC");
    EXPECT_EQ(snap_text(snap("selection"), 1, 31, 18), "SCHEDULE SELECTION");

    // Saved: one more entry under the name, its file the schedule shown.
    const int number = saved_number(kName);
    ASSERT_GT(number, 0);
    EXPECT_EQ(index().count, before.count + 1);
    const BuyCommon b = load(number);
    EXPECT_EQ(b.current_program, PRG_WDTCM);
    EXPECT_EQ(b.service, "Birch   ");
    EXPECT_EQ(b.file_base, "030FA89F");
    EXPECT_EQ(b.n_weeks, 4);
    EXPECT_EQ(b.demo_names[1], "Adults 25-54 ");
    EXPECT_FLOAT_EQ(b.budget, 6000);
    EXPECT_FLOAT_EQ(b.reach_goal, 40);
    ASSERT_EQ(b.daypart_defs(0, 0), 3);
    EXPECT_EQ(b.daypart_names[1], "10a-3p  M-F");
    EXPECT_EQ(b.daypart_names[2], "6a-10a  M-F +");
    EXPECT_EQ(b.daypart_names[3], "3p-7p   M-F");
    ASSERT_EQ(b.n_selected, 2);
    V calls;
    for (int s = 1; s <= 2; ++s) {
        calls.push_back(b.call_letters[static_cast<size_t>(b.selection(0, s))]);
        ASSERT_EQ(b.selection(s, 0), 3) << s;
    }
    V sorted = calls, want = kChosen;
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    EXPECT_EQ(file("030COMBO.WDT").find("KAAA/WCCC\r\nKAAA\r\nWCCC\r\n") != std::string::npos, true);

    const Survey sv = read_survey(m, "030FA89F");
    const Own own{sv, b};
    // The typed buy, in the order the schedule holds its stations.
    std::vector<std::vector<CellBuy>> typed_held;
    for (const std::string& call : calls) {
        const size_t k = static_cast<size_t>(std::find(kChosen.begin(), kChosen.end(), call) - kChosen.begin());
        typed_held.push_back(typed[k]);
    }
    {
        SCOPED_TRACE("typed");
        expect_figures(snap("typed"), own, typed_held);
    }
    // The optimiser's buy is what was saved: the costs typed, its spots.
    {
        SCOPED_TRACE("optimised");
        const Snapshot o = snap("optimised");
        EXPECT_EQ(snap_text(o, 1, 31, 18), "SCHEDULE SELECTION");
        const auto held = cells_of(b);
        for (size_t s = 0; s < held.size(); ++s)
            for (size_t d = 0; d < held[s].size(); ++d)
                EXPECT_EQ(held[s][d].cost, typed_held[s][d].cost) << s << " " << d;
        EXPECT_NE(held, typed_held);
        expect_figures(o, own, held);
        expect_reach(o, own, b);
        EXPECT_EQ(grid_rows(snap("saved")), grid_rows(o));
    }
    // Continued from the main menu: every cell, spot, cost, reach and
    // frequency as saved.
    EXPECT_EQ(snap_text(snap("main"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(grid_rows(snap("reopened")), grid_rows(snap("optimised")));
    EXPECT_EQ(snap_text(snap("main2"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("menu"), 2, 32, 15), "KVR DATA SYSTEM");
    {
        SCOPED_TRACE("reopened");
        expect_figures(snap("reopened"), own, cells_of(b));
        expect_reach(snap("reopened"), own, b);
    }
    // The layout the reopen wrote is the saved schedule's.
    const std::vector<uint8_t> layout = oldvars_bytes(b);
    EXPECT_EQ(file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
}

// The comments file of a saved schedule, a 25-character record per cell.
std::vector<std::string> comment_records(const std::string& bytes)
{
    EXPECT_EQ(bytes.size() % 25, 0u);
    std::vector<std::string> v;
    for (size_t at = 0; at + 25 <= bytes.size(); at += 25)
        v.push_back(bytes.substr(at, 25));
    return v;
}

std::string note(const std::string& text) { return (text + std::string(25, ' ')).substr(0, 25); }

TEST_F(RadioBuy, RouteTwoOverArbitronPricedSavedAndModifiedAtTheDayparts)
{
    // An Arbitron header, no goals; 6a-10a and 10a-3p M-F.
    const V header = {"\"a\"", "Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"10/29/89\"",
                      "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "\"AGENCY\"", "F10", "Enter"};
    const V dayparts = {"\"x\"", "Down*2", "\"x\"", "F10", "Enter"};
    // The two stations ranked first, then the criteria grid's exclusive cume,
    // and from its menu the cost analysis.
    const V ranking = {"@snap ranking", "Space", "Down", "Space", "F10", "Right*2", "Enter"};
    const V grid = {"@snap criteria", "Enter", "Enter", "Down", "Enter", "@snap grid", "F10", "@snap gridmenu", "Enter"};
    // A cost and a comment on each cell; Enter from a comment is the next cell's cost.
    const std::vector<std::vector<CellBuy>> buy = {{{100, 8}, {80, 4}}, {{90, 12}, {70, 16}}};
    const V notes = {"note one", "note two", "note three", "note four"};
    V costs = {"@snap costs"}, spots = {"Left"};
    size_t n = 0;
    for (const auto& st : buy)
        for (const CellBuy& c : st) {
            costs = cat(costs, {"\"" + std::to_string(static_cast<int>(c.cost)) + "\"", "Tab*3", "\"" + notes[n++] + "\"", "Enter"});
            spots = cat(spots, {"\"" + std::to_string(c.spots) + "\"", "Enter"});
        }
    spots.back() = "Right";
    costs = cat(costs, {"@snap priced", "F10", "Home", "Enter", "@snap selection"});
    const V save_as = {"F10", "\"s\"", "\"s\"", "Enter", "\"Zz arbitron buy\"", "Enter", "Esc", "@snap saved"};
    // Modify, the last name of the list, its dayparts: 3p-7p M-F added.
    const V modify = {"\"m\"", "Enter", "End", "Enter", "@snap steps", "Down", "Enter", "@snap dayparts", "Down*3",
                      "\"x\"", "F10", "Enter", "@snap ranking2", "F10", "Right", "Enter", "@snap refitted"};
    const V save = {"F10", "\"s\"", "\"s\"", "Enter", "F10", "Esc", "@snap saved2"};
    V keys = cat(cat(kToRadio, {"Down", "Enter"}), cat(header, dayparts));
    keys = cat(cat(keys, ranking), cat(grid, costs));
    keys = cat(cat(keys, spots), cat({"@snap typed"}, save_as));
    keys = cat(cat(keys, kQuitToMain), cat(modify, save));
    keys = cat(cat(keys, kQuitToMain), {"@snap main", "End", "Enter", "@snap menu", "Esc"});
    const SavIndex before = index();
    const RunResult r = go(keys);
    ASSERT_FALSE(r.signaled) << failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(run_messages(keyed.keys.snaps), V{});
    EXPECT_EQ(snap_text(snap("ranking"), 2, 33, 15), "STATION RANKING");
    EXPECT_EQ(snap_text(snap("criteria"), 1, 32, 13), "GRID CRITERIA");
    EXPECT_EQ(snap_text(snap("grid"), 1, 30, 18), "CRITERIA GRID DATA");
    EXPECT_EQ(snap_text(snap("grid"), 3, 47, 17), "Service: Arbitron");
    // The grid's menu: its two rows of items and nothing between them.
    auto items = [](const V& row) {
        std::string line(74, ' ');
        for (size_t i = 0; i < row.size(); ++i)
            line.replace(1 + 19 * i, row[i].size(), row[i]);
        return line;
    };
    const Snapshot menu = snap("gridmenu");
    EXPECT_EQ(snap_text(menu, 20, 3, 74), items({" Cost Analysis ", " Schedule Selection ", " Daypart ", " Demo "}));
    EXPECT_EQ(snap_text(menu, 21, 3, 74), items({" Print ", " Modify ", " Save "}));
    EXPECT_EQ(snap_text(snap("costs"), 1, 33, 13), "COST ANALYSIS");
    const Snapshot priced = snap("priced");
    const int rows[] = {9, 10, 13, 14};
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(snap_text(priced, rows[i], 53, 10), note(notes[i]).substr(0, 10)) << snap_row(priced, rows[i]);
    EXPECT_EQ(snap_text(snap("selection"), 1, 31, 18), "SCHEDULE SELECTION");
    EXPECT_EQ(snap_text(snap("steps"), 1, 34, 12), "MODIFY FILES");
    EXPECT_EQ(snap_text(snap("steps"), 0, 76, 4), "    ");   // no WAIT over the steps
    EXPECT_EQ(snap_text(snap("steps"), 7, 29, 20), " Dayparts           ");
    EXPECT_EQ(snap_text(snap("dayparts"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(snap_text(snap("ranking2"), 2, 33, 15), "STATION RANKING");
    EXPECT_EQ(snap_text(snap("main"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("menu"), 2, 32, 15), "KVR DATA SYSTEM");

    const int number = saved_number("Zz arbitron buy");
    ASSERT_GT(number, 0);
    EXPECT_EQ(index().count, before.count + 1);
    const BuyCommon b = load(number);
    EXPECT_EQ(b.service, "Arbitron");
    EXPECT_EQ(b.file_base, "030FA89M");
    EXPECT_EQ(b.front_choice, 2);
    EXPECT_EQ(b.current_program, PRG_WDTCM);
    ASSERT_EQ(b.daypart_defs(0, 0), 3);
    EXPECT_EQ(b.daypart_names[1], "6a-10a  M-F");
    EXPECT_EQ(b.daypart_names[2], "10a-3p  M-F");
    EXPECT_EQ(b.daypart_names[3], "3p-7p   M-F");
    ASSERT_EQ(b.n_selected, 2);
    // The kept cells keep their costs and spots; the added daypart is bought
    // at nothing.
    std::vector<std::vector<CellBuy>> held = {{buy[0][0], buy[0][1], {0, 0}}, {buy[1][0], buy[1][1], {0, 0}}};
    for (int s = 1; s <= 2; ++s) {
        ASSERT_EQ(b.selection(s, 0), 3) << s;
        for (int d = 1; d <= 3; ++d) {
            EXPECT_EQ(b.selection(d, s), d) << s << " " << d;
            EXPECT_EQ(b.duration(d, s), 60) << s << " " << d;
        }
    }
    EXPECT_EQ(cells_of(b), held);
    const std::vector<std::string> comments = comment_records(file("COMMENTS." + sched_digits(number)));
    EXPECT_EQ(comments, (V{note("note one"), note("note two"), note(""), note("note three"), note("note four"), note("")}));

    const Survey sv = read_survey(m, "030FA89M");
    const Own own{sv, b};
    BuyCommon two = b;   // the schedule as first saved: two dayparts a station
    for (int s = 1; s <= 2; ++s)
        two.selection(s, 0) = 2;
    const Own own_two{sv, two};
    {
        SCOPED_TRACE("typed");
        expect_figures(snap("typed"), own_two, buy);
        EXPECT_EQ(grid_rows(snap("saved")), grid_rows(snap("typed")));
    }
    {
        SCOPED_TRACE("re-fitted");
        expect_figures(snap("refitted"), own, held);
        expect_reach(snap("refitted"), own, b);
        EXPECT_EQ(grid_rows(snap("saved2")), grid_rows(snap("refitted")));
        // The totals are those of the buy before the daypart was added.
        EXPECT_EQ(snap_text(snap("refitted"), 18), snap_text(snap("typed"), 18));
    }
}

}  // namespace
