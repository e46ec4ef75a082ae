// The station ranking wdtcr as a real program: a schedule of our own opened
// by the stand-in of the saved schedules program, its columns checked
// against the test's own reading of the sample surveys (Arbitron Metro, ADI
// with its own list and TSA; the Birch book with its county files), the
// ties, the limit of 20, the function keys and the print byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/radiosurvey.h"
#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/schedfile.h"
#include "tests/radio/hdrrun.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kProg = "C:\\WDTPROG\\";
constexpr const char* kData = "C:\\WDTDATA\\";

V lines_with(const std::string& out, const std::string& start)
{
    V v;
    size_t p = 0;
    while (p < out.size()) {
        const size_t e = out.find('\n', p);
        const std::string line = out.substr(p, e == std::string::npos ? std::string::npos : e - p);
        if (line.rfind(start, 0) == 0)
            v.push_back(line);
        if (e == std::string::npos)
            break;
        p = e + 1;
    }
    return v;
}

bool af(const std::string& call) { return call.size() >= 7 && call.substr(5, 2) == "AF"; }

std::string trim(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

struct Part {
    const char* name;
    int code;
    std::vector<int> slots;
};
// A standard daypart, one whose Monday-Friday group and Saturday hours are
// complete, and one hour.
const std::vector<Part> kParts = {{"6A-10A M-F", 27, {2, 3, 4, 5}},
                                  {"10A-3P M-SA", 0, {6, 7, 8, 9, 10, 27, 28, 29, 30, 31}},
                                  {"6A-7A M-F", 0, {2}}};

int weight(int k) { return k <= 20 ? 20 : k == 21 ? 80 : (k == 42 || k == 63) ? 16 : 4; }
int slot_rec(int k) { return k <= 19 ? 55 + k : k == 20 ? 55 : k == 21 ? 1 : k <= 40 ? 54 + k : 0; }

// The block of a ranking over `base`: its stations from the .arb, two
// combos, the three dayparts, Men 50-54 and Adults 25-54.
BuyCommon block_for(const std::string& base, bool birch)
{
    BuyCommon b;
    b.data_dir = kData;
    b.colour_set = 1;
    b.front_choice = 2;
    b.current_program = 5;
    b.progress = 3;
    b.file_base = base;
    b.service = birch ? "Birch   " : "Arbitron";
    b.market_name = "DENVER";
    b.book = "FALL 1989";
    b.flight_text = "10/02/89-11/12/89";
    b.primary_area = 1;
    b.page_eject = "\f";
    b.include_components = 1;
    ArbSurvey arb;
    EXPECT_EQ(arb_read((kData + base + ".ARB").c_str(), 100, &arb), 0);
    const int n = arb.station_count();
    for (int i = 1; i <= n; ++i) {
        b.call_letters[static_cast<size_t>(i)] = arb.stations[static_cast<size_t>(i - 1)][0];
        b.station_formats[static_cast<size_t>(i)] = i % 2 ? "AOR" : "Country";
    }
    b.call_letters[static_cast<size_t>(n + 1)] = "WXYZ-AF";
    b.call_letters[static_cast<size_t>(n + 2)] = "ABCD+EF";
    b.combos(1, 1) = 1, b.combos(1, 2) = 2, b.combos(2, 1) = 3, b.combos(2, 2) = 4;
    b.n_combos = 2;
    b.n_stations_all = static_cast<int16_t>(n + 2);
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 16; ++c)
            b.universes(a, c) = static_cast<int16_t>(arb.universes[static_cast<size_t>(c)]);
    b.demo_cells(0, 0) = 2;
    b.demo_names = {"", "Men 50-54", "Adults 25-54", ""};
    b.demo_cells(1, 5) = 1;
    for (int c : {2, 3, 4, 5, 10, 11, 12, 13})
        b.demo_cells(2, c) = 1;
    b.current_demo = 1;
    for (float& u : b.book_universe)
        u = static_cast<float>(arb.universes[5]);
    b.daypart_defs(0, 0) = static_cast<int16_t>(kParts.size());
    for (size_t p = 1; p <= kParts.size(); ++p) {
        const int d = static_cast<int>(p);
        b.daypart_defs(d, 0) = static_cast<int16_t>(kParts[p - 1].code);
        int qh = 0;
        for (int k : kParts[p - 1].slots) {
            b.daypart_defs(d, k) = 1;
            qh += weight(k);
        }
        b.daypart_qh[p] = static_cast<int16_t>(qh);
        b.daypart_names[p] = kParts[p - 1].name;
    }
    b.current_daypart = 1;
    return b;
}

