/*
 * Turns panel definitions into a PnlDef, from a program's byte text or from a readable panel file.
 * Both readers send the commands through def_commands, which cuts them at ';' and lets def_command
 * store them; the group and the field added last are the ones later commands change. Behind the
 * 'Z' the ways part: pnl_parse_def runs the image's byte codes with a moving cursor, while
 * pnl_parse_file gathers rows, keys and attributes line by line and lays out the rectangle at the
 * end. Both clear *def first, and after a failure it may hold what was read up to then.
 */
#include "common/qel/panel.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/console/cp437.h"

namespace {

// Text of blanks alone gives an empty string: b runs up to e, and the second loop has nothing left
// to do.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) b++;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) e--;
    return s.substr(b, e - b);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Gives at least one part, so callers may read element 0 unchecked. The last part keeps the commas
// left over: "*,a,b" with max_parts 2 gives "*" and "a,b".
std::vector<std::string> split(const std::string& s, size_t max_parts) {
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < max_parts) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) break;
        out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

// Digits only, so a sign is refused. The limit of six digits keeps atoi within int (at most
// 999999), and *value is left alone on failure.
bool number(const std::string& text, int lo, int hi, int* value) {
    std::string t = trim(text);
    if (t.empty() || t.size() > 6) return false;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    int v = std::atoi(t.c_str());
    if (v < lo || v > hi) return false;
    *value = v;
    return true;
}

// ops[0] is the name and is not looked at here. The order test comes last because it reads what
// the four number calls have stored; on failure some of the outputs may be unset.
bool corners(const std::vector<std::string>& ops, int* r1, int* c1, int* r2, int* c2) {
    return ops.size() == 5 && number(ops[1], 0, 24, r1) && number(ops[2], 0, 79, c1) &&
           number(ops[3], 0, 24, r2) && number(ops[4], 0, 79, c2) && *r1 <= *r2 && *c1 <= *c2;
}

// "+ab-c": letters with the sign that last came before them.
template <class Bit, class Mask>
bool mode_letters(const std::string& text, Bit bit, Mask* modes) {
    // Letters before any sign switch modes on. "+ab-a" sets a, sets b, then clears a, which leaves
    // b.
    bool on = true;
    for (char c : trim(text)) {
        if (c == '+') on = true;
        else if (c == '-') on = false;
        else if (c == ' ') continue;
        else {
            Mask b = bit(c);
            // The letters before a bad one have already changed *modes by now.
            if (!b) return false;
            if (on) *modes |= b;
            else *modes &= static_cast<Mask>(~b);
        }
    }
    return true;
}

// 'a' or 'A' gives 1, 'c' gives 4, 'z' gives 1 << 25. The 0 for anything else is what mode_letters
// takes as a refusal.
uint32_t field_mode_bit(char c) {
    int l = std::tolower(static_cast<unsigned char>(c));
    return (l >= 'a' && l <= 'z') ? (1u << (l - 'a')) : 0;
}

