/*
 * Ties each choice field of the options screen to its member of Options and its texts, and builds
 * the print menu's items. The order of OPTION_FIELDS is the order in which its users walk the
 * fields.
 */
#include "tvbuy/quilbex/optfields.h"

#include "tvbuy/quilbex/printing.h"

const OptionField OPTION_FIELDS[6] = {
    {"opt_rat", &Options::opt_rat, OPT_RAT_TEXTS},
    {"opt_fix", &Options::opt_fix, OPT_FIX_TEXTS},
    {"opt_file", &Options::opt_file, OPT_FILE_TEXTS},
    {"opt_prch", &Options::opt_prch, OPT_YESNO_TEXTS},
    {"opt_old", &Options::opt_old, OPT_YESNO_TEXTS},
    {"opt_new", &Options::opt_new, OPT_YESNO_TEXTS},
};

std::string option_text(const OptionField& f, const Options& o) {
    int v = o.*f.value;
    // Walking to the empty text keeps a negative or too large value from indexing outside the
    // array.
    for (int i = 0; f.texts[i][0] != 0; i++)
        if (i == v) return f.texts[i];
    return "";
}

std::vector<WmbMenuItem> demo_print_items(const std::string names[3]) {
    std::vector<WmbMenuItem> items;
    for (int i = 0; i < 3; i++)
        if (!names[i].empty())
            items.push_back({uint16_t(i), countstr(names[i]), countstr(names[i].substr(0, 1)),
                             countstr("")});
    items.push_back({uint16_t(PRINT_ALL), countstr("All"), countstr("A"), countstr("")});
    return items;
}
