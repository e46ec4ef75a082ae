// The header check and the processing after F10: the reference book, its
// stations and universes, the combos that fit, the station descriptions.
#include <algorithm>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/radiosurvey.h"
#include "planner/wdtph/wdtph.h"
#include "radio/shared/catalogue.h"
#include "radio/shared/combos.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Checks the header at F10 and then loads the shared planner data from the chosen books. ph_check
// gives 0 or the field to go back to, with fail showing the message on the way. ph_process sets
// book_index first, because the survey, combo and description file names are built from that slot.
// Combos load before descriptions, since they extend call_letters and n_stations_all, which the
// description loop runs over.
int fail(const std::string& message, int field)
{
    MESSAGE(message);
    return field;
}

// Trailing blanks are cut so that a padded call compares equal to an unpadded one; a string of
// blanks gives an empty string.
std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

}  // namespace

int ph_check(PlanCommon* c, const PlanHeader& h)
{
    if (c->market_number == 0)
        return fail("You must enter a market.", PF_MARKET);
    // Without a market looked up in this run the cursor goes to the market field, not to the
    // books.
    if (c->book_count == 0)
        return fail("You must enter at least one book.", h.market_looked_up ? PF_BOOKS : PF_MARKET);
    for (int n = 1; n <= c->book_count; ++n)
        if (survey_index(h.surveys, c->book_files[static_cast<size_t>(n)]) < 0)
            return fail("No surveys are available for selected book #" + std::to_string(n) + ".", PF_BOOKS);
    if (c->stat_choice[0] == 0 && c->stat_choice[1] == 0)
        return fail("You must choose at least one geography/statistic.", PF_STATS);
    if (c->demo_cells(0, 0) == 0)
        return fail("You must specify at least one demographic group.", PF_DEMOS);
    return 0;
}

int ph_reference(const PlanCommon& c)
{
    int best = 1, best_key = -1;
    for (int n = 1; n <= c.book_count; ++n) {
        const std::string& f = c.book_files[static_cast<size_t>(n)];
        // The year digits sit at positions 5 and 6, so a shorter name is passed over; if every
        // name is, slot 1 stands.
        if (f.size() < 7)
            continue;
        const int year = (f[5] - '0') * 10 + (f[6] - '0');
        // For 033SP88N the year is 88 and the key is 880 plus the season number of "SP"; the
        // factor ten leaves the last digit for the season.
        const int key = year * 10 + season_of_code(f.substr(3, 2));
        if (key > best_key) {
            best_key = key;
            best = n;
        }
    }
    return best;
}

bool ph_process(PlanCommon* c)
{
    c->book_index = static_cast<int16_t>(ph_reference(*c));
    const std::string path = c->data_dir + c->book_files[static_cast<size_t>(c->book_index)] + ".arb";
    ArbSurvey s;
    // On a refusal book_index is the one field already changed; stations and universes keep their
    // earlier values.
    if (const int rc = arb_read(path.c_str(), PLAN_MAXSTATIONS, &s); rc != 0) {
        MESSAGE(survey_refusal(path, rc));
        return false;
    }
    // The number picks a row of demo_cells in the loop below, so anything outside 1 to 3 falls
    // back to 1.
    if (c->current_demo < 1 || c->current_demo > 3)
        c->current_demo = 1;
    c->demo_universe = 0;
    for (int cell = 0; cell < 16; ++cell) {
        // The shared field has 16 bits: a universe of 40000 is stored as 32767, and demo_universe
        // adds up these limited values.
        c->cell_universe[static_cast<size_t>(cell)] =
            static_cast<int16_t>(std::clamp(s.universes[static_cast<size_t>(cell)], 0L, 32767L));
        if (c->demo_cells(c->current_demo, cell) > 0)
            c->demo_universe += static_cast<float>(c->cell_universe[static_cast<size_t>(cell)]);
    }
    c->n_stations_all = static_cast<int16_t>(s.station_count());
    // Survey stations count from 0 and call_letters from 1. Slots past the last station are
    // emptied, so no name of an earlier book stays.
    for (int i = 1; i <= PLAN_MAXSTATIONS; ++i)
        c->call_letters[static_cast<size_t>(i)] = i <= s.station_count() ? s.stations[static_cast<size_t>(i - 1)][0]
                                                                           : std::string();
    ph_load_combos(c);
    ph_load_descriptions(c);
    return true;
}

// Combos take the call_letters slots right after the stations: with 40 stations, combo 1 goes to
// slot 41. n_stations_all must count stations alone on entry, as ph_process leaves it, because the
// combos kept are added to it here.
void ph_load_combos(PlanCommon* c)
{
    const int stations = c->n_stations_all;
    // Clearing comes before the file is looked for, so a missing or unreadable combo file leaves
    // no combos.
    for (int k = 1; k <= PLAN_MAXCOMBOS; ++k) {
        c->combos(k, 1) = c->combos(k, 2) = 0;
        if (stations + k <= PLAN_MAXSTATIONS)
            c->call_letters[static_cast<size_t>(stations + k)].clear();
    }
    c->n_combos = 0;
    // The combo file belongs to the market and not to one book: 033SP88N leads to 033combo.wdt.
    const std::string path =
        c->data_dir + c->book_files[static_cast<size_t>(c->book_index)].substr(0, 3) + "combo.wdt";
    std::vector<ComboEntry> entries;
    if (!FNEXIST(path) || !combo_read(path, &entries))
        return;
    const std::vector<ComboFit> kept = combo_fit(entries, c->call_letters.data(), stations, PLAN_MAXSTATIONS);
    for (size_t k = 0; k < kept.size(); ++k) {
        c->call_letters[static_cast<size_t>(stations) + k + 1] = kept[k].name;
        c->combos(static_cast<int>(k) + 1, 1) = static_cast<int16_t>(kept[k].first);
        c->combos(static_cast<int>(k) + 1, 2) = static_cast<int16_t>(kept[k].second);
    }
    c->n_combos = static_cast<int16_t>(kept.size());
    c->n_stations_all = static_cast<int16_t>(stations + c->n_combos);
}

void ph_load_descriptions(PlanCommon* c)
{
    const std::string base = c->data_dir + c->book_files[static_cast<size_t>(c->book_index)];
    if (!FNEXIST(base + ".ctr") || !FNEXIST(base + ".scn"))
        return;
    CtrFile ctr;
    std::vector<ScnStation> scn;
    if (ctr_read((base + ".ctr").c_str(), &ctr) != 0 || scn_read((base + ".scn").c_str(), &scn) != 0)
        return;
    // The control file's count limits the search, but never beyond the records read; a negative
    // count becomes 0.
    const size_t records = std::min(scn.size(), static_cast<size_t>(std::max(0L, ctr.stations)));
    for (int i = 1; i <= c->n_stations_all; ++i) {
        std::string& desc = c->station_desc[static_cast<size_t>(i)];
        desc.clear();
        // The first record with the same call wins. A station or combo without a match keeps the
        // empty description set above.
        for (size_t r = 0; r < records; ++r)
            if (trimmed(scn[r].call) == c->call_letters[static_cast<size_t>(i)]) {
                desc = scn[r].format;
                break;
            }
    }
}