// The test's own figures of one survey file.
struct Book {
    RtgFile rtg;
    std::vector<std::string> calls;
};

Book book(const std::string& base)
{
    Book k;
    ArbSurvey arb;
    EXPECT_EQ(arb_read((kData + base + ".ARB").c_str(), 100, &arb), 0);
    for (const auto& s : arb.stations)
        k.calls.push_back(trim(s[0]));
    EXPECT_EQ(rtg_read((kData + base + ".RTG").c_str(), arb.station_count(), &k.rtg), 0);
    return k;
}

float cell(const Book& k, int record, int block, int c) { return rtg_cell(rtg_record(k.rtg, record), block, c); }

std::vector<int> demo_cells(const BuyCommon& b)
{
    std::vector<int> v;
    for (int c = 0; c < 16; ++c)
        if (b.demo_cells(b.current_demo, c) > 0)
            v.push_back(c);
    return v;
}

int block_of(const Book& k, const std::string& call)
{
    for (size_t i = 0; i < k.calls.size(); ++i)
        if (k.calls[i] == trim(call))
            return static_cast<int>(i) + 1;
    return 0;
}

// Average quarter-hour hundreds of a survey station in a book, daypart p.
float aqh(const BuyCommon& b, const Book& k, const std::string& call, int p)
{
    const int at = block_of(k, call);
    const Part& part = kParts[static_cast<size_t>(p - 1)];
    float sum = 0;
    for (int c : demo_cells(b)) {
        if (part.code)
            sum += cell(k, part.code - 23, at, c);
        else
            for (int s : part.slots)
                sum += static_cast<float>(weight(s)) * cell(k, slot_rec(s), at, c);
    }
    if (part.code)
        return sum;
    return std::floor(sum / static_cast<float>(b.daypart_qh[static_cast<size_t>(p)]) + 0.5f);
}

// The cume of an entry: the sum of the demographic's cells of the
// daypart's record; of record 35 for the 10a-3p group with its Saturday
// hours; for one hour its estimate within the 6a-10a cume (factor 0.9,
// never below the hour). A combo's audiences are added, its cumes
// duplicated within the cell's universe, before the estimate.
float cume(const BuyCommon& b, const Book& k, int entry, int p)
{
    const int survey = b.n_stations_all - b.n_combos;
    float sum = 0;
    for (int c : demo_cells(b)) {
        auto of = [&](int record) {
            if (entry <= survey)
                return cell(k, record, entry, c);
            const float x = cell(k, record, b.combos(entry - survey, 1), c);
            const float y = cell(k, record, b.combos(entry - survey, 2), c);
            if (record == 57)
                return x + y;
            const float u = b.universes(0, c);
            return std::round(u * (1 - (1 - x / u) * (1 - y / u)));
        };
        if (p == 1) {
            sum += of(27);
        } else if (p == 2) {
            sum += of(35);
        } else {
            const float a = of(57), g = of(27);
            const float t = a == 0 || g == 0 ? 0 : std::round(g * (1 - std::pow(1 - a / g, 4.0f)) * 0.9f);
            sum += std::max(t, a);
        }
    }
    return sum;
}

struct Row {
    std::string call;
    std::vector<float> figures;   // by column
    float key = 0;
};

// The rows ranked on column `on`, ties of ratings on one decimal; the rank texts.
std::vector<std::pair<std::string, Row>> ranked(std::vector<Row> rows, size_t on, bool rating)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) { return x.figures[on] > y.figures[on]; });
    std::vector<std::pair<std::string, Row>> out;
    auto eq = [&](size_t i, size_t j) {
        const float a = rows[i].figures[on], c = rows[j].figures[on];
        return rating ? std::floor(a * 10 + 0.5f) == std::floor(c * 10 + 0.5f) : a == c;
    };
    int rank = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool before = i > 0 && eq(i, i - 1), after = i + 1 < rows.size() && eq(i, i + 1);
        if (!before)
            rank = static_cast<int>(i) + 1;
        char t[8];
        std::snprintf(t, sizeof t, "%2d%c", rank % 100, before || after ? 'T' : '.');
        out.push_back({t, rows[i]});
    }
    return out;
}

// Screen row (0-based) of list position i on the first page.
int screen_row(size_t i, size_t n) { return 7 + static_cast<int>(i) + (i >= 6 && n > 6 ? 1 : 0); }

