// The figures as the grids and the report show them, and the re-rank.
#include "radio/shared/fnfmt.h"
#include "radio/wdtcg/wdtcg.h"

std::string rating_text(float v)
{
    // A value that would round to 0.0 is left blank, four wide like the mask.
    if (v < 0.05f)
        return "    ";
    return print_using(v, "##.#");
}

std::string comp_text(float v, bool available)
{
    if (!available || v == 0.0f)
        return std::string(8, ' ');
    // Just above this limit the mask overflows. The results are eight characters wide, which keeps
    // the columns in line.
    if (v >= 99.95f)
        return " 100%   ";
    return print_using(v, "##.#") + "%   ";
}

void grid_rerank(const GridValues& vals, int column, std::vector<int>* order)
{
    auto at = [&](int row) {
        return row >= 1 && static_cast<size_t>(row) <= vals.v.size() ? vals.v[static_cast<size_t>(row - 1)][static_cast<size_t>(column)]
                                                                     : 0.0f;
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        // Only a strictly smaller value moves down, so ties keep their order and the passes end.
        for (size_t i = 1; i < order->size(); ++i)
            if (at((*order)[i - 1]) < at((*order)[i])) {
                std::swap((*order)[i - 1], (*order)[i]);
                swapped = true;
            }
    }
}
