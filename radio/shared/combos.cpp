#include "radio/shared/combos.h"

#include <algorithm>
#include <cstdlib>

#include "formats/dosfile.h"
#include "radio/shared/radiotext.h"

const char* const COMBO_MAXTEXT = "You have reached the maximum of 15 combos.  Delete some to make room.";
const char* const COMBO_FULLTEXT = "The station list is full.  Delete some combos to make room.";

namespace {

std::string first4(const std::string& s) { return s.substr(0, std::min<size_t>(4, s.size())); }

bool is_selected(const BuyCommon& b, int slot)
{
    for (int j = 1; j <= b.n_selected && j <= BUY_MAXSEL; ++j)
        if (b.selection(0, j) == slot)
            return true;
    return false;
}

}  // namespace

std::string combo_name(const std::string& first, const std::string& second)
{
    if (first4(first) == first4(second))
        return first4(first) + "-A+FM";
    return first4(first) + "/" + first4(second);
}

std::vector<int> combo_picklist(const BuyCommon& b)
{
    std::vector<int> list;
    const int survey = b.n_stations_all - b.n_combos;
    for (int s = 1; s <= survey && s <= BUY_MAXSTATIONS && list.size() < 80; ++s) {
        const std::string& c = b.call_letters[static_cast<size_t>(s)];
        if (c.size() >= 2 && c.compare(c.size() - 2, 2, "AF") == 0)
            continue;
        list.push_back(s);
    }
    return list;
}

int combo_room(const BuyCommon& b)
{
    if (b.n_combos >= BUY_MAXCOMBOS)
        return COMBO_MAX;
    if (b.n_stations_all >= BUY_MAXSTATIONS)
        return COMBO_FULL;
    return COMBO_MADE;
}

int combo_make(BuyCommon& b, int a, int c, bool* switched)
{
    *switched = false;
    if (const int room = combo_room(b); room != COMBO_MADE)
        return room;
    for (int k = 1; k <= b.n_combos; ++k)
        if ((b.combos(k, 1) == a && b.combos(k, 2) == c) || (b.combos(k, 1) == c && b.combos(k, 2) == a))
            return COMBO_EXISTS;
    ++b.n_stations_all;
    ++b.n_combos;
    b.combos(b.n_combos, 1) = static_cast<int16_t>(a);
    b.combos(b.n_combos, 2) = static_cast<int16_t>(c);
    b.call_letters[static_cast<size_t>(b.n_stations_all)] =
        combo_name(b.call_letters[static_cast<size_t>(a)], b.call_letters[static_cast<size_t>(c)]);
    b.station_formats[static_cast<size_t>(b.n_stations_all)].clear();
    if (b.include_components == 0 && (is_selected(b, a) || is_selected(b, c))) {
        b.include_components = 1;
        *switched = true;
    }
    return COMBO_MADE;
}

bool combo_selected(const BuyCommon& b, int k) { return is_selected(b, b.n_stations_all - b.n_combos + k); }

bool combo_component_selected(const BuyCommon& b)
{
    for (int k = 1; k <= b.n_combos; ++k)
        if (is_selected(b, b.combos(k, 1)) || is_selected(b, b.combos(k, 2)))
            return true;
    return false;
}

int combo_delete(BuyCommon& b, const std::vector<bool>& marked)
{
    const int base = b.n_stations_all - b.n_combos;
    int kept = 0;
    for (int k = 1; k <= b.n_combos; ++k) {
        if (static_cast<size_t>(k - 1) < marked.size() && marked[static_cast<size_t>(k - 1)])
            continue;
        ++kept;
        if (kept == k)
            continue;
        const auto from = static_cast<size_t>(base + k), to = static_cast<size_t>(base + kept);
        b.call_letters[to] = b.call_letters[from];
        b.station_formats[to] = b.station_formats[from];
        b.combos(kept, 1) = b.combos(k, 1);
        b.combos(kept, 2) = b.combos(k, 2);
        for (int j = 1; j <= b.n_selected && j <= BUY_MAXSEL; ++j)
            if (b.selection(0, j) == base + k)
                b.selection(0, j) = static_cast<int16_t>(base + kept);
    }
    const int count = b.n_combos - kept;
    for (int k = kept + 1; k <= BUY_MAXCOMBOS; ++k) {
        if (k <= b.n_combos) {
            b.call_letters[static_cast<size_t>(base + k)].clear();
            b.station_formats[static_cast<size_t>(base + k)].clear();
        }
        b.combos(k, 1) = 0;
        b.combos(k, 2) = 0;
    }
    b.n_stations_all = static_cast<int16_t>(b.n_stations_all - count);
    b.n_combos = static_cast<int16_t>(kept);
    return count;
}

std::string combo_path(const BuyCommon& b) { return b.data_dir + first4(b.file_base).substr(0, 3) + "combo.wdt"; }

std::vector<uint8_t> combo_bytes(const BuyCommon& b)
{
    RadioText t;
    t.printed(b.n_combos);
    const int base = b.n_stations_all - b.n_combos;
    for (int k = 1; k <= b.n_combos; ++k) {
        t.text += b.call_letters[static_cast<size_t>(base + k)] + "\r\n";
        t.text += b.call_letters[static_cast<size_t>(b.combos(k, 1))] + "\r\n";
        t.text += b.call_letters[static_cast<size_t>(b.combos(k, 2))] + "\r\n";
    }
    return t.bytes();
}

bool combo_read(const std::string& path, std::vector<ComboEntry>* out)
{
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
    if (!line.empty())
        lines.push_back(line);
    if (lines.empty())
        return false;
    char* end = nullptr;
    const long n = std::strtol(lines[0].c_str(), &end, 10);
    if (end == lines[0].c_str() || lines[0].find_first_not_of(' ', static_cast<size_t>(end - lines[0].c_str())) != std::string::npos)
        return false;
    if (n < 0 || n > BUY_MAXCOMBOS || lines.size() < static_cast<size_t>(1 + 3 * n))
        return false;
    for (long k = 0; k < n; ++k)
        out->push_back({lines[static_cast<size_t>(1 + 3 * k)], lines[static_cast<size_t>(2 + 3 * k)],
                        lines[static_cast<size_t>(3 + 3 * k)]});
    return true;
}