class Wdtcr : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun keyed;
    std::string block_file, print_file;
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
        install("WDTCR", bin_dir() + "/wdtcr");
        for (const char* n : {"WDTCM", "WDTCC", "WDTCK", "WDTCG", "WDTCD", "WDTCH", "WDTA"})
            install(n, WDTPROBE);
        ASSERT_TRUE(machine_enter(m, kData, {}));
        block_file = m.root + "/block.dat";
        print_file = m.root + "/print.prn";
    }
    void install(const std::string& name, const std::string& host)
    {
        std::remove(machine_path(m, std::string(kProg) + name).c_str());
        ASSERT_TRUE(machine_install(m, host, kProg + name));
    }
    RunResult run(const BuyCommon& b, const V& keys)
    {
        const std::vector<uint8_t> bytes = sched_encode(b);
        std::remove(machine_path(m, "C:\\WDTDATA\\WDTSAV.020").c_str());
        EXPECT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.020", std::string(bytes.begin(), bytes.end())));
        std::remove(block_file.c_str());
        std::remove(print_file.c_str());
        return keyed_run(m, keys, machine_path(m, std::string(kProg) + "WDTCK"), {"open", "C:\\WDTDATA\\WDTSAV.020", "r", "5"},
                         "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + block_file, "KVR_LPT1=" + print_file},
                         &keyed);
    }
    BuyCommon handed()
    {
        const std::string bytes = host_read(block_file);
        BuyCommon b;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    V said() { return run_messages(keyed.keys.snaps); }
};

struct Col {
    int kind;     // 0 rating, 1 hundreds, 2 cume, 3 county
    int area;     // 0 Metro, 1 ADI, 2 TSA; county group
    int screen;   // 0-based column of the figure
    const char* picture;
};

std::string shown(const Col& c, float v) { return FNFMT(v, c.picture); }

// Every row of the first page against the rows expected.
void check_page(const Snapshot& s, const std::vector<std::pair<std::string, Row>>& want, const std::vector<Col>& cols,
                const std::string& what)
{
    for (size_t i = 0; i < want.size() && i < 12; ++i) {
        const int row = screen_row(i, want.size());
        EXPECT_EQ(snap_text(s, row, 2, 3), want[i].first) << what << " row " << i;
        EXPECT_EQ(trim(snap_text(s, row, 6, 9)), want[i].second.call) << what << " row " << i;
        for (size_t k = 0; k < cols.size(); ++k)
            EXPECT_EQ(snap_text(s, row, cols[k].screen, static_cast<int>(std::string(cols[k].picture).size())),
                      shown(cols[k], want[i].second.figures[k]))
                << what << " row " << i << " column " << k;
    }
}

// Metro rating and hundreds, ADI rating, TSA hundreds and the Metro cume.
const std::vector<Col> kArbCols = {
    {0, 0, 17, "##.#"}, {1, 0, 22, "#####"}, {0, 1, 29, "##.#"}, {1, 2, 34, "#####"}, {2, 0, 41, "#####"}};

std::vector<Row> arbitron_rows(const BuyCommon& b, int p, const V& bases = {"030FA89M", "030FA89A", "030FA89T"})
{
    const Book metro = book(bases[0]), adi = book(bases[1]), tsa = book(bases[2]);
    EXPECT_EQ(adi.calls.size(), metro.calls.size() + 1);   // the ADI list differs
    const int survey = b.n_stations_all - b.n_combos;
    const std::array<float, 3> u = b.book_universe;
    std::vector<Row> rows;
    auto of = [&](const Book& k, int e) {
        if (e <= survey)
            return aqh(b, k, b.call_letters[static_cast<size_t>(e)], p);
        const int k1 = b.combos(e - survey, 1), k2 = b.combos(e - survey, 2);
        return aqh(b, k, b.call_letters[static_cast<size_t>(k1)], p) + aqh(b, k, b.call_letters[static_cast<size_t>(k2)], p);
    };
    for (int e = 1; e <= b.n_stations_all; ++e) {
        if (e <= survey && af(b.call_letters[static_cast<size_t>(e)]))
            continue;
        const float m = of(metro, e), a = of(adi, e), t = of(tsa, e);
        rows.push_back({trim(b.call_letters[static_cast<size_t>(e)]), {m / u[0] * 100, m, a / u[1] * 100, t, cume(b, metro, e, p)}});
    }
    return rows;
}

