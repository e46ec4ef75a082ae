// The station ranker wdtcq as a real program: reached from the radio main
// menu through the header and daypart programs, or opened by the saved
// schedules program; its list checked against the test's own ranking of
// the sample rating file, the print byte for byte, the chain to the
// schedule selection and Esc back the whole way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/fixer.h"
#include "radio/shared/schedfile.h"
#include "tests/radio/hdrrun.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kProg = "C:\\WDTPROG\\";
const char* const kFull = "You have reached the maximum of 20 stations.  Delete some to make room.";
const char* const kNone = "You must choose at least one station before proceeding.";

// A header of a Birch market and book for adults 25-54, county analysis as
// asked, processed; in the daypart grid 6a-10a M-SU marked and Stations taken.
V to_ranker(const std::string& market, const std::string& book, bool counties)
{
    V keys = {"Enter", "\"" + market + "\"", "Enter", "\"" + book + "\"", "Enter", "\"10/02/89\"", "Enter",
              "\"11/12/89\"", "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "Enter", "Enter", "\"BRAND\""};
    if (counties)
        keys = cat(keys, {"Enter*7", "\"y\"", "Enter", "F10", "Enter", "Enter", "Enter"});
    else
        keys = cat(keys, {"F10", "Enter"});
    return cat(keys, {"Right*5", "\"x\"", "F10", "Enter"});
}

// The test's own reading of record 14: each station's sum over the cells
// of adults 25-54 (of men only: the saved schedules' demographic),
// big-endian cells of 32-byte blocks.
std::vector<long> record14(const std::string& rtg, int stations, bool men_only = false)
{
    const size_t reclen = 32 * static_cast<size_t>(stations + 1);
    EXPECT_EQ(rtg.size() % reclen, 0u);
    std::vector<long> a(static_cast<size_t>(stations) + 1, 0);
    for (int s = 1; s <= stations; ++s)
        for (int c = 0; c < 16; ++c)
            if (c % 8 >= 2 && c % 8 <= 5 && (!men_only || c < 8)) {
                const size_t at = 13 * reclen + 32 * static_cast<size_t>(s) + 2 * static_cast<size_t>(c);
                a[static_cast<size_t>(s)] += static_cast<unsigned char>(rtg[at]) * 256 + static_cast<unsigned char>(rtg[at + 1]);
            }
    return a;
}

struct Entry {
    std::string call;
    long audience;
};

// Highest first, equal ones in list order.
std::vector<Entry> ranked(std::vector<Entry> v)
{
    std::stable_sort(v.begin(), v.end(), [](const Entry& x, const Entry& y) { return x.audience > y.audience; });
    return v;
}

// The STATION RANKER as the test expects it: rank, "T" on ties, "*" for the
// chosen, the audience in hundreds.
std::string ranker_print(const std::vector<Entry>& v, const std::vector<std::string>& chosen, const std::string& market,
                         const std::string& demo, const std::string& period, const std::string& flight)
{
    auto at = [](std::string s, size_t col) {
        s.resize(col - 1, ' ');
        return s;
    };
    std::string out = "KVR Radio Quilbexer\r\n" + std::string(33, ' ') + "STATION RANKER\r\n" + std::string(35, ' ') +
                      "Metro '00\r\n" + at("   Market: " + market, 55) + "Demo: " + demo + "\r\n" +
                      at("   Period: " + period, 50) + "Flt Dates: " + flight + "\r\n\r\n" + "       6a-Mid  M-SU\r\n" +
                      std::string(26, '-') + "\r\n";
    int rank = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const bool before = i > 0 && v[i].audience == v[i - 1].audience;
        const bool after = i + 1 < v.size() && v[i].audience == v[i + 1].audience;
        if (!before)
            rank = static_cast<int>(i) + 1;
        const bool star = std::find(chosen.begin(), chosen.end(), v[i].call) != chosen.end();
        char line[64];
        std::snprintf(line, sizeof line, " %c%2d%c %-9.9s,%9ld\r\n", star ? '*' : ' ', rank, before || after ? 'T' : '.',
                      v[i].call.c_str(), v[i].audience * 100);
        out += line;
    }
    if (!chosen.empty())
        out += "\r\n* Indicates stations and combos selected for spot schedule.\r\n";
    return out + "\f";
}

