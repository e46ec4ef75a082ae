// The two survey files the radio programs read for audiences: the survey
// control file (.arb, text items) and the rating file (.rtg, fixed records of
// 32 bytes per station and one more, each holding 16 cells as unsigned 16-bit
// numbers, most significant byte first). One reader and one writer of each.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SURVEY_CELLS = 16;
constexpr int RTG_BLOCK = 32;

struct ArbSurvey {
    long first = 0;                 // line 1: the station count + 1, and a second number
    long second = 0;
    std::string market;             // line 2
    std::string period, area;       // line 3
    std::array<long, SURVEY_CELLS> universes{};   // hundreds, cells 0..15
    std::array<std::string, 7> headings;          // skipped by the programs
    std::vector<std::array<std::string, 5>> stations;   // call letters first

    int station_count() const { return static_cast<int>(first - 1); }
};

// Results besides 0 and the DOS codes of the read.
enum : int { SURVEY_DAMAGED = -1, SURVEY_TOOMANY = -2 };

// Reads a control file; a survey of more than `max_stations` stations is
// refused before its station lines are read.
int arb_read(const char* path, int max_stations, ArbSurvey* s);
std::string arb_text(const ArbSurvey& s);

struct RtgFile {
    int stations = 0;
    size_t reclen = 0;
    int records = 0;
    std::vector<uint8_t> bytes;
};

// Reads a rating file of a survey of `stations` stations; its size must be
// whole records of 32 x (stations + 1) bytes.
int rtg_read(const char* path, int stations, RtgFile* f);
RtgFile rtg_make(int stations, int records);
// Record n (1..records), or null.
const uint8_t* rtg_record(const RtgFile& f, int n);
uint16_t rtg_cell(const uint8_t* record, int block, int cell);
void rtg_set(RtgFile* f, int record, int block, int cell, uint16_t value);

// The message that refuses a survey file, naming it.
std::string survey_refusal(const std::string& name, int code);
