/*
 * Tests both panel readers: program definitions with their byte-code image, and readable panel
 * files. The first tests check chosen names, modes, cells and refusals by hand. The last one sets
 * pnl_parse_file against plain_parse_file, a simpler reader that takes the commands through
 * pnl_parse_def and does the image itself. It runs both over handmade texts and over the project's
 * panel files, whole and altered, and wants the same result, error message and PnlDef from the
 * two. At the end it checks that the texts reached the listed ways of refusing a file.
 */
#include "common/qel/panel.h"

#include "platform/console/cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A literal with its embedded NUL bytes.
template <size_t N>
std::string bytes(const char (&lit)[N]) {
    // The length is passed because a string built from the bare pointer would stop at the first
    // NUL. N - 1 leaves out the NUL the compiler adds and keeps those written in the literal.
    return std::string(lit, N - 1);
}

// With sized false the parser gets 0 and has to find the end of the image itself. A failed parse
// is recorded but does not stop the test, which goes on with whatever def then holds.
PnlDef parse_def(const std::string& bytes, bool sized = true) {
    PnlDef def;
    std::string error;
    EXPECT_TRUE(pnl_parse_def(reinterpret_cast<const uint8_t*>(bytes.data()), sized ? bytes.size() : 0, &def, &error))
        << error;
    return def;
}

// The last match wins: image is in drawing order, so that is the cell left showing when several
// were drawn in one place. Gives null when nothing was drawn there. The pointer leads into
// def.image and holds only as long as def does.
const PnlCell* cell(const PnlDef& def, int row, int col) {
    const PnlCell* found = nullptr;
    for (const PnlCell& c : def.image)
        if (c.row == row && c.col == col) found = &c;
    return found;
}

TEST(PanelDef, GroupsFieldsAndModes) {
    std::string text =
        "PDPB03ZM4,20,0,23,79;HP*,;GDYESNO;GM*,+AWSC;GB*,23;GH*,113;HG*,;"
        "FDYES,2,62,2,66;HF*,;FM*,+A;FDNO,2,70,2,73;HF*,;FM*,+;Z;";
    // Added as a single char, since a NUL written at the end of the literal would be lost when it
    // turns into a string.
    text += '\0';
    PnlDef def = parse_def(text);
    EXPECT_EQ(def.name, "PB03ZM4");
    EXPECT_EQ(def.r1, 20);
    EXPECT_EQ(def.c2, 79);
    ASSERT_EQ(def.groups.size(), 1u);
    const PnlGroup& g = def.groups[0];
    EXPECT_EQ(g.name, "YESNO");
    // "+AWSC" sets 1, 2, 4 and 16. The sign is given once and holds for all four letters.
    EXPECT_EQ(g.modes, GMODE_A | GMODE_W | GMODE_S | GMODE_C);
    EXPECT_EQ(g.normal, 23);
    EXPECT_EQ(g.high, 113);
    ASSERT_EQ(g.fields.size(), 2u);
    EXPECT_EQ(g.fields[0].name, "YES");
    EXPECT_EQ(g.fields[0].c1, 62);
    // The letter A is bit 0 of a field's modes, so the value is 1; the lone '+' of the second
    // field sets nothing and is still accepted.
    EXPECT_EQ(g.fields[0].modes, 1u);
    EXPECT_EQ(g.fields[1].modes, 0u);
    // The ';' right behind the Z has a NUL after it, which makes an image that is empty but
    // complete.
    EXPECT_TRUE(def.image.empty());
}

