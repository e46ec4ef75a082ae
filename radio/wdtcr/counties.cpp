// The county columns: each station's cume in the counties of the two
// county groups, as a rating of the county area.
#include <algorithm>
#include <cstdlib>

#include "formats/countyfiles.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcr/wdtcr.h"

namespace {

std::string trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// With the count at 0 a later county_load returns at once, and with empty groups rank_columns adds
// no county columns.
void county_off(BuyCommon* b)
{
    b->county_count = 0;
    b->county_group1 = {};
    b->county_group2 = {};
    b->county_names = {};
}

}  // namespace

// Returns true only when all four files were read and their tables built. Missing or unreadable
// files switch the counties off in b, while a differing county count sets mismatch and leaves the
// county settings as they are, so the caller can tell the two apart.
bool county_load(BuyCommon* b, CountyData* c, bool* mismatch)
{
    *c = CountyData{};
    *mismatch = false;
    if (b->county_count <= 0)
        return false;
    const std::string base = b->data_dir + b->file_base;
    for (const char* ext : {".cty", ".ctr", ".scn", ".ccn"})
        if (!FNEXIST(base + ext)) {
            MESSAGE(CR_COUNTY_FILES);
            county_off(b);
            return false;
        }
    CtrFile ctr;
    std::vector<ScnStation> scn;
    std::vector<CcnCounty> ccn;
    const int survey = std::max(0, b->n_stations_all - b->n_combos);
    std::vector<std::vector<float>> cty;
    int rc = ctr_read((base + ".ctr").c_str(), &ctr);
    // Checked before the other files are read, because the group lists hold county numbers that
    // have a meaning only within the same set of counties.
    if (rc == 0 && ctr.counties != b->county_count) {
        MESSAGE(CR_COUNTY_CHECK);
        *mismatch = true;
        return false;
    }
    if (rc == 0)
        rc = scn_read((base + ".scn").c_str(), &scn);
    if (rc == 0)
        rc = ccn_read((base + ".ccn").c_str(), &ccn);
    if (rc == 0)
        rc = cty_read((base + ".cty").c_str(), survey, &cty);
    if (rc != 0) {
        MESSAGE(CR_COUNTY_FILES);
        county_off(b);
        return false;
    }
    c->on = true;
    c->area_universe = std::strtof(trimmed(ctr.universes[0]).c_str(), nullptr);
    // Maps a station number to its record in the county files, counted from 1. A station that
    // isn't found keeps 0 and gets a cume of 0 in every county.
    c->scn_record.assign(static_cast<size_t>(survey) + 1, 0);
    for (int i = 1; i <= survey; ++i) {
        const std::string call = trimmed(b->call_letters[static_cast<size_t>(i)]);
        // The search stops at the survey's station count, the same count that cty_read is given
        // for the cumes.
        for (size_t r = 0; r < scn.size() && static_cast<int>(r) < survey; ++r)
            if (trimmed(scn[r].call) == call) {
                c->scn_record[static_cast<size_t>(i)] = static_cast<int>(r) + 1;
                break;
            }
    }
    // Element 0 is a filler here and in the cume table below, so both are indexed directly by the
    // county numbers of the groups, which start at 1.
    c->universe.assign(ccn.size() + 1, 0.0f);
    for (size_t k = 0; k < ccn.size(); ++k)
        c->universe[k + 1] = ccn[k].universe;
    c->cume.assign(1, {});
    for (const std::vector<float>& county : cty)
        c->cume.push_back(county);
    return true;
}

// Adds up the cumes of the group's counties and divides by the universe of the whole county area,
// not by that of the group. Without loaded data or a positive universe all entries stay 0, which
// also avoids dividing by zero.
std::vector<float> county_ratings(const BuyCommon& b, const CountyData& c, int group)
{
    const int n = std::clamp<int>(b.n_stations_all, 0, BUY_MAXSTATIONS);
    const int survey = std::max(0, n - b.n_combos);
    std::vector<float> out(static_cast<size_t>(n) + 1, 0.0f);
    const std::array<int16_t, 51>& g = group == 1 ? b.county_group1 : b.county_group2;
    if (!c.on || c.area_universe <= 0)
        return out;
    // Gives 0 for any station, county or record out of range, so the loops below needn't check the
    // numbers taken from the group and combo tables.
    auto cume = [&](int county, int station) {
        if (station < 1 || station > survey || county < 1 || county >= static_cast<int>(c.cume.size()))
            return 0.0f;
        const int r = c.scn_record[static_cast<size_t>(station)];
        const std::vector<float>& v = c.cume[static_cast<size_t>(county)];
        return r >= 1 && r <= static_cast<int>(v.size()) ? v[static_cast<size_t>(r - 1)] : 0.0f;
    };
    // Element 0 of a group holds the number of its members; the county numbers start at element 1.
    const int members = std::clamp<int>(g[0], 0, BUY_MAXCOUNTIES);
    for (int i = 1; i <= n; ++i) {
        float sum = 0;
        for (int m = 1; m <= members; ++m) {
            const int k = g[static_cast<size_t>(m)];
            if (i <= survey) {
                sum += cume(k, i);
                continue;
            }
            const int combo = i - survey;
            const float u = k >= 1 && k < static_cast<int>(c.universe.size()) ? c.universe[static_cast<size_t>(k)] : 0;
            // Only combos need the county's own universe, as a divisor; a station's cume was
            // already added above.
            if (u <= 0)
                continue;
            const float a = cume(k, b.combos(combo, 1)), x = cume(k, b.combos(combo, 2));
            // Counts people reached by both stations once, taking the two audiences as
            // independent. With u = 1000, a = 200 and x = 100 the share missed is 0.8 * 0.9 =
            // 0.72, so the combo reaches 280 and not 300.
            sum += u * (1.0f - (1.0f - a / u) * (1.0f - x / u));
        }
        // A sum of 280 in an area of 7000 is a rating of 4.0.
        out[static_cast<size_t>(i)] = sum / c.area_universe * 100.0f;
    }
    return out;
}
