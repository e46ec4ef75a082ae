// Pairing by hand and the approval of unordered spots, on the records of the
// match file (fpmtch) and the spots work file (pbact). The invoice's S record
// is kept in `s_keep` while its split screen is up and written at each change.
#pragma once
#include <cstdint>

#include "postbuy/shared/pbworkrec.h"

extern mtchrec s_keep;
extern int32_t s_keep_nr;

// Takes the invoice whose S record is record recnr.
void keep_invoice(int32_t recnr);

// The pair-up codes of the spots not aired: " A" .. " Z", "AA" .. "AZ", "BA" ...
// `code` starts as PAIR_CODE_START and each call gives the next one.
constexpr char PAIR_CODE_START[3] = {' ', 'A' - 1, 0};
void next_code(char code[2]);

// Pairs the ordered spot (E record erec) with the unordered spot (A record
// arec). The pair's number is the invoice's pair counter + 1, and the counter
// takes it; the count of pairs goes up by one and the discrepancies down by
// the one spot not aired that is paired now.
void pair_spots(int32_t erec, int32_t arec);
// Undoes it: both spots unpaired, the ordered spot's week dates back, the
// count of pairs down by one, the discrepancies up by one; the pair counter
// stays where it is, so the number is never given again.
void unpair_spots(int32_t erec, int32_t arec);

// The approval of the unordered spot (A record arec) set to 'Y', 'N' or ' ',
// with BDAR of its spot record; the discrepancies follow. true when the spot
// was approved before and is not now (its pairing is to be undone).
bool approve_spot(int32_t arec, char appr);
// The cost (6 characters, right-justified) of the unordered spot in both files.
void cost_spot(int32_t arec, const char cost[6]);

// The discrepancies kept in the S record moved by `delta`, held within 0-255.
void move_days(int delta);
