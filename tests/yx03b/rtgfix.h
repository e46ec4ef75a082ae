// Work files of a schedule for the ratings collection runs: the post-buy
// file work.pbh, the spots file work.pbs and the link record, written into
// the current DOS directory (\kvrpost\ of a test machine) through the
// system's own writers; and the spots read back afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "postbuy/shared/pbworkrec.h"

struct FixFlight {
    const char* fltmonth;   // MMYYYY
    const char* bkmonth;    // MMYYYY of its book
    const char* bookid;     // eight characters: market, month letters, year
};

struct FixSchedule {
    const char* demos[3] = {"HH", "W25-54", "A18-49"};
    char imptype = 'S';     // 'D' market impressions only
    char avgtype = 'P';     // 'F' four-week average
    const char* mktcode = "217";
    std::vector<FixFlight> flights;
};

// Text preset in a spot's figure fields, so that a test sees what was kept.
constexpr const char* FIX_PROJ = "KEEPPROJ";    // ZRXPROJn (8)
constexpr const char* FIX_RTG = "KPT";          // ZRXRTGn (3)
constexpr const char* FIX_STN = "KEEPSTNPJ";    // STNPROJn (9)
constexpr const char* FIX_PGM = "OLD PROGRAM  X";   // PGMNAME (14)
constexpr const char* FIX_WEEKS = "OLDW";       // DATAWK (4)

struct FixSpot {
    int stn;                // station code
    const char* date;       // MMDDYY air date
    const char* time;       // SPOTTIME: hour (2), minutes (2), a or p
    const char* bkmnth;     // MMYYYY, "999999" outside the flight
    char bdar = ' ';
    uint8_t ovind[3] = {0, 0, 0};
    bool deleted = false;
};

// Writes work.pbh and work.pbs (a record per spot, in the order given, the
// figure fields preset). False on a failure.
bool fix_write_schedule(const FixSchedule& s, const std::vector<FixSpot>& spots);
// Writes link.$$$ as the main program leaves it before it starts yx03b.
bool fix_write_link(const char* name, const char* where, int16_t rtgdone = 0, int16_t rtgflag = 0);

// The link record's words as a file holds them.
struct FixLink {
    std::string name, where;
    int16_t pbflag, mode, eskape, rtgdone, rtgflag, left;
    uint8_t exits;
    std::vector<uint8_t> bytes;
};
bool fix_read_link(FixLink* out);

// The spots file's records in record order; `deleted` gets their marks.
std::vector<pbact_rec> fix_read_spots(std::vector<bool>* deleted = nullptr);
// A text field as a string.
inline std::string fix_text(const char* field, int len) { return std::string(field, len); }
