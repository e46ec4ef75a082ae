// The county files of the survey and the two groups.
#include <vector>

#include "formats/countyfiles.h"
#include "radio/shared/stnformats.h"
#include "radio/shared/userlib.h"
#include "radio/wdtcb/wdtcb.h"

// Moves the county choice between the stored groups and the marks the list works on, and fills the
// block from the survey's files. A stored group has its count in [0] and county numbers after it;
// marks_of accepts them in any order, skips numbers outside the table and merges duplicates, and
// store_groups writes them back sorted. load_counties returns an empty string on success or the
// message to show.
CountyMarks marks_of(const BuyCommon& b)
{
    CountyMarks marks{};
    const std::array<int16_t, 51>* groups[] = {&b.county_group1, &b.county_group2};
    for (int g = 0; g < 2; ++g) {
        const auto& t = *groups[g];
        for (int k = 1; k <= t[0] && k <= BUY_MAXCOUNTIES; ++k)
            if (t[static_cast<size_t>(k)] >= 1 && t[static_cast<size_t>(k)] <= BUY_MAXCOUNTIES)
                marks[static_cast<size_t>(t[static_cast<size_t>(k)])][static_cast<size_t>(g)] = true;
    }
    return marks;
}

void store_groups(BuyCommon* b, const CountyMarks& marks)
{
    std::array<int16_t, 51>* groups[] = {&b->county_group1, &b->county_group2};
    for (int g = 0; g < 2; ++g) {
        auto& t = *groups[g];
        // Clearing the whole table sets the count to 0 and removes numbers left beyond a shorter
        // list.
        t = {};
        // The count is raised and used as the index in one step: counties 3 and 7 give {2, 3, 7}.
        for (int c = 1; c <= BUY_MAXCOUNTIES; ++c)
            if (marks[static_cast<size_t>(c)][static_cast<size_t>(g)])
                t[static_cast<size_t>(++t[0])] = static_cast<int16_t>(c);
    }
}

std::string load_counties(BuyCommon* b)
{
    const std::string base = b->data_dir + b->file_base.substr(0, 8);
    // All four files must exist before one is read.
    for (const char* ext : {".cty", ".ctr", ".ccn", ".scn"})
        if (!FNEXIST(base + ext))
            return "One or more county data files are missing.";
    CtrFile ctr;
    const std::string ctr_path = base + ".ctr";
    if (const int rc = ctr_read(ctr_path.c_str(), &ctr); rc != 0)
        return ctr_path + " is damaged: its layout is not that of a county file.";
    if (ctr.counties > BUY_MAXCOUNTIES)
        return ctr_path + " names " + std::to_string(ctr.counties) + " counties, more than the " +
               std::to_string(BUY_MAXCOUNTIES) + " a schedule can take.";
    std::vector<CcnCounty> counties;
    const std::string ccn_path = base + ".ccn";
    if (ccn_read(ccn_path.c_str(), &counties) != 0 || static_cast<long>(counties.size()) < ctr.counties)
        return ccn_path + " is damaged: it does not hold the counties its control file names.";
    // The block is first written here, after every check, so a refusal leaves its count and names
    // as they were.
    b->county_count = static_cast<int16_t>(ctr.counties);
    // The vector counts from 0 and the names from 1; names past the count are emptied.
    for (int c = 1; c <= BUY_MAXCOUNTIES; ++c)
        b->county_names[static_cast<size_t>(c)] = c <= b->county_count ? counties[static_cast<size_t>(c - 1)].name : "";
    load_station_formats(b);
    return "";
}
