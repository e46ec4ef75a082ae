/*
 * Matches a pattern against the start of a text by backtracking. The pattern is compiled into
 * pieces, each one character with its repeat rule, then pieces and text are walked together; text
 * left after the last piece is accepted.
 */
#include "common/forms/quematch.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

struct Piece {
    bool any = false;       // '?'
    char ch = 0;
    int least = 1;          // repeats: 1..1, 0..n ('*'), 1..n ('+')
    bool many = false;
};

std::vector<Piece> compile(const char* pattern) {
    std::vector<Piece> pieces;
    for (const char* p = pattern; *p != '\0'; ++p) {
        // A repeat sign that comes first or follows an already repeating piece becomes a literal:
        // in "A**" the second star matches a star.
        if ((*p == '*' || *p == '+') && !pieces.empty() && !pieces.back().many) {
            pieces.back().many = true;
            pieces.back().least = (*p == '*') ? 0 : 1;
            continue;
        }
        Piece piece;
        if (*p == '\\' && p[1] != '\0') {
            ++p;
            piece.ch = *p;
        } else if (*p == '?') {
            piece.any = true;
        } else {
            piece.ch = *p;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

bool same(const Piece& piece, char c) {
    // Even '?' refuses the terminator, which keeps the scans inside the string.
    if (c == '\0') return false;
    if (piece.any) return true;
    return std::toupper(static_cast<unsigned char>(piece.ch)) ==
           std::toupper(static_cast<unsigned char>(c));
}

bool match_from(const std::vector<Piece>& pieces, size_t i, const char* text) {
    if (i == pieces.size()) return true;
    const Piece& piece = pieces[i];
    if (!piece.many) return same(piece, *text) && match_from(pieces, i + 1, text + 1);
    // Take as many as match, then give back one by one.
    size_t n = 0;
    while (same(piece, text[n])) ++n;
    // "A?*Z" on "AXYZ": '?' takes "XYZ", Z fails at the end, so k drops to 2 and Z matches.
    for (size_t k = n + 1; k-- > 0;) {
        if (static_cast<int>(k) < piece.least) break;
        if (match_from(pieces, i + 1, text + k)) return true;
    }
    return false;
}

}  // namespace

bool quematch(const char* pattern, const char* text) {
    if (pattern == nullptr || text == nullptr) return false;
    return match_from(compile(pattern), 0, text);
}
