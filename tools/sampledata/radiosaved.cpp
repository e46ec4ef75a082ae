/*
 * Builds six schedule blocks in memory and writes them, encoded, with the indexes that name them.
 * base_block fills in survey, flight, demos and dayparts, make adjusts the flight, and choose then
 * adds stations and spots from those values, so the order matters. The blocks are made once,
 * behind sample_saved, and serve both the good files and the spoiled copies of write_damaged.
 * Writing stops at the first file that fails.
 */
#include "tools/sampledata/radiosaved.h"

#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedfile.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/surveys.h"

namespace {

// Dayparts of the samples: hour slots and survey code.
struct Part {
    const char* name;
    std::vector<int> slots;
    int code;
};
const std::vector<Part> kParts = {
    {"MF 6-10A", {2, 3, 4, 5}, 27},
    {"MF 10-3P", {6, 7, 8, 9, 10}, 0},
    {"MF 3-7P", {11, 12, 13, 14}, 0},
    {"SA 6A-7P+", {23, 24, 25, 26, 27, 28, 29, 30}, 0},
    {"SU 6A-7P", {44, 45, 46, 47, 48, 49, 50, 51}, 0},
};

// What a slot adds to its daypart's daypart_qh: MF 6-10A has four slots of 20, making 80, and SA
// 6A-7P+ has eight of 4, making 32.
int slot_qh(int j) { return j <= 20 ? 20 : j == 21 ? 80 : (j == 42 || j == 63) ? 16 : 4; }

// The Birch Denver book of fall 1989, its stations and one combo.
BuyCommon base_block(int front_choice, int program)
{
    // Stays null if no sample survey has this base; n is then 0 and no station is copied.
    const SampleSurvey* survey = nullptr;
    for (const SampleSurvey& s : sample_surveys())
        if (s.base == "030FA89F")
            survey = &s;
    BuyCommon b;
    b.front_choice = static_cast<int16_t>(front_choice);
    b.current_program = static_cast<int16_t>(program);
    b.progress = static_cast<int16_t>(program);
    b.include_components = 1;
    b.rank_statistic = 1;
    for (int c = 0; c < 16; ++c)
        b.universes(0, c) = static_cast<int16_t>(sample_universe(c));
    b.service = "Birch   ";
    b.market_name = "DENVER";
    b.market_number = 751;
    b.book = "FALL 1989";
    b.file_base = "030FA89F";
    // Day, month and year sit at 1 to 3, and element 0 stays 0. January 2 to 22 inclusive is 21
    // days or 3 weeks; the text, n_weeks and n_days must be changed along with the dates, since
    // nothing here derives them.
    b.flight_start = {0, 2, 1, 89};
    b.flight_end = {0, 22, 1, 89};
    b.flight_text = "01/02/89 - 01/22/89";
    b.n_weeks = 3;
    b.n_days = 21;
    b.statistics = {1, 1, 0, 0, 0, 0, 0};
    b.primary_area = 1;
    b.demo_names = {"", "Adults 25-54", "Men 18+, \"all\"", ""};
    // Cell (0, 0) counts the demos. Row 1 marks cells 2 to 5, and row 2 the even cells 0 to 6.
    b.demo_cells(0, 0) = 2;
    for (int c = 2; c <= 5; ++c)
        b.demo_cells(1, c) = 1;
    for (int c = 0; c <= 7; c += 2)
        b.demo_cells(2, c) = 1;
    b.current_demo = 1;
    long universe = 0;
    // Sums the cells that row 1 of demo_cells marks, as current_demo is 1; the two ranges must
    // stay alike.
    for (int c = 2; c <= 5; ++c)
        universe += sample_universe(c);
    b.book_universe[0] = static_cast<float>(universe);
    b.agency = "Smith, Jones & Co";
    b.client = "ACME Hardware";
    b.brand = "Spring \"Fix-it\" sale";
    b.budget = 25000;
    b.campaign = "Spring 89";
    b.freq_goal = 3.5f, b.reach_goal = 45, b.grp_goal = 150, b.cpp_goal = 40;
    b.estimate_ref = "E-104";
    const int n = survey ? static_cast<int>(survey->calls.size()) : 0;
    for (int k = 1; k <= n; ++k) {
        b.call_letters[k] = survey->calls[k - 1];
        b.station_formats[k] = k % 2 ? "AOR" : "Country";
    }
    // The combo takes the slot after the survey's last station, so n_stations_all is n + 1. Its
    // combos row points back to slots 1 and 2.
    b.call_letters[n + 1] = b.call_letters[1] + "/" + b.call_letters[2];
    b.n_stations_all = static_cast<int16_t>(n + 1);
    b.n_combos = 1;
    b.combos(1, 1) = 1, b.combos(1, 2) = 2;
    b.daypart_defs(0, 0) = static_cast<int16_t>(kParts.size());
    for (size_t p = 1; p <= kParts.size(); ++p) {
        const int pi = static_cast<int>(p);
        // Row pi holds the survey code in column 0 and a 1 for each slot covered; row 0 holds the
        // count of parts and then their order.
        b.daypart_defs(pi, 0) = static_cast<int16_t>(kParts[p - 1].code);
        b.daypart_defs(0, pi) = static_cast<int16_t>(pi);
        int qh = 0;
        for (int j : kParts[p - 1].slots) {
            b.daypart_defs(pi, j) = 1;
            qh += slot_qh(j);
        }
        b.daypart_qh[p] = static_cast<int16_t>(qh);
        b.daypart_names[p] = kParts[p - 1].name;
    }
    b.daypart_tag[4] = 1;   // the Saturday part joins Sunday
    return b;
}

// Stations chosen; laid out with every daypart, costs and spots when `laid`.
void choose(BuyCommon& b, const std::vector<int>& slots, bool laid)
{
    b.n_selected = static_cast<int16_t>(slots.size());
    b.selection(0, 0) = laid ? 2 : 0;
    const int P = b.daypart_defs(0, 0);
    for (size_t i = 0; i < slots.size(); ++i) {
        const int s = static_cast<int>(i) + 1;
        b.selection(0, s) = static_cast<int16_t>(slots[i]);
        if (!laid)
            continue;
        // Column 0 of row s is station s's count of dayparts, while selection(d, s) names its d-th
        // daypart. comments_for relies on that count.
        b.selection(s, 0) = static_cast<int16_t>(P);
        for (int d = 1; d <= P; ++d) {
            b.selection(d, s) = static_cast<int16_t>(d);
            b.unit_cost(d, s) = static_cast<float>(20 + 5 * s + 7 * d) + 0.5f;
            b.duration(d, s) = d == 2 ? 30 : 60;
            // Past 14 weeks only week 1 is filled, so the 15-week sample has one figure per
            // station and daypart. Figures run from 0 to 3: station 1, daypart 2, week 1 gives 4 %
            // 4 = 0.
            const int weeks = b.n_weeks > 14 ? 1 : b.n_weeks;
            for (int w = 1; w <= weeks; ++w)
                b.spots(d, s, w) = static_cast<int16_t>((s + d + w) % 4);
        }
    }
    if (laid)
        spotsum(b);
}

std::vector<std::string> comments_for(const BuyCommon& b)
{
    // Element 0 is a filler, as records count from 1. Then comes one entry per station and
    // daypart, with text only at a station's first daypart: three stations of five dayparts make
    // 16 elements.
    std::vector<std::string> c(1);
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= b.selection(s, 0); ++d)
            c.push_back(d == 1 ? "Live read, " + b.call_letters[b.selection(0, s)] : "");
    return c;
}

