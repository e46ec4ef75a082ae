/*
 * Keeps combos at the tail of the station list: with T stations and M combos, slots 1..T-M are
 * survey stations and combo k sits in slot T-M+k. The BuyCommon overloads wrap the common block in
 * a ComboBlock of pointers and pass it to the ComboBlock overloads, so edits land in the caller's
 * data. Making a combo appends a slot, and deleting closes the gaps and renumbers the selection.
 * combo_bytes stores components by call letters, which combo_read parses and combo_fit turns back
 * into slot numbers.
 */
#include "radio/shared/combos.h"

#include <algorithm>
#include <cstdlib>

#include "formats/dosfile.h"
#include "radio/shared/radiotext.h"

const char* const COMBO_MAXTEXT = "You have reached the maximum of 15 combos.  Delete some to make room.";
const char* const COMBO_FULLTEXT = "The station list is full.  Delete some combos to make room.";

namespace {

std::string first4(const std::string& s) { return s.substr(0, std::min<size_t>(4, s.size())); }

// Returns a reference into the caller's array, so assigning to it changes the selection even
// through a const block. With a stride of 21, station j = 3 is element 63.
int16_t& sel(const ComboBlock& b, int j) { return b.selected[j * b.sel_stride]; }

bool is_selected(const ComboBlock& b, int slot)
{
    // Entries count from 1. The second bound keeps a count larger than the array from reading past
    // it.
    for (int j = 1; j <= *b.n_selected && j <= b.max_selected; ++j)
        if (sel(b, j) == slot)
            return true;
    return false;
}

std::string& calls(const ComboBlock& b, int slot) { return b.call_letters[slot]; }

}  // namespace

ComboBlock combo_block(BuyCommon& b)
{
    // The values must follow the field order of ComboBlock. They are mostly pointers into b, so
    // the block must not outlive it.
    return {&b.n_stations_all, &b.n_combos, &b.include_components, &b.n_selected, &b.combos,
            b.call_letters.data(), b.station_formats.data(), &b.selection(0, 0), 21, BUY_MAXSEL, BUY_MAXSTATIONS,
            b.colour_set, combo_path(b)};
}

namespace {
// ComboBlock has no const form, so constness is cast away here. This holds as long as the
// functions given a view just read through it.
ComboBlock view(const BuyCommon& b) { return combo_block(const_cast<BuyCommon&>(b)); }
}  // namespace

std::vector<int> combo_picklist(const BuyCommon& b) { return combo_picklist(view(b)); }
int combo_room(const BuyCommon& b) { return combo_room(view(b)); }
int combo_make(BuyCommon& b, int a, int c, bool* switched)
{
    ComboBlock v = combo_block(b);
    return combo_make(v, a, c, switched);
}
bool combo_selected(const BuyCommon& b, int k) { return combo_selected(view(b), k); }
bool combo_component_selected(const BuyCommon& b) { return combo_component_selected(view(b)); }
int combo_delete(BuyCommon& b, const std::vector<bool>& marked)
{
    ComboBlock v = combo_block(b);
    return combo_delete(v, marked);
}
std::vector<uint8_t> combo_bytes(const BuyCommon& b) { return combo_bytes(view(b)); }

std::string combo_name(const std::string& first, const std::string& second)
{
    // "WXYZ" and "WXYZ-FM" share their first four characters and give "WXYZ-A+FM"; "ABCD" and
    // "EFGH-FM" give "ABCD/EFGH".
    if (first4(first) == first4(second))
        return first4(first) + "-A+FM";
    return first4(first) + "/" + first4(second);
}

std::vector<int> combo_picklist(const ComboBlock& b)
{
    std::vector<int> list;
    const int survey = *b.n_stations_all - *b.n_combos;
    for (int s = 1; s <= survey && s <= b.max_stations && list.size() < 80; ++s) {
        const std::string& c = calls(b, s);
        // The length test must come first: size() - 2 would wrap round for a shorter name.
        if (c.size() >= 2 && c.compare(c.size() - 2, 2, "AF") == 0)
            continue;
        list.push_back(s);
    }
    return list;
}

int combo_room(const ComboBlock& b)
{
    // Tested before the list space, so COMBO_MAX wins when both limits are reached.
    if (*b.n_combos >= BUY_MAXCOMBOS)
        return COMBO_MAX;
    if (*b.n_stations_all >= b.max_stations)
        return COMBO_FULL;
    return COMBO_MADE;
}

int combo_make(ComboBlock& b, int a, int c, bool* switched)
{
    *switched = false;
    if (const int room = combo_room(b); room != COMBO_MADE)
        return room;
    auto& combos = *b.combos;
    for (int k = 1; k <= *b.n_combos; ++k)
        if ((combos(k, 1) == a && combos(k, 2) == c) || (combos(k, 1) == c && combos(k, 2) == a))
            return COMBO_EXISTS;
    // Both counts rise together, so T-M stays the same and the existing combos keep their slots.
    // The new combo takes the new last slot.
    ++*b.n_stations_all;
    ++*b.n_combos;
    combos(*b.n_combos, 1) = static_cast<int16_t>(a);
    combos(*b.n_combos, 2) = static_cast<int16_t>(c);
    calls(b, *b.n_stations_all) = combo_name(calls(b, a), calls(b, c));
    b.station_info[*b.n_stations_all].clear();
    // Slots a and c index the call letters unchecked, so the caller must pass valid ones. The flag
    // changes just when it was 0 and one of the two is selected.
    if (*b.include_components == 0 && (is_selected(b, a) || is_selected(b, c))) {
        *b.include_components = 1;
        *switched = true;
    }
    return COMBO_MADE;
}