// Operand bytes of the image may be 0 or ';': it is read by position.
TEST(PanelDef, ImageByteCodeReadByPosition) {
    // The panel covers the whole screen here, so the positions below are also offsets in the
    // panel.
    std::string text = "PDBOX,0,0,24,79;Z";
    text += bytes("\x05\x00\x3B");          // row 0, column 59
    // "AB" has to stay out of the literal with the escapes: A and B are hex digits, and "\x1FAB"
    // would be read as one escape.
    text += bytes("\x01\x1F") + "AB";        // attribute 0x1F
    // A and B take columns 59 and 60. Of the 59 characters, 19 fill columns 61 to 79 of row 0, and
    // the other 40 fill columns 0 to 39 of row 1.
    text += bytes("\x02\x3B") + "\xCD";      // 59 times 0xCD
    // 0x18 and 0x4F are 24 and 79, the last cell of the screen. The ';' is drawn because the byte
    // behind it is 0x05 and not NUL.
    text += bytes("\x05\x18\x4F") + ";";     // ';' drawn at 24,79
    // Goes back to a cell the run has already filled, with zeros as column and as attribute;
    // neither may be taken for the end of the text.
    text += bytes("\x05\x01\x00\x01\x00") + "x";
    text += ";";
    text += '\0';
    PnlDef def = parse_def(text);
    ASSERT_NE(cell(def, 0, 59), nullptr);
    EXPECT_EQ(cell(def, 0, 59)->ch, 'A');
    EXPECT_EQ(cell(def, 0, 59)->attr, 0x1F);
    EXPECT_EQ(cell(def, 0, 60)->ch, 'B');
    // The run starts at column 61 and goes on in the next row after column 79.
    EXPECT_EQ(cell(def, 0, 79)->ch, 0xCD);
    EXPECT_EQ(cell(def, 1, 39)->ch, 0xCD);
    // Column 40 is the first one the run does not reach, so this catches a run that is one too
    // long.
    EXPECT_EQ(cell(def, 1, 40), nullptr);
    EXPECT_EQ(cell(def, 24, 79)->ch, ';');
    // Then "x" with attribute 0 over row 1, column 0.
    EXPECT_EQ(cell(def, 1, 0)->ch, 'x');
    EXPECT_EQ(cell(def, 1, 0)->attr, 0x00);
    // Without a size the image ends at its ';' NUL all the same.
    PnlDef again = parse_def(text, false);
    // Compares the number of cells, which would differ if the parse without a size stopped early
    // or ran on.
    EXPECT_EQ(again.image.size(), def.image.size());
}

