// The header check, the defaults file, and Process: the survey's
// universes and stations, the market's combos and the station formats.
#include <algorithm>
#include <string>
#include <vector>

#include "formats/dosfile.h"
#include "formats/radiosurvey.h"
#include "radio/shared/combos.h"
#include "radio/shared/defhead.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtch/navigate.h"
#include "radio/wdtch/wdtch.h"

namespace {

std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// Lets hdr_check show its message and return the field to go back to in one statement.
int fail(const std::string& message, int field)
{
    MESSAGE(message);
    return field;
}

}  // namespace

// Stops at the first fault and returns the field where the buyer can mend it, or 0 when the header
// is complete. It also refreshes h->areas and may change the statistics through hdr_areas.
int hdr_check(BuyCommon* b, Header* h)
{
    // Padded to eight characters so that the comparisons and cuts below work on a short or empty
    // base.
    const std::string base = (b->file_base + std::string(8, ' ')).substr(0, 8);
    if (b->market_number == 0)
        return fail("You must enter a market.", F_MARKET);
    bool market = false;
    // The first three characters stand for the market here; the book is only looked for once some
    // survey matches them.
    for (const std::string& s : h->surveys)
        market = market || s.compare(0, 3, base, 0, 3) == 0;
    if (!market)
        return fail("No surveys present for this market and book.", F_MARKET);
    if (trimmed(b->book).empty())
        return fail("You must enter a book.", F_BOOK);
    if (survey_index(h->surveys, base) < 0)
        return fail("No surveys available for this book.", F_BOOK);
    if (b->flight_start[1] == 0)
        return fail("You must enter flight dates.", F_FLIGHT);
    if ((b->schedule_unit == 1 ? b->n_days : b->n_weeks) == 0)
        return fail("You must choose days or weeks.", F_UNIT);
    h->areas = areas_of(h->surveys, hdr_birch(*b), base.substr(0, 7));
    auto& st = b->statistics;
    bool any = false;
    // Entry a of the statistics is the area's rating and entry a + 3 its '00; one of them counts
    // only if the survey offers the area.
    for (int a = 1; a <= 3; ++a)
        any = any || (h->areas.on[a] && (st[static_cast<size_t>(a)] || st[static_cast<size_t>(a + 3)]));
    if (!any)
        return fail("You must choose at least one geography/statistic.", F_AREAS);
    const int p = b->primary_area;
    // Read before hdr_areas, which switches on the primary area's rating when neither statistic is
    // chosen; read afterwards, this would be true every time.
    const bool primary = st[static_cast<size_t>(p)] || st[static_cast<size_t>(p + 3)];
    hdr_areas(b, h, base.substr(0, 7));
    if (!primary) {
        // Shows the statistic that hdr_areas has just filled in, so the buyer returns to the field
        // with it already marked.
        hdr_show_areas(*b, *h);
        return fail("You must select a statistic for the primary area.", F_AREAS);
    }
    if (b->demo_cells(0, 0) == 0)
        return fail("You must specify at least one demographic group.", F_DEMOS);
    return 0;
}

void hdr_read_defaults(BuyCommon* b)
{
    const std::string path = b->data_dir + DEFHEAD_FILE;
    std::vector<uint8_t> bytes;
    // Each step runs only if the one before it worked; any failure leaves a blank file base, which
    // wdtch_run then looks up among the surveys.
    if (!FNEXIST(path) || fmt_read_file(path.c_str(), &bytes) != 0 || !defhead_decode(bytes, b))
        b->file_base = std::string(8, ' ');
}

void hdr_write_defaults(const BuyCommon& b)
{
    const std::string path = b.data_dir + DEFHEAD_FILE;
    if (fmt_write_file(path.c_str(), defhead_encode(b)) != 0)
        MESSAGE("The header defaults could not be written to " + path + ".");
}

