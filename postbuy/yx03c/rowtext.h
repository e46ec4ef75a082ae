// The figure texts of the report rows (the standard row and the brand row).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A column's text in place: its own bytes, or a text that outlives it (a
// literal); a NUL always follows it.
class ColText {
public:
    ColText() { buf_[0] = '\0'; }
    ColText(const char* text) : view_(text) {}
    ColText(const ColText& other) { *this = other; }
    ColText& operator=(const ColText& other) {
        if (this == &other) return *this;
        if (other.owned()) {
            std::memcpy(buf_, other.buf_, other.view_.size() + 1);
            view_ = std::string_view(buf_, other.view_.size());
        } else {
            view_ = other.view_;
        }
        return *this;
    }
    ColText& operator=(const char* text) {
        view_ = text;
        return *this;
    }
    operator std::string_view() const { return view_; }
    const char* c_str() const { return view_.data(); }
    size_t size() const { return view_.size(); }
    char operator[](size_t i) const { return view_[i]; }
    bool operator==(std::string_view t) const { return view_ == t; }
    void clear() { *this = ""; }
    // Room for a text of up to `kRoom` bytes and its NUL, then its length.
    static constexpr size_t kRoom = 399;
    char* room() { return buf_; }
    void take(size_t len) { view_ = std::string_view(buf_, len); }
    // The text with `c` after it.
    void append(char c);

private:
    bool owned() const { return view_.data() >= buf_ && view_.data() < buf_ + sizeof buf_; }
    char buf_[kRoom + 1];
    std::string_view view_{buf_, 0};
};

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
void rnd_fit(ColText* col, double v, int n, size_t width, const char* stars = nullptr);
// rnd(v, n) as a column.
void rnd_col(ColText* col, double v, int n);
// An index of actual to estimate: the percentage in `width` columns and "%".
std::string index_text(double ratio, size_t width = 3);
void index_text(ColText* col, double ratio, size_t width = 3);

// The CPP and CPM columns of a row from the accumulators: actual, estimated
// and index of each. g5: the actual GRPs to 5 places; imp: the actual
// impressions; e: the estimated thousands as shown.
struct CostCols {
    ColText acpp, ecpp, cppidx, acpm, ecpm, cpmidx;
};
CostCols cost_cols(bool act, bool est, double g5, double imp, double e);

// The standard row as stdrow writes it into linebuf, each column made as a
// text of its own and then written into the row in turn (stdrow puts the
// digits straight into a blank row).
void stdrow_cols(const char* label, int16_t estimates);
