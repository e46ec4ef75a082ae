// The standard demographics of the qualitative files: the buying demographic
// mapped to one of twelve (q = 4 x (sex - 1) + age - 1), its label and its
// universe, and the group of the qualitative data used for a category.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct StdDemo {
    int sex = 3;   // 1 Men, 2 Women, 3 Adults
    int age = 1;   // 1 18+, 2 18-49, 3 25-54, 4 35-64
    int q() const { return 4 * (sex - 1) + (age - 1); }
};

// `cells`: the demographic's 16 cell flags (men 0-7, women 8-15, counted
// when above 0). The age text is taken from the first digit of the name:
// `age_len` characters of it (5 in the buying programs, 0 for the whole rest).
StdDemo std_demo(const std::array<int16_t, 16>& cells, const std::string& name, size_t age_len = 5);
// "Men 25-54", "Women 18+", "Adults 35-64".
std::string std_demo_label(const StdDemo& d);
// The sum of the 16 cell universes over the cells of the sex and age.
float std_demo_universe(const StdDemo& d, const std::array<long, 16>& universes);
// The twelve universes, q = 0..11.
std::array<float, 12> std_demo_universes(const std::array<long, 16>& universes);

// The qualitative group of a category, 1 persons 12+, 2 adults, 3 men,
// 4 women; `data` the category's four flags in that order; `persons` when
// the demographic's name begins "Persons 12+". 0 when the category has no
// group to fall back on.
int qual_group(const StdDemo& d, const std::array<bool, 4>& data, bool persons);