// One command of the definition text (everything before the image).
bool def_command(const std::string& verb, const std::string& operands, PnlDef* def,
                 bool* have_panel, std::string* error) {
    auto fail = [&](const char* what) {
        *error = verb + operands + ": " + what;
        return false;
    };
    if (verb == "PD") {
        std::vector<std::string> ops = split(operands, 5);
        int r1, c1, r2, c2;
        if (*have_panel) return fail("second panel");
        // The name is tested first and corners last, so behind this line all four corner values
        // are set.
        if (trim(ops[0]).empty() || !corners(ops, &r1, &c1, &r2, &c2)) return fail("bad panel");
        if (trim(ops[0]).size() > PNL_NAME_MAX) return fail("panel name too long");
        def->name = trim(ops[0]);
        def->r1 = r1, def->c1 = c1, def->r2 = r2, def->c2 = c2;
        *have_panel = true;
        return true;
    }
    if (!*have_panel) return fail("no panel yet");
    // Looked up afresh for each command, because a push_back into either vector may move its
    // elements. A new group has no fields, so f is null until the next FD.
    PnlGroup* g = def->groups.empty() ? nullptr : &def->groups.back();
    PnlField* f = (g && !g->fields.empty()) ? &g->fields.back() : nullptr;
    // The part before the first comma is skipped without a check. Without a comma rest is empty,
    // which clears a help text and leaves modes as they are, but fails as a number.
    std::vector<std::string> ops = split(operands, 2);
    std::string rest = ops.size() > 1 ? ops[1] : "";
    if (verb == "HP") {
        def->help = rest;
    } else if (verb == "GD") {
        if (trim(operands).empty()) return fail("no group name");
        if (trim(operands).size() > PNL_NAME_MAX) return fail("group name too long");
        PnlGroup ng;
        ng.name = trim(operands);
        def->groups.push_back(ng);
    } else if (verb == "HG" || verb == "GM" || verb == "GB" || verb == "GH" || verb == "GT") {
        if (!g) return fail("no group");
        int v;
        if (verb == "HG") g->help = rest;
        else if (verb == "GM") {
            if (!mode_letters(rest, pnl_group_mode_bit, &g->modes)) return fail("bad modes");
        } else if (verb == "GB") {
            if (!number(rest, 0, 255, &v)) return fail("bad attribute");
            g->normal = v;
        } else if (verb == "GH") {
            if (!number(rest, 0, 255, &v)) return fail("bad attribute");
            g->high = v;
        } else {
            // Split again into three, since both numbers are needed; they are stored once both are
            // valid, so freq and dur change together.
            std::vector<std::string> t = split(operands, 3);
            int fr, du;
            if (t.size() != 3 || !number(t[1], 0, 65535, &fr) || !number(t[2], 0, 65535, &du))
                return fail("bad tone");
            g->freq = fr;
            g->dur = du;
        }
    } else if (verb == "FD") {
        if (!g) return fail("field outside a group");
        std::vector<std::string> fo = split(operands, 5);
        PnlField nf;
        int r1, c1, r2, c2;
        if (trim(fo[0]).empty() || !corners(fo, &r1, &c1, &r2, &c2)) return fail("bad field");
        if (trim(fo[0]).size() > PNL_FIELD_NAME_MAX) return fail("field name too long");
        // Field corners are offsets from the panel's corner. With columns 10 to 20, a c2 of 11
        // lands on 21 and is refused. Testing the far corner is enough, as corners has made sure
        // that r1 and c1 are no larger and not negative.
        if (def->r1 + r2 > def->r2 || def->c1 + c2 > def->c2) return fail("field outside the panel");
        nf.name = trim(fo[0]);
        nf.r1 = r1, nf.c1 = c1, nf.r2 = r2, nf.c2 = c2;
        g->fields.push_back(nf);
    } else if (verb == "HF" || verb == "FM") {
        if (!f) return fail("no field");
        if (verb == "HF") f->help = rest;
        else if (!mode_letters(rest, field_mode_bit, &f->modes)) return fail("bad modes");
    } else {
        return fail("unknown command");
    }
    return true;
}

// Reads the commands before the image; *pos is left behind the 'Z'.
bool def_commands(const uint8_t* text, size_t size, size_t* pos, PnlDef* def, std::string* error) {
    bool have_panel = false;
    size_t i = *pos;
    for (;;) {
        while (i < size && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t')) i++;
        // A NUL between commands ends the text, just as running out of bytes does.
        if (i >= size || text[i] == 0) {
            *error = "no image (missing Z)";
            return false;
        }
        // Tested before a verb is read, because 'Z' stands alone and has no ';' of its own; what
        // follows it belongs to the image.
        if (text[i] == 'Z' || text[i] == 'z') {
            if (!have_panel) {
                *error = "no panel";
                return false;
            }
            *pos = i + 1;
            return true;
        }
        if (i + 1 >= size) {
            *error = "cut short";
            return false;
        }
        // Takes two bytes whatever they are, so a line end can become part of a verb; def_command
        // then refuses it as unknown.
        std::string verb = upper(std::string(reinterpret_cast<const char*>(text + i), 2));
        i += 2;
        std::string operands;
        while (i < size && text[i] != ';' && text[i] != 0) operands += static_cast<char>(text[i++]);
        if (i >= size || text[i] != ';') {
            *error = "command without ';': " + verb + operands;
            return false;
        }
        i++;
        if (!def_command(verb, operands, def, &have_panel, error)) return false;
    }
}

// Cells off the screen are dropped without an error, while the caller's cursor still moves on. The
// test is against the screen, not against the panel's rectangle.
void put_cell(PnlDef* def, int row, int col, uint8_t ch, uint8_t attr) {
    if (row < 0 || row > 24 || col < 0 || col > 79) return;
    def->image.push_back(PnlCell{static_cast<uint8_t>(row), static_cast<uint8_t>(col), ch, attr});
}

int hexdigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

uint16_t pnl_group_mode_bit(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'A': return GMODE_A;
    case 'W': return GMODE_W;
    case 'S': return GMODE_S;
    case 'V': return GMODE_V;
    case 'C': return GMODE_C;
    case 'B': return GMODE_B;
    case 'U': return GMODE_U;
    case 'H': return GMODE_H;
    default: return 0;
    }
}

