/*
 * Builds four survey books in memory and writes each as a control file and a ratings file. The
 * figures are computed from station number, record, cell and book, so each run gives the same
 * ones. plan_arb and plan_rtg both ask carries which stations a book holds, and they must agree: a
 * station's place in the control file's list is also its block in the ratings.
 */
#include "tools/sampledata/plansurveys.h"

#include <algorithm>
#include <cctype>

#include "tools/sampledata/hostfs.h"

namespace {

constexpr int kStations = 26;
constexpr int kRecords = 128;

// Station numbers start at 1. From 5 on the name is built: 5 gives KLV5-FM and 6 gives WLV6, which
// plan_arb then lists as AM because it has no -FM.
std::string call(int i)
{
    static const char* const first[] = {"WAAA", "WBBB", "WCCC", "WDDD"};
    if (i <= 4)
        return first[i - 1];
    return std::string(i % 2 ? "K" : "W") + "LV" + std::to_string(i) + (i % 3 ? "-FM" : "");
}

std::string format(int i)
{
    static const char* const formats[] = {"COUNTRY", "NEWS/TALK", "ADULT CONTEMPORARY", "OLDIES", "CLASSIC ROCK"};
    return formats[i % 5];
}

int figure(int station, int record, int cell, int book)
{
    if (record == 4 && station <= 3) {
        static const int kMorning[3][4] = {{20, 15, 18, 12}, {0, 12, 10, 9}, {0, 0, 0, 0}};
        return kMorning[station - 1][book];
    }
    // Stays between 3 and 19: station 5, record 1, cell 0 of book 0 gives 3 + 38 % 17 = 7.
    return 3 + (station * 7 + record * 3 + cell + book * 5) % 17;
}

bool carries(const PlanSurvey& s, int station) { return !(s.book == 1 && station == 4); }

}  // namespace

const std::vector<PlanSurvey>& plan_surveys()
{
    static const std::vector<PlanSurvey> all = {
        {"033SP88N", 0}, {"033FA88N", 1}, {"033WI89N", 2}, {"033SU89N", 3}};
    return all;
}

ArbSurvey plan_arb(const PlanSurvey& s)
{
    static const char* const periods[] = {"SPRING 1988", "FALL 1988", "WINTER 1989", "SUMMER 1989"};
    ArbSurvey a;
    a.market = "LAKEVIEW";
    a.period = periods[s.book];
    a.area = "METRO";
    for (int c = 0; c < SURVEY_CELLS; ++c) {
        long u = 1000;
        if (s.book == 3 && (c == 3 || c == 4))
            u = 0;
        else if (s.book == 3 && c >= 10 && c <= 13)
            u = 1;
        a.universes[static_cast<size_t>(c)] = u;
    }
    a.headings = {"STATION", "FORMAT", "CALL", "FREQ", "BAND", "CITY", "HOME"};
    for (int i = 1; i <= kStations; ++i)
        if (carries(s, i))
            a.stations.push_back({call(i), format(i), call(i).find("-FM") != std::string::npos ? "FM" : "AM",
                                  a.market, "H"});
    a.first = static_cast<long>(a.stations.size()) + 1;
    return a;
}

RtgFile plan_rtg(const PlanSurvey& s)
{
    // Station numbers in file order. Book 1 leaves out station 4, so station 5 takes block 4 there
    // but keeps the figures of number 5.
    std::vector<int> stations;
    for (int i = 1; i <= kStations; ++i)
        if (carries(s, i))
            stations.push_back(i);
    RtgFile f = rtg_make(static_cast<int>(stations.size()), kRecords);
    for (int r = 1; r <= kRecords; ++r)
        for (int c = 0; c < SURVEY_CELLS; ++c) {
            long total = 0;
            for (size_t b = 0; b < stations.size(); ++b) {
                const int v = figure(stations[b], r, c, s.book);
                rtg_set(&f, r, static_cast<int>(b + 1), c, static_cast<uint16_t>(v));
                total += v;
            }
            // Block 0 holds the cell's sum over the stations. The cap keeps the cast from
            // wrapping; 26 stations of at most 20 reach only 520.
            rtg_set(&f, r, 0, c, static_cast<uint16_t>(std::min(total, 65535L)));
        }
    return f;
}

bool write_plan_surveys(const std::string& root)
{
    const std::string dir = root + "/variants/planner/wdtdata/";
    for (const PlanSurvey& s : plan_surveys()) {
        std::string lower = s.base;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!host_write(dir + lower + ".arb", arb_text(plan_arb(s))) ||
            !host_write(dir + lower + ".rtg", plan_rtg(s).bytes))
            return false;
    }
    return true;
}