// Metro, ADI and TSA figures of every daypart, ranked on the Metro rating
// then on the Metro hundreds (F5); the next dayparts by F2 and its queue;
// another demographic by F4.
TEST_F(Wdtcr, TheAreasCumesAndTiesOfAnArbitronSurvey)
{
    // The sample's figures differ from station to station: a tie of Metro
    // hundreds (men 50-54, 6a-10a Monday-Friday) made here, KBBB-FM's figure
    // given to WCCC, the market's total following.
    {
        Book metro = book("030FA89M");
        const int from = block_of(metro, "KBBB-FM"), to = block_of(metro, "WCCC");
        ASSERT_TRUE(from > 0 && to > 0);
        const int v = rtg_cell(rtg_record(metro.rtg, 4), from, 5);
        const int total = rtg_cell(rtg_record(metro.rtg, 4), 0, 5) - rtg_cell(rtg_record(metro.rtg, 4), to, 5) + v;
        rtg_set(&metro.rtg, 4, to, 5, static_cast<uint16_t>(v));
        rtg_set(&metro.rtg, 4, 0, 5, static_cast<uint16_t>(total));
        ASSERT_TRUE(machine_write(m, std::string(kData) + "030FA89M.RTG",
                                  std::string(metro.rtg.bytes.begin(), metro.rtg.bytes.end())));
    }
    BuyCommon b = block_for("030FA89M", false);
    b.statistics = {0, 1, 1, 0, 1, 0, 1};
    for (int c = 0; c < 16; ++c)   // the ADI's universes of their own
        b.universes(1, c) = static_cast<int16_t>(b.universes(0, c) + 10 * c);
    b.book_universe[1] = b.universes(1, 5);
    b.ratings_loaded = -1;
    b.totals_ready = -1;
    const RunResult r = run(b, {"@snap first", "F5", "Right", "Enter", "@snap hundreds", "F2", "Down", "Down", "Space",
                                "Down", "Space", "Enter", "@snap second", "F2", "@snap third", "F4", "Down", "Enter",
                                "@snap demo", "F3", "@snap combos", "Esc", "@snap back", "PgDn", "PgDn", "Space",
                                "F10", "Right", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(said(), V{"Last page of form. "});
    const Snapshot first = snap("first");
    EXPECT_EQ(snap_text(first, 2, 33, 15), "STATION RANKING");
    EXPECT_EQ(snap_attr(first, 2, 33), 16 + 11);
    EXPECT_EQ(snap_text(first, 3, 2, 31), "Ranked on: Metro Rtg   Daypart:");
    EXPECT_EQ(snap_text(first, 3, 34, 10), "6A-10A M-F");
    EXPECT_EQ(snap_text(first, 5, 16, 5), "Metro");
    EXPECT_EQ(snap_attr(first, 6, 16), 113);   // the ranked column
    EXPECT_EQ(snap_attr(first, 6, 22), 0x17);
    EXPECT_EQ(snap_text(first, 5, 28, 5), "  ADI");
    EXPECT_EQ(snap_text(first, 5, 34, 5), "  TSA");
    EXPECT_EQ(snap_text(first, 6, 40, 6), "  Cume");
    std::vector<std::pair<std::string, Row>> want = ranked(arbitron_rows(b, 1), 0, true);
    check_page(first, want, kArbCols, "Metro rating");
    // EFGH-FM's 3.04 and KAAA's 2.96 show alike and tie.
    size_t efgh = 0;
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i].second.call == "EFGH-FM")
            efgh = i;
    ASSERT_LT(efgh + 1, want.size());
    EXPECT_EQ(want[efgh + 1].second.call, "KAAA");
    EXPECT_EQ(want[efgh].first.substr(0, 2), want[efgh + 1].first.substr(0, 2));
    EXPECT_EQ(want[efgh].first[2], 'T');
    EXPECT_EQ(shown(kArbCols[0], want[efgh].second.figures[0]), " 3.0");

    const std::vector<std::pair<std::string, Row>> hundreds = ranked(arbitron_rows(b, 1), 1, false);
    check_page(snap("hundreds"), hundreds, kArbCols, "Metro hundreds");
    bool tie = false;   // equal hundreds share a rank
    for (size_t i = 1; i < hundreds.size(); ++i)
        if (hundreds[i].second.figures[1] == hundreds[i - 1].second.figures[1]) {
            tie = true;
            EXPECT_EQ(hundreds[i].first, hundreds[i - 1].first);
            EXPECT_EQ(hundreds[i].first[2], 'T');
        }
    EXPECT_TRUE(tie);
    EXPECT_EQ(snap_text(snap("hundreds"), 3, 2, 20), "Ranked on: Metro '00");
    const Snapshot second = snap("second");
    EXPECT_EQ(snap_text(second, 3, 34, 11), "10A-3P M-SA");
    check_page(second, ranked(arbitron_rows(b, 2), 1, false), kArbCols, "second daypart");
    check_page(snap("third"), ranked(arbitron_rows(b, 3), 1, false), kArbCols, "third daypart");
    BuyCommon adults = b;
    adults.current_demo = 2;
    adults.current_daypart = 3;
    float u = 0, ua = 0;
    for (int c : {2, 3, 4, 5, 10, 11, 12, 13}) {
        u += static_cast<float>(b.universes(0, c));
        ua += static_cast<float>(b.universes(1, c));
    }
    adults.book_universe = {u, ua, u};
    check_page(snap("demo"), ranked(arbitron_rows(adults, 3), 1, false), kArbCols, "adults");
    // Back from the combos menu, the same figures worked out again.
    EXPECT_EQ(snap_text(snap("combos"), 1, 2, 6), "COMBOS");
    check_page(snap("back"), ranked(arbitron_rows(adults, 3), 1, false), kArbCols, "after the combos");
    // On to the schedule selection with the block as it now stands.
    EXPECT_EQ(lines_with(r.out, "wdtcm ").size(), 1u) << r.out;
    const BuyCommon h = handed();
    EXPECT_EQ(h.current_daypart, 3);
    EXPECT_EQ(h.current_demo, 2);
    EXPECT_EQ(h.rank_statistic, 1);
    EXPECT_EQ(h.ratings_loaded, 0);
    EXPECT_EQ(h.totals_ready, 0);
    EXPECT_EQ(h.book_universe[0], u);
    EXPECT_EQ(h.book_universe[1], ua);
    EXPECT_EQ(h.combos(0, 1), 5);
}


