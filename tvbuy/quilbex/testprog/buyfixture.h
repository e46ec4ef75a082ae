// A small buy for the tests of the final save and the summaries: a new
// session with a header, three stations and four daypart lines (two of one
// code), its spot records made by the station-time groups, their estimates
// and costs set from the record number, six schedule lines, and the figures
// of the buy computation worked out here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Session;

struct FixLine {
    int line;       // which of the fixture's lines (0 to 5)
    int station;    // index in the station list
    int daypart;    // the daypart line it comes from
    int group;      // its head line
    int16_t weeks[14];
};

struct BuyShape {
    int16_t weeks = 4;
    bool rounded = false;   // opt_rat Rounded
};

// The lines of the fixture: PR first, then EM, EM of the second EM line, an
// LN line without spots, and an EM line whose text has no zero byte.
std::vector<FixLine> fixture_lines(const BuyShape& shape);

// The figures a spot record of number n holds (demographic d 0 to 2).
float fix_rating(int n, int d);
float fix_share(int n, int d);
float fix_thousands(int n, int d);
float fix_proj_rating(int n, int d);
float fix_proj_share(int n, int d);
float fix_proj_thousands(int n, int d);
float fix_cost(int n);
std::string fix_program(int n);
std::string fix_text(int n, bool unbounded);   // the text from byte 578

// Builds the session; the spot numbers of the lines in `*numbers`. false
// when a step fails.
bool buy_fixture(Session* s, const BuyShape& shape, std::vector<int>* numbers);