std::vector<SampleSaved> make()
{
    std::vector<SampleSaved> v;
    BuyCommon b = base_block(1, PRG_WDTCM);   // 3 weeks
    choose(b, {1, 3, 4}, true);
    v.push_back({1, "Denver at selection", b, comments_for(b)});

    // Starting again from base_block keeps the previous sample's values out. n_weeks must be
    // changed before choose, which reads it.
    b = base_block(2, PRG_WDTCS);   // 15 weeks, one figure a week
    b.flight_end = {0, 16, 4, 89};
    b.flight_text = "01/02/89 - 04/16/89";
    b.n_weeks = 15;
    b.n_days = 105;
    choose(b, {2, 5}, true);
    v.push_back({2, "Denver station sched", b, comments_for(b)});

    b = base_block(2, PRG_WDTCC);   // days
    b.schedule_unit = 1;
    b.flight_end = {0, 11, 1, 89};
    b.flight_text = "01/02/89 - 01/11/89";
    // The ten days from January 2 to 11 reach into a second week, so choose fills two weeks of
    // spots.
    b.n_weeks = 2;
    b.n_days = 10;
    choose(b, {1, 2, 15}, true);
    v.push_back({3, "Denver cost, days", b, comments_for(b)});

    b = base_block(1, PRG_WDTCD);
    v.push_back({4, "Denver dayparts", b, {}});

    b = base_block(1, PRG_WDTCM);
    choose(b, {1, 2, 3}, false);
    v.push_back({5, "Chosen, at selection", b, {}});

    b = base_block(2, PRG_WDTCC);
    choose(b, {4, 6}, false);
    v.push_back({6, "Chosen, at cost", b, {}});
    return v;
}

