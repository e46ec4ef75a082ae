// The figures of the trend report: ratings, shares, their changes, and the
// chronological order of the books.
#include <cstdlib>

#include "planner/wdtpt/wdtpt.h"
#include "radio/shared/fnfmt.h"

namespace {

// Formats first and reads the value back from the text, so that a change worked out later agrees
// with the digits shown: 2.96 becomes " 3.0" with the value 3.0.
TrendFig shown(double percent)
{
    TrendFig f;
    f.text = FNMASK(percent, "##.#");
    // An asterisk in the text marks a figure too wide for "##.#": 500 over 4 is 12500 and gives
    // "****". The value then stays 0, so callers must look at kind before they use it.
    if (f.text.find('*') != std::string::npos) {
        f.kind = TrendFig::TOO_WIDE;
        return f;
    }
    f.value = std::atof(f.text.c_str());
    return f;
}

TrendFig absent()
{
    TrendFig f;
    f.kind = TrendFig::ABSENT;
    f.text = "----";
    f.value = -1;
    return f;
}

// The year outweighs the season: "030FA88F" gives 4 + 10 * 88 = 884 and "030WI89F" gives 891, so
// fall 88 comes before winter 89. A name of fewer than 7 characters gives 0.
int sort_key(const std::string& book_file)
{
    const std::string s = book_file.size() >= 7 ? book_file.substr(3, 2) : "";
    const int season = s == "WI" ? 1 : s == "SP" ? 2 : s == "SU" ? 3 : s == "FA" ? 4 : 0;
    const int year = book_file.size() >= 7 ? std::atoi(book_file.substr(5, 2).c_str()) : 0;
    return season + 10 * year;
}

}  // namespace

TrendFig trend_rating(float v, float universe)
{
    // Tested before the universe, so an absent station shows dashes even when the universe is 0.
    if (v < 0)
        return absent();
    if (universe == 0) {
        TrendFig f;
        f.kind = TrendFig::NO_BASE;
        f.text = "    ";
        return f;
    }
    return shown(static_cast<double>(v) / static_cast<double>(universe) * 100.0);
}

TrendFig trend_share(float v, float total)
{
    if (v < 0)
        return absent();
    return shown(total == 0 ? 0.0 : static_cast<double>(v) / static_cast<double>(total) * 100.0);
}

std::string trend_change(const TrendFig& a, const TrendFig& b, bool print_share)
{
    // These three kinds carry no usable value and must be dealt with before the division. Their
    // order is the precedence when the two figures differ in kind: absent, then no base, then too
    // wide.
    if (a.kind == TrendFig::ABSENT || b.kind == TrendFig::ABSENT)
        return "------%";
    if (a.kind == TrendFig::NO_BASE || b.kind == TrendFig::NO_BASE)
        return "       ";
    if (a.kind == TrendFig::TOO_WIDE || b.kind == TrendFig::TOO_WIDE)
        return "******%";
    // Zero here means shown as 0.0: a rating of 0.04 counts as zero too. The test also keeps the
    // division below from a zero base.
    if (a.value == 0)
        return b.value != 0 ? (print_share ? "  N/A   " : "  N/A  ") : "   0.0%";
    // From 2.0 to 1.5 the result is -0.5 / 2.0 * 100, shown as " -25.0%".
    return FNMASK((b.value - a.value) / a.value * 100.0, "####.#") + "%";
}

int trend_average(const std::string& first_book_file)
{
    // The eighth character decides; a shorter name is given a blank and so falls to the default of
    // 1.
    const char l = first_book_file.size() >= 8 ? first_book_file[7] : ' ';
    switch (l) {
    case 'N': case 'n': case '2': case 'G': case 'g': return 2;
    case 'O': case 'o': case '3': case 'H': case 'h': return 3;
    case 'P': case 'p': case '4': case 'I': case 'i': return 4;
    default: return 1;
    }
}

std::vector<int> trend_order(const std::array<std::string, 6>& book_files, int count)
{
    // Slot 0 stays unused so that columns count from 1 like the books.
    std::vector<int> o(static_cast<size_t>(count + 1), 0);
    for (int c = 1; c <= count; ++c)
        o[static_cast<size_t>(c)] = c;
    // Passes repeat until one makes no swap. The strict comparison leaves books with equal keys in
    // header order and lets the loop end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int c = 1; c < count; ++c) {
            int& a = o[static_cast<size_t>(c)];
            int& b = o[static_cast<size_t>(c + 1)];
            if (sort_key(book_files[static_cast<size_t>(b)]) < sort_key(book_files[static_cast<size_t>(a)])) {
                std::swap(a, b);
                swapped = true;
            }
        }
    }
    return o;
}

std::string season_name(const std::string& book_file)
{
    const std::string s = book_file.size() >= 5 ? book_file.substr(3, 2) : "";
    if (s == "WI") return "Winter";
    if (s == "SP") return "Spring";
    if (s == "SU") return "Summer";
    // Whatever is not one of the three seasons above, a short name included, reads as fall. The
    // blanks bring it to the six characters of the other names.
    return "Fall  ";
}

TrendFig column_rating(const Trend& t, int n, int c)
{
    // The column must be turned into its book first; the figure and its base then come from the
    // same book.
    const int b = t.order[static_cast<size_t>(c)];
    return trend_rating(t.books[static_cast<size_t>(b)].value[static_cast<size_t>(n)], t.universe[static_cast<size_t>(b)]);
}

TrendFig column_share(const Trend& t, int n, int c)
{
    const int b = t.order[static_cast<size_t>(c)];
    const Audiences& a = t.books[static_cast<size_t>(b)];
    return trend_share(a.value[static_cast<size_t>(n)], a.total);
}
