// The small helpers of the screens' value records: a text copied into a
// fixed buffer (cut, zero-filled), a field name in lower case, a text
// field's descriptor, a typed figure read, and the drawing of a list's lines.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tvbuy/kit/kitform.h"
#include "tvbuy/quilbex/display.h"

inline void put_text(char* to, size_t size, const std::string& from) {
    std::memset(to, 0, size);
    std::memcpy(to, from.data(), std::min(from.size(), size - 1));
}
#define PUT(field, text) put_text(field, sizeof field, text)

inline std::string lower_text(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline KitDescriptor text_field(size_t offset, size_t size) {
    KitDescriptor d;
    d.type = KT_TEXT;
    d.offset = offset;
    d.size = size;
    return d;
}

// A typed whole number (base 10, blanks and commas left out): false when
// anything is left over; an empty text is 0.
inline bool typed_long(const char* t, long* out) {
    const std::string s = typed_figure(t);
    if (s.empty()) {
        *out = 0;
        return true;
    }
    char* end = nullptr;
    *out = std::strtol(s.c_str(), &end, 10);
    return *end == 0;
}

// A form drawn, its cursor field shown only when `cursor`.
inline void redraw_form(KitForm* form, bool cursor) {
    int keep = form->current;
    if (!cursor) form->current = -1;
    wk_redraw(form);
    form->current = keep;
}

// The lines of a list from `top`, at most `slots` of `count`: each put in
// its slot by place(slot, line), then drawn, the cursor on line `cur` only
// when `cursor`.
template <class Place>
void draw_lines(KitForm* form, size_t top, size_t slots, size_t count, size_t cur, bool cursor, Place place) {
    for (size_t slot = 0; slot < slots; slot++) {
        size_t k = top + slot;
        if (k >= count) break;
        place(slot, k);
        redraw_form(form, cursor && k == cur);
    }
}
