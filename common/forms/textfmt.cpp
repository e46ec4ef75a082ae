// String-only formats written directly; anything else goes to vsnprintf.
#include "common/forms/textfmt.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Directive {
    bool left = false;
    int width = 0;
    int prec = -1;   // none
};

constexpr int kMaxField = 4096;   // wider fields are left to vsnprintf

bool digit(char c) { return c >= '0' && c <= '9'; }

// One directive after its '%': the text past its 's', or nullptr when it is
// not a plain string conversion.
const char* parse(const char* p, Directive* s) {
    *s = Directive{};
    while (*p == '-') {
        s->left = true;
        ++p;
    }
    if (*p == '0') return nullptr;   // a flag, not a width
    while (digit(*p)) {
        s->width = s->width * 10 + (*p++ - '0');
        if (s->width > kMaxField) return nullptr;
    }
    if (*p == '.') {
        ++p;
        s->prec = 0;
        while (digit(*p)) {
            s->prec = s->prec * 10 + (*p++ - '0');
            if (s->prec > kMaxField) return nullptr;
        }
    }
    return *p == 's' ? p + 1 : nullptr;
}

// A format taken apart once: literal runs and string conversions.
struct Piece {
    uint16_t at, len;   // the literal text before it, in the format
    Directive directive;
    bool conv;          // false: the literal only (the format's end, or "%%")
};

struct Parsed {
    const char* key = nullptr;
    std::string text;
    bool simple = false;
    std::vector<Piece> pieces;
};

void take_apart(const char* format, Parsed* f) {
    f->key = format;
    f->text = format;
    f->pieces.clear();
    f->simple = f->text.size() < 0xFFFF;
    const char* p = format;
    while (f->simple) {
        const char* pc = std::strchr(p, '%');
        Piece piece{static_cast<uint16_t>(p - format), 0, Directive{}, false};
        if (pc == nullptr) {
            piece.len = static_cast<uint16_t>(std::strlen(p));
            f->pieces.push_back(piece);
            return;
        }
        piece.len = static_cast<uint16_t>(pc - p);
        if (pc[1] == '%') {
            ++piece.len;   // the '%' itself is the literal's last character
            f->pieces.push_back(piece);
            p = pc + 2;
            continue;
        }
        p = parse(pc + 1, &piece.directive);
        if (p == nullptr) f->simple = false;
        piece.conv = true;
        f->pieces.push_back(piece);
    }
}

// The formats seen, looked up by their address and checked by their text.
const Parsed& parsed(const char* format) {
    constexpr size_t kSlots = 128;
    thread_local Parsed slots[kSlots];
    Parsed& f = slots[(reinterpret_cast<uintptr_t>(format) >> 3) % kSlots];
    if (f.key != format || std::strcmp(f.text.c_str(), format) != 0) take_apart(format, &f);
    return f;
}

// Appends to the output as far as it has room; counts everything.
struct Sink {
    char* out;
    size_t room;   // characters that still fit before the NUL
    size_t n = 0;

    void put(const char* s, size_t len) {
        if (room > 0) {
            size_t k = len < room ? len : room;
            std::memcpy(out + n, s, k);
            room -= k;
        }
        n += len;
    }
    void pad(size_t len) {
        if (room > 0) {
            size_t k = len < room ? len : room;
            std::memset(out + n, ' ', k);
            room -= k;
        }
        n += len;
    }
};

}  // namespace

int text_vformat(char* out, size_t cap, const char* format, va_list ap) {
    const Parsed& f = parsed(format);
    if (!f.simple) return std::vsnprintf(out, cap, format, ap);
    va_list again;
    va_copy(again, ap);
    Sink sink{out, cap > 0 ? cap - 1 : 0};
    for (const Piece& piece : f.pieces) {
        if (piece.len) sink.put(format + piece.at, piece.len);
        if (!piece.conv) continue;
        const char* arg = va_arg(ap, const char*);
        if (arg == nullptr) {
            // the C library's own text for a null string
            va_end(again);
            return std::vsnprintf(out, cap, format, again);
        }
        const Directive& s = piece.directive;
        const size_t len = s.prec < 0 ? std::strlen(arg) : strnlen(arg, static_cast<size_t>(s.prec));
        const size_t fill = static_cast<size_t>(s.width) > len ? static_cast<size_t>(s.width) - len : 0;
        if (fill && !s.left) sink.pad(fill);
        if (len) sink.put(arg, len);
        if (fill && s.left) sink.pad(fill);
    }
    va_end(again);
    if (cap > 0) out[sink.n < cap ? sink.n : cap - 1] = '\0';
    return static_cast<int>(sink.n);
}

int text_format(char* out, size_t cap, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const int n = text_vformat(out, cap, format, ap);
    va_end(ap);
    return n;
}
