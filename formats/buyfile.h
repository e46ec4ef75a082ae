// The buy file <name>.buy that the television buying program writes for a buy
// and the post-buy main program imports, and the post-buy export file
// <name>.pb. Little-endian: int16, int32, 32-bit IEEE reals and counted
// strings (formats/countstr.h), in the order of the members below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/countstr.h"

constexpr int16_t BUY_FILE_KIND = 8262;
constexpr int16_t PB_FILE_KIND = 8261;
constexpr int BUY_DEMOS = 3;
constexpr int BUY_WEEKS = 14;
constexpr int BUY_BOOKS = 7;
constexpr size_t BUY_TOTAL_SIZE = 96;   // one station's totals record
constexpr float BUY_NO_VALUE = -1.0f;

struct BuyHeader {
    CountStr agency, client, brand;
    int16_t market = 0;          // ARB markets + 1000
    uint32_t hh_universe = 0;    // universe of "HH" in the latest book (buy file only)
    int16_t area = 0;            // 0 market area ("ZRX"), 1 station totals
    int32_t budget = 0;
    int16_t grp_goal = 0;
    CountStr extra_text;         // the header's further text (not the campaign)
    CountStr campaign;
    CountStr demo[BUY_DEMOS];
    int16_t hundreds_mode = 0;
    int16_t weeks = 0;
    int16_t book[BUY_BOOKS] = {};   // book index of each book slot, 0 empty
    int16_t est_book = 0;
    float universe[BUY_DEMOS] = {};  // persons
};

struct BuyStation {
    int16_t code = 0;
    CountStr name;   // call letters, marker and one more character
};

struct BuyDaypart {
    int16_t start = 0, end = 0;     // quarter-hour codes
    CountStr code, definition;
    int16_t days = 0;               // bit 0 Monday .. bit 6 Sunday
    std::vector<int16_t> stations;  // station codes, written ended by a 0
    int16_t day_breakout = 0, time_breakout = 0;
    // Goals: buy file only.
    float cost_goal = 0, grp_goal = 0, cpp_goal = 0, cpm_goal = 0;
};

// One station's totals in a daypart group: 96 bytes.
struct BuyTotal {
    int16_t station = 0;
    float thousands[BUY_DEMOS] = {};
    float avg_grp[BUY_DEMOS] = {};
    float cpp[BUY_DEMOS] = {};
    float cpm[BUY_DEMOS] = {};
    int16_t spots = 0;
    int16_t week[BUY_WEEKS] = {};
    float cost = 0;
    float grp[BUY_DEMOS] = {};
};

struct BuyGroup {
    int16_t head = 0;    // index of the group's head line in the daypart set
    CountStr code;
    std::vector<BuyTotal> totals;
};

// One schedule line: buy file only.
struct BuyLine {
    int16_t spot_rec = 0;
    int16_t days = 0, start = 0, end = 0;
    int16_t second_range = 0;
    int16_t station = 0;
    int16_t group = -1;    // head line of its daypart group, -1 none
    CountStr program;
    float proj_rating[BUY_DEMOS] = {}, proj_share[BUY_DEMOS] = {}, proj_thousands[BUY_DEMOS] = {};
    float est_rating[BUY_DEMOS] = {}, est_share[BUY_DEMOS] = {}, est_thousands[BUY_DEMOS] = {};
    float spot_cost = 0, line_cost = 0;
    float cpp[BUY_DEMOS] = {}, cpm[BUY_DEMOS] = {};
    int16_t spots = 0;
    int16_t week[BUY_WEEKS] = {};
    CountStr length;   // "30\""
    CountStr film;     // the spot record's text from its byte 578 on
};

struct BuyFile {
    uint32_t buy_code = 0;   // 1 to 999999
    uint32_t revision = 0;
    BuyHeader hdr;
    std::vector<BuyStation> stations;
    std::vector<BuyDaypart> dayparts;
    std::vector<BuyGroup> groups;
    std::vector<BuyLine> lines;
};

enum BuyDecodeResult {
    BUY_OK = 0,
    BUY_EKIND = 1,    // the first value is not the file's kind code
    BUY_ESHORT = 2,   // the file ends inside a value
};

std::vector<uint8_t> buy_encode(const BuyFile& buy);
int buy_decode(const std::vector<uint8_t>& bytes, BuyFile* buy);

// The post-buy export: no buy code, revision, universe of "HH", goals or lines.
std::vector<uint8_t> pb_encode(const BuyFile& buy);
int pb_decode(const std::vector<uint8_t>& bytes, BuyFile* buy);

// Whole files through the DOS layer: 0, a DOS error, -1 for a short write,
// or 100 + a BuyDecodeResult when reading.
int buy_read(const char* path, BuyFile* buy);
int buy_write(const char* path, const BuyFile& buy);
int pb_write(const char* path, const BuyFile& buy);
