// The area files of the survey and the average quarter-hour audience of
// each area for a daypart.
#include <algorithm>
#include <cmath>

#include "formats/radiosurvey.h"
#include "radio/shared/catalogue.h"
#include "radio/shared/cume.h"
#include "radio/shared/rtgsum.h"
#include "radio/shared/userlib.h"
#include "radio/wdtcr/wdtcr.h"

namespace {

// Strips blanks only, not tabs. An empty or all-blank string gives "" here, since substr from npos
// would throw.
std::string trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The rating flags sit at statistics[area] and the hundreds flags three places on, so area 2 is
// wanted when either entry 2 or entry 5 is set.
bool wanted(const BuyCommon& b, int area)
{
    return b.statistics[static_cast<size_t>(area)] != 0 || b.statistics[static_cast<size_t>(area + 3)] != 0;
}

}  // namespace

// Swaps the eighth character of the survey name for the area's own letter: 030FA89M with area 2
// gives 030FA89A. An empty result means that there is no such survey, and rank_areas then leaves
// the area out.
std::string companion_base(const std::string& base, int area)
{
    if (base.size() != 8)
        return "";
    const char letter = area_letter(base[7], area);
    return letter ? base.substr(0, 7) + letter : "";
}

// Each logical record takes stations + 1 physical records, block 0 first, and the result counts
// from 1. Record 27, block 12 of 12 stations is 26 * 13 + 12 + 1 = 351.
long cume_block_record(int record, int stations, int block)
{
    return static_cast<long>(record - 1) * (stations + 1) + block + 1;
}

bool birch_service(const BuyCommon& b) { return b.service.rfind("Birch", 0) == 0; }

std::vector<RArea> rank_areas(const BuyCommon& b, std::vector<std::string>* messages)
{
    const int survey = std::max(0, b.n_stations_all - b.n_combos);
    const int primary = std::clamp<int>(b.primary_area, 1, 3);
    std::vector<RArea> out;
    std::vector<int> same(static_cast<size_t>(survey) + 1);
    for (int i = 1; i <= survey; ++i)
        same[static_cast<size_t>(i)] = i;
    // The primary area goes in first even when none of its statistics is wanted, because the cume
    // column, print_part and the rank fallback rely on it. Its block list is the identity: station
    // i is block i.
    out.push_back({primary, b.file_base, false, survey, same});
    if (birch_service(b))
        return out;
    for (int a = 1; a <= 3; ++a) {
        if (a == primary || !wanted(b, a))
            continue;
        const std::string base = companion_base(b.file_base, a);
        if (base.empty())
            continue;
        // Mapped means that exactly one of the two areas is the ADI. The station order is then not
        // taken as shared, and the blocks are found by call letters below.
        RArea r{a, base, (a == AREA_ADI) != (primary == AREA_ADI), survey, same};
        if (r.mapped) {
            ArbSurvey arb;
            const std::string path = b.data_dir + base + ".arb";
            if (const int rc = arb_read(path.c_str(), 999, &arb); rc != 0) {
                messages->push_back(survey_refusal(path, rc));
                // Block 0 makes area_aqh skip the station, so the area keeps its columns but its
                // figures stay 0.
                r.block.assign(r.block.size(), 0);
                out.push_back(r);
                continue;
            }
            // From here on the block size is that of the companion survey, not of the primary one;
            // area_aqh passes it to rtg_read and checks the blocks against it.
            r.stations = arb.station_count();
            for (int i = 1; i <= survey; ++i) {
                // Stays 0 when the companion survey doesn't list the station; otherwise it is the
                // first matching position, counted from 1.
                int at = 0;
                for (int j = 0; j < static_cast<int>(arb.stations.size()) && !at; ++j)
                    if (trimmed(arb.stations[static_cast<size_t>(j)][0]) == trimmed(b.call_letters[static_cast<size_t>(i)]))
                        at = j + 1;
                r.block[static_cast<size_t>(i)] = at;
            }
        }
        out.push_back(r);
    }
    return out;
}

std::vector<float> area_aqh(const BuyCommon& b, const RArea& a, int d, std::string* message)
{
    const int n = std::clamp<int>(b.n_stations_all, 0, BUY_MAXSTATIONS);
    const int survey = std::max(0, n - b.n_combos);
    // Indexed by entry number: 1 to survey are stations, the combos follow, and 0 is unused. Every
    // early return hands back this full-sized table of zeros.
    std::vector<float> aqh(static_cast<size_t>(n) + 1, 0.0f);
    const std::string path = b.data_dir + a.base + ".rtg";
    if (!FNEXIST(path)) {
        *message = "Rating file " + path + " is missing. Cannot read AQH's.";
        return aqh;
    }
    RtgFile f;
    if (const int rc = rtg_read(path.c_str(), a.stations, &f); rc != 0) {
        *message = survey_refusal(path, rc);
        return aqh;
    }
    const CellFlags flags = demo_flags(b, b.current_demo);
    const int code = d >= 1 && d <= BUY_MAXDAYPARTS ? b.daypart_defs(d, 0) : 0;
    const int single = aqh_record(code);
    const int weight = daypart_quarters(b, d);
    auto sum = [&](int record, int block) {
        const uint8_t* rec = rtg_record(f, record);
        return rec ? RTGSUM(block, flags, rec, f.reclen) : 0.0f;
    };
    for (int i = 1; i <= survey; ++i) {
        const int block = a.block[static_cast<size_t>(i)];
        if (block < 1 || block > a.stations)
            continue;
        float v = 0;
        // A daypart with its own audience record is read straight from it. Any other is averaged
        // over its hour slots, and one without quarter-hours stays 0.
        if (single) {
            v = sum(single, block);
        } else if (weight > 0) {
            for (int k = 1; k <= 63; ++k)
                if (b.daypart_defs(d, k) != 0)
                    v += static_cast<float>(slot_weight(k)) * sum(slot_record(k), block);
            // Each slot counted by its weight, so the total is divided by the daypart's
            // quarter-hours and rounded to a whole number: 250 over 20 gives 12.5, which becomes
            // 13.
            v = std::floor(v / static_cast<float>(weight) + 0.5f);
        }
        aqh[static_cast<size_t>(i)] = v;
    }
    // Must follow the station loop, whose results are added here. A member number outside the
    // stations counts as 0, so a combo can't be built from another combo.
    for (int k = 1; k <= b.n_combos && survey + k <= n; ++k) {
        auto of = [&](int s) { return s >= 1 && s <= survey ? aqh[static_cast<size_t>(s)] : 0.0f; };
        aqh[static_cast<size_t>(survey + k)] = of(b.combos(k, 1)) + of(b.combos(k, 2));
    }
    return aqh;
}
