// Boxes of cells ("BV", "BO", "BP": attribute, character or text over a
// box), reading a cell ("CR"), the cursor ("M", "A") and tones ("T").
#include <algorithm>
#include <cctype>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

namespace {

// Box corners "r1,c1,r2,c2" ('+n' in the second corner counts from the first) or '*'.
int box_operand(const std::vector<std::string>& o, size_t* next) {
    if (trim(o[0]) == "*") {
        if (!D.box.set) return QEL_ENOCUR;
        *next = 1;
        return QEL_OK;
    }
    if (o.size() < 4) return QEL_ESYNTAX;
    int r1, c1, r2, c2, rc;
    if ((rc = number(o[0], 0, &r1)) || (rc = number(o[1], 0, &c1)) || (rc = number(o[2], r1, &r2)) ||
        (rc = number(o[3], c1, &c2)))
        return rc;
    // A box reaching past the screen's edge (a text's length counted from its
    // column) ends at the edge.
    if (r1 < 0 || r1 > 24 || c1 < 0 || c1 > 79 || r1 > r2 || c1 > c2) return QEL_ESYNTAX;
    r2 = std::min(r2, 24);
    c2 = std::min(c2, 79);
    D.box = Box{true, r1, c1, r2, c2};
    *next = 4;
    return QEL_OK;
}

}  // namespace

int cmd_box(char verb, const std::string& ops) {
    bool star = trim(split(ops, ',', 2)[0]) == "*";
    std::vector<std::string> o = split(ops, ',', verb == 'P' ? (star ? 2 : 5) : 64);
    size_t next = 0;
    int rc = box_operand(o, &next);
    if (rc) return rc;
    if (next >= o.size()) return QEL_ESYNTAX;
    const Box& b = D.box;
    if (verb == 'V' || verb == 'O') {
        int v;
        if ((rc = number(o[next], 0, &v))) return rc;
        for (int row = b.r1; row <= b.r2; row++)
            for (int col = b.c1; col <= b.c2; col++) {
                ConCell c = con_get(row, col);
                if (verb == 'V') con_put(row, col, c.ch, static_cast<uint8_t>(v));
                else con_put(row, col, static_cast<uint8_t>(v), c.attr);
            }
        return QEL_OK;
    }
    std::string text;
    if ((rc = text_operand(o[next], &text))) return rc;
    size_t i = 0;
    for (int row = b.r1; row <= b.r2; row++)
        for (int col = b.c1; col <= b.c2; col++, i++) {
            uint8_t ch = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
            con_put(row, col, ch, con_get(row, col).attr);
        }
    return QEL_OK;
}

int cmd_cr(const std::string& ops) {
    int row, col;
    int rc = position_operand(ops, &row, &col);
    if (rc) return rc;
    ConCell c = con_get(row, col);
    return answer_words(c.ch, c.attr);
}

int cmd_m(const std::string& ops) {
    return mode_letters(ops, [](char c, bool on) {
        int l = std::tolower(static_cast<unsigned char>(c));
        if (l == 'c') {
            con_cursorvisible(on);
            if (on) g_cursor = true;
        } else if (l == 'v') {
            D.mode_v = on;
        } else {
            return false;
        }
        return true;
    });
}

int cmd_t(const std::string& ops) {
    int f, d;
    int rc = two_numbers(ops, &f, &d);
    if (rc) return rc;
    con_tone(f, d);
    return QEL_OK;
}

int cmd_a(const std::string& ops) {
    int row, col;
    int rc = position_operand(ops, &row, &col);
    if (rc) return rc;
    con_setcursor(row, col);
    g_cursor = false;
    return QEL_OK;
}

}  // namespace qeldrv