std::string three(int k) { return sched_digits(k); }

bool write_index(const std::string& path, int count, const std::vector<SavEntry>& entries)
{
    // The count is passed apart from the entries so that the two can disagree, as in indexbad,
    // where 12 stands over 9 names. Names are padded or cut to SAV_NAMELEN in the index's own
    // copy.
    SavIndex index;
    index.count = static_cast<int16_t>(count);
    index.entries = entries;
    for (SavEntry& e : index.entries)
        e.name.resize(SAV_NAMELEN, ' ');
    return host_write(path, savindex_encode(index));
}

std::vector<SavEntry> names(int n)
{
    std::vector<SavEntry> e;
    for (int k = 1; k <= n; ++k)
        e.push_back({static_cast<int16_t>(k), "Schedule " + three(k)});
    return e;
}

// Schedules whose step window differs by route and service: at the daypart
// step on the ranking route, Birch and Arbitron.
bool write_steps(const std::string& dir)
{
    BuyCommon birch = base_block(2, PRG_WDTCD);
    BuyCommon arbitron = birch;
    arbitron.service = "Arbitron";
    return host_write(dir + "wdtsav.001", sched_encode(birch)) && host_write(dir + "wdtsav.002", sched_encode(arbitron)) &&
           write_index(dir + "wdtsav.ctl", 2, {{1, "Birch ranking, parts"}, {2, "Arbitron ranking"}});
}

// Schedule files the loader refuses, each with an index entry: a count past
// its capacity, a survey name of the wrong form, a file cut short.
bool write_damaged(const std::string& dir)
{
    // A copy is altered here and below, so the blocks shared through sample_saved stay as they
    // were.
    BuyCommon combos = sample_saved().front().block;
    combos.n_combos = 16;
    BuyCommon base = sample_saved().front().block;
    base.file_base = "030FA89";
    std::vector<uint8_t> cut = sched_encode(sample_saved().front().block);
    cut.resize(cut.size() / 2);
    return host_write(dir + "wdtsav.001", sched_encode(combos)) && host_write(dir + "wdtsav.002", sched_encode(base)) &&
           host_write(dir + "wdtsav.003", cut) &&
           write_index(dir + "wdtsav.ctl", 3, {{1, "Sixteen combos"}, {2, "Survey name short"}, {3, "Cut short"}});
}

// Control files: one counting no schedule, one a byte longer than its records.
bool write_odd_indexes(const std::string& dir)
{
    SavIndex none;
    // This goes straight to savindex_encode, without write_index's padding, so the name brings its
    // own trailing blank.
    std::vector<uint8_t> odd = savindex_encode({1, {{1, "Denver at selection "}}});
    odd.push_back(' ');
    return host_write(dir + "indexnone/wdtsav.ctl", savindex_encode(none)) && host_write(dir + "indexodd/wdtsav.ctl", odd);
}

}  // namespace

const std::vector<SampleSaved>& sample_saved()
{
    static const std::vector<SampleSaved> v = make();
    return v;
}

bool write_sample_saved(const std::string& root)
{
    const std::string dir = root + "/variants/saved/";
    std::vector<SavEntry> entries;
    for (const SampleSaved& s : sample_saved()) {
        // The entries run 1, 2, 0, 3, 4, 5, 6, while the count written below is 6: it counts
        // schedules, not entries.
        if (s.number == 3)
            entries.push_back({0, "Deleted schedule"});   // an entry that names nothing
        entries.push_back({static_cast<int16_t>(s.number), s.name});
        if (!host_write(dir + "wdtdata/wdtsav." + three(s.number), sched_encode(s.block)))
            return false;
        // Samples 4 to 6 have no comments and so get no comments file.
        if (!s.comments.empty() && !host_write(dir + "wdtdata/comments." + three(s.number), comments_bytes(s.comments)))
            return false;
    }
    const SampleSaved& first = sample_saved().front();
    return write_index(dir + "wdtdata/wdtsav.ctl", static_cast<int>(sample_saved().size()), entries) &&
           host_write(dir + "wdtdata/oldvars.dat", oldvars_bytes(first.block)) &&
           write_index(dir + "index60/wdtsav.ctl", 60, names(60)) &&
           write_index(dir + "index500/wdtsav.ctl", 500, names(500)) &&
           write_index(dir + "indexbad/wdtsav.ctl", 12, names(9)) && write_steps(dir + "steps/") &&
           write_damaged(dir + "damaged/") && write_odd_indexes(dir);
}
