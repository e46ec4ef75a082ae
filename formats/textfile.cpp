/*
 * Splits a byte buffer into lines through one routine that moves a position held by its caller;
 * the two whole-file readers call it until it returns false, one keeping each piece of a long
 * line, the other the first piece alone.
 */
#include "formats/textfile.h"

bool text_getline(const std::vector<uint8_t>& bytes, size_t* pos, size_t limit,
                  std::string* line, bool* had_newline) {
    line->clear();
    if (had_newline) *had_newline = false;
    size_t p = *pos;
    // A limit of 0 must fail here: it would return true without moving *pos, and the loops below
    // would never end.
    if (p >= bytes.size() || limit == 0) return false;
    size_t taken = 0;
    while (p < bytes.size() && taken < limit) {
        uint8_t c = bytes[p];
        // Text mode drops the CR of a CR LF pair.
        if (c == '\r' && p + 1 < bytes.size() && bytes[p + 1] == '\n') {
            // The CR is passed without counting, so "ab" CR LF fits a limit of 3.
            ++p;
            continue;
        }
        ++p;
        ++taken;
        if (c == '\n') {
            if (had_newline) *had_newline = true;
            break;
        }
        line->push_back(static_cast<char>(c));
    }
    *pos = p;
    return true;
}

std::vector<std::string> text_lines(const std::vector<uint8_t>& bytes, size_t limit) {
    std::vector<std::string> lines;
    size_t pos = 0;
    std::string line;
    while (text_getline(bytes, &pos, limit, &line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> text_lines_cut(const std::vector<uint8_t>& bytes, size_t limit) {
    std::vector<std::string> lines;
    size_t pos = 0;
    std::string line, rest;
    bool nl = false;
    while (text_getline(bytes, &pos, limit, &line, &nl)) {
        // Reads on until a piece brings the line end; at the end of the bytes nl stays false and
        // the failed read stops both loops.
        while (!nl && text_getline(bytes, &pos, limit, &rest, &nl)) {
        }
        lines.push_back(line);
    }
    return lines;
}
