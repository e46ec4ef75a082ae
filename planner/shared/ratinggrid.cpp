/*
 * Describes the two rating grids as data and supplies their figures. grid_read adds up the
 * audiences of the selected stations over the cells of the current demographic, and the two cell
 * functions turn an audience into a percentage of the universe. Columns and selected stations both
 * count from 1 in the table passed between them.
 */
#include "planner/shared/ratinggrid.h"

#include "formats/radiosurvey.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/rtgsum.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// Headings and records go by the same index. The midnight record stands last, so that a grid one
// column shorter loses just that hour.
const GridSpec HOUR_GRID = {
    "wdtpe",
    "wdtpm.exe",
    "HOUR BY HOUR",
    {56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 55},
    {" 5a ", " 6a ", " 7a ", " 8a ", " 9a ", " 10a", " 11a", " 12n", " 1p ", " 2p ", " 3p ", " 4p ", " 5p ",
     " 6p ", " 7p ", " 8p ", " 9p ", " 10p", " 11p", " 12m"},
    true,
};

const GridSpec DAYPART_GRID = {
    "wdtpm", "wdtpe.exe", "MAJOR DAYPARTS", {4, 6, 7, 3, 5, 8, 2, 9, 14}, {}, false,
};

int grid_columns(const GridSpec& g, const std::string& service)
{
    const int n = static_cast<int>(g.records.size());
    // The name is compared with its padding to eight characters.
    return g.hours && service == "Birch   " ? n - 1 : n;
}

int grid_max_first(const GridSpec& g, const std::string& service)
{
    // With 13 columns in view, 19 - 13 + 1 = 7 and 20 - 13 + 1 = 8.
    return g.hours ? (service == "Birch   " ? 7 : 8) : 1;
}

std::string grid_cell(float audience, float universe)
{
    const double r = universe > 0 ? static_cast<double>(audience) / static_cast<double>(universe) * 100.0 : 0.0;
    // Below 0.05 the mask would show 0.0, so the cell is left blank, as it is for a universe of 0.
    return r < 0.05 ? "    " : FNMASK(r, "##.#");
}

std::string grid_print_cell(const GridSpec& g, float audience, float universe)
{
    const double r = universe > 0 ? static_cast<double>(audience) / static_cast<double>(universe) * 100.0 : 0.0;
    const char* mask = g.hours ? "###.#" : "#####.#";
    return r < 0.05 ? std::string(g.hours ? 5 : 7, ' ') : FNMASK(r, mask);
}

bool grid_read(const GridSpec& g, const PlanCommon& c, std::vector<std::vector<float>>* v)
{
    const std::string name = c.data_dir + FNTRIM(c.book_files[static_cast<size_t>(c.book_index)], 0) + ".rtg";
    if (!FNEXIST(name)) {
        MESSAGE("Rating file missing.");
        return false;
    }
    // Combos stand after the plain stations: with 100 entries and 2 combos, S is 98 and entry 100
    // is combo 2.
    const int S = c.n_stations_all - c.n_combos;
    RtgFile f;
    if (const int rc = rtg_read(name.c_str(), S, &f); rc != 0) {
        MESSAGE(survey_refusal(name, rc));
        return false;
    }
    CellFlags flags{};
    for (int cell = 0; cell < 16; ++cell)
        flags[static_cast<size_t>(cell)] = c.demo_cells(c.current_demo, cell);
    const size_t K = g.records.size();
    // Row 0 and column 0 are unused. After a false return the table may be only partly filled.
    v->assign(K + 1, std::vector<float>(static_cast<size_t>(c.n_selected + 1), 0.0f));
    for (size_t k = 1; k <= K; ++k) {
        const uint8_t* rec = rtg_record(f, g.records[k - 1]);
        if (rec == nullptr) {
            MESSAGE(survey_refusal(name, SURVEY_DAMAGED));
            return false;
        }
        for (int i = 1; i <= c.n_selected; ++i) {
            const int n = c.selected_stations[static_cast<size_t>(i)];
            float sum = 0;
            if (n <= S) {
                sum = RTGSUM(n, flags, rec, f.reclen);
            } else {
                const int combo = n - S;
                // A combo has no figures of its own in the file: its two components are added.
                sum = RTGSUM(c.combos(combo, 1), flags, rec, f.reclen) + RTGSUM(c.combos(combo, 2), flags, rec, f.reclen);
            }
            (*v)[k][static_cast<size_t>(i)] = sum;
        }
    }
    return true;
}
