// The radio market list zrxnames.mkt of the radio data directory: a text
// file, one market a line: a character not used, the three-digit market
// number, the three-character file code of the market's surveys, then the
// market's name for Birch and for Arbitron, 26 characters each (blank when
// the service has no survey of the market).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* RMKT_FILE = "zrxnames.mkt";
constexpr size_t RMKT_NAME = 26;
constexpr size_t RMKT_MINLINE = 7;    // up to the file code
constexpr size_t RMKT_MAXLINE = 59;   // both names

struct RadioMarket {
    char lead = ' ';
    int number = 0;          // 1..999
    std::string code;        // 3 characters
    std::string birch;       // 26 characters, blank-padded
    std::string arbitron;
};

// One line without its line end: false when it is shorter than the file
// code, longer than both names, or its columns 2-4 are not a number (blanks
// before the digits allowed).
bool rmkt_parse_line(const std::string& line, RadioMarket* m);
std::string rmkt_line(const RadioMarket& m);
std::string rmkt_text(const std::vector<RadioMarket>& list);

// Results besides 0 and the DOS codes.
constexpr int RMKT_DAMAGED = -1;
// The list of a file; RMKT_DAMAGED, with nothing kept, when a line is not a
// market line.
int rmkt_parse(const std::vector<uint8_t>& bytes, std::vector<RadioMarket>* list);
int rmkt_read(const char* path, std::vector<RadioMarket>* list);

// The market's name for a service, trailing blanks removed.
std::string rmkt_name(const RadioMarket& m, bool birch);
