// Editing the current field at the edit cursor: cursor steps ("EC"), the
// edit modes ("EM"), typing, deleting and backspace.
//
// Edit modes: i inserts (else characters are overwritten). r replaces: the
// character typed at the cursor takes the place of the rest of the text, and
// the cursor moves on, but not past the field's last place (a one-character
// field is typed over in place). r with x is right-aligned entry: each
// character typed is added at the right of the text, which stays right-aligned
// in the field, the cursor after it. Figures are typed so: "EM+R-X;" before
// the first character, "EM+R+X;" before the others.

#include <algorithm>
#include <cctype>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

int cmd_ec(const std::string& ops) {
    Ref r = current();
    if (r.f < 0) return QEL_ENOCUR;
    const Field& f = *field_of(r);
    std::string t = trim(ops);
    if (t.empty()) return QEL_ESYNTAX;
    int len = static_cast<int>(value(f).size());
    D.pos = std::min(D.pos, len);
    char how = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
    int count = 1;
    if (t.size() > 1) {
        int rc = number(t.substr(1), 0, &count);
        if (rc) return rc;
    }
    if (how == 'h') {
        D.pos = 0;
    } else if (how == 'l') {
        if (D.pos - count < 0) return QEL_EEDGE;
        D.pos -= count;
    } else if (how == 'r') {
        if (D.pos + count > len) return QEL_EEDGE;
        D.pos += count;
    } else {
        return QEL_ESYNTAX;
    }
    con_cursorvisible(true);
    g_cursor = true;
    return QEL_OK;
}

int cmd_em(const std::string& ops) {
    char sign = '+';
    for (char c : ops) {
        if (c == '+' || c == '-' || c == '*') {
            sign = c;
            continue;
        }
        if (c == ' ') continue;
        bool* flag = nullptr;
        switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'i': flag = &D.insert; break;
        case 'r': flag = &D.em_r; break;
        case 'x': flag = &D.em_x; break;
        case 'b': flag = &D.em_b; break;
        case 'n': flag = &D.em_n; break;
        default: return QEL_ESYNTAX;
        }
        *flag = sign == '*' ? !*flag : sign == '+';
    }
    return QEL_OK;
}

// Typing, deleting and backspace at the edit cursor of the current field.
int edit(char verb, const std::string& ops) {
    Ref r = current();
    if (r.f < 0) return QEL_ENOCUR;
    Field& f = *field_of(r);
    int ch = 0;
    if (verb == 'I') {
        int rc = number(ops, 0, &ch);
        if (rc) return rc;
    }
    if (!editable(f)) return QEL_EFULL;
    std::string v = value(f);
    size_t cap = capacity(f);
    // A buffer filled to its last byte: the text is what fits before it.
    if (v.size() > cap) v.resize(cap);
    size_t p = std::min(static_cast<size_t>(std::max(D.pos, 0)), v.size());
    if (verb == 'I' && D.em_r && D.em_x) {
        std::string entry = trim(v) + static_cast<char>(ch);
        if (entry.size() > cap) return QEL_EFULL;
        v = std::string(cap - entry.size(), ' ') + entry;
        p = v.size();
    } else if (verb == 'I' && D.em_r) {
        if (p >= cap) return QEL_EFULL;
        v.resize(p);
        v += static_cast<char>(ch);
        p = std::min(v.size(), cap - 1);
    } else if (verb == 'I') {
        if (D.insert || p == v.size()) {
            if (v.size() >= cap) return QEL_EFULL;
            v.insert(p, 1, static_cast<char>(ch));
        } else {
            v[p] = static_cast<char>(ch);
        }
        p++;
    } else if (verb == 'D') {
        if (p >= v.size()) return QEL_EFULL;
        if (trim(ops) == "*") v.erase(p);
        else v.erase(p, 1);
    } else {
        if (p == 0) return QEL_EEDGE;
        v.erase(--p, 1);
    }
    set_value(f, v);
    if (!f.bound) f.text = pad(v, f.width());
    paint(r);
    D.pos = static_cast<int>(p);
    g_cursor = true;
    return QEL_OK;
}

}  // namespace qeldrv
