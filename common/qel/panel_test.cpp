#include "common/qel/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A literal with its embedded NUL bytes.
template <size_t N>
std::string bytes(const char (&lit)[N]) {
    return std::string(lit, N - 1);
}

PnlDef parse_def(const std::string& bytes, bool sized = true) {
    PnlDef def;
    std::string error;
    EXPECT_TRUE(pnl_parse_def(reinterpret_cast<const uint8_t*>(bytes.data()), sized ? bytes.size() : 0, &def, &error))
        << error;
    return def;
}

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
    text += '\0';
    PnlDef def = parse_def(text);
    EXPECT_EQ(def.name, "PB03ZM4");
    EXPECT_EQ(def.r1, 20);
    EXPECT_EQ(def.c2, 79);
    ASSERT_EQ(def.groups.size(), 1u);
    const PnlGroup& g = def.groups[0];
    EXPECT_EQ(g.name, "YESNO");
    EXPECT_EQ(g.modes, GMODE_A | GMODE_W | GMODE_S | GMODE_C);
    EXPECT_EQ(g.normal, 23);
    EXPECT_EQ(g.high, 113);
    ASSERT_EQ(g.fields.size(), 2u);
    EXPECT_EQ(g.fields[0].name, "YES");
    EXPECT_EQ(g.fields[0].c1, 62);
    EXPECT_EQ(g.fields[0].modes, 1u);
    EXPECT_EQ(g.fields[1].modes, 0u);
    EXPECT_TRUE(def.image.empty());
}

// Operand bytes of the image may be 0 or ';': it is read by position.
TEST(PanelDef, ImageByteCodeReadByPosition) {
    std::string text = "PDBOX,0,0,24,79;Z";
    text += bytes("\x05\x00\x3B");          // row 0, column 59
    text += bytes("\x01\x1F") + "AB";        // attribute 0x1F
    text += bytes("\x02\x3B") + "\xCD";      // 59 times 0xCD
    text += bytes("\x05\x18\x4F") + ";";     // ';' drawn at 24,79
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
    EXPECT_EQ(cell(def, 1, 40), nullptr);
    EXPECT_EQ(cell(def, 24, 79)->ch, ';');
    // Then "x" with attribute 0 over row 1, column 0.
    EXPECT_EQ(cell(def, 1, 0)->ch, 'x');
    EXPECT_EQ(cell(def, 1, 0)->attr, 0x00);
    // Without a size the image ends at its ';' NUL all the same.
    PnlDef again = parse_def(text, false);
    EXPECT_EQ(again.image.size(), def.image.size());
}

// An image that stops at a NUL without its ';' is refused, and when the size
// is not known nothing behind that NUL is read.
TEST(PanelDef, AnImageEndsAtItsNul) {
    const std::string texts[] = {bytes("PDA,0,0,1,1;Zab\0"), bytes("PDA,0,0,1,1;Z\0")};
    for (const std::string& t : texts) {
        std::vector<uint8_t> exact(t.begin(), t.end());   // nothing readable behind the NUL
        for (size_t size : {exact.size(), size_t{0}}) {
            PnlDef def;
            std::string error;
            EXPECT_FALSE(pnl_parse_def(exact.data(), size, &def, &error)) << t << " " << size;
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(PanelDef, ImageStartsAtPanelOrigin) {
    std::string text = "PDMSG,11,43,20,77;HP*,;Zab;";
    text += '\0';
    PnlDef def = parse_def(text);
    ASSERT_EQ(def.image.size(), 2u);
    EXPECT_EQ(def.image[0].row, 11);
    EXPECT_EQ(def.image[0].col, 43);
    EXPECT_EQ(def.image[0].attr, 0x07);
    EXPECT_TRUE(def.groups.empty());
}

TEST(PanelDef, RefusesBadDefinitions) {
    struct Case {
        const char* what;
        std::string text;
    };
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
    EXPECT_EQ(cell(def, 5, 10)->ch, 0xC9);
    EXPECT_EQ(cell(def, 5, 10)->attr, 0x1F);
    EXPECT_EQ(cell(def, 5, 11)->ch, 0xCD);
    EXPECT_EQ(cell(def, 5, 19)->ch, 0xBB);
    EXPECT_EQ(cell(def, 6, 10)->ch, 0xBA);
    EXPECT_EQ(cell(def, 6, 10)->attr, 0x17);
    EXPECT_EQ(cell(def, 6, 12)->ch, 'P');
    EXPECT_EQ(cell(def, 6, 19)->ch, ' ');
    EXPECT_EQ(cell(def, 7, 15)->ch, ' ');
    EXPECT_EQ(cell(def, 7, 15)->attr, 0x17);
}

TEST(PanelFile, RefusesBadFiles) {
    struct Case {
        const char* what;
        const char* text;
    };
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

}  // namespace
