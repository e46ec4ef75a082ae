// wdtcg, the criteria grid: the selected stations judged on exclusive cume,
// where their audience listens, and its ethnic, income, education and
// occupation profile. The grids work on a GridBlock, filled from the
// buying block here and from the planning block by the planner's form.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "radio/shared/buycommon.h"
#include "radio/shared/qualdemo.h"
#include "radio/shared/rtgsum.h"

// What the grids read of a common block.
struct GridBlock {
    std::string data_dir, file_base, book, market_name, service, demo_name;
    std::string page_eject;
    int colour_set = 0;
    CellFlags cells{};
    int survey = 0;                           // stations of the survey
    std::vector<int> rows;                    // list positions of the rows
    std::vector<std::string> calls, formats;  // by list position, 1..
    std::vector<std::array<int, 2>> combos;   // components of combo k, 1..
    float metro_universe = 0;                 // divisor of the rating columns
    size_t age_len = 5;                       // characters of the age text, 0 the rest of the name
    bool planner = false;                     // the planner's form of the report
    bool birch() const { return service.rfind("Birch", 0) == 0; }
};

GridBlock grid_from_buy(const BuyCommon& b);

// The survey as the grids read it.
struct GridData {
    std::array<float, 12> std_universe{};
    std::array<float, 4> ctr_universe{};      // persons 12+, adults, men, women
    std::vector<ScnStation> scn;
    std::vector<WldRecord> wld;
    std::vector<EdfRecord> edf;
    std::vector<QdfRecord> qdf;
    std::array<int, 3> category{};            // .qcn records of income, education, occupation
    std::array<std::array<bool, 4>, 3> category_data{};
    int categories = 0;
    bool black = false, spanish = false;      // counties of those types
    bool location = false, profile = false;   // the files present
};

// Reads what the start-up needs: "" or the message that ends the program
// ("Survey control file missing" is the one that goes to the main menu).
std::string grid_start(const GridBlock& g, GridData* d);
// The profile files (.ccn, .qcn, .edf, .qdf); "" or the fatal message.
std::string grid_profile(const GridBlock& g, GridData* d);
// The location file; "" or the fatal message.
std::string grid_location(const GridBlock& g, GridData* d);

// The station's control index: its record in the .scn, 0 when not there.
int control_index(const GridData& d, const std::string& call);

// Daypart choices of grid 1: Metro/exclusive cume 0-4, location 0-4,
// away from home 0-2.
struct Grid1Dayparts {
    int metro = 0, location = 0, away = 0;
};
constexpr int kAqhRecords[5] = {4, 6, 7, 3, 14};
constexpr int kExclRecords[5] = {51, 52, 53, 50, 54};
constexpr int kAwayRecords[3] = {48, 47, 49};

// One grid's figures: 13 values per row (1..12 used), as ratings or shares.
struct GridValues {
    std::vector<std::array<float, 13>> v;    // row k-1
    std::array<std::string, 3> group_names;  // grid 2, per category
};

// Grid 1 and grid 2 values, ready to show (ratings and shares); "" or the
// message of a rating file that cannot be read.
std::string grid1_values(const GridBlock& g, const GridData& d, const Grid1Dayparts& dp, GridValues* out);
std::string grid2_values(const GridBlock& g, const GridData& d, GridValues* out);

// "##.#", 4 blanks below 0.05.
std::string rating_text(float v);
// A composition of 8 characters: blank when unavailable or 0, " 100%   " from
// 99.95 up, else "##.#%   ".
std::string comp_text(float v, bool available);

// Sorts `order` (row numbers) on column c, largest first, by passes that
// swap neighbours only when the upper is strictly smaller.
void grid_rerank(const GridValues& vals, int column, std::vector<int>* order);

// The screen: mode 1 grid 1 only, 2 grid 1 then grid 2, 3 grid 2 only.
int wdtcg_run();
