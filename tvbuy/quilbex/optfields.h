// The options screen's fields: each choice field's name, the option it
// edits and its texts, and the names of the screen's objects.
#pragma once
#include <string>
#include <vector>

#include "tvbuy/kit/wmbfile.h"
#include "tvbuy/quilbex/options.h"

constexpr const char* OPT_WINDOW = "opt_w";
constexpr const char* OPT_CODE_FIELD = "opt_code";
constexpr const char* PRINT_WINDOW = "printwin";

struct OptionField {
    const char* name;
    int16_t Options::*value;
    const char* const* texts;   // ending with an empty text
};

extern const OptionField OPTION_FIELDS[6];

// The displayed text of a choice value; empty for a value outside its texts.
std::string option_text(const OptionField& f, const Options& o);

// The items of the demographics-to-print menu: each named demographic
// (value 0 to 2), then "All" (value 102).
std::vector<WmbMenuItem> demo_print_items(const std::string names[3]);
