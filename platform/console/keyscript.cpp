/*
 * Turns the text of a key script into a flat list of ScriptItem, and translates key names to codes
 * and back. keyscript_parse cuts the text into lines and puts a Cursor on each one that is neither
 * blank nor a comment. A line whose first character is '@' goes to parse_directive and gives one
 * item; any other goes to parse_keys and gives one Key item per key code. The helpers share the
 * Cursor, each going on where the one before stopped, so the order of their calls is the order of
 * the words on the line. They report a fault as false plus a bare reason, and keyscript_parse puts
 * the line number before it.
 */
#include "platform/console/keyscript.h"

#include "platform/console/cp437.h"
#include "platform/console/keycodes.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

struct NamedKey {
    const char* name;
    int code;
};

// Both lookups scan from the top and take the first match, so if two names shared a code, the
// upper one would be written back.
constexpr NamedKey kNamed[] = {
    {"Enter", CK_ENTER},           {"Esc", CK_ESC},
    {"Tab", CK_TAB},               {"Shift-Tab", CK_SHIFT_TAB},
    {"Up", CK_UP},                 {"Down", CK_DOWN},
    {"Left", CK_LEFT},             {"Right", CK_RIGHT},
    {"Home", CK_HOME},             {"End", CK_END},
    {"PgUp", CK_PGUP},             {"PgDn", CK_PGDN},
    {"Ins", CK_INS},               {"Del", CK_DEL},
    {"Ctrl-Home", CK_CTRL_HOME},   {"Ctrl-End", CK_CTRL_END},
    {"Ctrl-Left", CK_CTRL_LEFT},   {"Ctrl-Right", CK_CTRL_RIGHT},
    {"Ctrl-C", CK_CTRL_C},         {"Ctrl-Z", CK_CTRL_Z},
    {"Backspace", CK_BACKSPACE},
    {"Space", CK_SPACE},
};

