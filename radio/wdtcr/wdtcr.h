// wdtcr, the station ranking program: every survey station and combo with
// the audiences the header asked for (rating and hundreds per area, the
// primary area's cume of the daypart, the cume rating of two county groups)
// for the current daypart and demographic, ranked on one of them; up to 20
// marked for the schedule; the menu bar and the STATION RANKER print.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

constexpr int CR_MAXSELECTED = BUY_MAXSEL;
constexpr const char* CR_FULL = "You have reached the limit of total selected stations";
constexpr const char* CR_NONE = "You must select at least one station before you can proceed";
constexpr const char* CR_COUNTY_FILES = "One or more county data files are missing.";
constexpr const char* CR_COUNTY_CHECK = "County consistency check failed.";

// ---- the survey files of the areas ----

// The base name of the survey of `area` (1 Metro, 2 ADI, 3 TSA) that goes
// with `base`; empty when the service has none.
std::string companion_base(const std::string& base, int area);
// The 32-byte record of station block `block` (1..stations) of logical
// record `record` in a rating file of `stations` stations.
long cume_block_record(int record, int stations, int block);

// An area whose survey file is read.
struct RArea {
    int area = 0;            // 1..3
    std::string base;
    bool mapped = false;     // its station list is not the primary one
    int stations = 0;        // of its file
    std::vector<int> block;  // [survey station] its block in the file, 0 = none
};

// ---- the columns ----
enum : int { COL_RTG = 1, COL_HUN = 2, COL_CUME = 3, COL_COUNTY = 4 };
struct RColumn {
    int kind = 0;
    int area = 0;     // area, or county group 1..2
    int col = 0;      // screen column
    int code() const; // its ranking code (`rank_statistic`)
};

// ---- the figures of one daypart ----
struct RankWork {
    int n = 0, survey = 0;                     // entries (combos last), survey stations
    std::vector<RArea> areas;                  // primary first
    std::array<std::vector<float>, 4> aqh;     // [area][entry]
    std::array<std::vector<float>, 4> rating;
    std::vector<float> cume;
    std::array<std::vector<float>, 3> county;  // [group][entry]
    std::vector<RColumn> columns;              // statistic columns in screen order
    int format_col = 0;
    int rank_code = 0;                         // index of the column ranked on
    std::vector<int> list;                     // entries, ranked
    std::vector<std::string> ranks;            // rank texts of the list
    std::vector<std::string> messages;         // said while working
};

// The county figures that do not change with the daypart.
struct CountyData {
    bool on = false;
    float area_universe = 0;                   // U0 of the .ctr
    std::vector<int> scn_record;               // [survey station], 0 = none
    std::vector<float> universe;               // [county 1..]
    std::vector<std::vector<float>> cume;      // [county 1..][scn record 1..]
};

bool birch_service(const BuyCommon& b);
// The areas used: the primary file always, the companions whose columns are
// wanted (Arbitron only) and whose .arb is there.
std::vector<RArea> rank_areas(const BuyCommon& b, std::vector<std::string>* messages);
// The columns in screen order, County #1 and #2 at 64 and 72.
std::vector<RColumn> rank_columns(const BuyCommon& b, const std::vector<RArea>& areas, bool counties, int* format_col);
// The column ranked on for a `rank_statistic`.
int rank_column(const std::vector<RColumn>& cols, int code, const BuyCommon& b);

// Hundreds of every entry in one area for daypart d; the message when its
// file cannot be read.
std::vector<float> area_aqh(const BuyCommon& b, const RArea& a, int d, std::string* message);
// The primary area's cume of every entry for daypart d.
std::vector<float> entry_cumes(const BuyCommon& b, int d, std::string* message);
// The county data: false, with county analysis off, when a file is missing
// or damaged (message said); *mismatch when the .ctr's count differs.
bool county_load(BuyCommon* b, CountyData* c, bool* mismatch);
std::vector<float> county_ratings(const BuyCommon& b, const CountyData& c, int group);

// Everything for daypart d; the list ranked.
void rank_compute(const BuyCommon& b, const CountyData& c, int d, RankWork* w);
float rank_key(const RankWork& w, int entry);
void rank_sort(const BuyCommon& b, RankWork* w);

// ---- dayparts ----
struct DaypartEntry {
    std::string text;
    int first = 0;
};
std::vector<DaypartEntry> daypart_entries(BuyCommon* b);
int entry_of(const std::vector<DaypartEntry>& e, int daypart);
// The daypart window: the entries marked (0-based), empty after Esc.
std::vector<int> daypart_window(const BuyCommon& b, const std::vector<DaypartEntry>& e, bool* cancelled);

// ---- the screen ----
struct RankScreen {
    std::vector<bool> selected;   // [entry]
    int cursor = 0;               // position in the list
    int top = 0;                  // first position shown
    int field = 0;                // 0 the station, 1 its format
};
int selected_count(const RankScreen& s);
void rank_draw(const BuyCommon& b, const RankWork& w, const std::vector<DaypartEntry>& e, const RankScreen& s);
// The list's keys until one that leaves it (Esc, F10, F2, F3, F4, F5).
int rank_keys(BuyCommon* b, const RankWork& w, RankScreen* s);
// F5: the new ranking code, or -1 when kept.
int rank_choose(const BuyCommon& b, const RankWork& w);

// ---- the print ----
struct PrintPart {
    std::string name;                 // daypart entry text
    std::vector<int> list;            // entries, ranked
    std::vector<float> aqh;           // [entry]
    std::vector<std::string> ranks;
};
PrintPart print_part(const BuyCommon& b, const RankWork& w, int daypart, const std::string& name);
// The print-out's lines of the first `lines` entries of each part.
std::vector<std::string> print_lines(const BuyCommon& b, const std::vector<PrintPart>& parts,
                                     const std::vector<bool>& selected, int lines);
void rank_print(BuyCommon* b, const RankWork& w, const std::vector<DaypartEntry>& e, const std::vector<bool>& selected);

int wdtcr_run();
