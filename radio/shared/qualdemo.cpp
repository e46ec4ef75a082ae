/*
 * Maps a demographic to one of twelve standard ones, by sex from its cells and by age from the
 * digits in its name, and works out labels, universes and data groups for them. The age tables
 * share one order, indexed by age - 1, so a StdDemo must keep age within 1..4.
 */
#include "radio/shared/qualdemo.h"

namespace {

// Age columns 12-17 .. 65+ of each standard age.
constexpr int kAges[4][8] = {
    {0, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 0, 0, 0},
    {0, 0, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 1, 1, 1, 1, 0},
};

const char* const kAgeText[4] = {"18+", "18-49", "25-54", "35-64"};

}  // namespace

StdDemo std_demo(const std::array<int16_t, 16>& cells, const std::string& name, size_t age_len)
{
    bool men = false, women = false;
    for (size_t c = 0; c < 16; ++c)
        if (cells[c] > 0)
            (c < 8 ? men : women) = true;
    StdDemo d;
    // No flagged cell at all counts as both sexes, 3.
    d.sex = men && !women ? 1 : women && !men ? 2 : 3;
    const size_t at = name.find_first_of("0123456789");
    const std::string age = at == std::string::npos ? std::string()
                            : age_len == 0          ? name.substr(at)
                                                    : name.substr(at, age_len);
    // Age 1 is not looked for: it is the default, and so also the answer for "25-34" or a name
    // without digits.
    for (int a = 2; a <= 4; ++a)
        if (age == kAgeText[a - 1])
            d.age = a;
    return d;
}

std::string std_demo_label(const StdDemo& d)
{
    const char* sex = d.sex == 1 ? "Men " : d.sex == 2 ? "Women " : "Adults ";
    return std::string(sex) + kAgeText[d.age - 1];
}

float std_demo_universe(const StdDemo& d, const std::array<long, 16>& universes)
{
    float sum = 0;
    for (int half = 0; half < 2; ++half) {
        // Half 0 is the men's cells 0-7, half 1 the women's 8-15; Adults skip neither.
        if ((half == 0 && d.sex == 2) || (half == 1 && d.sex == 1))
            continue;
        for (int a = 0; a < 8; ++a)
            if (kAges[d.age - 1][a])
                sum += static_cast<float>(universes[static_cast<size_t>(8 * half + a)]);
    }
    return sum;
}

std::array<float, 12> std_demo_universes(const std::array<long, 16>& universes)
{
    std::array<float, 12> out{};
    for (int sex = 1; sex <= 3; ++sex)
        for (int age = 1; age <= 4; ++age) {
            const StdDemo d{sex, age};
            out[static_cast<size_t>(d.q())] = std_demo_universe(d, universes);
        }
    return out;
}

int qual_group(const StdDemo& d, const std::array<bool, 4>& data, bool persons)
{
    if (persons)
        return data[0] ? 1 : 0;
    int g = d.sex == 1 ? 3 : d.sex == 2 ? 4 : 2;
    // The order of the tests makes the fallback: men without data become 2, then 1 if adults have
    // none, then 0.
    if (g >= 3 && !data[static_cast<size_t>(g - 1)])
        g = 2;
    if (g == 2 && !data[1])
        g = 1;
    return g == 1 && !data[0] ? 0 : g;
}