// Equal sizes are checked first, so b[i] is in range. The casts are needed because std::tolower is
// undefined for negative values, which bytes above 127 have where char is signed.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool istarts(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// A whole decimal number within [lo, hi].
bool parse_number(std::string_view s, int lo, int hi, int* out) {
    // At most nine digits keeps v at or below 999999999, which fits a 32-bit int, so the loop
    // cannot overflow. Signs are refused as non-digits; leading zeros pass but count towards the
    // nine.
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    // *out is written only on success, so a refused number leaves the caller's value as it was.
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

// A reading position on one line. The view does not own its characters, so the script text must
// outlive the cursor. pos only moves forward.
struct Cursor {
    std::string_view line;
    size_t pos = 0;
    void skip_blanks() {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    }
    // Also moves pos to the next token, so after false the caller may read line[pos] directly. A
    // '#' opens a comment only where a token could start: word() does not stop at one inside a
    // token.
    bool at_end() {
        skip_blanks();
        return pos >= line.size() || line[pos] == '#';
    }
    // Takes everything left, blanks and '#' inside included, and leaves the cursor at the end so
    // that at_end() holds afterwards.
    std::string_view rest() {
        skip_blanks();
        std::string_view r = line.substr(pos);
        while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.remove_suffix(1);
        pos = line.size();
        return r;
    }
    // Gives an empty view at the end of the line; the callers' own checks then refuse it as a
    // missing argument.
    std::string_view word() {
        skip_blanks();
        size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') ++pos;
        return line.substr(start, pos - start);
    }
    // A quoted text with \" and \\ escapes; false when the closing quote is missing.
    bool quoted(std::string* out, std::string* error) {
        skip_blanks();
        if (pos >= line.size() || line[pos] != '"') {
            *error = "a quoted text is expected";
            return false;
        }
        ++pos;
        out->clear();
        while (pos < line.size()) {
            char c = line[pos++];
            if (c == '"') return true;
            // A backslash before any other character stays in the text as it is, so \n in a script
            // is a backslash and an n.
            if (c == '\\' && pos < line.size() && (line[pos] == '"' || line[pos] == '\\')) c = line[pos++];
            out->push_back(c);
        }
        *error = "the text has no closing quote";
        return false;
    }
};

// A typed text in PC characters.
bool text_keys(const std::string& utf8, std::vector<int>* keys, std::string* error) {
    std::string pc;
    if (!utf8_to_cp437(utf8, &pc)) {
        *error = "the text \"" + utf8 + "\" holds a character the PC cannot type";
        return false;
    }
    // Without the cast a character such as 0x82 would become -126 instead of 130 where char is
    // signed.
    for (char c : pc) keys->push_back(static_cast<unsigned char>(c));
    return true;
}

// Key tokens up to the end of the line: names, "text", either with *N.
bool parse_keys(Cursor* cur, std::vector<int>* keys, std::string* error) {
    while (!cur->at_end()) {
        std::vector<int> one;
        if (cur->line[cur->pos] == '"') {
            std::string text;
            if (!cur->quoted(&text, error)) return false;
            if (!text_keys(text, &one, error)) return false;
            // A repeat may follow the closing quote directly.
            if (cur->pos < cur->line.size() && cur->line[cur->pos] == '*') {
                size_t start = ++cur->pos;
                while (cur->pos < cur->line.size() && std::isdigit(static_cast<unsigned char>(cur->line[cur->pos])))
                    ++cur->pos;
                int times;
                // With no digit after the star the view is empty, which parse_number refuses too.
                if (!parse_number(cur->line.substr(start, cur->pos - start), 1, 10000, &times)) {
                    *error = "bad repeat count after the text";
                    return false;
                }
                // The copy is needed because a vector must not insert a range of its own elements
                // into itself. For "ab"*3 the loop runs twice and makes ababab.
                std::vector<int> once = one;
                for (int i = 1; i < times; ++i) one.insert(one.end(), once.begin(), once.end());
            }
            if (cur->pos < cur->line.size() && cur->line[cur->pos] != ' ' && cur->line[cur->pos] != '\t') {
                *error = "blank expected after the text";
                return false;
            }
        } else {
            std::string_view tok = cur->word();
            int times = 1;
            size_t star = tok.rfind('*');
            std::string_view name = tok;
            // The last star splits the token, so Down*2*3 looks up "Down*2" and fails as a key
            // name. A token that starts with its only star is not split and fails the same way.
            if (star != std::string_view::npos && star > 0) {
                if (!parse_number(tok.substr(star + 1), 1, 10000, &times)) {
                    *error = "bad repeat count in \"" + std::string(tok) + "\"";
                    return false;
                }
                name = tok.substr(0, star);
            }
            int code = keyscript_key_code(std::string(name));
            if (code < 0) {
                *error = "unknown key name \"" + std::string(name) + "\"";
                return false;
            }
            one.assign(static_cast<size_t>(times), code);
        }
        keys->insert(keys->end(), one.begin(), one.end());
    }
    return true;
}

// With no slash allowed and no dot in front, a name such as ../x or a/b cannot lead into another
// folder.
bool valid_snap_name(std::string_view name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// Fills *item as it reads, so after false the item may be half filled and the caller drops it. The
// verbs are compared with case, unlike key names, drives and ports.
bool parse_directive(Cursor* cur, const std::string& base_dir, ScriptItem* item, std::string* error) {
    std::string_view verb = cur->word();
    if (verb == "@snap") {
        item->kind = ScriptKind::Snap;
        std::string_view name = cur->word();
        if (!valid_snap_name(name)) {
            *error = "@snap needs a name of letters, digits, '_', '-' and '.'";
            return false;
        }
        item->name = std::string(name);
    } else if (verb == "@expect") {
        item->kind = ScriptKind::Expect;
        if (!parse_number(cur->word(), 0, 24, &item->row)) {
            *error = "@expect needs a row of 0 to 24";
            return false;
        }
        if (!parse_number(cur->word(), 0, 79, &item->col)) {
            *error = "@expect needs a column of 0 to 79";
            return false;
        }
        std::string text;
        if (!cur->quoted(&text, error)) return false;
        if (!utf8_to_cp437(text, &item->text)) {
            *error = "the text \"" + text + "\" holds a character the PC cannot show";
            return false;
        }
        // The size is counted after the conversion, one byte per screen cell. At column 78 two
        // characters fit: "abc" gives 78 + 3 = 81 and is refused.
        if (item->text.empty() || item->col + item->text.size() > 80) {
            *error = "@expect text must be 1 to " + std::to_string(80 - item->col) + " characters here";
            return false;
        }
    } else if (verb == "@disk") {
        item->kind = ScriptKind::Disk;
        std::string_view drive = cur->word();
        if (!(iequals(drive, "A:") || iequals(drive, "B:"))) {
            *error = "@disk needs the drive A: or B:";
            return false;
        }
        item->name = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
        // Taken with rest() and not word(), so a folder name may hold blanks without quotes.
        std::string folder(cur->rest());
        // The size test keeps a lone quote from counting as both ends. A pair with nothing between
        // becomes empty and is refused by the next check.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
            folder = folder.substr(1, folder.size() - 2);
        if (folder.empty()) {
            *error = "@disk needs a folder";
            return false;
        }
        if (folder[0] != '/' && !base_dir.empty()) folder = base_dir + "/" + folder;
        item->text = folder;
    } else if (verb == "@diskfull") {
        // From here on writes on the drive come up short, as a disk that fills.
        item->kind = ScriptKind::DiskFull;
        std::string_view drive = cur->word();
        if (drive.size() != 2 || drive[1] != ':' || !std::isalpha(static_cast<unsigned char>(drive[0]))) {
            *error = "@diskfull needs a drive, as C:";
            return false;
        }
        item->name = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])))) + ":";
    } else if (verb == "@ahead") {
        item->kind = ScriptKind::Ahead;
        if (!parse_keys(cur, &item->keys, error)) return false;
        if (item->keys.empty()) {
            *error = "@ahead needs keys";
            return false;
        }
        // parse_keys has already read to the end of the line, so the check for leftover words is
        // not needed.
        return true;
    } else if (verb == "@printer") {
        item->kind = ScriptKind::Printer;
        std::string_view port = cur->word();
        if (!(iequals(port, "LPT1") || iequals(port, "LPT2") || iequals(port, "LPT3"))) {
            *error = "@printer needs the port LPT1, LPT2 or LPT3";
            return false;
        }
        // The match above proves that port has four characters, so port[3] is the digit; lpt2
        // becomes LPT2.
        item->name = "LPT" + std::string(1, port[3]);
        if (!parse_number(cur->word(), 0, 255, &item->status)) {
            *error = "@printer needs a status byte of 0 to 255";
            return false;
        }
    } else {
        *error = "unknown directive \"" + std::string(verb) + "\"";
        return false;
    }
    if (!cur->at_end()) {
        *error = "unexpected \"" + std::string(cur->rest()) + "\" at the end of the line";
        return false;
    }
    return true;
}

}  // namespace

