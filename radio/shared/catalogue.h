// The survey catalogue: the installed surveys of the radio data directory
// by their 8-character base names (market file code, season, two-digit
// year, book letter), the book letters with their service, area and number
// of books averaged, and the areas a market's surveys offer.
#pragma once
#include <string>
#include <vector>

constexpr int CAT_MAX = 100;   // survey names kept

enum : int { AREA_NONE = 0, AREA_METRO = 1, AREA_ADI = 2, AREA_TSA = 3 };

// The survey list: every "*.arb" of the directory (at most 100) whose base
// name has a ".rtg" too and a book letter as its eighth character, as the
// directory lists it ("030FA89F.ARB"). 0, or the directory routine's status
// (18 when no "*.arb" is there).
int survey_list(const std::string& data_dir, std::vector<std::string>* names);

bool letter_known(char c);      // one of the book letters
bool letter_birch(char c);      // "F"-"I"
int letter_area(char c);        // AREA_*; Birch letters are Metro
int letter_books(char c);       // 1..4; 0 for no book letter
// The letter of the same book for another area (Metro, ADI, TSA); 0 when
// the service has no survey of that area.
char area_letter(char letter, int area);
// The pair of letters for a service, area and number of books: Birch
// "F".."I" with a blank, Arbitron Metro "M1".."P4", ADI "A ".."D ", TSA
// "T6".."W9".
std::string letter_pair(bool birch, int area, int books);

// Season codes 1..4 and their texts.
std::string season_code(int season);          // "WI", "SP", "SU", "FA"; "" for another
int season_of_code(const std::string& code);  // 1..4; 0 for another

// Areas offered: [1] Metro, [2] ADI, [3] TSA. Birch offers Metro only;
// Arbitron every area a survey of the list marks, of those starting with
// `prefix` (empty: all of them).
struct Areas {
    bool on[4] = {false, false, false, false};
};
Areas areas_of(const std::vector<std::string>& names, bool birch, const std::string& prefix);

// The names of a market's books for a service: surveys starting with the
// market file code whose letter is the service's.
std::vector<std::string> market_books(const std::vector<std::string>& names, const std::string& code, bool birch);
// True when the list holds a survey of the service.
bool service_present(const std::vector<std::string>& names, bool birch);
// The entry of the list that names `base` + ".ARB", without regard to case;
// -1 when none.
int survey_index(const std::vector<std::string>& names, const std::string& base);

// The eighth character of `file_base` after a service, book or primary area
// change: the first of the pair when that survey's .arb is there, else the
// second.
void derive_letter(std::string* file_base, bool birch, int area, int books, const std::string& data_dir);
