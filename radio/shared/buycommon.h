// BUYCOMMON: the common block of the radio buying programs, kept across every
// chain from one program to the next. The variables are listed in the block's
// order; arrays are indexed as the programs index them, (d, s) for a cell
// (daypart d of selected station s).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/arrays.h"

// Capacities that follow from the layout.
constexpr int BUY_MAXSEL = 20;        // selected stations
constexpr int BUY_MAXDAYPARTS = 20;   // dayparts, and dayparts per station
constexpr int BUY_MAXWEEKS = 14;      // flight weeks held week by week
constexpr int BUY_MAXSTATIONS = 80;   // station list, combos included
constexpr int BUY_MAXCOMBOS = 15;
constexpr int BUY_MAXDEMOS = 3;
constexpr int BUY_MAXCOUNTIES = 50;
constexpr int BUY_MAXWINDOWS = 5;

using CellReals = Arr2<float, 21, 26>;
using CellInts = Arr2<int16_t, 21, 26>;

struct BuyCommon {
    int16_t window_depth = 0;
    std::string data_dir;
    std::array<uint8_t, 4> spare{};
    std::string agency;
    int16_t ratings_loaded = 0;
    int16_t colour_set = 0;
    std::string book;
    std::string brand;
    double budget = 0;
    std::string campaign;
    std::string client;
    int16_t county_count = 0;
    float cpp_goal = 0;
    int16_t current_demo = 0;
    int16_t current_daypart = 0;
    int16_t totals_ready = 0;
    std::string saved_file;
    int16_t start_mode = 0;
    std::string estimate_ref;
    std::string flight_text;
    float freq_goal = 0;
    float grp_goal = 0;
    int16_t include_components = 0;
    int16_t progress = 0;
    std::string market_name;
    int16_t market_number = 0;
    int16_t n_stations_all = 0;
    int16_t n_selected = 0;
    int16_t n_combos = 0;
    int16_t front_choice = 0;
    std::string file_base;
    int16_t primary_area = 0;
    int16_t rank_statistic = 0;
    float reach_goal = 0;
    std::string schedule_name;
    int16_t current_program = 0;
    std::string service;
    std::string printer_start;
    std::string printer_end;
    std::string page_eject;
    CellReals audience;
    std::array<int16_t, 4> flight_start{};
    CellReals unit_cost;
    Arr2<int16_t, 16, 3> combos;
    std::array<std::string, 51> county_names;
    std::array<int16_t, 51> county_group1{};
    std::array<int16_t, 51> county_group2{};
    CellReals cume_audience;
    int16_t schedule_unit = 0;
    int16_t n_weeks = 0;
    int16_t n_days = 0;
    std::array<std::string, 4> demo_names;
    Arr2<int16_t, 4, 16> demo_cells;
    std::array<int16_t, 26> daypart_tag{};
    Arr2<int16_t, 21, 64> daypart_defs;
    std::array<std::string, 26> daypart_names;
    CellInts selection;
    CellReals reach;
    CellInts duration;
    std::array<int16_t, 4> flight_end{};
    std::array<std::string, 81> station_formats;
    std::array<int16_t, 7> statistics{};
    Arr2<int16_t, 3, 16> universes;
    std::array<float, 3> book_universe{};
    std::array<int16_t, 21> daypart_qh{};
    Arr3<int16_t, 21, 26, 15> spots;
    std::array<std::string, 81> call_letters;
    std::array<int16_t, 6> win_attr{};
    std::array<int16_t, 6> win_bottom{};
    std::array<int16_t, 6> win_left{};
    std::array<int16_t, 6> win_top{};
    Arr2<std::string, 6, 26> win_save;
};

// The block of the running buying program.
extern BuyCommon BUYCOMMON;

// Program numbers of `current_program` and `progress`; 9 names the frequency
// distribution program in `combos`(0,1).
enum : int16_t {
    PRG_WDTCH = 1, PRG_WDTCB = 2, PRG_WDTCD = 3, PRG_WDTCQ = 4, PRG_WDTCR = 5,
    PRG_WDTCC = 6, PRG_WDTCM = 7, PRG_WDTCS = 8, PRG_WDTCF = 9,
};

// The block as it travels between programs: kind tag, version, and the
// largest size a block of this layout can have.
constexpr const char* BUY_KIND = "BUYCOMMN";
constexpr uint16_t BUY_VERSION = 1;
uint32_t buy_maxsize();

std::vector<uint8_t> buy_encode(const BuyCommon& c);
// Fills `c` from a handed-on block. False, with `c` fresh, when the bytes do
// not make exactly one block or a count lies outside its range.
bool buy_decode(const std::vector<uint8_t>& bytes, BuyCommon* c);
// The first count outside its range, as "name=value"; empty when all are in range.
std::string buy_badcount(const BuyCommon& c);
