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
        if (n > 0) std::memcpy(out_ + len_, s.data(), n);
        len_ += n;
        return *this;
    }
    // `n` blanks.
    RowWriter& pad(size_t n) {
        if (n > room_ - len_) n = room_ - len_;
        if (n > 0) std::memset(out_ + len_, ' ', n);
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
    char* out_;
    size_t room_;
    size_t len_ = 0;
};
