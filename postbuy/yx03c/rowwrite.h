// A line written field by field into a buffer, as the string conversions of
// printf write them ("%Ns", "%-Ns", "%-N.Ns", "%.Ns"), cut to the buffer's
// room the way snprintf cuts.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class RowWriter {
public:
    RowWriter(char* out, size_t cap) : out_(cap > 0 ? out : nullptr), room_(cap > 0 ? cap - 1 : 0) {}

    // "%s"
    RowWriter& put(std::string_view s) {
        const size_t n = s.size() < room_ - len_ ? s.size() : room_ - len_;
        if (n > 0) copy(out_ + len_, s.data(), n);
        len_ += n;
        return *this;
    }
    // `n` blanks.
    RowWriter& pad(size_t n) {
        if (n > room_ - len_) n = room_ - len_;
        if (n > 0) blanks(out_ + len_, n);
        len_ += n;
        return *this;
    }
    // "%Ns"
    RowWriter& right(std::string_view s, size_t width) {
        if (s.size() < width) pad(width - s.size());
        return put(s);
    }
    RowWriter& right(const std::string& s, size_t width) { return right(std::string_view(s), width); }
    RowWriter& right(const char* s, size_t width) { return right(std::string_view(s), width); }
    // "%-Ns"
    RowWriter& left(std::string_view s, size_t width) {
        put(s);
        return s.size() < width ? pad(width - s.size()) : *this;
    }
    RowWriter& left(const std::string& s, size_t width) { return left(std::string_view(s), width); }
    RowWriter& left(const char* s, size_t width) { return left(std::string_view(s), width); }
    // "%.Ns": at most n bytes, up to the first NUL.
    RowWriter& first(const char* s, size_t n) { return put(std::string_view(s, strnlen(s, n))); }
    // "%-N.Ns"
    RowWriter& cut(const char* s, size_t width) { return left(std::string_view(s, strnlen(s, width)), width); }

    // The NUL written; the length of the line.
    size_t end() {
        if (out_) out_[len_] = '\0';
        return len_;
    }

private:
    // A field's bytes copied (n > 0): up to 16 in two moves that may
    // overlap, longer ones by memcpy. (The compiler cannot see that n stays
    // within both buffers where it inlines this over small arrays.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    static void copy(char* d, const char* p, size_t n) {
        if (n >= 8) {
            if (n > 16) {
                std::memcpy(d, p, n);
                return;
            }
            std::memcpy(d, p, 8);
            std::memcpy(d + n - 8, p + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(d, p, 4);
            std::memcpy(d + n - 4, p + n - 4, 4);
        } else {
            d[0] = p[0];
            d[n / 2] = p[n / 2];
            d[n - 1] = p[n - 1];
        }
    }
#pragma GCC diagnostic pop
    // n blanks (n > 0), as copy puts them.
    static void blanks(char* d, size_t n) {
        static constexpr char kBlanks[] = "                ";
        if (n > 16) std::memset(d, ' ', n);
        else copy(d, kBlanks, n);
    }
    char* out_;
    size_t room_;
    size_t len_ = 0;
};
