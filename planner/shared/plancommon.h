// PLANCOMMON: the common block of the radio planner programs, kept across
// every switch from one planner program to the next. The variables are listed
// in the block's order.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/arrays.h"

// Capacities that follow from the layout.
constexpr int PLAN_MAXBOOKS = 5;
constexpr int PLAN_MAXDEMOS = 3;
constexpr int PLAN_MAXSTATIONS = 100;   // station list, combos included
constexpr int PLAN_MAXCOMBOS = 15;
constexpr int PLAN_MAXWINDOWS = 5;

struct PlanCommon {
    int16_t colour_set = 0;
    int16_t printer_start_code = 0;
    int16_t current_demo = 0;
    std::string data_dir;
    int16_t page_eject_code = 0;
    int16_t include_components = 0;
    int16_t book_index = 0;
    std::string market_name;
    int16_t market_number = 0;
    int16_t book_count = 0;
    int16_t n_combos = 0;
    int16_t n_stations_all = 0;
    int16_t n_selected = 0;
    int16_t avail_books = 0;
    int16_t prev_program = 0;
    int16_t chosen_program = 0;
    float demo_universe = 0;
    std::string program_suffix;
    int16_t report_factor = 0;
    int16_t report_status = 0;
    std::string service;
    int16_t printer_end_code = 0;
    int16_t window_depth = 0;
    std::array<std::string, 6> book_names;
    Arr2<int16_t, 16, 3> combos;
    std::array<std::string, 4> demo_names;
    Arr2<int16_t, 4, 16> demo_cells;
    std::array<std::string, 101> station_desc;
    std::array<int16_t, 2> stat_choice{};
    std::array<int16_t, 16> cell_universe{};
    std::array<std::string, 6> book_files;
    std::array<std::string, 101> call_letters;
    std::array<int16_t, 101> selected_stations{};
    std::array<int16_t, 6> win_attr{};
    std::array<int16_t, 6> win_bottom{};
    std::array<int16_t, 6> win_left{};
    std::array<int16_t, 6> win_top{};
    Arr2<std::string, 6, 26> win_save;
};

// The block of the running planner program.
extern PlanCommon PLANCOMMON;

// Program numbers of `chosen_program` and `prev_program`.
enum : int16_t {
    PLN_WDTPT = 1, PLN_WDTPC = 2, PLN_WDTPE = 3, PLN_WDTPP = 4, PLN_WDTPB = 5,
    PLN_WDTPD = 6, PLN_WDTPH = 7, PLN_WDTPM = 8, PLN_WDTPQ = 9,
};
constexpr int PLAN_PROGRAMS = 9;

// The file of a program number: "wdtpt.exe" .. "wdtpq.exe"; "wdtpa.exe" for
// any other number.
std::string plan_program_file(int number);

// The block as it travels between programs: kind tag, version, and the
// largest size a block of this layout can have.
constexpr const char* PLAN_KIND = "PLANCOMN";
constexpr uint16_t PLAN_VERSION = 1;
uint32_t plan_maxsize();

std::vector<uint8_t> plan_encode(const PlanCommon& c);
// Fills `c` from a handed-on block. False, with `c` fresh, when the bytes do
// not make exactly one block or a count lies outside its range.
bool plan_decode(const std::vector<uint8_t>& bytes, PlanCommon* c);
// The first count outside its range, as "name=value"; empty when all are in range.
std::string plan_badcount(const PlanCommon& c);