bool pnl_parse_def(const uint8_t* text, size_t size, PnlDef* def, std::string* error) {
    *def = PnlDef();
    if (!text) {
        *error = "no definition";
        return false;
    }
    // Without a known size, no definition is longer than a segment.
    size_t limit = size ? size : 65535;
    size_t i = 0;
    if (!def_commands(text, limit, &i, def, error)) return false;
    // The cursor starts in the panel's top left corner, so an image without a position code still
    // lands there.
    int row = def->r1, col = def->c1;
    uint8_t attr = 0x07;
    for (;;) {
        if (i >= limit) {
            *error = "image without its end";
            return false;
        }
        uint8_t b = text[i];
        // A ';' ends the image when a NUL or the end of the bytes follows; any other ';' is drawn,
        // so "a;b" gives three cells.
        if (b == ';' && (i + 1 >= limit || text[i + 1] == 0)) return true;
        if (b == 0) {
            // A NUL outside an operand: the text ends here without its ';'.
            *error = "image without its end";
            return false;
        }
        if (b == 0x05 || b == 0x01 || b == 0x02) {
            // An attribute takes one operand byte, a position or a run takes two.
            size_t need = b == 0x01 ? 1 : 2;
            // The last operand sits at i + need and must lie below limit: with i 10, need 2 and
            // limit 12 it would be byte 12, one too far.
            if (i + need >= limit) {
                *error = "image cut short";
                return false;
            }
            if (b == 0x05) {
                row = text[i + 1];
                col = text[i + 2];
            } else if (b == 0x01) {
                attr = text[i + 1];
            } else {
                // A count of 0 draws nothing. A run that passes column 79 goes on at column 0 of
                // the next row.
                for (int n = 0; n < text[i + 1]; n++) {
                    put_cell(def, row, col, text[i + 2], attr);
                    if (++col > 79) col = 0, row++;
                }
            }
            // Steps over the code byte and its operands together, so an operand of 0 or ';' is not
            // taken for the end.
            i += need + 1;
            continue;
        }
        put_cell(def, row, col, b, attr);
        if (++col > 79) col = 0, row++;
        i++;
    }
}

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text's lines, each without its '\n' and one '\r' before it; a text
// ending in '\n' has an empty last line.
class Lines {
public:
    // Keeps a reference and hands out views into it, so the text must outlive both this object and
    // the lines it gave.
    explicit Lines(const std::string& text) : text_(text) {}
    bool next(std::string_view* line) {
        if (done_) return false;
        size_t nl = text_.find('\n', start_);
        size_t end = nl == std::string::npos ? text_.size() : nl;
        *line = std::string_view(text_).substr(start_, end - start_);
        if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
        // The line that has no '\n' behind it is the last. "a\n" gives "a", then an empty line,
        // then false; an empty text gives one empty line.
        if (nl == std::string::npos) done_ = true;
        else start_ = nl + 1;
        number_++;
        return true;
    }
    size_t number() const { return number_; }   // of the line last given, from 1

private:
    const std::string& text_;
    size_t start_ = 0, number_ = 0;
    bool done_ = false;
};

bool z_line(std::string_view line) {
    size_t b = 0, e = line.size();
    while (b < e && is_space(line[b])) b++;
    while (e > b && is_space(line[e - 1])) e--;
    return e - b == 1 && (line[b] == 'Z' || line[b] == 'z');
}

// The rows of an image as the lines give them, before they are laid out;
// cells no line reaches are blanks.
struct ImageRows {
    ImageRows() { std::memset(ch, ' ', sizeof ch); }
    int count = 0;
    uint8_t ch[25][80];
    // Views into the file's text, not copies.
    std::string_view keys[25];   // empty: no key line yet
};

}  // namespace

