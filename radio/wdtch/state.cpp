// The header's state: the empty header, what a change of survey clears, the
// areas and county files a survey offers, the book letter.
#include <string>

#include "radio/shared/bookentry.h"
#include "radio/shared/userlib.h"
#include "radio/wdtch/flight.h"
#include "radio/wdtch/navigate.h"
#include "radio/wdtch/wdtch.h"

namespace {

// True when the first n characters are there and none is blank: a base with three characters and
// five blanks is set for 3 but not for 7.
bool base_set(const std::string& base, size_t n)
{
    return base.size() >= n && base.substr(0, n).find(' ') == std::string::npos;
}

}  // namespace

// Empties what the buyer entered on this screen, but leaves the station selection, costs and spots
// to hdr_clear_survey.
void hdr_reset(BuyCommon* b)
{
    b->service = "Birch   ";
    b->market_name.clear();
    b->book.clear();
    b->flight_text.clear();
    for (int d = 1; d <= 3; ++d)
        b->demo_names[static_cast<size_t>(d)].clear();
    b->agency.clear();
    b->client.clear();
    b->brand.clear();
    b->campaign.clear();
    b->estimate_ref.clear();
    b->market_number = 0;
    b->flight_start = {};
    b->flight_end = {};
    b->schedule_unit = 0;
    b->n_weeks = 0;
    b->n_days = 0;
    b->statistics = {};
    for (int d = 0; d <= 3; ++d)
        for (int c = 0; c < 16; ++c)
            b->demo_cells(d, c) = 0;
    b->budget = 0;
    b->freq_goal = b->reach_goal = b->grp_goal = b->cpp_goal = 0;
    b->county_count = 0;
    b->primary_area = 1;
    // Kept at eight characters, blank, so that base_set reports no market, book or letter.
    b->file_base = std::string(8, ' ');
}

void hdr_clear_survey(BuyCommon* b, bool counties)
{
    // Progress only falls back to 1; a value of 0 is left alone.
    if (b->progress > 1)
        b->progress = 1;
    b->selection = CellInts{};
    b->unit_cost = CellReals{};
    b->spots = Arr3<int16_t, 21, 26, 15>{};
    for (std::string& f : b->station_formats)
        f.clear();
    b->n_selected = 0;
    b->ratings_loaded = 0;
    // The county groups survive unless the caller asks for them to go too.
    if (counties) {
        b->county_group1 = {};
        b->county_group2 = {};
    }
}

// Brings the statistics in line with the areas on offer: those of missing areas are dropped, and
// the primary area ends with at least one.
void hdr_areas(BuyCommon* b, Header* h, const std::string& prefix)
{
    const bool birch = hdr_birch(*b);
    h->areas = areas_of(h->surveys, birch, prefix);
    auto& st = b->statistics;
    for (int a = 1; a <= 3; ++a)
        if (!h->areas.on[a])
            st[static_cast<size_t>(a)] = st[static_cast<size_t>(a + 3)] = 0;
    st[0] = 0;
    // Only this local copy falls back to 1; the stored primary area is not corrected.
    const int p = b->primary_area >= 1 && b->primary_area <= 3 ? b->primary_area : 1;
    if (st[static_cast<size_t>(p)] == 0 && st[static_cast<size_t>(p + 3)] == 0) {
        int chosen = 0;
        for (int i = 1; i <= 6; ++i)
            chosen += st[static_cast<size_t>(i)];
        // Four means both other areas have both statistics. Adding the primary area's rating would
        // make five, so all are cleared and that rating stands alone; with fewer, it is added to
        // the others.
        if (chosen == 4)
            st = {};
        st[static_cast<size_t>(p)] = 1;
    }
}

// The areas of the chosen survey's period when there is one, else of the
// market, else of every survey.
std::string hdr_area_prefix(const BuyCommon& b)
{
    if (base_set(b.file_base, 7))
        return b.file_base.substr(0, 7);
    return base_set(b.file_base, 3) ? b.file_base.substr(0, 3) : "";
}

void hdr_county_files(BuyCommon* b, Header* h)
{
    h->county_files = false;
    if (hdr_birch(*b) && base_set(b->file_base, 8)) {
        h->county_files = true;
        // All four files must exist; a single missing one shuts the county field.
        for (const char* ext : {".ctr", ".ccn", ".scn", ".cty"})
            if (!FNEXIST(b->data_dir + b->file_base.substr(0, 8) + ext))
                h->county_files = false;
    }
    if (!h->county_files)
        b->county_count = 0;
}

void hdr_letter(BuyCommon* b)
{
    if (!base_set(b->file_base, 7))
        return;
    // The letter already in the base tells the number of books; only when it gives none is the
    // book's name used.
    const int from_letter = b->file_base.size() >= 8 ? letter_books(b->file_base[7]) : 0;
    const int books = from_letter > 0 ? from_letter : book_count(b->book);
    derive_letter(&b->file_base, hdr_birch(*b), hdr_birch(*b) ? static_cast<int>(AREA_METRO) : static_cast<int>(b->primary_area), books, b->data_dir);
}

// Two fields can be shut: the county analysis needs Birch and its files, and the days-weeks
// chooser needs a flight that flight_short accepts.
bool hdr_open(const BuyCommon& b, const Header& h, int field)
{
    if (field == F_COUNTY)
        return hdr_birch(b) && h.county_files;
    if (field != F_UNIT)
        return true;
    // Tested first, so the flight's length is not worked out from dates that were not entered.
    if (b.flight_start[1] == 0)
        return false;
    const FlightDate s{b.flight_start[1], b.flight_start[2], b.flight_start[3]};
    const FlightDate e{b.flight_end[1], b.flight_end[2], b.flight_end[3]};
    return flight_short(flight_days(s, e));
}
