// The planning block as the criteria grid reads it.
#include <algorithm>

#include "planner/shared/reportframe.h"
#include "planner/wdtpb/wdtpb.h"

namespace {

// Only trailing blanks go, leading and inner ones stay. A name of nothing but blanks comes back
// empty.
std::string trim_right(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace

GridBlock grid_from_plan(const PlanCommon& c)
{
    GridBlock g;
    // Clamping to 0..PLAN_MAXBOOKS keeps both lookups below inside the book tables, whatever index
    // the planning block carries.
    const size_t book = static_cast<size_t>(std::clamp<int>(c.book_index, 0, PLAN_MAXBOOKS));
    g.data_dir = c.data_dir;
    g.file_base = c.book_files[book];
    g.book = trim_right(c.book_names[book]);
    g.market_name = c.market_name;
    g.service = c.service;
    // A code of 0 leaves page_eject at its default instead of storing a NUL character as the eject
    // string.
    if (c.page_eject_code != 0)
        g.page_eject = std::string(1, static_cast<char>(c.page_eject_code));
    g.colour_set = c.colour_set;
    const int demo = std::clamp<int>(c.current_demo, 0, PLAN_MAXDEMOS);
    // The header pads its names; the age text is the rest of the name.
    g.demo_name = trim_right(c.demo_names[static_cast<size_t>(demo)]);
    for (int j = 0; j < 16; ++j)
        g.cells[static_cast<size_t>(j)] = c.demo_cells(demo, j);
    const int combos = std::clamp<int>(c.n_combos, 0, PLAN_MAXCOMBOS);
    // The station total counts the combos as well, so they are taken off: 40 entries with 3 combos
    // give a survey of 37.
    g.survey = c.n_stations_all - combos;
    // The selection is numbered from 1, so slot 0 is skipped.
    for (int k = 1; k <= std::clamp<int>(c.n_selected, 0, PLAN_MAXSTATIONS); ++k)
        g.rows.push_back(c.selected_stations[static_cast<size_t>(k)]);
    g.calls.assign(c.call_letters.begin(), c.call_letters.end());
    g.formats.assign(c.station_desc.begin(), c.station_desc.end());
    // The pair at index 0 is a filler that lets combo k stand at index k, the numbering c.combos
    // uses.
    g.combos.assign(1, {0, 0});
    for (int k = 1; k <= combos; ++k)
        g.combos.push_back({c.combos(k, 1), c.combos(k, 2)});
    g.metro_universe = c.demo_universe;
    g.age_len = 0;
    g.planner = true;
    return g;
}

std::string plan_grid_menu(int screen, int colour_set)
{
    static const std::vector<BarItem> kOnly = {{" Menu ", 5}, {" Daypart ", 20}, {" Demo ", 35}, {" Print ", 50},
                                               {" Modify ", 65}};
    static const std::vector<BarItem> kOfTwo = {{" Next Screen ", 5}, {" Daypart ", 20}, {" Demo ", 35},
                                                {" Print ", 50},      {" Modify ", 65}};
    static const std::vector<BarItem> kSecond = {{" Menu ", 11}, {" Demo ", 28}, {" Print ", 45}, {" Modify ", 62}};
    const std::vector<BarItem>& bar = screen == 1 ? kOnly : screen == 2 ? kOfTwo : kSecond;
    // REPORTMENU numbers the items from 1, hence the item - 1 below. The bar's size, given as
    // third argument, is also the number of " Modify ", which closes all three bars. The label is
    // returned with its blanks, so a caller has to compare it with them.
    const int item = REPORTMENU(bar, 1, static_cast<int>(bar.size()), colour_set, true);
    return bar[static_cast<size_t>(item - 1)].label;
}