// The table comes first, then the Alt- and F patterns. One character after Alt- is a letter, so
// Alt-F is the letter F, while Alt-F10 gives CK_ALT_F1 + 9.
int keyscript_key_code(const std::string& name) {
    for (const NamedKey& k : kNamed)
        if (iequals(name, k.name)) return k.code;
    std::string_view n = name;
    int num;
    if (istarts(n, "Alt-")) {
        std::string_view rest = n.substr(4);
        if (rest.size() == 1) {
            int code = ck_alt_letter(static_cast<unsigned char>(rest[0]));
            return code ? code : -1;
        }
        if (istarts(rest, "F") && parse_number(rest.substr(1), 1, 10, &num)) return CK_ALT_F1 + num - 1;
        return -1;
    }
    if (istarts(n, "F") && parse_number(n.substr(1), 1, 10, &num)) return CK_F1 + num - 1;
    return -1;
}

// Names from the table, the F keys and the Alt keys can be read back by keyscript_key_code. The
// quoted character and the "key N" form cannot.
std::string keyscript_key_name(int code) {
    for (const NamedKey& k : kNamed)
        if (k.code == code) return k.name;
    if (code >= CK_F1 && code <= CK_F10) return "F" + std::to_string(code - CK_F1 + 1);
    if (code >= CK_ALT_F1 && code <= CK_ALT_F10) return "Alt-F" + std::to_string(code - CK_ALT_F1 + 1);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (ck_alt_letter(c) == code) return std::string("Alt-") + c;
    if (code > 32 && code < 127) return std::string("\"") + static_cast<char>(code) + "\"";
    return "key " + std::to_string(code);
}

// *items is emptied first. On a fault it still holds the items of the lines before the bad one,
// but none of that line; *error is written only on a fault.
bool keyscript_parse(const std::string& text, const std::string& base_dir, std::vector<ScriptItem>* items,
                     std::string* error) {
    items->clear();
    size_t start = 0;
    int line_no = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the script.
        ++line_no;
        Cursor cur{std::string_view(text).substr(start, end - start)};
        // For a last line without '\n' this goes one past the size, which ends the loop.
        start = end + 1;
        if (cur.at_end()) continue;
        std::string why;
        if (cur.line[cur.pos] == '@') {
            ScriptItem item;
            item.line = line_no;
            if (!parse_directive(&cur, base_dir, &item, &why)) {
                *error = "line " + std::to_string(line_no) + ": " + why;
                return false;
            }
            items->push_back(std::move(item));
        } else {
            std::vector<int> keys;
            if (!parse_keys(&cur, &keys, &why)) {
                *error = "line " + std::to_string(line_no) + ": " + why;
                return false;
            }
            // kind stays at its default, Key. Down*3 Enter becomes four items that carry the same
            // line number.
            for (int k : keys) {
                ScriptItem item;
                item.line = line_no;
                item.key = k;
                items->push_back(item);
            }
        }
    }
    return true;
}
