// Daypart texts: " 6a - 10a " (start hour and letter, " - ", end hour and
// letter, "+" for a combined part), built and split, and the clock hours
// they cover.
#pragma once
#include <array>
#include <string>

struct DpParts {
    int start_hour = 0;
    char start_letter = ' ';
    int end_hour = 0;
    char end_letter = ' ';
    int combined = 0;   // -1 when the text ends in "+"
};

// DPTEXT: mode 0 builds `text` from `parts`; any other mode splits `text`
// into `parts`.
void DPTEXT(std::string& text, DpParts& parts, int mode);

// The clock hour (1..24) of an hour and its letter: 12a and 12m are 24, 12n
// and 12p are 12, a "p" hour below 12 is 12 later.
int clock_hour(int hour, char letter);

// DPHOURS: `hours`(0) = the number of hours of the daypart, `hours`(1..) its
// clock hours from the start, 24 followed by 1; a whole day when the ends
// are the same hour.
void DPHOURS(const std::string& text, std::array<int, 25>& hours);