bool pnl_parse_file(const std::string& text, PnlDef* def, std::string* error) {
    *def = PnlDef();
    Lines lines(text);
    std::string_view line;
    std::string commands;
    bool have_z = false;
    while (lines.next(&line)) {
        if (z_line(line)) {
            have_z = true;
            break;
        }
        // Comments go before the commands are joined, so a ';' inside one cannot end a command.
        if (!line.empty() && line[0] == '#') continue;
        commands += line;
        // A command may run over several lines; the '\n' kept inside its operands is trimmed from
        // names and numbers.
        commands += '\n';
    }
    if (!have_z) {
        *error = "no image (missing Z line)";
        return false;
    }
    // def_commands needs a 'Z' to stop at. If the last command lacks its ';', this 'Z' is
    // swallowed as an operand and the command is refused.
    commands += 'Z';
    size_t pos = 0;
    if (!def_commands(reinterpret_cast<const uint8_t*>(commands.data()), commands.size(), &pos, def, error))
        return false;

    // Wider than a byte because 0 to 255 are all valid attributes and -1 has to mean "not
    // defined".
    int keyattr[256];
    for (int& k : keyattr) k = -1;
    keyattr[static_cast<unsigned char>(' ')] = 0x07;
    // Corners are inclusive, and corners() has kept them on the screen, so height is 1 to 25 and
    // width 1 to 80.
    const int height = def->r2 - def->r1 + 1, width = def->c2 - def->c1 + 1;
    ImageRows rows;
    std::string utf8, codes;
    auto fail = [&](const char* what) {
        *error = "image line " + std::to_string(lines.number()) + ": " + what;
        return false;
    };
    while (lines.next(&line)) {
        // An empty line is skipped and does not count as a row; a blank row is written as a bare
        // '|'.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '|') {
            utf8.assign(line.data() + 1, line.size() - 1);
            if (!utf8_to_cp437(utf8, &codes)) return fail("a character outside the PC set");
            // Measured after the conversion, in cells rather than UTF-8 bytes. Both tests must
            // stand before the memcpy, which relies on them to stay inside rows.ch.
            if (static_cast<int>(codes.size()) > width || rows.count >= height) return fail("outside the panel");
            std::memcpy(rows.ch[rows.count++], codes.data(), codes.size());
        } else if (line[0] == ':') {
            if (rows.count == 0 || !rows.keys[rows.count - 1].empty())
                return fail("attributes without their row");
            if (static_cast<int>(line.size()) - 1 > width) return fail("outside the panel");
            // A bare ':' is kept as one blank key, so the row counts as having its keys and a
            // second key line is refused.
            rows.keys[rows.count - 1] = line.size() > 1 ? line.substr(1) : std::string_view(" ");
        } else if (line[0] == '=') {
            int hi = line.size() == 4 ? hexdigit(line[2]) : -1, lo = line.size() == 4 ? hexdigit(line[3]) : -1;
            if (hi < 0 || lo < 0) return fail("bad attribute key");
            // Keys are resolved during layout, so this line may stand below the rows that use it,
            // and the last definition of a key holds for the whole image.
            keyattr[static_cast<unsigned char>(line[1])] = hi * 16 + lo;
        } else {
            return fail("unknown line");
        }
    }
    // The whole rectangle, row by row; it lies on the screen, as its corners do.
    // Cells past a row's keys take key ' '. Laid out here, then copied once.
    PnlCell cells[25 * 80];
    PnlCell* out = cells;
    const int col0 = def->c1;
    // Hands over the cells laid out before the bad key, although the parse fails.
    auto undefined = [&](unsigned char key) {
        def->image.assign(cells, out);
        *error = std::string("attribute key '") + static_cast<char>(key) + "' not defined";
        return false;
    };
    for (int r = 0; r < height; r++) {
        const uint8_t* chars = rows.ch[r];
        const std::string_view keys = rows.keys[r];
        const int nkeys = static_cast<int>(keys.size());   // never more than the width
        const uint8_t row = static_cast<uint8_t>(def->r1 + r);
        int c = 0;
        for (; c < nkeys; c++) {
            const unsigned char key = static_cast<unsigned char>(keys[c]);
            const int attr = keyattr[key];
            if (attr < 0) return undefined(key);
            *out++ = PnlCell{row, static_cast<uint8_t>(col0 + c), chars[c], static_cast<uint8_t>(attr)};
        }
        if (c == width) continue;
        const int blank = keyattr[static_cast<unsigned char>(' ')];
        if (blank < 0) return undefined(' ');
        for (; c < width; c++)
            *out++ = PnlCell{row, static_cast<uint8_t>(col0 + c), chars[c], static_cast<uint8_t>(blank)};
    }
    def->image.assign(cells, out);
    return true;
}
