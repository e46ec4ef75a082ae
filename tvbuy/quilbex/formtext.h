// The small helpers of the screens' value records: a text copied into a
// fixed buffer (cut, zero-filled), a field name in lower case, and a text
// field's descriptor.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "tvbuy/kit/kitform.h"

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