// An image that stops at a NUL without its ';' is refused, and when the size
// is not known nothing behind that NUL is read.
TEST(PanelDef, AnImageEndsAtItsNul) {
    const std::string texts[] = {bytes("PDA,0,0,1,1;Zab\0"), bytes("PDA,0,0,1,1;Z\0")};
    for (const std::string& t : texts) {
        // A vector of just these bytes, so a read past the NUL leaves the buffer, where a memory
        // checker can notice it.
        std::vector<uint8_t> exact(t.begin(), t.end());   // nothing readable behind the NUL
        // The size 0 stands for "not known". The parser then allows itself 65535 bytes, so the NUL
        // has to stop it.
        for (size_t size : {exact.size(), size_t{0}}) {
            PnlDef def;
            std::string error;
            EXPECT_FALSE(pnl_parse_def(exact.data(), size, &def, &error)) << t << " " << size;
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(PanelDef, ImageStartsAtPanelOrigin) {
    // The image has no position or attribute code, so both cells show the starting values: the
    // panel's corner 11,43 and attribute 07. A panel without groups is valid too.
    std::string text = "PDMSG,11,43,20,77;HP*,;Zab;";
    text += '\0';
    PnlDef def = parse_def(text);
    ASSERT_EQ(def.image.size(), 2u);
    EXPECT_EQ(def.image[0].row, 11);
    EXPECT_EQ(def.image[0].col, 43);
    EXPECT_EQ(def.image[0].attr, 0x07);
    EXPECT_TRUE(def.groups.empty());
}

// Checks that each text is refused with some message; which message it is does not matter here.
TEST(PanelDef, RefusesBadDefinitions) {
    struct Case {
        const char* what;
        // A std::string rather than a pointer, because most of the texts hold a NUL that has to
        // count in their size.
        std::string text;
    };
    // Apart from its one fault a text is kept as small as it can be. In "field outside the panel"
    // the far column is 10 + 11 = 21, one beyond the panel's 20. The names of 17 and 34 letters
    // are one over their limits.
    const Case cases[] = {
        {"no Z", bytes("PDA,0,0,1,1;GDG;\0")},
        {"no panel", bytes("GDG;Z;\0")},
        {"field outside a group", bytes("PDA,0,0,1,1;FDF,0,0,0,0;Z;\0")},
        {"corners reversed", bytes("PDA,5,0,1,1;Z;\0")},
        {"row beyond the screen", bytes("PDA,0,0,25,1;Z;\0")},
        {"field outside the panel", bytes("PDA,10,10,11,20;GDG;FDF,0,0,0,11;Z;\0")},
        {"unknown command", bytes("PDA,0,0,1,1;QQ*,1;Z;\0")},
        {"bad attribute", bytes("PDA,0,0,1,1;GDG;GB*,300;Z;\0")},
        {"bad mode letter", bytes("PDA,0,0,1,1;GDG;GM*,+Q;Z;\0")},
        {"image operand cut short", bytes("PDA,0,0,1,1;Z\x05\x01")},
        {"image without its end", bytes("PDA,0,0,1,1;Zabc")},
        {"field name of 17", bytes("PDA,0,0,1,79;GDG;FDABCDEFGHIJKLMNOPQ,0,0,0,1;Z;\0")},
        {"group name of 34", "PDA,0,0,1,79;GD" + std::string(34, 'G') + ";Z;" + std::string(1, '\0')},
        {"panel name of 34", "PD" + std::string(34, 'P') + ",0,0,1,79;Z;" + std::string(1, '\0')},
    };
    // The longest names allowed.
    const std::string longest = "PD" + std::string(33, 'P') + ",0,0,1,79;GD" + std::string(33, 'G') +
                                ";FDABCDEFGHIJKLMNOP,0,0,0,1;Z;" + std::string(1, '\0');
    // The counterpart of the three name cases above: 33, 33 and 16 letters have to pass, which
    // pins the limits from both sides.
    PnlDef ok;
    std::string why;
    EXPECT_TRUE(pnl_parse_def(reinterpret_cast<const uint8_t*>(longest.data()), longest.size(), &ok, &why)) << why;
    for (const Case& c : cases) {
        PnlDef def;
        std::string error;
        EXPECT_FALSE(pnl_parse_def(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &def, &error))
            << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PanelFile, ReadableImageWithAttributeKeys) {
    // The panel is 3 rows of 10 cells. The first row has text and keys for all ten, the second has
    // seven characters and no keys, and the third has no line at all.
    const std::string text =
        "# a comment\n"
        "PDPOP,5,10,7,19;HP*,;\n"
        "GDMENU;GM*,+A;GB*,23;GH*,113;HG*,;\n"
        "FDPRINT,1,1,1,5;HF*,;FM*,+A;\n"
        "Z\n"
        "=b1F\n"
        "= 17\n"
        "|╔════════╗\n"
        ":bbbbbbbbbb\n"
        "|║ Print\n"
        "# rows without keys take key ' '\n";
    PnlDef def;
    std::string error;
    ASSERT_TRUE(pnl_parse_file(text, &def, &error)) << error;
    EXPECT_EQ(def.name, "POP");
    ASSERT_EQ(def.groups.size(), 1u);
    EXPECT_EQ(def.groups[0].fields[0].name, "PRINT");
    // The whole rectangle is drawn: 3 rows of 10.
    ASSERT_EQ(def.image.size(), 30u);
    // Code page 437 has the double-line corner at 0xC9: three bytes of UTF-8 in the file become
    // one cell.
    EXPECT_EQ(cell(def, 5, 10)->ch, 0xC9);
    EXPECT_EQ(cell(def, 5, 10)->attr, 0x1F);
    EXPECT_EQ(cell(def, 5, 11)->ch, 0xCD);
    EXPECT_EQ(cell(def, 5, 19)->ch, 0xBB);
    EXPECT_EQ(cell(def, 6, 10)->ch, 0xBA);
    // This row has no key line, so it takes key ' ', which the file changed from 07 to 17.
    EXPECT_EQ(cell(def, 6, 10)->attr, 0x17);
    // The frame stands in column 10 and a blank in 11, which puts the P in 12.
    EXPECT_EQ(cell(def, 6, 12)->ch, 'P');
    EXPECT_EQ(cell(def, 6, 19)->ch, ' ');
    // Row 7 comes from no line of the file and is still drawn, with blanks in the attribute of key
    // ' '.
    EXPECT_EQ(cell(def, 7, 15)->ch, ' ');
    EXPECT_EQ(cell(def, 7, 15)->attr, 0x17);
}

TEST(PanelFile, RefusesBadFiles) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Each file is cut down to one fault. The messages are not looked at here;
    // ReadAsThePlainLineByLineReading compares those.
    const Case cases[] = {
        {"no Z line", "PDA,0,0,1,9;\n|abc\n"},
        {"row too long", "PDA,0,0,1,2;\nZ\n|abcd\n"},
        {"too many rows", "PDA,0,0,0,9;\nZ\n|a\n|b\n"},
        {"key not defined", "PDA,0,0,0,9;\nZ\n|ab\n:xx\n"},
        {"keys without a row", "PDA,0,0,0,9;\nZ\n:xx\n"},
        {"character outside the set", "PDA,0,0,0,9;\nZ\n|€\n"},
        {"unknown line", "PDA,0,0,0,9;\nZ\nabc\n"},
        {"bad key line", "PDA,0,0,0,9;\nZ\n=x1\n"},
    };
    for (const Case& c : cases) {
        PnlDef def;
        std::string error;
        EXPECT_FALSE(pnl_parse_file(c.text, &def, &error)) << c.what;
    }
}

// A panel file read the plain way, line by line into strings, as a yardstick
// for pnl_parse_file. The commands go through pnl_parse_def given exactly the
// bytes the file's reader hands on ("...Z" and nothing behind): its own image
// then fails as "image without its end", which means the commands were read.
bool plain_parse_file(const std::string& text, PnlDef* def, std::string* error) {
    // Has its own trim and hexdigit, since those in panel.cpp sit in an unnamed namespace; a
    // mistake there is then not repeated here.
    auto trim = [](const std::string& s) {
        size_t b = 0, e = s.size();
        while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) b++;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) e--;
        return s.substr(b, e - b);
    };
    auto hexdigit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    *def = PnlDef();
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets a text ending in '\n' give one more, empty line, as Lines does. With < the two
    // readers would not see the same lines.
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
        commands += lines[n] + "\n";
    }
    if (n == lines.size()) {
        *error = "no image (missing Z line)";
        return false;
    }
    // Nothing may follow this 'Z', as the test below counts on the parser running out of bytes
    // right behind it.
    commands += 'Z';
    // The one error let through means that the commands were fine and just the image was absent.
    // Other messages, such as "no panel", go back to the caller unchanged.
    if (pnl_parse_def(reinterpret_cast<const uint8_t*>(commands.data()), commands.size(), def, error) ||
        *error != "image without its end")
        return false;
    // The expected error has to go, or a good file would come back with a message and differ from
    // pnl_parse_file.
    error->clear();
    int keyattr[256];
    for (int& k : keyattr) k = -1;
    keyattr[' '] = 0x07;
    int height = def->r2 - def->r1 + 1, width = def->c2 - def->c1 + 1;
    std::vector<std::string> rows, keys;
    for (size_t k = n + 1; k < lines.size(); k++) {
        const std::string& line = lines[k];
        // k counts from 0 over all lines of the file, commands included, so k + 1 is the number
        // Lines::number() gives.
        std::string where = "image line " + std::to_string(k + 1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '|') {
            std::string row;
            if (!utf8_to_cp437(line.substr(1), &row)) {
                *error = where + ": a character outside the PC set";
                return false;
            }
            if (static_cast<int>(row.size()) > width || static_cast<int>(rows.size()) >= height) {
                *error = where + ": outside the panel";
                return false;
            }
            rows.push_back(row);
            // Adds an empty entry with each row, so keys.back() belongs to the row read last, and
            // empty means that no key line has come yet.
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
            // A bare ':' becomes one blank, so that a second key line for the row is noticed.
            keys.back() = line.size() > 1 ? line.substr(1) : " ";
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
    // Looks up each cell by itself, starting from a blank with key ' ' and replacing whatever the
    // lines give. Slower than filling whole stretches, but plain to follow.
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            uint8_t ch = ' ';
            unsigned char key = ' ';
            if (r < static_cast<int>(rows.size())) {
                if (c < static_cast<int>(rows[r].size())) ch = static_cast<uint8_t>(rows[r][c]);
                if (c < static_cast<int>(keys[r].size())) key = static_cast<unsigned char>(keys[r][c]);
            }
            // Cells pushed before the bad key stay in def->image. pnl_parse_file leaves the same
            // ones, and the comparison includes them.
            if (keyattr[key] < 0) {
                *error = std::string("attribute key '") + static_cast<char>(key) + "' not defined";
                return false;
            }
            def->image.push_back(PnlCell{static_cast<uint8_t>(def->r1 + r), static_cast<uint8_t>(def->c1 + c), ch,
                                         static_cast<uint8_t>(keyattr[key])});
        }
    return true;
}

// Everything a parse gives back, as one text to compare.
std::string dump(bool ok, const PnlDef& d, const std::string& error) {
    std::ostringstream o;
    o << (ok ? "ok" : "failed: " + error) << "\n" << d.name << " " << d.r1 << "," << d.c1 << "," << d.r2 << ","
      << d.c2 << " [" << d.help << "]\n";
    for (const PnlGroup& g : d.groups) {
        o << "G " << g.name << " " << g.modes << " " << g.normal << " " << g.high << " " << g.freq << " " << g.dur
          << " [" << g.help << "]\n";
        for (const PnlField& f : g.fields)
            o << " F " << f.name << " " << f.r1 << "," << f.c1 << "," << f.r2 << "," << f.c2 << " " << f.modes
              << " [" << f.help << "]\n";
    }
    o << d.image.size() << " cells\n";
    // The casts to int print the bytes as numbers; a uint8_t would come out as a raw character.
    for (const PnlCell& c : d.image)
        o << int(c.row) << "," << int(c.col) << ":" << int(c.ch) << "/" << int(c.attr) << " ";
    return o.str();
}

// Compares the fields directly, so that dump has to build its long texts only for a pair that
// differs. A field added to one of the structs belongs in both functions.
bool same(const PnlDef& a, const PnlDef& b) {
    auto same_field = [](const PnlField& x, const PnlField& y) {
        return x.name == y.name && x.r1 == y.r1 && x.c1 == y.c1 && x.r2 == y.r2 && x.c2 == y.c2 &&
               x.modes == y.modes && x.help == y.help;
    };
    // std::equal is given both ends of both ranges and so also finds lists of different length.
    auto same_group = [&](const PnlGroup& x, const PnlGroup& y) {
        return x.name == y.name && x.modes == y.modes && x.normal == y.normal && x.high == y.high &&
               x.freq == y.freq && x.dur == y.dur && x.help == y.help &&
               std::equal(x.fields.begin(), x.fields.end(), y.fields.begin(), y.fields.end(), same_field);
    };
    auto same_cell = [](const PnlCell& x, const PnlCell& y) {
        return x.row == y.row && x.col == y.col && x.ch == y.ch && x.attr == y.attr;
    };
    return a.name == b.name && a.r1 == b.r1 && a.c1 == b.c1 && a.r2 == b.r2 && a.c2 == b.c2 && a.help == b.help &&
           std::equal(a.groups.begin(), a.groups.end(), b.groups.begin(), b.groups.end(), same_group) &&
           std::equal(a.image.begin(), a.image.end(), b.image.begin(), b.image.end(), same_cell);
}

std::string read_text(const std::filesystem::path& p) {
    // Binary mode keeps CR bytes as they are in the file. A file that cannot be opened gives an
    // empty text.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The project's own panel files.
std::map<std::string, std::string> source_panels() {
    // A map keeps the paths sorted, so the files come in the same order on each run, and the
    // test's choice of every sixth file stays the same.
    std::map<std::string, std::string> out;
    namespace fs = std::filesystem;
    for (auto it = fs::recursive_directory_iterator(KVR_SOURCE_DIR); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Directories whose names begin with "build" or '.' are passed over, so copies of panel
        // files in there are not taken as sources.
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name[0] == '.')) {
            // Has to be called before the loop's ++it, which would otherwise step down into the
            // directory.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".pnl") out[it->path().string()] = read_text(it->path());
    }
    return out;
}

// Every panel file of the project, cut short about its Z line and in its
// image, with CR LF line ends, some with a faulty line behind, and texts
// made to reach each way a panel file is refused: read as the plain reading
// reads them, to the last cell and the last character of a message.
TEST(PanelFile, ReadAsThePlainLineByLineReading) {
    // Some of these turn on a single byte. In "verb cut by the Z line" the verb becomes "P\n" and
    // the added 'Z' its operand, so the ';' is missing. In "key line of CR" one CR goes with the
    // line end and the other makes the line five long, which is refused.
    std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"only Z", "Z\n"},
        {"Z with blanks and CR", "PDA,0,0,0,3;\r\n \tz \r\n|ab\r\n"},
        {"no newline at the end", "PDA,1,2,2,5;\nZ\n|abcd\n:  xx\n=x1f"},
        {"comment lines among the commands", "#PDB,0,0,0,0;\nPDA,0,0,0,3;\n# Z\nZ\n|ab\n"},
        {"commands over lines", "PDA,0,0,\n1,3;GD\nG;\nZ\n"},
        {"verb cut by the Z line", "PDA,0,0,0,3;\nP\nZ\n"},
        {"command without its end", "PDA,0,0,0,3;GDG\nZ\n"},
        {"no panel before Z", "GDG;\nZ\n|a\n"},
        {"bad field", "PDA,0,0,0,3;GDG;FDF,0,0,0,9;\nZ\n"},
        {"rows and keys to the edges", "PDA,23,76,24,79;\nZ\n=a70\n=bF1\n|abcd\n:abab\n|╔══╗\n:aaaa\n"},
        {"full screen", "PDA,0,0,24,79;\nZ\n|" + std::string(80, 'x') + "\n:" + std::string(80, ' ') + "\n"},
        {"row one too long", "PDA,0,0,0,3;\nZ\n|abcde\n"},
        {"keys one too long", "PDA,0,0,0,3;\nZ\n|ab\n:     \n"},
        {"one row too many", "PDA,0,0,1,3;\nZ\n|a\n\n|b\n#\n|c\n"},
        {"empty key line, then another", "PDA,0,0,0,3;\nZ\n|ab\n:\n:x\n"},
        {"empty key line", "PDA,0,0,0,3;\nZ\n|ab\n:\n"},
        {"keys before any row", "PDA,0,0,0,3;\nZ\n:x\n|ab\n"},
        {"key undefined in the second row", "PDA,0,0,1,3;\nZ\n=x1F\n|ab\n:xx\n|cd\n: xy\n"},
        {"blank key undefined by nothing", "PDA,0,0,1,3;\nZ\n= 1F\n|ab\n"},
        {"key redefined", "PDA,0,0,0,3;\nZ\n=x1F\n=x2e\n|ab\n:xx\n"},
        {"key line too short", "PDA,0,0,0,3;\nZ\n=x1\n"},
        {"key line too long", "PDA,0,0,0,3;\nZ\n=x1F0\n"},
        {"key not hex", "PDA,0,0,0,3;\nZ\n=xG1\n"},
        {"key line of CR", "PDA,0,0,0,3;\nZ\n=x1F\r\r\n"},
        {"tab in a row", "PDA,0,0,0,3;\nZ\n|a\tb\n"},
        {"DEL in a row", "PDA,0,0,0,3;\nZ\n|a\x7f\n"},
        {"cut UTF-8 in a row", "PDA,0,0,0,3;\nZ\n|a\xe2\x95\n"},
        {"glyph the PC lacks", "PDA,0,0,0,3;\nZ\n|€\n"},
        {"a second Z", "PDA,0,0,0,3;\nZ\nZ\n"},
        {"unknown line", "PDA,0,0,0,3;\nZ\n|a\n abc\n"},
        {"CR inside a row", "PDA,0,0,0,3;\nZ\n|a\rb\n"},
    };
    // Counts the panel files found, and also picks every sixth one for the faulty lines.
    size_t file = 0;
    for (const auto& [path, text] : source_panels()) {
        texts.push_back({path, text});
        std::string crlf;
        // Writes CR LF for each '\n' and copies other characters as they are, so the readers
        // should give the same panel as for the unchanged text.
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        texts.push_back({path + " in CR LF", crlf});
        if (file++ % 6 == 0)   // a faulty line behind some of them
            for (const char* bad : {"junk\n", ":x\n", "=q\n", "|\t\n", "|" "\xe2\x82\xac" "\n", "|x\n"})
                texts.push_back({path + " and " + bad, text + bad});
        // Cut after the line before the Z line, the Z line, the line after it, and halfway.
        std::vector<size_t> ends;
        // Index in ends of the first Z line; 0 means that none has been found.
        size_t z = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', nl + 1)) {
            ends.push_back(nl + 1);
            // The line just ended starts where the one before it stopped, or at 0 for the first.
            const size_t b = ends.size() > 1 ? ends[ends.size() - 2] : 0;
            if (!z && (text.compare(b, nl - b, "Z") == 0 || text.compare(b, nl - b, "Z\r") == 0)) z = ends.size() - 1;
        }
        for (size_t k = 0; k < ends.size(); k++)
            if ((k + 1 >= z && k <= z + 1) || k == ends.size() / 2)
                texts.push_back({path + " cut after byte " + std::to_string(ends[k]), text.substr(0, ends[k])});
    }
    ASSERT_GT(file, 50u);   // the project's panel files were found   // the project's panel files were found
    // Holds each different message once, for the check at the end that the refusals were reached.
    std::set<std::string> errors;
    size_t read = 0;
    for (const auto& [what, text] : texts) {
        PnlDef plain, fast;
        std::string plain_error, fast_error;
        bool plain_ok = plain_parse_file(text, &plain, &plain_error);
        bool fast_ok = pnl_parse_file(text, &fast, &fast_error);
        // The error texts have to match as well as the results, so a wrong line number in a
        // message also counts as a difference.
        if (fast_ok != plain_ok || fast_error != plain_error || !same(fast, plain)) {
            // Run for a difference only: the dumps then show where the two panels part, and what
            // names the text.
            ASSERT_EQ(dump(fast_ok, fast, fast_error), dump(plain_ok, plain, plain_error)) << what;
        }
        if (fast_ok) read++;
        else errors.insert(fast_error);
    }
    // Two readers that refuse everything alike would agree too, so a good number of texts must
    // also be read successfully.
    EXPECT_GT(read, 100u);
    // Each way of refusing a file was reached.
    for (const char* way : {"no image (missing Z line)", "no panel", "command without ';'", "field outside the panel",
                            ": a character outside the PC set", ": outside the panel",
                            ": attributes without their row", ": bad attribute key", ": unknown line",
                            "' not defined"}) {
        bool seen = false;
        // Looks for a part of the message, since the full ones also carry a line number, a key or
        // the command itself.
        for (const std::string& e : errors) seen = seen || e.find(way) != std::string::npos;
        EXPECT_TRUE(seen) << way;
    }
}

}  // namespace
