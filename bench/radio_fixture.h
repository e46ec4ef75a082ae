// A radio schedule of 20 stations x 20 dayparts of the sample's 72-station
// survey, its rating records in memory, for the radio benchmarks.
#pragma once
#include <set>

#include "radio/shared/buycommon.h"
#include "radio/shared/cume.h"
#include "tools/sampledata/surveys.h"

namespace {

// Sets up a complete radio buy in memory from the last sample survey: its rating file, one
// demographic, 20 dayparts taken from kRanges, and 20 stations with spots in their cells. The
// tables count from 1 and keep totals in row or column 0. Each source file that includes this
// header gets its own copy.
struct Range {
    int first, last, code;
};

// Monday-Friday, Saturday and Sunday ranges, some with their own records.
const Range kRanges[20] = {
    {2, 5, 27},   {2, 5, 0},    {6, 10, 29},  {6, 10, 0},   {11, 14, 30}, {11, 14, 0},  {15, 19, 26},
    {15, 19, 0},  {2, 19, 25},  {2, 19, 0},   {1, 5, 0},    {2, 14, 0},   {6, 19, 0},   {23, 26, 40},
    {23, 40, 0},  {27, 31, 0},  {44, 61, 0},  {48, 52, 45}, {3, 4, 0},    {12, 18, 0},
};

struct Fixture {
    RtgFile f;
    BuyCommon b;
    Fixture()
    {
        const SampleSurvey& big = sample_surveys().back();
        f = sample_rtg(big);
        b.service = "Birch   ";
        b.primary_area = 1;
        b.n_stations_all = static_cast<int16_t>(big.calls.size());
        for (int c = 0; c < 16; ++c)
            b.universes(0, c) = static_cast<int16_t>(sample_universe(c));
        b.demo_cells(0, 0) = 1;
        // Demographic 1 is made of cells 2 to 5, and book_universe below adds up the same four, so
        // change them together.
        for (int c = 2; c <= 5; ++c)
            b.demo_cells(1, c) = 1;
        b.current_demo = 1;
        b.book_universe[0] = static_cast<float>(sample_universe(2) + sample_universe(3) + sample_universe(4) +
                                                sample_universe(5));
        b.daypart_defs(0, 0) = 20;
        for (int p = 1; p <= 20; ++p) {
            const Range& r = kRanges[p - 1];
            b.daypart_defs(p, 0) = static_cast<int16_t>(r.code);
            for (int j = r.first; j <= r.last; ++j) {
                b.daypart_defs(p, j) = 1;
                // Range 6, slots 11 to 14 without a code, also gets 32 to 35; range 2 gets none,
                // as 2 is not a multiple of 3.
                if (r.last < 21)   // the same hours on Saturday for Monday-Friday ranges of no code
                    b.daypart_defs(p, j + 21) = r.code == 0 && p % 3 == 0;
            }
            // Worked out from the row just filled, so it must follow the slot loop.
            b.daypart_qh[static_cast<size_t>(p)] = static_cast<int16_t>(slots_qh(daypart_slots(b, p)));
        }
        b.n_selected = 20;
        for (int s = 1; s <= 20; ++s) {
            // Every third station, 3 to 60, which stays within the survey's 72.
            b.selection(0, s) = static_cast<int16_t>(3 * s);
            b.selection(s, 0) = 20;
            for (int d = 1; d <= 20; ++d) {
                b.selection(d, s) = static_cast<int16_t>(d);
                b.duration(d, s) = 60;
                // Gives 0 to 3 spots, so a quarter of the cells are empty.
                b.spots(d, s, 0) = static_cast<int16_t>((s + d) % 4);
            }
        }
    }
};

// Built on the first call and then shared, so one benchmark's changes are seen by the next.
Fixture& fixture()
{
    static Fixture fx;
    return fx;
}

}  // namespace
