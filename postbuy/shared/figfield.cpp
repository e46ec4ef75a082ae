#include "postbuy/shared/figfield.h"

#include <charconv>
#include <cstdio>
#include <cstring>

void fig_put(char* field, int width, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    if (n > width) {
        std::memset(field, '*', width);
        return;
    }
    std::memset(field, ' ', width - n);
    std::memcpy(field + width - n, text, n);
}

void fig_int(char* field, int width, long value) {
    char text[24];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';   // as "%ld" writes it
    fig_put(field, width, text);
}

std::string fig_text(int width, long value) {
    std::string t(static_cast<size_t>(width), ' ');
    fig_int(t.data(), width, value);
    return t;
}
