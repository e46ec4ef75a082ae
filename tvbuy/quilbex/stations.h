// The station list of a header's books.
#pragma once
#include <cstdint>
#include <vector>

constexpr int MSG_STATIONS = 409;
constexpr int HEAD_BOOKS = 7;       // book slots of the header
constexpr int STATION_BOOKS = 6;    // the slots whose books give stations
constexpr int MAX_STATIONS = 30;

struct TvStation {
    char name[7] = {};   // five characters of the book, then the marker
    uint16_t code = 0;
    int16_t book = 0;    // the latest book that lists the station
};

// Empties the list, then for each of the first six slots with a book reads
// the station index of its ratings book file (its station totals file with
// `totals`): code 5000 skipped, at most 30 stations; a station already
// listed takes the name and book of the later one. Sorted by name. Message
// 409 while it runs.
void station_list(int market, const int16_t books[HEAD_BOOKS], bool totals,
                  std::vector<TvStation>* out);
