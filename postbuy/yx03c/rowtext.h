// The figure texts of the report rows (the standard row and the brand row).
#pragma once
#include <cstddef>
#include <string>

// The value rounded half up to n places, without leading blanks; a value
// beyond any column is a run of '*'.
std::string rnd(double v, int n);
// The value read back from its rounded text.
double rounded(double v, int n);
// The number right-aligned in `width` blanks as "%*ld" writes it, cut to the
// room of `out` (cap bytes with the NUL).
void right_number(long value, int width, char* out, size_t cap);
// A whole number n as "%*.0f" writes it (decimals 0), or n / 10 as "%*.1f"
// does (decimals 1), in `width` blanks.
void whole_text(double n, int decimals, int width, char* out, size_t cap);
// A text longer than the column becomes `stars` ('*' as wide as the column
// when empty).
std::string fit(const std::string& s, size_t width, const char* stars = nullptr);
// fit(rnd(v, n), width, stars) in one step.
std::string rnd_fit(double v, int n, size_t width, const char* stars = nullptr);
// An index of actual to estimate: the percentage in `width` columns and "%".
std::string index_text(double ratio, size_t width = 3);

// The CPP and CPM columns of a row from the accumulators: actual, estimated
// and index of each. g5: the actual GRPs to 5 places; imp: the actual
// impressions; e: the estimated thousands as shown.
struct CostCols {
    std::string acpp, ecpp, cppidx, acpm, ecpm, cpmidx;
};
CostCols cost_cols(bool act, bool est, double g5, double imp, double e);