// Where entry `i` (0-based) of a list of n shows: row and column of its call letters (0-based).
std::pair<int, int> place(int n, int i)
{
    const int rows = static_cast<int>(n * 0.25 + 0.9);
    const int top = n <= 64 ? 5 : n <= 72 ? 3 : 2;
    return {top + i % rows, 19 * (i / rows + 1) - 16};
}

class Wdtcq : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    std::string block_file, print_file;
    KeyedRun keyed;
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
        block_file = m.root + "/block.out";
        print_file = m.root + "/print.prn";
    }
    // The programs of C:\WDTPROG\: the real builds, the station ranker
    // saying its messages, stand-ins handing back the block they got.
    void install(const V& real, const V& probes)
    {
        for (const std::string& n : real) {
            std::string lower = n;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            ASSERT_TRUE(machine_install(m, bin_dir() + "/" + lower, kProg + n));
        }
        for (const std::string& n : probes)
            ASSERT_TRUE(machine_install(m, HDRPROBE, kProg + n));
    }
    RunResult run(const V& keys, const std::string& program = "WDTA", const V& args = {})
    {
        std::remove(block_file.c_str());
        std::remove(print_file.c_str());
        return keyed_run(m, program == "WDTA" ? cat({"Enter"}, keys) : keys, machine_path(m, kProg + program), args,
                         "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file, "HDR_RUN=wdtcq",
                          "KVR_LPT1=" + print_file},
                         &keyed);
    }
    BuyCommon block()
    {
        const std::string bytes = host_read(block_file);
        BuyCommon b;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::string survey(const std::string& variant, const std::string& file)
    {
        return host_read(m.root + "/variants/" + variant + "/wdtdata/" + file);
    }
    // The call letters shown at each entry's place, in list order.
    static V shown(const Snapshot& s, int n)
    {
        V v;
        for (int i = 0; i < n; ++i) {
            const auto [row, col] = place(n, i);
            std::string c = snap_text(s, row, col, 9);
            v.push_back(c.substr(0, c.find_last_not_of(' ') + 1));
        }
        return v;
    }
};

// DENVER's fall 1989 Birch book: 14 stations, the combos WXYZ-AF (WXYZ and
// WXYZ-FM) and ABCD+EF (ABCD and EFGH-FM).
std::vector<Entry> denver(const std::string& rtg, bool components, bool men_only = false)
{
    const V calls = {"",     "WXYZ", "WXYZ-FM", "ABCD", "EFGH-FM", "WQQQ-AF", "KAAA",   "KBBB-FM",
                     "WCCC", "WDDD-FM", "KEEE", "WFFF", "KGGG-FM", "WHHH",    "KIII-FM"};
    const std::vector<long> a = record14(rtg, 14, men_only);
    std::vector<Entry> v;
    for (int s = 1; s <= 14; ++s)
        if (s != 5 && (components || s > 4))
            v.push_back({calls[static_cast<size_t>(s)], a[static_cast<size_t>(s)]});
    return v;
}

// The list of the saved schedules' book: components kept, men only, the
// combo of WXYZ and WXYZ-FM.
std::vector<Entry> saved_list(const std::string& rtg)
{
    const std::vector<long> a = record14(rtg, 14, true);
    std::vector<Entry> list = denver(rtg, true, true);
    list.push_back({"WXYZ/WXYZ-FM", a[1] + a[2]});
    return ranked(list);
}

// The keys that move the cursor n entries down the list from its first.
V to_entry(int n)
{
    return n > 0 ? V{"Home", "Down*" + std::to_string(n)} : V{"Home"};
}