// The Birch book's county groups: each station's cume in the group's
// counties as a rating of the county area, combos duplicated within each
// county's universe; ranked on County #1.
TEST_F(Wdtcr, CountyGroupRatingsOfTheBirchBook)
{
    BuyCommon b = block_for("030FA89F", true);
    b.statistics = {0, 1, 0, 0, 1, 0, 0};
    b.county_count = 13;
    b.county_group1 = {3, 1, 2, 3};
    b.county_group2 = {2, 5, 7};
    b.rank_statistic = 7;
    const RunResult r = run(b, {"@snap counties", "Tab", "\"Hit \\\"40\\\" radio\"", "Enter", "Shift-Tab", "Space",
                                "F10", "Right", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(said(), V{});
    CtrFile ctr;
    std::vector<ScnStation> scn;
    std::vector<CcnCounty> ccn;
    std::vector<std::vector<float>> cty;
    const int survey = b.n_stations_all - b.n_combos;
    ASSERT_EQ(ctr_read("C:\\WDTDATA\\030FA89F.CTR", &ctr), 0);
    ASSERT_EQ(scn_read("C:\\WDTDATA\\030FA89F.SCN", &scn), 0);
    ASSERT_EQ(ccn_read("C:\\WDTDATA\\030FA89F.CCN", &ccn), 0);
    ASSERT_EQ(cty_read("C:\\WDTDATA\\030FA89F.CTY", survey, &cty), 0);
    const float u0 = std::stof(ctr.universes[0]);
    auto county = [&](int k, int station) {
        for (size_t r = 0; r < scn.size(); ++r)
            if (trim(scn[r].call) == trim(b.call_letters[static_cast<size_t>(station)]))
                return cty[static_cast<size_t>(k - 1)][r];
        return 0.0f;   // WQQQ-AF has no record
    };
    auto group = [&](const std::array<int16_t, 51>& g, int e) {
        float sum = 0;
        for (int m = 1; m <= g[0]; ++m) {
            const int k = g[static_cast<size_t>(m)];
            if (e <= survey) {
                sum += county(k, e);
                continue;
            }
            const float u = ccn[static_cast<size_t>(k - 1)].universe;
            const float x = county(k, b.combos(e - survey, 1)), y = county(k, b.combos(e - survey, 2));
            sum += u * (1 - (1 - x / u) * (1 - y / u));
        }
        return sum / u0 * 100;
    };
    const Book metro = book("030FA89F");
    std::vector<Row> rows;
    for (int e = 1; e <= b.n_stations_all; ++e) {
        if (e <= survey && af(b.call_letters[static_cast<size_t>(e)]))
            continue;
        float a = 0;
        if (e <= survey)
            a = aqh(b, metro, b.call_letters[static_cast<size_t>(e)], 1);
        else
            a = aqh(b, metro, b.call_letters[static_cast<size_t>(b.combos(e - survey, 1))], 1) +
                aqh(b, metro, b.call_letters[static_cast<size_t>(b.combos(e - survey, 2))], 1);
        rows.push_back({trim(b.call_letters[static_cast<size_t>(e)]),
                        {a / b.book_universe[0] * 100, a, cume(b, metro, e, 1), group(b.county_group1, e),
                         group(b.county_group2, e)}});
    }
    const std::vector<Col> cols = {
        {0, 0, 17, "##.#"}, {1, 0, 22, "#####"}, {2, 0, 29, "#####"}, {3, 1, 63, "#####.#"}, {3, 2, 71, "#####.#"}};
    const Snapshot s = snap("counties");
    EXPECT_EQ(snap_text(s, 4, 63, 15), "M-Su 6-Mid P12+");
    EXPECT_EQ(snap_text(s, 6, 63, 7), "Cnty #1");
    EXPECT_EQ(snap_attr(s, 6, 63), 113);
    EXPECT_EQ(snap_text(s, 6, 71, 7), "Cnty #2");
    EXPECT_EQ(snap_text(s, 3, 2, 20), "Ranked on: County #1");
    const std::vector<std::pair<std::string, Row>> want = ranked(rows, 3, true);
    check_page(s, want, cols, "county");
    // The format typed on the first entry, its quotes refused.
    const BuyCommon h = handed();
    int top = 0;
    for (int e = 1; e <= b.n_stations_all; ++e)
        if (trim(b.call_letters[static_cast<size_t>(e)]) == want[0].second.call)
            top = e;
    EXPECT_EQ(h.station_formats[static_cast<size_t>(top)], "Hit 40 radio");
    EXPECT_EQ(h.n_selected, 1);
    EXPECT_EQ(trim(h.call_letters[static_cast<size_t>(h.selection(0, 1))]), want[1].second.call);
}

// A missing county file switches the county columns off for the rest of
// the chain; a county count other than the book's goes back to the header.
TEST_F(Wdtcr, CountyFilesMissingOrOfAnotherCount)
{
    struct Case {
        const char* removed;
        int counties;
        const char* message;
        const char* to;
    } cases[] = {
        {"030FA89F.CCN", 13, "One or more county data files are missing.", "wdtcm "},
        {"", 12, "County consistency check failed.", "wdtch "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
        if (*c.removed)
            std::remove(machine_path(m, kData + std::string(c.removed)).c_str());
        BuyCommon b = block_for("030FA89F", true);
        b.statistics = {0, 1, 0, 0, 0, 0, 0};
        b.county_count = static_cast<int16_t>(c.counties);
        b.county_group1 = {2, 1, 2};
        b.county_names[1] = "DENVER";
        const RunResult r = run(b, {"@snap list", "Space", "F10", "Right", "Enter"});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        EXPECT_EQ(said(), V{c.message});
        EXPECT_EQ(lines_with(r.out, c.to).size(), 1u) << r.out;
        if (*c.removed) {
            EXPECT_EQ(snap_text(snap("list"), 6, 63, 7), "       ");
            const BuyCommon h = handed();
            EXPECT_EQ(h.county_count, 0);
            EXPECT_EQ(h.county_group1[0], 0);
            EXPECT_EQ(h.county_names[1], "");
        }
    }
}

// Fresno's 72 stations: the 21st Space refused, Space on a chosen one
// always takes it off; the choice written back in ranked order.
TEST_F(Wdtcr, TheTwentyFirstStationIsRefused)
{
    BuyCommon b = block_for("032SP89F", true);
    b.statistics = {0, 1, 0, 0, 0, 0, 0};
    V keys = {"PgUp", "Up"};
    for (int i = 0; i < 21; ++i)
        keys = cat(keys, {"Space", "Down"});
    keys = cat(keys, {"Up", "Up", "Space", "@snap limit", "F10", "Right", "Enter"});
    const RunResult r = run(b, keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(said(), (V{"First page of form.", "At top of form.    ", "You have reached the limit of total selected stations"}));
    const BuyCommon h = handed();
    EXPECT_EQ(h.n_selected, 19) << r.out;
    const Snapshot s = snap("limit");
    // The page follows the cursor: entries 11-22, of which 11-19 chosen.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(snap_attr(s, screen_row(i, 12), 6), i < 9 ? 113 : 0x17) << i;
    V order;
    for (int k = 1; k <= 19; ++k)
        order.push_back(h.call_letters[static_cast<size_t>(h.selection(0, k))]);
    EXPECT_EQ(h.selection(0, 20), 0);
    EXPECT_EQ(h.selection(0, 0), 0);   // nothing chosen before: nothing to re-fit
    EXPECT_EQ(h.progress, 5);
    EXPECT_EQ(h.current_program, 5);
    EXPECT_EQ(order.size(), 19u);
}

// The print of the three dayparts side by side, the chosen station starred;
// then Esc while it prints.
TEST_F(Wdtcr, ThePrintOfThreeDayparts)
{
    BuyCommon b = block_for("030FA89M", false);
    b.statistics = {0, 1, 0, 0, 1, 0, 0};
    b.n_selected = 1;
    b.selection(0, 1) = 3;
    const RunResult r = run(b, {"F10", "Right*3", "Enter", "Space", "Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Book metro = book("030FA89M");
    const int survey = b.n_stations_all - b.n_combos;
    auto pad = [](std::string s, size_t n) {
        s.resize(n, ' ');
        return s;
    };
    std::vector<std::vector<std::string>> blocks;
    for (int p = 1; p <= 3; ++p) {
        std::vector<Row> rows;
        for (int e = 1; e <= b.n_stations_all; ++e) {
            if (e <= survey && af(b.call_letters[static_cast<size_t>(e)]))
                continue;
            const float a = e <= survey ? aqh(b, metro, b.call_letters[static_cast<size_t>(e)], p)
                                        : aqh(b, metro, b.call_letters[static_cast<size_t>(b.combos(e - survey, 1))], p) +
                                              aqh(b, metro, b.call_letters[static_cast<size_t>(b.combos(e - survey, 2))], p);
            rows.push_back({trim(b.call_letters[static_cast<size_t>(e)]), {a}});
        }
        std::vector<std::string> lines = {pad("     " + std::string(kParts[static_cast<size_t>(p - 1)].name), 28),
                                          pad(std::string(24, '-'), 28)};
        for (const auto& [rank, row] : ranked(rows, 0, false)) {
            char persons[16];
            if (row.figures[0] == 0)
                std::snprintf(persons, sizeof persons, "%9s", "0");
            else
                std::snprintf(persons, sizeof persons, "%7d00", static_cast<int>(row.figures[0]));
            lines.push_back(pad(std::string(row.call == "ABCD" ? "*" : " ") + rank + " " + pad(row.call, 10) + persons, 28));
        }
        blocks.push_back(lines);
    }
    std::string want = "KVR Radio Quilbexer\r\n\r\n" + std::string(33, ' ') + "STATION RANKER\r\n" + std::string(32, ' ') +
                       "Metro '00\r\n" + pad("   Market: DENVER Arbitron", 54) + "Demo: Men 50-54\r\n" +
                       pad("   Period: FALL 1989", 49) + "Flt Dates: 10/02/89-11/12/89\r\n\r\n";
    for (size_t l = 0; l < blocks[0].size(); ++l)
        want += trim(blocks[0][l] + blocks[1][l] + blocks[2][l]) + "\r\n";
    // The schedule opened carries no printer codes: no page eject.
    want += "\r\n* Indicates stations and combos selected for spot schedule.\r\n";
    EXPECT_EQ(host_read(print_file), want);

    const RunResult esc = run(b, {"F10", "Right*3", "Enter", "Space", "Enter", "@ahead Esc", "Esc", "Esc"});
    ASSERT_FALSE(esc.signaled) << keyed.failed << esc.err << esc.out;
    EXPECT_EQ(host_read(print_file), "*****  Print aborted by user  *****\r\n");
}


// A Metro average of two books ("N") has its ADI ("B") and TSA ("U")
// companions, as a one-book Metro survey has: copies of the fall books.
TEST_F(Wdtcr, TheCompanionsOfATwoBookAverage)
{
    const V from = {"030fa89m", "030fa89a", "030fa89t"}, to = {"030FA89N", "030FA89B", "030FA89U"};
    for (size_t i = 0; i < from.size(); ++i)
        for (const char* ext : {".arb", ".rtg"})
            ASSERT_TRUE(machine_write(m, kData + to[i] + ext, host_read(m.root + "/variants/surveys/wdtdata/" + from[i] + ext)));
    BuyCommon b = block_for("030FA89N", false);
    b.statistics = {0, 1, 1, 0, 1, 0, 1};
    const RunResult r = run(b, {"@snap first", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(said(), V{});
    check_page(snap("first"), ranked(arbitron_rows(b, 1, to), 0, true), kArbCols, "two books");
}

// Route 2 as real processes from the radio main menu: a laid-out schedule
// (cost analysis, days) modified from its header, on through the daypart
// selection to the ranking, whose ranked order differs from the schedule's:
// the state word goes from 2 to 3, the schedule selection gets it re-fitted
// (2), every kept cell with its cost, spots and comment; back at the ranking
// the Criteria item hands the block to a stand-in of the criteria grid.
TEST(WdtcrChain, ARankedOrderChangedAfterSpotsWereLaidIsRefitted)
{
    Machine m = machine_make(true);
    KeyedRun keyed;
    ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
    for (const char* p : {"WDTA", "WDTCK", "WDTCH", "WDTCB", "WDTCD", "WDTCR", "WDTCM"}) {
        std::string lower = p;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_TRUE(machine_install(m, bin_dir() + "/" + lower, kProg + std::string(p)));
    }
    for (const char* p : {"WDTCG", "WDTCC", "WDTCQ"})
        ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + std::string(p)));
    ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
    ASSERT_TRUE(hdr_copy_variant(m, "saved"));
    ASSERT_TRUE(machine_enter(m, "C:\\"));
    BuyCommon before;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.003", &before, &why), 0) << why;
    ASSERT_EQ(before.front_choice, 2);
    ASSERT_EQ(before.selection(0, 0), 2);
    const std::vector<std::string> old_comments = comments_read("C:\\WDTDATA\\COMMENTS.003");
    const std::string block_file = m.root + "/block.dat";
    // The list sorted by name: "Chosen, at cost", "Chosen, at selection",
    // "Denver at selection", "Denver cost, days"; Header Data first.
    const V keys = {"\"m\"", "Enter", "Down*3", "Enter", "Enter", "F10", "Enter", "@snap dayparts", "F10",
                    "Enter", "@snap ranking", "F10", "Right", "Enter", "@snap selection", "Esc", "@snap again", "F10",
                    "Right*2", "Enter"};
    const RunResult r = keyed_run(m, keys, machine_path(m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + block_file}, &keyed);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(run_messages(keyed.keys.snaps), V{});
    EXPECT_EQ(snap_text(keyed_snap(keyed, "dayparts"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(snap_text(keyed_snap(keyed, "ranking"), 2, 33, 15), "STATION RANKING");
    EXPECT_EQ(snap_text(keyed_snap(keyed, "selection"), 1, 31, 18), "SCHEDULE SELECTION");
    EXPECT_EQ(snap_text(keyed_snap(keyed, "again"), 2, 33, 15), "STATION RANKING");
    EXPECT_EQ(lines_with(r.out, "wdtcg ").size(), 1u) << r.out;
    const std::string bytes = host_read(block_file);
    BuyCommon h;
    ASSERT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &h));
    EXPECT_EQ(h.selection(0, 0), 2);
    ASSERT_EQ(h.n_selected, before.n_selected);
    // By their places in the station list (the header reloads the combos'
    // names from the market's file, the places stay).
    std::vector<int> was, now;
    for (int k = 1; k <= before.n_selected; ++k) {
        was.push_back(before.selection(0, k));
        now.push_back(h.selection(0, k));
    }
    EXPECT_NE(now, was);
    EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), was.begin()));
    const std::vector<std::string> comments = comments_read("C:\\WDTDATA\\COMMENTS.003");
    auto first_record = [](const BuyCommon& b, int station) {
        int rec = 1;
        for (int j = 1; j < station; ++j)
            rec += b.selection(j, 0);
        return rec;
    };
    int non_blank = 0;
    for (int j = 1; j <= h.n_selected; ++j) {
        const int jo = static_cast<int>(std::find(was.begin(), was.end(), now[static_cast<size_t>(j - 1)]) - was.begin()) + 1;
        ASSERT_EQ(h.selection(j, 0), before.selection(jo, 0)) << j;
        for (int d = 1; d <= h.selection(j, 0); ++d) {
            EXPECT_EQ(h.selection(d, j), before.selection(d, jo)) << j << " " << d;
            // A combined daypart's values sit in its first cell.
            const std::string& name_before = d > 1 ? h.daypart_names[static_cast<size_t>(h.selection(d - 1, j))] : "";
            const bool later = !name_before.empty() && name_before.back() == '+';
            EXPECT_EQ(h.unit_cost(d, j), later ? 0 : before.unit_cost(d, jo)) << j << " " << d;
            EXPECT_EQ(h.duration(d, j), later ? 60 : before.duration(d, jo)) << j << " " << d;
            for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                EXPECT_EQ(h.spots(d, j, w), later ? 0 : before.spots(d, jo, w)) << j << " " << d << " " << w;
            const size_t nr = static_cast<size_t>(first_record(h, j) + d - 1);
            const size_t orr = static_cast<size_t>(first_record(before, jo) + d - 1);
            ASSERT_LT(nr, comments.size());
            ASSERT_LT(orr, old_comments.size());
            EXPECT_EQ(comments[nr], later ? std::string(25, ' ') : old_comments[orr]) << j << " " << d;
            non_blank += trim(comments[nr]).empty() ? 0 : 1;
        }
    }
    EXPECT_GT(non_blank, 0);
    EXPECT_EQ(h.combos(0, 1), 5);
    EXPECT_EQ(h.current_program, 5);
}

}  // namespace
