/*
 * Turns a spot record into display texts keyed by prefix and column name. spot_texts reads the raw
 * fields, formats them with the show_ functions and looks up station and daypart through the two
 * index functions, which answer an empty text instead of failing.
 */
#include "tvbuy/quilbex/spotrows.h"

#include <cstring>

#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"

// The sign is tested before the cast to size_t, so the -1 of a blank record gives an empty name.
std::string station_name(const Session& s, int index) {
    if (!s.stations || index < 0 || size_t(index) >= s.stations->size()) return "";
    return (*s.stations)[size_t(index)].name;
}

std::string daypart_code(const Session& s, int group) {
    if (!s.dayparts || group < 0 || size_t(group) >= s.dayparts->size()) return "";
    return (*s.dayparts)[size_t(group)].code;
}

std::map<std::string, std::string> spot_texts(const Session& s, const SpotRecord& r, int demo,
                                              const std::string& prefix) {
    // Rounding is a program-wide option, while the hundreds mode belongs to the session.
    const bool rounded = qb_options.opt_rat == 1, hundreds = s.hundreds_mode != 0;
    std::map<std::string, std::string> t;
    const char* name = reinterpret_cast<const char*>(&r.b[SPOT_NAME]);
    t[prefix + "pname"] = std::string(name, strnlen(name, SPOT_NAME_CHARS));
    t[prefix + "start"] = show_time(r.i16(SPOT_START));
    t[prefix + "end"] = show_time(r.i16(SPOT_END));
    t[prefix + "days"] = show_days(r.i16(SPOT_DAYS));
    t[prefix + "stat"] = station_name(s, r.i16(SPOT_STATION));
    t[prefix + "dp"] = daypart_code(s, r.i16(SPOT_GROUP));
    t[prefix + "rat"] = show_rating(spot_demo(r, SPOT_RATING, demo), rounded);
    t[prefix + "sh"] = show_share(spot_demo(r, SPOT_SHARE, demo));
    t[prefix + "th"] = show_thousands(spot_demo(r, SPOT_THOUSANDS, demo), hundreds);
    // The cost is one real for the whole spot; the figures around it are picked by demographic.
    t[prefix + "cost"] = show_money(spot_f32(r, SPOT_COST));
    t[prefix + "cpp"] = show_cpp(spot_demo(r, SPOT_CPP, demo));
    t[prefix + "cpm"] = show_cpp(spot_demo(r, SPOT_CPM, demo));
    // The ratings of the other two demographics, in their order.
    int k = 2;
    // Keys start at demo2 whichever demographic is shown: with demo 1, demo2 holds the rating of
    // demographic 0 and demo3 that of demographic 2.
    for (int d = 0; d < 3; d++)
        if (d != demo) t[prefix + "demo" + std::to_string(k++)] = show_rating(spot_demo(r, SPOT_RATING, d), rounded);
    return t;
}
