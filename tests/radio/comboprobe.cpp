// A stand-in for the station rankers: loads a saved schedule into the block,
// runs the combos module and prints the list it left, with every message
// shown on the way.
//   comboprobe FILE [fill|nosel|many|exclude]   (fill: survey stations added
//   up to 80 places; nosel: no station selected; many: combos of station 1
//   with stations 5 to 14 and of 2 with 5 to 7 made first, fourteen in all;
//   exclude: components excluded and only station 3 selected)
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/buychain.h"
#include "radio/shared/combos.h"
#include "radio/shared/schedfile.h"
#include "radio/shared/screen_testing.h"
#include "radio/shared/wdt.h"

namespace {
std::string messages;
}

int main(int argc, char** argv)
{
    settings_check();
    if (argc < 2)
        return 2;
    std::string why;
    BuyCommon& b = BUYCOMMON;
    if (sched_load(argv[1], &b, &why) != 0) {
        std::printf("load failed %s\n", why.c_str());
        return 3;
    }
    b.data_dir = "C:\\WDTDATA\\";
    if (argc > 2 && std::string(argv[2]) == "fill") {
        const int survey = b.n_stations_all - b.n_combos;
        for (int k = b.n_combos; k >= 1; --k)
            b.call_letters[static_cast<size_t>(BUY_MAXSTATIONS - b.n_combos + k)] = b.call_letters[static_cast<size_t>(survey + k)];
        for (int s = survey + 1; s <= BUY_MAXSTATIONS - b.n_combos; ++s)
            b.call_letters[static_cast<size_t>(s)] = "F" + std::to_string(s);
        b.n_stations_all = BUY_MAXSTATIONS;
    }
    if (argc > 2 && std::string(argv[2]) == "nosel")
        b.n_selected = 0;
    if (argc > 2 && std::string(argv[2]) == "many") {
        bool switched = false;
        for (int c = 5; c <= 14; ++c)
            combo_make(b, 1, c, &switched);
        combo_make(b, 2, 5, &switched);
        combo_make(b, 2, 6, &switched);
        combo_make(b, 2, 7, &switched);
    }
    if (argc > 2 && std::string(argv[2]) == "exclude") {
        b.include_components = 0;
        b.n_selected = 1;
        b.selection(0, 1) = 3;
    }
    wdt_bind(buy_winstack(b), nullptr);
    wdt_delay_hook = [](double) {
        std::string t = row_text(25, 1, 80);
        messages += "message [" + t.substr(0, t.find_last_not_of(' ') + 1) + "]\n";
    };
    COMBOS();
    std::printf("%sT=%d M=%d include=%d depth=%d\n", messages.c_str(), b.n_stations_all, b.n_combos,
                b.include_components, b.window_depth);
    const int base = b.n_stations_all - b.n_combos;
    for (int k = 1; k <= b.n_combos; ++k)
        std::printf("%d %s = %d+%d\n", base + k, b.call_letters[static_cast<size_t>(base + k)].c_str(), b.combos(k, 1),
                    b.combos(k, 2));
    for (int j = 1; j <= b.n_selected; ++j)
        std::printf("selected %d\n", b.selection(0, j));
    con_shutdown();
    return 0;
}
