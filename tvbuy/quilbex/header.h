// The schedule header: market, books, area, goals, demographics and weeks,
// its 210-byte image and its section of the state file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bytestream.h"

constexpr int HEAD_LEN = 210;
constexpr int HEAD_SLOTS = 7, HEAD_DEMOS = 3, HEAD_WEEKS = 14;
constexpr size_t HEAD_DEMO_CHARS = 7, HEAD_TEXT_CHARS = 28;
constexpr int AREA_ZRX = 0, AREA_TOTALS = 1;

struct Header {
    std::string agency, client, brand, text1, text2;
    int16_t market = 0;
    int16_t area = AREA_ZRX;
    int32_t budget = 0;
    int16_t grp = 0;
    int16_t weeks = 0;
    std::array<int16_t, HEAD_SLOTS> books{};   // book index of each slot (0 empty)
    int16_t est_book = 0;
    std::array<std::string, HEAD_DEMOS> demos;
    std::array<float, HEAD_DEMOS> universes{-1, -1, -1};   // persons, -1 until computed
    int16_t status = 0;          // the status word at the last save
    int16_t books_changed = 0;   // the station masks must follow the books
    int16_t market_flag = 0;     // the market list's flag of the market
    std::array<std::string, HEAD_WEEKS> week1, week2;   // week labels, two lines
};

// The latest book: the highest book index of the slots (0 when none).
int latest_book(const Header& h);

// The header section: the image, then its counted texts.
void head_write(ByteWriter* w, const Header& h);
// false when the section ends early.
bool head_read(ByteReader* r, Header* h);