// The place of the station in the list, -1 when it is not there.
int index_of(const std::vector<Entry>& list, const std::string& call)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].call == call)
            return static_cast<int>(i);
    return -1;
}

TEST_F(Wdtcq, TheRankedListIsChosenFromPrintedAndHandedToTheScheduleSelection)
{
    install({"WDTA", "WDTCH", "WDTCD"}, {"WDTCQ", "WDTCM", "WDTCB"});
    const std::string rtg = survey("surveys", "030fa89f.rtg");
    const std::vector<long> a = record14(rtg, 14);
    std::vector<Entry> list = denver(rtg, false);
    list.push_back({"WXYZ-AF", a[1] + a[2]});
    list.push_back({"ABCD+EF", a[3] + a[4]});
    list = ranked(list);
    ASSERT_EQ(list.size(), 11u);   // columns of 3, 3, 3 and 2
    const RunResult r = run(cat(to_ranker("751", "F89", false),
                                {"@snap list", "Enter", "Space", "End", "Space", "@snap chosen", "F3", "@snap combos", "Esc",
                                 "@snap again", "Enter", "@snap bar", "\"p\"", "Enter", "@snap box", "Esc", "\"p\"", "Enter",
                                 "Enter", "\"p\"", "Enter", "Down", "Enter", "\"c\"", "\"s\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{kNone});
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "wdtcm kept\n");
    const Snapshot s = snap("list");
    EXPECT_EQ(snap_text(s, 1, 31, 17), "STATION SELECTION");
    EXPECT_EQ(snap_attr(s, 1, 31), 15);
    EXPECT_EQ(snap_text(s, 1, 54, 25), "Ranked on M-SU 6a-Mid AQH");
    EXPECT_EQ(snap_text(s, 0, 29, 1), "\u2554");   // the title's box
    EXPECT_EQ(snap_attr(s, 0, 29), 14);
    EXPECT_EQ(snap_text(s, 3, 0, 1), "\u2554");    // the list's box, rows 4 to R + 6
    EXPECT_EQ(snap_text(s, 8, 0, 1), "\u255A");
    EXPECT_EQ(snap_text(s, 4, 3, 13), "Stations #1-3");
    EXPECT_EQ(snap_text(s, 4, 22, 13), "Stations #4-6");
    EXPECT_EQ(snap_text(s, 4, 41, 13), "Stations #7-9");
    EXPECT_EQ(snap_text(s, 4, 60, 15), "Stations #10-11");
    V want;
    for (const Entry& e : list)
        want.push_back(e.call);
    EXPECT_EQ(shown(s, 11), want);   // no AF station, no component of a combo
    EXPECT_EQ(snap_text(s, 5, 2, 1), "\u25BA");
    EXPECT_EQ(snap_attr(s, 5, 2), 14);
    EXPECT_EQ(snap_text(s, 22, 8, 64), "Move arrows to stations.  [Space Bar] chooses.  Enter when done.");
    EXPECT_EQ(snap_text(s, 23, 0, 15), " [F10]: Process");
    const Snapshot c = snap("chosen");
    EXPECT_EQ(snap_attr(c, 5, 3), 113);             // the first and the last chosen
    EXPECT_EQ(snap_attr(c, place(11, 10).first, place(11, 10).second), 113);
    EXPECT_EQ(snap_attr(c, 6, 3), 0x17);
    EXPECT_EQ(snap_text(snap("combos"), 1, 2, 6), "COMBOS");
    EXPECT_EQ(shown(snap("again"), 11), want);       // back from the combos, the choice kept
    EXPECT_EQ(snap_attr(snap("again"), 5, 3), 113);
    const Snapshot bar = snap("bar");
    const char* const labels[] = {" Schedule Selection ", " Criteria ", " Print ", " Modify ", " Save "};
    const int cols[] = {3, 29, 45, 58, 73};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(snap_text(bar, 21, cols[i] - 1, static_cast<int>(std::string(labels[i]).size())), labels[i]);
    EXPECT_EQ(snap_attr(bar, 21, 2), 113);
    EXPECT_EQ(snap_text(bar, 20, 0, 1), "\u2554");
    const Snapshot box = snap("box");
    EXPECT_NE(snap_row(box, 21).find("Use arrows to move to choice, then press Enter to select"), std::string::npos);
    EXPECT_EQ(snap_text(box, 10, 31, 14), " All Stations ");
    EXPECT_EQ(snap_attr(box, 10, 31), 113);
    EXPECT_EQ(snap_text(box, 11, 31, 14), " Top 20       ");
    // Esc printed nothing; All and Top 20 each the whole list of 11.
    const std::string page = ranker_print(list, {list[0].call, list[10].call}, "DENVER Birch   ", "Adults 25-54 ",
                                          "FALL 1989", "10/02/89-11/12/89");
    EXPECT_EQ(host_read(print_file), page + page);
    const BuyCommon b = block();
    ASSERT_EQ(b.n_selected, 2);
    EXPECT_EQ(b.call_letters[static_cast<size_t>(b.selection(0, 1))], list[0].call);
    EXPECT_EQ(b.call_letters[static_cast<size_t>(b.selection(0, 2))], list[10].call);
    EXPECT_EQ(b.selection(0, 3), 0);
    EXPECT_EQ(b.selection(0, 0), 0);   // nothing chosen before: no change to re-fit
    EXPECT_EQ(b.progress, 4);
}

// A survey of 80 stations: four columns of 20 without a box; the 21st
// station refused; Esc to the daypart selection keeps the new choice.
TEST_F(Wdtcq, EightyStationsFillFourColumnsAndTheTwentyFirstIsRefused)
{
    install({"WDTA", "WDTCH", "WDTCD"}, {"WDTCQ", "WDTCM", "WDTCB"});
    ASSERT_TRUE(hdr_copy_variant(m, "header"));
    const std::string rtg = survey("header", "033sp89f.rtg");
    const std::vector<long> a = record14(rtg, 80);
    std::vector<Entry> list;
    for (int s = 1; s <= 80; ++s) {
        std::string digits = std::to_string(s);
        digits.insert(0, 3 - digits.size(), '0');
        list.push_back({(s % 2 ? "K" : "W") + digits + (s % 3 ? "" : "-FM"), a[static_cast<size_t>(s)]});
    }
    list = ranked(list);
    V choose;
    for (int i = 0; i < 21; ++i)
        choose = cat(choose, {"Space", "Down"});
    const RunResult r = run(cat(to_ranker("754", "SP89", false),
                                cat(cat({"@snap list"}, choose),
                                    {"@snap full", "Esc", "@snap grid", "F10", "Enter", "@snap kept", "Enter", "Enter"})));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{kFull});
    const Snapshot s = snap("list");
    EXPECT_EQ(snap_text(s, 0, 31, 17), "STATION SELECTION");
    EXPECT_EQ(snap_text(s, 0, 54, 25), "Ranked on M-SU 6a-Mid AQH");
    EXPECT_EQ(snap_text(s, 1, 3, 14), "Stations #1-20");
    EXPECT_EQ(snap_text(s, 1, 60, 15), "Stations #61-80");
    EXPECT_EQ(snap_text(s, 2, 0, 1), " ");   // no box
    V want;
    for (const Entry& e : list)
        want.push_back(e.call);
    EXPECT_EQ(shown(s, 80), want);
    const Snapshot full = snap("full");
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(snap_attr(full, 2 + i % 20, 19 * (i / 20 + 1) - 16), i < 20 ? 113 : 0x17) << i;
    EXPECT_EQ(snap_text(snap("grid"), 1, 31, 17), "DAYPART SELECTION");
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(snap_attr(snap("kept"), 2 + i % 20, 19 * (i / 20 + 1) - 16), i < 20 ? 113 : 0x17) << i;
    const BuyCommon b = block();
    ASSERT_EQ(b.n_selected, 20);
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(b.call_letters[static_cast<size_t>(b.selection(0, k))], list[static_cast<size_t>(k - 1)].call) << k;
}

// The whole set-up chain of the first route as the programs built, then
// Esc back through each of them to the main menu.
TEST_F(Wdtcq, TheSetUpChainRunsToTheScheduleSelectionAndEscWalksBack)
{
    install({"WDTA", "WDTCH", "WDTCB", "WDTCD", "WDTCQ", "WDTCM"}, {});
    const RunResult r =
        run(cat(to_ranker("751", "F89", true), {"@snap ranker", "Space", "Enter", "Enter", "@snap schedule", "Esc",
                                                 "@snap ranker2", "Esc", "@snap grid", "Esc", "@snap counties", "Esc",
                                                 "@snap header", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_text(snap("ranker"), 1, 31, 17), "STATION SELECTION");
    std::string top;
    for (int row = 0; row < 3; ++row)
        top += snap_row(snap("schedule"), row);
    EXPECT_NE(top.find("SCHEDULE SELECTION"), std::string::npos) << top;
    const Snapshot back = snap("ranker2");
    EXPECT_EQ(snap_text(back, 1, 31, 17), "STATION SELECTION");
    EXPECT_EQ(snap_attr(back, 5, 3), 113);   // still chosen
    EXPECT_EQ(snap_text(snap("grid"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(snap_text(snap("counties"), 1, 32, 16), "COUNTY SELECTION");
    EXPECT_EQ(snap_text(snap("header"), 1, 34, 11), "HEADER DATA");
}

// A laid-out schedule opened by the saved-schedules program's Modify at
// Stations; one station swapped for another; on the chain to the schedule
// selection the schedule is re-fitted and every kept cell keeps its cost,
// spots and comment.
TEST_F(Wdtcq, ModifyAtStationsOpensTheScheduleAndAChangedChoiceIsRefitted)
{
    install({"WDTA", "WDTCK"}, {"WDTCQ", "WDTCM", "WDTCD"});
    for (const char* f : {"wdtsav.ctl", "wdtsav.001", "comments.001"})
        ASSERT_TRUE(machine_write(m, std::string("C:\\WDTDATA\\") + f, survey("saved", f)));
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon old;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &old, &why), 0) << why;
    ASSERT_EQ(old.selection(0, 0), 2);
    ASSERT_EQ(old.front_choice, 1);
    const std::vector<std::string> old_comments = comments_read("C:\\WDTDATA\\COMMENTS.001");
    const std::vector<Entry> list = saved_list(survey("surveys", "030fa89f.rtg"));
    ASSERT_EQ(list.size(), 14u);
    auto index = [&](const std::string& call) { return index_of(list, call); };
    const V chosen = {old.call_letters[static_cast<size_t>(old.selection(0, 1))],
                      old.call_letters[static_cast<size_t>(old.selection(0, 2))],
                      old.call_letters[static_cast<size_t>(old.selection(0, 3))]};
    ASSERT_EQ(chosen, (V{"WXYZ", "ABCD", "EFGH-FM"}));
    const V swap = cat(cat(to_entry(index("ABCD")), {"Space"}), cat(to_entry(index("KAAA")), {"Space"}));
    const RunResult r = run(cat({"\"m\"", "Enter", "Down*2", "Enter", "@snap steps", "Down*2", "Enter", "@snap loaded", "Enter",
                                 "\"p\"", "Enter", "Enter", "\"m\"", "Enter"},
                                cat(swap, {"Enter", "Enter"})));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcm kept\n");
    EXPECT_EQ(snap_text(snap("steps"), 8, 29, 20), " Stations           ");
    const Snapshot loaded = snap("loaded");
    EXPECT_EQ(snap_text(loaded, 1, 31, 17), "STATION SELECTION");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto [row, col] = place(14, static_cast<int>(i));
        const bool on = std::find(chosen.begin(), chosen.end(), list[i].call) != chosen.end();
        EXPECT_EQ(snap_attr(loaded, row, col), on ? 113 : 0x17) << list[i].call;
        std::string format;
        for (int st = 1; st <= old.n_stations_all; ++st)
            if (old.call_letters[static_cast<size_t>(st)] == list[i].call)
                format = old.station_formats[static_cast<size_t>(st)];
        format.resize(7, ' ');
        EXPECT_EQ(snap_text(loaded, row, col + 10, 7), format) << list[i].call;
    }
    // WXYZ and WXYZ-FM tie; the print shows the saved choice.
    EXPECT_EQ(list[index("WXYZ") + 1].call == "WXYZ-FM" || list[index("WXYZ") - 1].call == "WXYZ-FM", true);
    EXPECT_EQ(host_read(print_file),
              ranker_print(list, chosen, "DENVER Birch   ", "Adults 25-54", "FALL 1989", "01/02/89 - 01/22/89"));
    ASSERT_NE(host_read(print_file).find("T WXYZ     ,"), std::string::npos);
    ASSERT_NE(host_read(print_file).find("T WXYZ-FM  ,"), std::string::npos);

    const BuyCommon now = block();
    ASSERT_EQ(now.n_selected, 3);
    const V after = {now.call_letters[static_cast<size_t>(now.selection(0, 1))],
                     now.call_letters[static_cast<size_t>(now.selection(0, 2))],
                     now.call_letters[static_cast<size_t>(now.selection(0, 3))]};
    EXPECT_EQ(after, (V{"WXYZ", "EFGH-FM", "KAAA"}));
    EXPECT_EQ(now.selection(0, 0), 2);   // re-fitted
    EXPECT_EQ(now.progress, 4);
    // WXYZ stays station 1, EFGH-FM moves from 3 to 2: every cell with it.
    const std::vector<std::string> comments = comments_read("C:\\WDTDATA\\COMMENTS.001");
    auto first_record = [](const BuyCommon& b, int j) {
        int rec = 1;
        for (int i = 1; i < j; ++i)
            rec += b.selection(i, 0);
        return rec;
    };
    // A combined daypart is one cell: its first part holds the cost, spots
    // and comment, the parts joined to it are laid out blank.
    const std::pair<int, int> kept[] = {{1, 1}, {3, 2}};
    for (const auto& [jo, jn] : kept) {
        ASSERT_EQ(now.selection(jn, 0), old.selection(jo, 0)) << jn;
        for (int k = 1; k <= old.selection(jo, 0); ++k) {
            EXPECT_EQ(now.selection(k, jn), old.selection(k, jo));
            const bool joined = k > 1 && old.daypart_tag[static_cast<size_t>(old.selection(k - 1, jo))] > 0;
            EXPECT_EQ(now.unit_cost(k, jn), joined ? 0.0f : old.unit_cost(k, jo)) << jn << " " << k;
            EXPECT_EQ(now.duration(k, jn), joined ? 60 : old.duration(k, jo)) << jn << " " << k;
            for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                EXPECT_EQ(now.spots(k, jn, w), joined ? 0 : old.spots(k, jo, w)) << jn << " " << k << " " << w;
            const size_t ro = static_cast<size_t>(first_record(old, jo) + k - 1);
            const size_t rn = static_cast<size_t>(first_record(now, jn) + k - 1);
            ASSERT_LT(ro, old_comments.size());
            ASSERT_LT(rn, comments.size());
            EXPECT_EQ(comments[rn], old_comments[ro]) << jn << " " << k;
        }
    }
    // The new station comes in with its cells blank.
    for (int k = 1; k <= now.selection(3, 0); ++k) {
        EXPECT_EQ(now.unit_cost(k, 3), 0.0f);
        EXPECT_EQ(now.spots(k, 3, 1), 0);
    }
    EXPECT_EQ(comments[1].substr(0, 15), "Live read, WXYZ");
}

// The changed choice saved from the bar, then the schedule opened again at
// Stations in a second run: the saved file, its comments and the list all
// hold the new choice.
TEST_F(Wdtcq, AChangedChoiceSavedFromTheBarReopensAsSaved)
{
    install({"WDTA", "WDTCK"}, {"WDTCQ", "WDTCM", "WDTCD"});
    for (const char* f : {"wdtsav.ctl", "wdtsav.001", "comments.001"})
        ASSERT_TRUE(machine_write(m, std::string("C:\\WDTDATA\\") + f, survey("saved", f)));
    const V open = {"\"m\"", "Enter", "Down*2", "Enter", "Down*2", "Enter"};
    // ABCD unchosen: the choice is WXYZ and EFGH-FM.
    const int abcd = index_of(saved_list(survey("surveys", "030fa89f.rtg")), "ABCD");
    ASSERT_GE(abcd, 0);
    RunResult r = run(cat(cat(open, cat({"@snap before"}, to_entry(abcd))),
                          {"Space", "Enter", "\"s\"", "@snap save", "Enter", "Enter", "@snap saved", "\"m\"", "Enter", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_attr(snap("save"), 21, 72), 113);   // S from Schedule Selection takes Save
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    ASSERT_EQ(saved.n_selected, 2);
    EXPECT_EQ(saved.call_letters[static_cast<size_t>(saved.selection(0, 1))], "WXYZ");
    EXPECT_EQ(saved.call_letters[static_cast<size_t>(saved.selection(0, 2))], "EFGH-FM");
    EXPECT_EQ(saved.selection(0, 0), 2);   // re-fitted before the save
    EXPECT_EQ(saved.current_program, 4);
    EXPECT_EQ(saved.progress, 4);
    EXPECT_EQ(saved.unit_cost(1, 2), 20 + 5 * 3 + 7 + 0.5f);   // EFGH-FM's first cell, from station 3 to 2
    const std::vector<std::string> comments = comments_read("C:\\WDTDATA\\COMMENTS.001");
    ASSERT_GT(comments.size(), static_cast<size_t>(saved.selection(1, 0) + 1));
    EXPECT_EQ(comments[static_cast<size_t>(saved.selection(1, 0) + 1)].substr(0, 18), "Live read, EFGH-FM");
    // Opened again: the list shows the saved choice; nothing changed, nothing re-fitted.
    r = run(cat(open, {"@snap reopened", "Enter", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcm kept\n");
    const Snapshot again = snap("reopened");
    for (int i = 0; i < 14; ++i) {
        const auto [row, col] = place(14, i);
        std::string call = snap_text(again, row, col, 9);
        call = call.substr(0, call.find_last_not_of(' ') + 1);
        EXPECT_EQ(snap_attr(again, row, col), call == "WXYZ" || call == "EFGH-FM" ? 113 : 0x17) << call;
    }
    const BuyCommon b = block();
    EXPECT_EQ(b.n_selected, 2);
    EXPECT_EQ(b.selection(0, 0), 2);
    EXPECT_EQ(b.unit_cost(1, 2), saved.unit_cost(1, 2));
}

TEST_F(Wdtcq, AMissingRatingFileGoesBackToTheDaypartSelection)
{
    install({"WDTA", "WDTCK"}, {"WDTCQ", "WDTCM", "WDTCD"});
    for (const char* f : {"wdtsav.ctl", "wdtsav.001", "comments.001"})
        ASSERT_TRUE(machine_write(m, std::string("C:\\WDTDATA\\") + f, survey("saved", f)));
    std::remove(machine_path(m, "C:\\WDTDATA\\030FA89F.RTG").c_str());
    std::remove(machine_path(m, "C:\\WDTDATA\\030fa89f.rtg").c_str());
    const RunResult r = run({"\"m\"", "Enter", "Down*2", "Enter", "Down*2", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{"Rating file missing."});
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "wdtcd kept\n");
    EXPECT_EQ(block().n_selected, 3);
}

}  // namespace
