// The duplication report's figures: the demographic's block and the cells.
#include <cctype>

#include "planner/shared/plandemo.h"
#include "planner/wdtpd/wdtpd.h"
#include "radio/shared/fnfmt.h"

namespace {

bool is_teens(const std::string& name)
{
    std::string s = FNTRIM(name, 0);
    // The comparison ignores case and surrounding padding. The cast matters because toupper is
    // undefined for negative char values.
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s == "TEENS 12-17";
}

}  // namespace

int dup_group(const PlanCommon& c)
{
    const int d = c.current_demo >= 0 && c.current_demo <= 3 ? c.current_demo : 0;
    // The header pads the names with blanks: they are no part of the age.
    const std::string name = FNTRIM(c.demo_names[static_cast<size_t>(d)], 0);
    // Teens must be caught before the ages are looked at, as "12-17" would otherwise count as 18+.
    if (is_teens(name))
        return 11;
    const size_t digit = name.find_first_of("0123456789");
    // Without a digit the last character is taken; it matches none of the ages, so the code
    // becomes 1, as for any unknown age.
    const std::string age = digit != std::string::npos ? name.substr(digit) : name.empty() ? "" : name.substr(name.size() - 1);
    const int code = age == "18-49" ? 2 : age == "25-54" ? 3 : age == "35-64" ? 4 : 1;
    // Each sex has four blocks in a row: Women 25-54 gives 4 * 2 + 3 - 5 = 6. A mask of 0 comes
    // out negative and falls back to block 0.
    const int g = 4 * sex_mask(c) + code - 5;
    // Adults 35-64 have no block of their own: adults 18+ stand in.
    return g == 11 ? 8 : g < 0 ? 0 : g;
}

std::string dup_label(int group)
{
    static const char* const kSex[] = {"Men ", "Women ", "Adults "};
    static const char* const kAge[] = {"18+", "18-49", "25-54", "35-64"};
    if (group == 11)
        return "Teens 12-17";
    if (group < 0 || group > 11)
        return "";
    return std::string(kSex[group / 4]) + kAge[group % 4];
}

std::string dup_cell(const CumeDup& d, int a, int b)
{
    // A station against itself shows stars, but place 0 stands for no station and stays blank.
    if (a == b)
        return a != 0 ? "****" : "    ";
    if (a <= 0 || b <= 0 || a > d.stations || b > d.stations)
        return "    ";
    const float v = d.dup[static_cast<size_t>(a)][static_cast<size_t>(b)];
    // "##.#" has room for two digits before the point, so the top value is written out as text.
    if (v >= 99.85f)
        return " 100";
    if (v < 0.05f)
        return "    ";
    return FNMASK(v, "##.#");
}

std::string dup_call(const PlanCommon& c, int index)
{
    // The index is a place in the selection, not a station entry.
    std::string s = c.call_letters[static_cast<size_t>(c.selected_stations[static_cast<size_t>(index)])].substr(0, 4);
    s.resize(4, ' ');
    return s;
}