// Returns false only when the primary area's survey cannot be read. Areas handled before it have
// by then already overwritten their universes.
bool hdr_process(BuyCommon* b)
{
    const char letter = b->file_base.size() >= 8 ? b->file_base[7] : ' ';
    for (int area = AREA_METRO; area <= AREA_TSA; ++area) {
        const bool primary = area == b->primary_area;
        // The primary area is read whatever its statistics say, because the station list comes
        // from it.
        if (!primary && !b->statistics[static_cast<size_t>(area)] && !b->statistics[static_cast<size_t>(area + 3)])
            continue;
        // The file base already carries the primary area's letter; other areas derive theirs from
        // it, and 0 means there is none to read.
        const char l = primary ? letter : area_letter(letter, area);
        if (l == 0)
            continue;
        std::string name = b->file_base.substr(0, 7) + l;
        ArbSurvey s;
        const std::string path = b->data_dir + name + ".arb";
        if (const int rc = arb_read(path.c_str(), BUY_MAXSTATIONS, &s); rc != 0) {
            MESSAGE(survey_refusal(path, rc));
            if (primary)
                return false;
            // Another area's unreadable survey is reported and skipped, leaving its universes as
            // they were.
            continue;
        }
        const int slot = area - 1;
        // Held to 0..32767 because the common block stores 16-bit values: 40000 becomes 32767
        // instead of wrapping to a negative number.
        for (int c = 0; c < 16; ++c)
            b->universes(slot, c) = static_cast<int16_t>(std::clamp(s.universes[static_cast<size_t>(c)], 0L, 32767L));
        int16_t row[16];
        for (int c = 0; c < 16; ++c)
            row[c] = b->universes(slot, c);
        b->book_universe[static_cast<size_t>(slot)] = demo_sum(b->demo_cells, b->current_demo, row);
        if (!primary)
            continue;
        b->n_stations_all = static_cast<int16_t>(s.station_count());
        // Slots past the survey's stations are emptied too, which removes combo names added by an
        // earlier Process.
        for (int i = 1; i <= BUY_MAXSTATIONS; ++i)
            b->call_letters[static_cast<size_t>(i)] =
                i <= s.station_count() ? s.stations[static_cast<size_t>(i - 1)][0] : std::string();
    }
    return true;
}

// Needs the station count and call letters that hdr_process has just set: combos go behind the
// stations, and a second call without it would count the first call's combos as stations.
void hdr_load_combos(BuyCommon* b)
{
    const int stations = b->n_stations_all;
    // Stations are numbered from 1, so 0 is free to mean not found.
    auto index_of = [&](const std::string& call) {
        for (int i = 1; i <= stations; ++i)
            if (b->call_letters[static_cast<size_t>(i)] == call)
                return i;
        return 0;
    };
    // Cleared before the file is looked for, so a market without a readable combo file ends with
    // no combos.
    for (int k = 1; k <= BUY_MAXCOMBOS; ++k)
        b->combos(k, 1) = b->combos(k, 2) = 0;
    b->n_combos = 0;
    std::vector<ComboEntry> entries;
    if (!FNEXIST(combo_path(*b)) || !combo_read(combo_path(*b), &entries))
        return;
    int kept = 0;
    for (const ComboEntry& e : entries) {
        const int first = index_of(e.first), second = index_of(e.second);
        // A combo whose station is missing, or that has no place left, is dropped.
        if (first == 0 || second == 0 || stations + kept >= BUY_MAXSTATIONS || kept >= BUY_MAXCOMBOS)
            continue;
        ++kept;
        // With 20 stations, the first combo kept gets slot 21 and the total becomes 21; a dropped
        // entry leaves no gap.
        b->call_letters[static_cast<size_t>(stations + kept)] = e.name;
        b->combos(kept, 1) = static_cast<int16_t>(first);
        b->combos(kept, 2) = static_cast<int16_t>(second);
    }
    b->n_combos = static_cast<int16_t>(kept);
    b->n_stations_all = static_cast<int16_t>(stations + kept);
}
