// The survey files of the criteria grid: control, station, county and the
// qualitative files, each tested before it is read.
#include <algorithm>
#include <cstdlib>

#include "formats/radiosurvey.h"
#include "radio/shared/userlib.h"
#include "radio/wdtcg/wdtcg.h"

namespace {

// Only trailing blanks go; a string of nothing but blanks becomes empty.
std::string trim(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// ul_exists answers 0 when the file is there.
bool present(const GridBlock& g, const char* ext) { return ul_exists(g.data_dir + g.file_base + ext) == 0; }

std::string host(const GridBlock& g, const char* ext) { return g.data_dir + g.file_base + ext; }

}  // namespace

GridBlock grid_from_buy(const BuyCommon& b)
{
    GridBlock g;
    g.data_dir = b.data_dir;
    g.file_base = b.file_base;
    g.book = b.book;
    g.market_name = b.market_name;
    g.service = b.service;
    g.page_eject = b.page_eject;
    g.colour_set = b.colour_set;
    // Clamped because the value indexes demo_names; the same number then picks the demo's cells.
    const int demo = std::clamp<int>(b.current_demo, 0, BUY_MAXDEMOS);
    g.demo_name = b.demo_names[static_cast<size_t>(demo)];
    g.cells = demo_flags(b, demo);
    // The combos are included in the total count, so taking them off leaves the survey's own
    // stations.
    g.survey = b.n_stations_all - b.n_combos;
    for (int k = 1; k <= std::clamp<int>(b.n_selected, 0, BUY_MAXSEL); ++k)
        g.rows.push_back(b.selection(0, k));
    // Copied whole from slot 0, so the positions in g.rows index these lists without a shift.
    g.calls.assign(b.call_letters.begin(), b.call_letters.end());
    g.formats.assign(b.station_formats.begin(), b.station_formats.end());
    // The pair at 0 is a filler that lets combo k stand at index k.
    g.combos.assign(1, {0, 0});
    for (int k = 1; k <= std::clamp<int>(b.n_combos, 0, BUY_MAXCOMBOS); ++k)
        g.combos.push_back({b.combos(k, 1), b.combos(k, 2)});
    // The block's areas are 0-2 for primary areas 1-3.
    const int a = b.primary_area - 1;
    g.metro_universe = a >= 0 && a <= 2 ? b.book_universe[static_cast<size_t>(a)] : 0.0f;
    return g;
}

int control_index(const GridData& d, const std::string& call)
{
    // Calls are compared on their first seven characters without trailing blanks. The result
    // counts from 1, the first match wins, and 0 means no match; a blank call matches nothing.
    const std::string want = trim(call.substr(0, std::min<size_t>(call.size(), 7)));
    for (size_t i = 0; i < d.scn.size(); ++i)
        if (trim(d.scn[i].call.substr(0, std::min<size_t>(d.scn[i].call.size(), 7))) == want && !want.empty())
            return static_cast<int>(i) + 1;
    return 0;
}

// An empty string means success, here and in the grid functions below; anything else is the
// message to show. Only the .arb and .rtg files can stop the start. The others just decide whether
// the location and profile grids are offered.
std::string grid_start(const GridBlock& g, GridData* d)
{
    ArbSurvey arb;
    // wdtcg_run compares this message by its text to choose the main menu as the way back, so the
    // two strings must stay the same.
    if (!present(g, ".arb") || arb_read(host(g, ".arb").c_str(), 100, &arb) != 0)
        return "Survey control file missing";
    d->std_universe = std_demo_universes(arb.universes);
    if (!present(g, ".rtg"))
        return "Rating file missing.";
    d->location = present(g, ".ctr") && present(g, ".scn") && present(g, ".wld");
    d->profile = present(g, ".ctr") && present(g, ".scn") && present(g, ".ccn") && present(g, ".qcn") &&
                 present(g, ".edf") && present(g, ".qdf");
    return "";
}

// The .ctr and .scn both grids need.
std::string grid_control(const GridBlock& g, GridData* d)
{
    CtrFile ctr;
    if (!present(g, ".ctr") || ctr_read(host(g, ".ctr").c_str(), &ctr) != 0)
        return "Fatal error -- 'Lumenfold' control file missing";
    // The universes are stored as text; strtof gives 0 for a blank one.
    for (size_t i = 0; i < 4; ++i)
        d->ctr_universe[i] = std::strtof(trim(ctr.universes[i]).c_str(), nullptr);
    d->categories = static_cast<int>(ctr.categories);
    if (!present(g, ".scn") || scn_read(host(g, ".scn").c_str(), &d->scn) != 0)
        return "Station control file missing";
    return "";
}

std::string grid_location(const GridBlock& g, GridData* d)
{
    // The control files come first, and their message is passed on unchanged.
    if (const std::string m = grid_control(g, d); !m.empty())
        return m;
    if (!present(g, ".wld") || wld_read(host(g, ".wld").c_str(), &d->wld) != 0)
        return "Fatal error -- 'Lumenfold' location of listening file missing";
    return "";
}

std::string grid_profile(const GridBlock& g, GridData* d)
{
    // The profile grid words a missing .scn differently. The test is on the text returned by
    // grid_control, so a change there must be made here too.
    if (const std::string m = grid_control(g, d); !m.empty())
        return m == "Station control file missing" ? "Fatal error -- station control file missing" : m;
    std::vector<QcnCategory> qcn;
    if (!present(g, ".qcn") || qcn_read(host(g, ".qcn").c_str(), &qcn) != 0)
        return "Fatal -- qualitative control file missing";
    // The order fixes the index in category and category_data: 0 income, 1 education, 2
    // occupation.
    const char* const names[3] = {"HOUSEHOLD INCOME", "EDUCATIONAL ATTAINMENT", "OCCUPATION"};
    for (size_t c = 0; c < 3; ++c) {
        d->category[c] = 0;
        // Keeps the first record with the name. Its place is stored from 1, so 0 can mean not
        // found: a match in the third record gives 3.
        for (size_t r = 0; r < qcn.size(); ++r)
            if (qcn[r].name == names[c] && d->category[c] == 0) {
                d->category[c] = static_cast<int>(r) + 1;
                d->category_data[c] = qcn[r].data;
            }
        if (d->category[c] == 0)
            return "Fatal error -- categories not found";
    }
    // Replaces the count that grid_control took from the .ctr file with the number of records
    // actually read.
    d->categories = static_cast<int>(qcn.size());
    std::vector<CcnCounty> ccn;
    if (!present(g, ".ccn") || ccn_read(host(g, ".ccn").c_str(), &ccn) != 0)
        return "Fatal error -- county control file missing";
    // One county is enough to set a flag for the whole market, and code A sets both. The flags are
    // never cleared here.
    for (const CcnCounty& c : ccn) {
        d->black = d->black || c.ethnic == 'B' || c.ethnic == 'A';
        d->spanish = d->spanish || c.ethnic == 'S' || c.ethnic == 'A';
    }
    if (!present(g, ".edf") || edf_read(host(g, ".edf").c_str(), &d->edf) != 0)
        return "Fatal error -- 'Lumenfold' ethnic file missing";
    if (!present(g, ".qdf") || qdf_read(host(g, ".qdf").c_str(), &d->qdf) != 0)
        return "Fatal error -- 'Lumenfold' qualitative file missing";
    return "";
}
