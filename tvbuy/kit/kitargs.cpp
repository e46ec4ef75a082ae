/*
 * Expands a printf-style text from a list of typed arguments. Each directive is rebuilt without
 * its length letters and handed to snprintf only when the next argument's kind fits it, so a text
 * that doesn't match its arguments loses a value but never reads a missing one.
 */
#include "tvbuy/kit/kitargs.h"

#include <cctype>
#include <cstdio>
#include <cstring>

std::string kit_format(const std::string& text, const KitArgs& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i++;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        size_t j = i + 1;
        std::string directive = "%";
        while (j < text.size() && std::strchr("-+ #0", text[j])) directive += text[j++];
        while (j < text.size() && (std::isdigit(uint8_t(text[j])) || text[j] == '.')) directive += text[j++];
        while (j < text.size() && std::strchr("hlLqjzt", text[j])) j++;
        if (j >= text.size()) {
            out += text.substr(i);
            break;
        }
        char conv = text[j];
        size_t start = i;
        i = j;
        if (!std::strchr("diuxXocsfeEgG", conv)) {
            // Uses up no argument. A '*' width ends here too: "%*d" comes out as written.
            out += text.substr(start, j - start + 1);   // not a conversion: as written
            continue;
        }
        if (next >= args.size()) continue;
        // The argument is used up before its kind is tested, so a mismatch doesn't shift the later
        // ones: "%s and %d" with 7 and "x" gives " and ".
        const KitArg& a = args[next++];
        char buf[512];
        buf[0] = 0;
        if (std::strchr("diuxXoc", conv)) {
            if (a.kind != KitArg::INT) continue;
            // Integers are held as long long, so "%5hd" becomes "%5lld", whatever length the text
            // asked for.
            std::string f = directive + (conv == 'c' ? "c" : std::string("ll") + conv);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            if (conv == 'c') std::snprintf(buf, sizeof buf, f.c_str(), int(a.i));
            else std::snprintf(buf, sizeof buf, f.c_str(), a.i);
        } else if (conv == 's') {
            if (a.kind != KitArg::TEXT) continue;
            std::snprintf(buf, sizeof buf, (directive + "s").c_str(), a.s.c_str());
        } else {
            if (a.kind == KitArg::TEXT) continue;
            double v = a.kind == KitArg::REAL ? a.d : double(a.i);
            std::snprintf(buf, sizeof buf, (directive + conv).c_str(), v);
#pragma GCC diagnostic pop
        }
        out += buf;
    }
    return out;
}
