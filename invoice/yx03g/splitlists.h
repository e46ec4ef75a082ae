// The two lists of the manual pairing screen for the invoice in s_keep: the
// ordered spots still unpaired (spots not aired, each with its pair-up code)
// and the aired spots still unpaired (unordered spots), each in cost order.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "invoice/shared/spotprint.h"

constexpr int SNA_ROW = 69;
constexpr int SNA_MARK = 40;
constexpr int SNA_COMMENT = 55;
constexpr int SNA_RECNR = 65;
constexpr int UOS_ROW = 65;
constexpr int UOS_APPR = 29;
constexpr int UOS_CODE = 31;
constexpr int UOS_COMMENT = 47;
constexpr int UOS_RECNR = 57;
constexpr int UOS_SPOTNR = 61;

extern LLSTHEAD* sna_lst;
extern LLSTHEAD* uos_lst;

// Appends the unpaired spots of the type ('A' unordered, 'E' not aired) of
// the invoice, over work.pmx (which must be current).
void rdspots(char type);
// Both lists anew as the screen shows them: the unordered spots, or the one
// row "No unordered spots."; the spots not aired between ten blank rows each
// side, or the one row "All ordered spots have been matched".
void build_split_lists();
void free_split_lists();
