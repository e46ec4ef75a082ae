// The figures of the composition report: the sex letter, the column flags and
// the percentages.
#include "formats/radiosurvey.h"
#include "planner/wdtpc/wdtpc.h"
#include "radio/shared/fnfmt.h"

// Bit 1 of the mask stands for cells 0 to 7 and bit 2 for cells 8 to 15, so 3 means both halves.
std::string sex_letter(int mask) { return mask == 1 ? "M" : mask == 2 ? "W" : mask == 3 ? "P" : ""; }

std::string age_text(const std::string& demo_name)
{
    const size_t at = demo_name.find_first_of("123456");
    return at == std::string::npos ? "" : demo_name.substr(at);
}

ColumnFlags column_flags(int mask)
{
    // Cells 3 and 4 of a half share column 4, which fits eight age cells into seven columns. Cell
    // 12 gives 12 % 8 = 4 and so lands there too.
    static const int kColumn[8] = {1, 2, 3, 4, 4, 5, 6, 7};   // of cell MOD 8
    ColumnFlags cf{};
    for (int cell = 0; cell < 16; ++cell) {
        if (!(mask & (cell < 8 ? 1 : 2)))
            continue;
        cf[0][static_cast<size_t>(cell)] = 1;
        cf[static_cast<size_t>(kColumn[cell % 8])][static_cast<size_t>(cell)] = 1;
    }
    return cf;
}

float RTGSUM16(int block, const ColumnFlags& cf, int col, const uint8_t* record, size_t reclen)
{
    return RTGSUM(block, cf[static_cast<size_t>(col)], record, reclen);
}

std::string comp_rating(const CompRow& r, float universe)
{
    // The test on the universe avoids a division by zero. An audience of 150 in a universe of
    // 10000 rates 1.5.
    const double rating = universe > 0 ? static_cast<double>(r.t) / static_cast<double>(universe) * 100.0 : 0.0;
    return rating < 0.05 ? std::string(6, ' ') : FNMASK(rating, "####.#");
}

std::string comp_share(const CompRow& r, int col)
{
    // Column 0 means the demographic's own audience t here, not v[0], which is the divisor: 150 of
    // 600 gives 25.0%.
    const float part = col == 0 ? r.t : r.v[static_cast<size_t>(col)];
    const double share = r.v[0] == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(r.v[0]) * 100.0;
    return share < 0.05 ? std::string(7, ' ') : FNMASK(share, "####.#") + "%";
}

std::string comp_line(const std::string& call, const CompRow& r, float universe, const std::string& separator)
{
    // Cutting and padding to 9 characters keeps the text before the separator at 9 + 6 + 7 = 22.
    std::string s = call.substr(0, 9);
    s.resize(9, ' ');
    s += comp_rating(r, universe) + comp_share(r, 0) + separator;
    for (int col = 1; col <= 7; ++col)
        s += comp_share(r, col);
    return s;
}
