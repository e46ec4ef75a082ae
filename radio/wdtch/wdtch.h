// wdtch, the header data program: the HEADER DATA screen, its check, the
// defaults file and Process, which loads the survey's universes, stations,
// combos and station formats into the block.
#pragma once
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/catalogue.h"

// The program's state beside BUYCOMMON.
struct Header {
    std::vector<std::string> surveys;   // the survey list
    Areas areas;
    int field = 1;
    int key = 0;                  // the key that ended the last field
    bool market_checked = false;
    bool county_files = false;    // the four county files of the survey are there
};

bool hdr_birch(const BuyCommon& b);

// ---- the screen ----
int hdr_normal(const BuyCommon& b);
int hdr_high(const BuyCommon& b);
void hdr_draw(const BuyCommon& b, const Header& h);
void hdr_show_all(const BuyCommon& b, const Header& h);
void hdr_show_service(const BuyCommon& b, bool high);
void hdr_show_market(const BuyCommon& b);
void hdr_show_book(const BuyCommon& b, bool high);
void hdr_show_flight(const BuyCommon& b);
void hdr_show_unit(const BuyCommon& b);
void hdr_show_areas(const BuyCommon& b, const Header& h);
void hdr_show_primary(const BuyCommon& b);
void hdr_show_demos(const BuyCommon& b);
void hdr_show_texts(const BuyCommon& b);
void hdr_show_goals(const BuyCommon& b);
void hdr_show_county(const BuyCommon& b, const Header& h);

// ---- the state of the header ----
// The empty header of a new schedule.
void hdr_reset(BuyCommon* b);
// What a change of service, market or book clears.
void hdr_clear_survey(BuyCommon* b, bool counties);
// The areas and the county files after a change; statistics of an area
// without a survey cleared, the primary area's rating set when it has none.
void hdr_areas(BuyCommon* b, Header* h, const std::string& prefix);
// The surveys the areas are taken from: the chosen period's, else the
// market's, else every survey.
std::string hdr_area_prefix(const BuyCommon& b);
void hdr_county_files(BuyCommon* b, Header* h);
// The book letter for the service, primary area and books of `file_base`.
void hdr_letter(BuyCommon* b);
// Whether the field can be run.
bool hdr_open(const BuyCommon& b, const Header& h, int field);

// ---- the fields: each returns the key that ended it ----
// The console code of a field editor's ending.
int hdr_ended(int option);
int fld_service(BuyCommon* b, Header* h);
int fld_market(BuyCommon* b, Header* h);
int fld_book(BuyCommon* b, Header* h);
int fld_flight(BuyCommon* b, Header* h);
int fld_unit(BuyCommon* b, Header* h);
int fld_areas(BuyCommon* b, Header* h);
int fld_primary(BuyCommon* b, Header* h);
int fld_demos(BuyCommon* b, Header* h);
int fld_text(BuyCommon* b, Header* h, int field);
int fld_number(BuyCommon* b, Header* h, int field);
int fld_county(BuyCommon* b, Header* h);

// ---- check, defaults, Process ----
// The first failure's field with its message shown; 0 when the header passes.
int hdr_check(BuyCommon* b, Header* h);
void hdr_read_defaults(BuyCommon* b);
void hdr_write_defaults(const BuyCommon& b);
// The survey's universes and stations, and the combos. False, after its
// message, when the primary area's survey control file cannot be read.
bool hdr_process(BuyCommon* b);
void hdr_load_combos(BuyCommon* b);

int wdtch_run();
