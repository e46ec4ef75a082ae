// The lines of a text a program wrote (a log, a printer file), split at LF;
// a CR before the LF stays with its line.
#pragma once
#include <string>
#include <vector>

inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return out;
}
