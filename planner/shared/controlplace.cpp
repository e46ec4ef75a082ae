/*
 * Finds the selected stations in a survey's control list by call letters, both sides cut or padded
 * to seven characters by call7, and builds the path of the reference book.
 */
#include "planner/shared/controlplace.h"

#include <algorithm>
#include <string>

#include "radio/shared/fnfmt.h"

namespace {

std::string call7(const std::string& call)
{
    std::string s = call.substr(0, 7);
    s.resize(7, ' ');
    return s;
}

}  // namespace

std::vector<int> control_places(const PlanCommon& c, const std::vector<ScnStation>& scn, int known)
{
    // Element 0 stays unused, hence the + 1; a 0 left in another element means not found.
    std::vector<int> x(static_cast<size_t>(c.n_selected + 1), 0);
    // The cap keeps scn[k - 1] inside the list when known is larger than it.
    const int last = std::min(known, static_cast<int>(scn.size()));
    for (int i = 1; i <= c.n_selected; ++i) {
        const std::string call = call7(c.call_letters[static_cast<size_t>(c.selected_stations[static_cast<size_t>(i)])]);
        for (int k = 1; k <= last; ++k)
            if (call7(scn[static_cast<size_t>(k - 1)].call) == call) {
                x[static_cast<size_t>(i)] = k;
                break;
            }
    }
    return x;
}

std::string book_base(const PlanCommon& c)
{
    return c.data_dir + FNTRIM(c.book_files[static_cast<size_t>(c.book_index)], 0);
}
