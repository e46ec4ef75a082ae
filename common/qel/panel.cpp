#include "common/qel/panel.h"

#include <cctype>
#include <cstdlib>

#include "platform/console/cp437.h"

namespace {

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

bool corners(const std::vector<std::string>& ops, int* r1, int* c1, int* r2, int* c2) {
    return ops.size() == 5 && number(ops[1], 0, 24, r1) && number(ops[2], 0, 79, c1) &&
           number(ops[3], 0, 24, r2) && number(ops[4], 0, 79, c2) && *r1 <= *r2 && *c1 <= *c2;
}

// "+ab-c": letters with the sign that last came before them.
template <class Bit, class Mask>
bool mode_letters(const std::string& text, Bit bit, Mask* modes) {
    bool on = true;
    for (char c : trim(text)) {
        if (c == '+') on = true;
        else if (c == '-') on = false;
        else if (c == ' ') continue;
        else {
            Mask b = bit(c);
            if (!b) return false;
            if (on) *modes |= b;
            else *modes &= static_cast<Mask>(~b);
        }
    }
    return true;
}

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
        if (trim(ops[0]).empty() || !corners(ops, &r1, &c1, &r2, &c2)) return fail("bad panel");
        if (trim(ops[0]).size() > PNL_NAME_MAX) return fail("panel name too long");
        def->name = trim(ops[0]);
        def->r1 = r1, def->c1 = c1, def->r2 = r2, def->c2 = c2;
        *have_panel = true;
        return true;
    }
    if (!*have_panel) return fail("no panel yet");
    PnlGroup* g = def->groups.empty() ? nullptr : &def->groups.back();
    PnlField* f = (g && !g->fields.empty()) ? &g->fields.back() : nullptr;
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
        if (i >= size || text[i] == 0) {
            *error = "no image (missing Z)";
            return false;
        }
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

void put_cell(PnlDef* def, int row, int col, uint8_t ch, uint8_t attr) {
    if (row < 0 || row > 24 || col < 0 || col > 79) return;
    def->image.push_back(PnlCell{static_cast<uint8_t>(row), static_cast<uint8_t>(col), ch, attr});
}

bool decode_row(const std::string& line, std::vector<uint8_t>* out) {
    std::string codes;
    if (!utf8_to_cp437(line, &codes)) return false;
    out->assign(codes.begin(), codes.end());
    return true;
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
    int row = def->r1, col = def->c1;
    uint8_t attr = 0x07;
    for (;;) {
        if (i >= limit) {
            *error = "image without its end";
            return false;
        }
        uint8_t b = text[i];
        if (b == ';' && (i + 1 >= limit || text[i + 1] == 0)) return true;
        if (b == 0) {
            // A NUL outside an operand: the text ends here without its ';'.
            *error = "image without its end";
            return false;
        }
        if (b == 0x05 || b == 0x01 || b == 0x02) {
            size_t need = b == 0x01 ? 1 : 2;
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
                for (int n = 0; n < text[i + 1]; n++) {
                    put_cell(def, row, col, text[i + 2], attr);
                    if (++col > 79) col = 0, row++;
                }
            }
            i += need + 1;
            continue;
        }
        put_cell(def, row, col, b, attr);
        if (++col > 79) col = 0, row++;
        i++;
    }
}

bool pnl_parse_file(const std::string& text, PnlDef* def, std::string* error) {
    *def = PnlDef();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::string commands;
    size_t n = 0;
    for (; n < lines.size(); n++) {
        if (trim(lines[n]) == "Z" || trim(lines[n]) == "z") break;
        if (!lines[n].empty() && lines[n][0] == '#') continue;
        commands += lines[n];
        commands += '\n';
    }
    if (n == lines.size()) {
        *error = "no image (missing Z line)";
        return false;
    }
    commands += 'Z';
    size_t pos = 0;
    if (!def_commands(reinterpret_cast<const uint8_t*>(commands.data()), commands.size(), &pos, def, error))
        return false;

    int keyattr[256];
    for (int& k : keyattr) k = -1;
    keyattr[static_cast<unsigned char>(' ')] = 0x07;
    int height = def->r2 - def->r1 + 1, width = def->c2 - def->c1 + 1;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<std::string> keys;
    for (size_t k = n + 1; k < lines.size(); k++) {
        const std::string& line = lines[k];
        std::string where = "image line " + std::to_string(k + 1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '|') {
            std::vector<uint8_t> row;
            if (!decode_row(line.substr(1), &row)) {
                *error = where + ": a character outside the PC set";
                return false;
            }
            if (static_cast<int>(row.size()) > width || static_cast<int>(rows.size()) >= height) {
                *error = where + ": outside the panel";
                return false;
            }
            rows.push_back(row);
            keys.emplace_back();
        } else if (line[0] == ':') {
            if (rows.empty() || !keys.back().empty()) {
                *error = where + ": attributes without their row";
                return false;
            }
            if (static_cast<int>(line.size()) - 1 > width) {
                *error = where + ": outside the panel";
                return false;
            }
            keys.back() = line.substr(1);
            if (keys.back().empty()) keys.back() = " ";
        } else if (line[0] == '=') {
            int hi = line.size() == 4 ? hexdigit(line[2]) : -1, lo = line.size() == 4 ? hexdigit(line[3]) : -1;
            if (hi < 0 || lo < 0) {
                *error = where + ": bad attribute key";
                return false;
            }
            keyattr[static_cast<unsigned char>(line[1])] = hi * 16 + lo;
        } else {
            *error = where + ": unknown line";
            return false;
        }
    }
    for (int r = 0; r < height; r++) {
        for (int c = 0; c < width; c++) {
            uint8_t ch = ' ';
            unsigned char key = ' ';
            if (r < static_cast<int>(rows.size())) {
                if (c < static_cast<int>(rows[r].size())) ch = rows[r][c];
                if (c < static_cast<int>(keys[r].size())) key = static_cast<unsigned char>(keys[r][c]);
            }
            if (keyattr[key] < 0) {
                *error = std::string("attribute key '") + static_cast<char>(key) + "' not defined";
                return false;
            }
            put_cell(def, def->r1 + r, def->c1 + c, ch, static_cast<uint8_t>(keyattr[key]));
        }
    }
    return true;
}