bool combo_selected(const ComboBlock& b, int k) { return is_selected(b, *b.n_stations_all - *b.n_combos + k); }

bool combo_component_selected(const ComboBlock& b)
{
    for (int k = 1; k <= *b.n_combos; ++k)
        if (is_selected(b, (*b.combos)(k, 1)) || is_selected(b, (*b.combos)(k, 2)))
            return true;
    return false;
}

int combo_delete(ComboBlock& b, const std::vector<bool>& marked)
{
    auto& combos = *b.combos;
    // Worked out once from the old counts, which stay unchanged until the loops below are done.
    const int base = *b.n_stations_all - *b.n_combos;
    int kept = 0;
    for (int k = 1; k <= *b.n_combos; ++k) {
        // A combo beyond the end of `marked` counts as unmarked and is kept.
        if (static_cast<size_t>(k - 1) < marked.size() && marked[static_cast<size_t>(k - 1)])
            continue;
        ++kept;
        // Nothing before this combo has been deleted, so it is already in place.
        if (kept == k)
            continue;
        calls(b, base + kept) = calls(b, base + k);
        b.station_info[base + kept] = b.station_info[base + k];
        combos(kept, 1) = combos(k, 1);
        combos(kept, 2) = combos(k, 2);
        // A selected combo follows its slot. The target lies below each slot still to be visited,
        // so an entry moved here is not moved again.
        for (int j = 1; j <= *b.n_selected && j <= b.max_selected; ++j)
            if (sel(b, j) == base + k)
                sel(b, j) = static_cast<int16_t>(base + kept);
    }
    const int count = *b.n_combos - kept;
    for (int k = kept + 1; k <= BUY_MAXCOMBOS; ++k) {
        // Slots are cleared just up to the old combo count, since base + k for a higher k can lie
        // past the end of the list. The pair table has a fixed 15 rows and is cleared to its end.
        if (k <= *b.n_combos) {
            calls(b, base + k).clear();
            b.station_info[base + k].clear();
        }
        combos(k, 1) = 0;
        combos(k, 2) = 0;
    }
    *b.n_stations_all = static_cast<int16_t>(*b.n_stations_all - count);
    *b.n_combos = static_cast<int16_t>(kept);
    return count;
}

// No separator is added, so data_dir must end with one.
std::string combo_path(const BuyCommon& b) { return b.data_dir + first4(b.file_base).substr(0, 3) + "combo.wdt"; }

std::vector<uint8_t> combo_bytes(const ComboBlock& b)
{
    RadioText t;
    t.printed(*b.n_combos);
    const int base = *b.n_stations_all - *b.n_combos;
    for (int k = 1; k <= *b.n_combos; ++k) {
        t.text += calls(b, base + k) + "\r\n";
        t.text += calls(b, (*b.combos)(k, 1)) + "\r\n";
        t.text += calls(b, (*b.combos)(k, 2)) + "\r\n";
    }
    return t.bytes();
}

std::vector<ComboFit> combo_fit(const std::vector<ComboEntry>& entries, const std::string* calls, int stations,
                                int list_max)
{
    // Exact match on the whole call letters, the first one found winning; 0 means no such station,
    // as slots count from 1.
    auto index_of = [&](const std::string& call) {
        for (int i = 1; i <= stations; ++i)
            if (calls[i] == call)
                return i;
        return 0;
    };
    std::vector<ComboFit> kept;
    for (const ComboEntry& e : entries) {
        const int first = index_of(e.first), second = index_of(e.second);
        const int count = static_cast<int>(kept.size());
        // Counts the combos already kept: with 78 stations and a list of 80, two fit and a third
        // is dropped.
        if (first == 0 || second == 0 || stations + count >= list_max || count >= BUY_MAXCOMBOS)
            continue;
        kept.push_back({e.name, first, second});
    }
    return kept;
}

bool combo_read(const std::string& path, std::vector<ComboEntry>* out)
{
    // Entries are added just after the checks have passed, so a false return leaves the list
    // empty.
    out->clear();
    std::vector<uint8_t> bytes;
    if (fmt_read_file(path.c_str(), &bytes) != 0)
        return false;
    std::vector<std::string> lines;
    std::string line;
    for (const uint8_t ch : bytes) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (ch != '\r' && ch != 0x1a) {
            line += static_cast<char>(ch);
        }
    }
    // The last line may lack its line end.
    if (!line.empty())
        lines.push_back(line);
    if (lines.empty())
        return false;
    char* end = nullptr;
    const long n = std::strtol(lines[0].c_str(), &end, 10);
    // The count needs at least one digit, and nothing but spaces may follow it.
    if (end == lines[0].c_str() || lines[0].find_first_not_of(' ', static_cast<size_t>(end - lines[0].c_str())) != std::string::npos)
        return false;
    // One count line and three lines a combo: a count of 3 needs 10 lines. Lines beyond that are
    // ignored.
    if (n < 0 || n > BUY_MAXCOMBOS || lines.size() < static_cast<size_t>(1 + 3 * n))
        return false;
    for (long k = 0; k < n; ++k)
        out->push_back({lines[static_cast<size_t>(1 + 3 * k)], lines[static_cast<size_t>(2 + 3 * k)],
                        lines[static_cast<size_t>(3 + 3 * k)]});
    return true;
}
