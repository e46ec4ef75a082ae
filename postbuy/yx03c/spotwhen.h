// The texts of a spot's air date and time on its spot detail line: the same
// for every spot of one date and time, so kept once worked out.
#pragma once

// The air time "hh:mma", the date "MM/DD/YY", the sort date (the Julian day,
// five wide) and the 24-hour clock of the sort key.
struct SpotWhen {
    char airtime[8];
    char airdate[9];
    char sortdate[8];
    char mil[8];
};

// Worked out from the record's MMDDYY date and hhmm-and-letter time.
void spot_when(const char* spotdate, const char* spottime, SpotWhen* when);
// The same, kept from an earlier call for that date and time when there was one.
const SpotWhen& spot_when_kept(const char* spotdate, const char* spottime);
