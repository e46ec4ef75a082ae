// The driver as the programs see it: command strings through qel, checked
// on the console's cells, the callers' buffers and the command trace.
#include "common/qel/qeldrv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/qel.h"
#include "platform/console/console.h"
#include "tests/support/machine.h"

namespace {

std::string text(int row, int c1, int c2) {
    std::string s;
    for (int c = c1; c <= c2; c++) s += static_cast<char>(con_get(row, c).ch);
    return s;
}

int attr(int row, int col) { return con_get(row, col).attr; }

bool attrs_are(int row, int c1, int c2, int a) {
    for (int c = c1; c <= c2; c++)
        if (attr(row, c) != a) return false;
    return true;
}

std::string current_field() {
    char name[42] = "";
    if (qel("FQ*;", name) != 0) return "?";
    return name;
}

std::vector<ConCell> screen() {
    std::vector<ConCell> cells;
    for (int r = 0; r < CON_ROWS; r++)
        for (int c = 0; c < CON_COLS; c++) cells.push_back(con_get(r, c));
    return cells;
}

bool same_screen(const std::vector<ConCell>& a, const std::vector<ConCell>& b) {
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
    return true;
}

class Driver : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", {"KVR_SOUND=off"}));
        qel_test_reset();
        ASSERT_EQ(qel("R;"), 0);
    }
    void TearDown() override {
        qel_trace(false);
        qel_test_reset();
    }
};

// A menu of three fields on one row and a two-column grid below it.
const char kMenu[] =
    "PDMENU,2,0,10,79;HP*,;"
    "GDBAR;GM*,+A;GB*,23;GH*,113;HG*,;"
    "FDPRINT,0,2,0,8;HF*,;FM*,+A;FDFILE,0,12,0,17;HF*,;FM*,+A;FDVIEW,0,22,0,27;HF*,;FM*,+A;"
    "GDGRID;GM*,+A;GB*,7;GH*,112;HG*,;"
    "FDA1,2,0,2,9;FDB1,2,20,2,29;FDA2,3,0,3,9;FDB2,3,20,3,29;FDA3,4,0,4,9;FDB3,4,20,4,29;"
    "Z\x05\x02\x02Print     File      View;";

// ---- boxes ----

TEST_F(Driver, BoxesColourFillAndPrint) {
    EXPECT_EQ(qel("BV22,2,+0,+76,$;", 4), 0);
    EXPECT_TRUE(attrs_are(22, 2, 78, 4));
    EXPECT_EQ(attr(22, 1), 7);
    EXPECT_EQ(attr(22, 79), 7);
    EXPECT_EQ(qel("BO*,46;"), 0);
    EXPECT_EQ(text(22, 0, 79), "  " + std::string(77, '.') + " ");
    // Print: the rest of the box is blanked; literal texts keep blanks and commas.
    EXPECT_EQ(qel("BP22,10,+0,+60,$;", "pb03z(pnl) 0.04 0 -5"), 0);
    EXPECT_EQ(text(22, 8, 72), "..pb03z(pnl) 0.04 0 -5" + std::string(41, ' ') + "..");
    EXPECT_EQ(qel("BP24,0,24,8,Delete: ;"), 0);
    EXPECT_EQ(text(24, 0, 8), "Delete:  ");
    EXPECT_EQ(qel("BV0,$,0,79,$;BP*,a, b;", 75, 0x1F), 0);
    EXPECT_EQ(text(0, 75, 79), "a, b ");
    EXPECT_TRUE(attrs_are(0, 75, 79, 0x1F));
    // Two rows: printed row by row.
    EXPECT_EQ(qel("BV5,0,6,2,7;BP*,abcde;"), 0);
    EXPECT_EQ(text(5, 0, 2) + text(6, 0, 2), "abcde ");
}

TEST_F(Driver, BadBoxesFail) {
    const char* bad[] = {"BV*,7;", "BV3,3,2,3,7;", "BV0,0,25,0,7;", "BV0,70,0,+10,7;", "BOx,1,1,1,32;", "BV1,1,1;"};
    qel_test_reset();
    ASSERT_EQ(qel("R;"), 0);
    for (const char* cmd : bad) {
        int rc = qel(cmd);
        EXPECT_GT(rc, 0) << cmd;
    }
}

// ---- panels, groups and records ----

TEST_F(Driver, DefinitionFieldsCountFromThePanelOrigin) {
    static const char brnoyes[] = "PDPBRNOYES,24,0,24,79;HP*,;GDPBRNOYES;GM*,+A;GB*,7;GH*,64;HG*,;"
                                  "FD0,0,24,0,27;HF*,;FM*,+A;FD1,0,28,0,32;HF*,;FM*,+A;"
                                  "Z\x05\x18\x00\x01\x07"
                                  "Delete: ;";
    ASSERT_EQ(qel("PLMP;", brnoyes), 0);
    EXPECT_EQ(text(24, 0, 7), "Delete: ");
    ASSERT_EQ(qel("GSpbrnoyes;FS0;"), 0);
    EXPECT_TRUE(attrs_are(24, 24, 27, 64));
    EXPECT_EQ(attr(24, 28), 7);
    ASSERT_EQ(qel("FS1;"), 0);
    EXPECT_TRUE(attrs_are(24, 28, 32, 64));
    EXPECT_TRUE(attrs_are(24, 24, 27, 7));
    char name[42];
    ASSERT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "PBRNOYES");
}

TEST_F(Driver, GroupRecordLayout) {
    static const char def[] = "PDP,0,0,24,79;GDMESSAGE ;GM*,+AWSC;GB*,23;GH*,113;GT*,500,4;FDF,1,1,1,5;Z;";
    ASSERT_EQ(qel("PLM;", def), 0);
    unsigned char rec[42];
    std::memset(rec, 0xEE, sizeof rec);
    ASSERT_EQ(qel("GR$;", "message", rec), 0);   // "GDMESSAGE " names the group MESSAGE
    EXPECT_STREQ(reinterpret_cast<char*>(rec), "MESSAGE");
    EXPECT_EQ(rec[33], 0);
    EXPECT_EQ(rec[34], 23);
    EXPECT_EQ(rec[35], 113);
    EXPECT_EQ(rec[36] | rec[37] << 8, 1 | 2 | 4 | 16);
    EXPECT_EQ(rec[38] | rec[39] << 8, 500);
    EXPECT_EQ(rec[40] | rec[41] << 8, 4);
    ASSERT_EQ(qel("GM*,+bu-a;GR*;", rec), 0);
    EXPECT_EQ(rec[36] | rec[37] << 8, 2 | 4 | 16 | 32 | 64);
    // A group without a tone of its own has the error beep.
    static const char plain[] = "PDQ,0,0,24,79;GDPLAIN;Z;";
    ASSERT_EQ(qel("PLM;GR*;", plain, rec), 0);
    EXPECT_EQ(rec[38] | rec[39] << 8, 200);
    EXPECT_EQ(rec[40] | rec[41] << 8, 2);
    // A buffer that is known to be too small is refused, not overrun.
    char small[20];
    EXPECT_EQ(qel("GR*;", small), QEL_EBUFFER);
}

TEST_F(Driver, NamesIgnoreCaseExactMatchFirst) {
    static const char def[] = "PDP,0,0,24,79;GDG;FDab,1,0,1,3;FDAB,2,0,2,3;FDother,3,0,3,3;Z;";
    ASSERT_EQ(qel("PLM;", def), 0);
    ASSERT_EQ(qel("fsAB;"), 0);
    EXPECT_EQ(current_field(), "AB");
    ASSERT_EQ(qel("FSab;"), 0);
    EXPECT_EQ(current_field(), "ab");
    ASSERT_EQ(qel("FSOTHER;"), 0);
    EXPECT_EQ(current_field(), "other");
    EXPECT_EQ(qel("FSnone;"), QEL_ENOTFOUND);
    EXPECT_EQ(qel("XX;"), QEL_ESYNTAX);
}

TEST_F(Driver, PanelsGroupsRememberTheirCurrentField) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    ASSERT_EQ(qel("GSGRID;FSB2;GSBAR;FSVIEW;"), 0);
    EXPECT_EQ(current_field(), "VIEW");
    ASSERT_EQ(qel("GSgrid;"), 0);
    EXPECT_EQ(current_field(), "B2");
    ASSERT_EQ(qel("GS*,N;"), 0);
    EXPECT_EQ(current_field(), "VIEW");
    static const char other[] = "PDOTHER,20,0,22,79;GDG;FDX,1,1,1,5;Z;";
    ASSERT_EQ(qel("PLM;", other), 0);
    EXPECT_EQ(current_field(), "X");
    ASSERT_EQ(qel("PS$;GSgrid;", "menu"), 0);
    EXPECT_EQ(current_field(), "B2");
    EXPECT_EQ(qel("PSnothing;"), QEL_ENOTFOUND);
}

// A qualified name prints into another field without moving the cursor.
TEST_F(Driver, QualifiedFieldCommandsKeepTheCurrentField) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    ASSERT_EQ(qel("GSBAR;FSFILE;"), 0);
    ASSERT_EQ(qel("FPgrid.a3,More ...;FV$.$,30;", "GRID", "A3"), 0);
    EXPECT_EQ(text(6, 0, 9), "More ...  ");
    EXPECT_TRUE(attrs_are(6, 0, 9, 30));
    ASSERT_EQ(qel("FPMENU.GRID.A3,        ;"), 0);
    EXPECT_EQ(text(6, 0, 9), std::string(10, ' '));
    EXPECT_EQ(current_field(), "FILE");
    char group[42];
    ASSERT_EQ(qel("GR*;", group), 0);
    EXPECT_STREQ(group, "BAR");
}

// ---- fields ----

TEST_F(Driver, FieldTextAttributeFillAndHide) {
    ASSERT_EQ(qel("PLM;GSgrid;", kMenu), 0);
    ASSERT_EQ(qel("FPA1,$;", "a text longer than ten"), 0);
    EXPECT_EQ(text(4, 0, 9), "a text lon");
    char buf[42];
    ASSERT_EQ(qel("FAA1;", buf), 0);
    EXPECT_STREQ(buf, "a text lon");
    ASSERT_EQ(qel("FPA1,ab;FAA1;", buf), 0);
    EXPECT_STREQ(buf, "ab        ");
    char cut[5];
    ASSERT_EQ(qel("FAA1;", cut), 0);
    EXPECT_STREQ(cut, "ab  ");
    ASSERT_EQ(qel("FOB1,42;"), 0);
    EXPECT_EQ(text(4, 20, 29), std::string(10, '*'));
    ASSERT_EQ(qel("FVB1,17;"), 0);
    EXPECT_TRUE(attrs_are(4, 20, 29, 17));
    // Hidden fields are blanked and left out of moves.
    ASSERT_EQ(qel("FKB1;"), 0);
    EXPECT_EQ(text(4, 20, 29), std::string(10, ' '));
    ASSERT_EQ(qel("FSA1;FS*,R;"), QEL_EEDGE);
    ASSERT_EQ(qel("FS*,N;"), 0);
    EXPECT_EQ(current_field(), "A2");
    EXPECT_EQ(qel("FSB1;"), QEL_ENOTFOUND);
    ASSERT_EQ(qel("FPB1,back;"), 0);
    EXPECT_EQ(text(4, 20, 29), std::string(10, ' '));
    // Hiding the current field: moves still start from it.
    ASSERT_EQ(qel("FSB2;FKB2;"), 0);
    EXPECT_EQ(qel("FS*;"), QEL_ENOTFOUND);
    ASSERT_EQ(qel("FS*,N;"), 0);
    EXPECT_EQ(current_field(), "A3");
}

TEST_F(Driver, FieldCounts) {
    static const char def[] = "PDL,0,0,24,79;GDLIST;"
                              "FDITEM,1,0,1,9;FDITEM2,2,0,2,9;FDITEM3,3,0,3,9;FDCODE,1,20,1,25;FDCODE2,2,20,2,25;"
                              "GDSIDE;FDS,0,0,0,3;FDS2,0,5,0,8;FDS3,0,10,0,13;Z;";
    ASSERT_EQ(qel("PLM;", def), 0);
    uint16_t rows = 0, fields = 0;
    int16_t srows = 0, sfields = 0;
    ASSERT_EQ(qel("FC$.$.$;", "l", "list", "item", &rows, &fields), 0);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(fields, 3);
    ASSERT_EQ(qel("FC$.$.$;", "L", "SIDE", "s", &srows, &sfields), 0);
    EXPECT_EQ(srows, 1);
    EXPECT_EQ(sfields, 3);
    EXPECT_EQ(qel("FC$.$.$;", "L", "NONE", "s", &rows, &fields), QEL_ENOTFOUND);
}

TEST_F(Driver, FirstLetterSearchByText) {
    ASSERT_EQ(qel("PLM;GSBAR;GM*,+w;FSPRINT;", kMenu), 0);
    ASSERT_EQ(qel("FL*,$;", 'v'), 0);
    EXPECT_EQ(current_field(), "VIEW");
    ASSERT_EQ(qel("FL*,$;", 'P'), 0);   // cyclic
    EXPECT_EQ(current_field(), "PRINT");
    ASSERT_EQ(qel("FL*,$;", 'p'), 0);   // may land on itself
    EXPECT_EQ(current_field(), "PRINT");
    EXPECT_EQ(qel("FL*,$;", 'z'), QEL_ENOTFOUND);
    EXPECT_EQ(current_field(), "PRINT");
}

// ---- highlight (mode A) ----

TEST_F(Driver, HighlightFollowsTheCurrentField) {
    ASSERT_EQ(qel("PLM;GSBAR;FSPRINT;", kMenu), 0);
    EXPECT_TRUE(attrs_are(2, 2, 8, 113));
    EXPECT_TRUE(attrs_are(2, 12, 17, 23));
    ASSERT_EQ(qel("FSFILE;"), 0);
    EXPECT_TRUE(attrs_are(2, 2, 8, 23));
    EXPECT_TRUE(attrs_are(2, 12, 17, 113));
    ASSERT_EQ(qel("GM*,-A;"), 0);
    EXPECT_TRUE(attrs_are(2, 12, 17, 23));
    ASSERT_EQ(qel("FSVIEW;"), 0);
    EXPECT_TRUE(attrs_are(2, 22, 27, 23));
    ASSERT_EQ(qel("GM*,+a;"), 0);
    EXPECT_TRUE(attrs_are(2, 22, 27, 113));
    ASSERT_EQ(qel("GH*,$;", 0x4F), 0);
    EXPECT_TRUE(attrs_are(2, 22, 27, 0x4F));
    // FV paints the stored attribute at once, current field or not.
    ASSERT_EQ(qel("FV*,23;"), 0);
    EXPECT_TRUE(attrs_are(2, 22, 27, 23));
    ASSERT_EQ(qel("GP*;"), 0);
    EXPECT_TRUE(attrs_are(2, 22, 27, 0x4F));
    EXPECT_EQ(text(2, 2, 8), "Print  ");
}

// ---- field moves ----

TEST_F(Driver, FieldMovesWithAndWithoutWrap) {
    ASSERT_EQ(qel("PLM;GSGRID;GM*,-wuh;", kMenu), 0);
    struct Case {
        const char* cmd;
        int result;
        const char* field;   // current field afterwards
    };
    // Grid: A1 B1 / A2 B2 / A3 B3.
    const Case cases[] = {
        {"FSA1,D;", 0, "A2"},        {"FSA1,DD;", 0, "A3"},      {"FSA3,D;", QEL_EEDGE, "A3"},
        {"FSA1,R;", 0, "B1"},        {"FSB1,R;", QEL_EEDGE, "B1"}, {"FSB3,L;", 0, "A3"},
        {"FSB2,U;", 0, "B1"},        {"FSB1,u;", QEL_EEDGE, "B1"}, {"FS*,h;", 0, "A1"},
        {"FS*,e;", 0, "B3"},         {"FS*,N;", QEL_EEDGE, "B3"}, {"FSA1,P;", QEL_EEDGE, "B3"},
        {"FSA1,N;", 0, "B1"},        {"FS*,NNP;", 0, "A2"},
        {"GM*,+w;FS*,e;FS*,n;", 0, "A1"}, {"FS*,p;", 0, "B3"},
        {"GM*,+u;FSA3,D;", 0, "A1"},  {"FSA1,U;", 0, "A3"},
        {"GM*,+h;FSB2,R;", 0, "A2"},  {"FSA2,L;", 0, "B2"},
        // The form's Down at the last field: wrap down, then one to the right.
        {"GM*,+uh;FSA3;FS*,D;FS*,R;GM*,-uh;", 0, "B1"},
        {"FS*,X;", QEL_ESYNTAX, "B1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qel(c.cmd), c.result) << c.cmd;
        EXPECT_EQ(current_field(), c.field) << c.cmd;
    }
}

TEST_F(Driver, NextAndPreviousWrapOnASingleField) {
    static const char def[] = "PDP,0,0,24,79;GDG;GM*,+w;FDONLY,1,1,1,5;Z;";
    ASSERT_EQ(qel("PLM;GSG;", def), 0);
    EXPECT_EQ(qel("FS*,n;FS*,p;"), 0);
    EXPECT_EQ(current_field(), "ONLY");
}

// ---- binding and typing ----

TEST_F(Driver, BindingShowsTheBufferAndTypingWritesThrough) {
    static const char def[] = "PDF,0,0,24,79;GDG;GM*,+A;GB*,7;GH*,113;FDNAME,5,10,5,19;FDCODE,6,10,6,11;Z;";
    char name[9] = "ABC";
    char code[2] = "";
    ASSERT_EQ(qel("PLM;GSG;", def), 0);
    ASSERT_EQ(qel("EX$,$;FM*,+a;", "NAME", 9, name), 0);
    ASSERT_EQ(qel("EX$,$;", "CODE", 2, code), 0);
    EXPECT_EQ(text(5, 10, 19), "ABC       ");
    ASSERT_EQ(qel("FSNAME;ECh;EM-i-r-x;"), 0);
    EXPECT_TRUE(attrs_are(5, 10, 19, 113));

    struct Step {
        const char* cmd;
        int key;
        int result;
        const char* buffer;
        int cursor;   // column of the hardware cursor
    };
    const Step steps[] = {
        {"EI$;", 'x', 0, "xBC", 11},          // overwrite
        {"ECr;ECr;ECr;", 0, QEL_EEDGE, "xBC", 13},   // right fails at the end of the text
        {"EI$;", 'D', 0, "xBCD", 14},
        {"ECh;EM+i;EI$;", '1', 0, "1xBCD", 11},      // insert
        {"EI50;EI50;", 0, 0, "122xBCD", 13},
        {"EI$;", '3', 0, "1223xBCD", 14},
        {"EI$;", '4', QEL_EFULL, "1223xBCD", 14},    // full: 8 of 9 bytes
        {"EM*i;ECh;ECr3;EI$;", 'Z', 0, "122ZxBCD", 14},   // toggled back to overwrite
        {"EK;", 0, 0, "122xBCD", 13},
        {"ED;", 0, 0, "122BCD", 13},
        {"ED*;", 0, 0, "122", 13},
        {"ED;", 0, QEL_EFULL, "122", 13},
        {"ECh;EK;", 0, QEL_EEDGE, "122", 10},
        {"ECl;", 0, QEL_EEDGE, "122", 10},
        {"ED*;", 0, 0, "", 10},
    };
    for (const Step& s : steps) {
        int rc = s.key ? qel(s.cmd, s.key) : qel(s.cmd);
        EXPECT_EQ(rc, s.result) << s.cmd;
        EXPECT_STREQ(name, s.buffer) << s.cmd;
        EXPECT_EQ(text(5, 10, 19), (std::string(s.buffer) + std::string(10 - std::strlen(s.buffer), ' ')))
            << s.cmd;
        int row, col;
        con_getcursor(&row, &col);
        EXPECT_EQ(row, 5) << s.cmd;
        EXPECT_EQ(col, s.cursor) << s.cmd;
    }

    // A one-character field in mode r: typing replaces without moving on.
    ASSERT_EQ(qel("FSCODE;ECh;EM-i+r-x;EI$;", 'N'), 0);
    EXPECT_STREQ(code, "N");
    ASSERT_EQ(qel("EI$;", 'Y'), 0);
    EXPECT_STREQ(code, "Y");
    ASSERT_EQ(qel("EM-r;ECr;"), 0);
    EXPECT_EQ(qel("EM-i;EI32;"), QEL_EFULL);   // the form then moves on
    EXPECT_STREQ(code, "Y");

    // The caller changes the buffer: the field shows it at the next command about it.
    std::strcpy(name, "NEW");
    EXPECT_EQ(text(5, 10, 12), "   ");
    ASSERT_EQ(qel("GP*;"), 0);
    EXPECT_EQ(text(5, 10, 12), "NEW");
}

TEST_F(Driver, ReadOnlyNullAndShortBindings) {
    static const char def[] = "PDF,0,0,24,79;GDG;FDA,1,0,1,9;FDB,2,0,2,9;FDC,3,0,3,9;Z;";
    ASSERT_EQ(qel("PLM;GSG;", def), 0);
    const char item[] = "item one";
    ASSERT_EQ(qel("FSA;EX*;", item), 0);
    EXPECT_EQ(text(1, 0, 9), "item one  ");
    EXPECT_EQ(qel("EI$;", 'x'), QEL_EFULL);
    ASSERT_EQ(qel("FSB;EX*;", nullptr), 0);
    EXPECT_EQ(text(2, 0, 9), std::string(10, ' '));
    EXPECT_EQ(qel("EI$;", 'x'), QEL_EFULL);
    // A length beyond the buffer the caller gave is cut to the buffer.
    char small[4] = "";
    ASSERT_EQ(qel("FSC;EX$,$;", "C", 40, small), 0);
    ASSERT_EQ(qel("EI97;EI97;EI97;"), 0);
    EXPECT_EQ(qel("EI$;", 'a'), QEL_EFULL);
    EXPECT_STREQ(small, "aaa");
    // Length 0 and null: blank, not editable.
    ASSERT_EQ(qel("FX*,,$;", 0, nullptr), 0);
    EXPECT_EQ(qel("EI$;", 'x'), QEL_EFULL);
}

// A slot filled to its last byte has no terminator: typing over it keeps
// inside the slot, and the text it edits ends before the slot's last byte.
TEST_F(Driver, TypingIntoAFullSlotStaysInsideIt) {
    static const char def[] = "PDF,0,0,24,79;GDG;FDA,1,0,1,9;Z;";
    ASSERT_EQ(qel("PLM;GSG;FSA;", def), 0);
    struct Slots {
        char slot[4];
        char next[4];
    } rec = {{'a', 'b', 'c', 'd'}, {'n', 'x', 't', '\0'}};
    ASSERT_EQ(qel("EX$,$;", "A", 4, rec.slot), 0);
    ASSERT_EQ(qel("ECh;EM-i-r-x;EI$;", 'X'), 0);
    EXPECT_EQ(std::string(rec.slot, 4), std::string("Xbc\0", 4));
    EXPECT_STREQ(rec.next, "nxt");
    EXPECT_EQ(qel("EI$;", 'Y'), 0);
    EXPECT_EQ(std::string(rec.slot, 4), std::string("XYc\0", 4));
    EXPECT_STREQ(rec.next, "nxt");
}

TEST_F(Driver, ScrollingAColumnMovesBindingsNotTexts) {
    static const char def[] = "PDL,0,0,24,79;GDLIST;FDITEM,1,0,1,5;FDITEM2,2,0,2,5;FDITEM3,3,0,3,5;Z;";
    char rows[5][6] = {"one", "two", "three", "four", "five"};
    ASSERT_EQ(qel("PLM;GSLIST;", def), 0);
    for (int i = 0; i < 3; i++) {
        std::string cmd = "FS$," + std::string(static_cast<size_t>(i), 'D') + ";FX*,,$;";
        ASSERT_EQ(qel(cmd.c_str(), "ITEM", 6, rows[i]), 0);
    }
    ASSERT_EQ(qel("GP*;"), 0);
    EXPECT_EQ(text(1, 0, 5) + text(2, 0, 5) + text(3, 0, 5), "one   two   three ");
    ASSERT_EQ(qel("FX$,U;GP*;", "ITEM", rows[3]), 0);
    EXPECT_EQ(text(1, 0, 5) + text(2, 0, 5) + text(3, 0, 5), "two   three four  ");
    ASSERT_EQ(qel("FX$,D;GP*;", "ITEM", rows[0]), 0);
    EXPECT_EQ(text(1, 0, 5) + text(2, 0, 5) + text(3, 0, 5), "one   two   three ");
    ASSERT_EQ(qel("FX$,U;GP*;", "ITEM", nullptr), 0);
    EXPECT_EQ(text(1, 0, 5) + text(2, 0, 5) + text(3, 0, 5), "two   three       ");
    // Typing goes into the node now bound to the row.
    ASSERT_EQ(qel("FSITEM;ECh;EM-i;EI$;", 'T'), 0);
    EXPECT_STREQ(rows[1], "Two");
    EXPECT_STREQ(rows[0], "one");
}

// ---- pop-ups ----

TEST_F(Driver, PopUpSavesAndRestoresTheScreen) {
    ASSERT_EQ(qel("PLM;GSBAR;FSFILE;", kMenu), 0);
    std::vector<ConCell> before = screen();
    static const char pop[] = "PDSTAPOP,20,0,22,79;HP*,;GDPOP;GM*,+A;GB*,23;GH*,113;HG*,;"
                              "FDMENU,1,4,1,9;HF*,;FM*,+A;FDPBA,1,17,1,22;HF*,;FM*,+A;"
                              "Z\x05\x14\x00\x01\x17\x02\x50\xCD\x05\x15\x04Menu\x05\x15\x11Pba;";
    ASSERT_EQ(qel("PLMP;GSPOP;FSPBA;", pop), 0);
    EXPECT_EQ(text(21, 4, 9), "Menu  ");
    EXPECT_EQ(con_get(20, 0).ch, 0xCD);
    EXPECT_TRUE(attrs_are(21, 17, 22, 113));
    char name[42];
    ASSERT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "STAPOP");
    ASSERT_EQ(qel("PKstapop;SR;"), 0);
    EXPECT_TRUE(same_screen(before, screen()));
    ASSERT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "MENU");
    EXPECT_EQ(current_field(), "FILE");
    EXPECT_EQ(qel("SR;"), QEL_ENOCUR);      // nothing saved any more
    EXPECT_EQ(qel("PKstapop;"), QEL_ENOTFOUND);
}

TEST_F(Driver, NestedPopUpsAndReset) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    std::vector<ConCell> base = screen();
    static const char p1[] = "PDONE,5,5,6,20;GDG;FDF,0,0,0,3;Zone;";
    static const char p2[] = "PDTWO,6,6,7,20;GDG;FDF,0,0,0,3;Ztwo;";
    ASSERT_EQ(qel("PLMP;", p1), 0);
    std::vector<ConCell> with_one = screen();
    ASSERT_EQ(qel("PLMP;", p2), 0);
    ASSERT_EQ(qel("PK*;SR;"), 0);
    EXPECT_TRUE(same_screen(with_one, screen()));
    char name[42];
    ASSERT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "ONE");
    ASSERT_EQ(qel("PK*;SR;"), 0);
    EXPECT_TRUE(same_screen(base, screen()));
    ASSERT_EQ(qel("R;"), 0);
    EXPECT_EQ(qel("PR*;", name), QEL_ENOCUR);
    EXPECT_EQ(text(5, 5, 20), std::string(16, ' '));
}

// ---- panel files ----

TEST_F(Driver, PanelFilesFromTheCurrentDirectoryThenThePanelPath) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\QEL.DRV", "; test settings\r\nPANELS=C:\\ONE;C:\\TWO\\\r\n"));
    qel_test_reset();
    const std::string file = "PDMOM,0,0,24,79;\nGDMORE;FDMORE,1,1,1,8;\nZ\n|\n|x MORE\n";
    ASSERT_TRUE(machine_write(m, "C:\\TWO\\MOM.PNL", file));
    EXPECT_EQ(qel("R;PLD,mom.pnl;"), 0);
    EXPECT_EQ(text(1, 0, 5), "x MORE");
    EXPECT_EQ(qel("FPMORE.MORE,More ...;"), 0);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\MOM.PNL", "PDMOM,0,0,24,79;\nZ\n|here\n"));
    EXPECT_EQ(qel("R;PLD,$;", "MOM.PNL"), 0);
    EXPECT_EQ(text(0, 0, 3), "here");
    EXPECT_EQ(qel("PLDP, nothing.pnl;"), QEL_ELOAD);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\BAD.PNL", "PDBAD,0,0,24,79;\n|no Z line\n"));
    EXPECT_EQ(qel("PLD,bad.pnl;"), QEL_EBADDEF);
}

// ---- results, the cursor, tones and the trace ----

TEST_F(Driver, FirstFailureEndsTheString) {
    ASSERT_EQ(qel("PLM;GSGRID;FSA1;", kMenu), 0);
    EXPECT_EQ(qel("FS*,U;FSB3;"), QEL_EEDGE);
    EXPECT_EQ(current_field(), "A1");
    EXPECT_EQ(qel("GSBAR; GM*,+a;FSVIEW;"), 0);
    EXPECT_EQ(current_field(), "VIEW");
}

TEST_F(Driver, CursorCellsAndOtherCommands) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    ASSERT_EQ(qel("M+v-c;"), 0);
    EXPECT_FALSE(con_iscursorvisible());
    ASSERT_EQ(qel("M+c;GSGRID;FSB2;"), 0);
    EXPECT_TRUE(con_iscursorvisible());
    int row, col;
    con_getcursor(&row, &col);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 20);
    ASSERT_EQ(qel("A$,$;", 12, 34), 0);
    con_getcursor(&row, &col);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 34);
    uint16_t ch = 0, at = 0;
    ASSERT_EQ(qel("CR2,2;", &ch, &at), 0);
    EXPECT_EQ(ch, 'P');
    EXPECT_EQ(at, 23);
    EXPECT_EQ(qel("T200,2;T800,4;T0,10;"), 0);
    EXPECT_EQ(qel("T$,$;", 500, 4), 0);
    EXPECT_EQ(qel("GO*,32;"), 0);
    EXPECT_EQ(text(4, 0, 9), std::string(10, ' '));
    EXPECT_EQ(qel("GW*,+w;"), 0);
    EXPECT_EQ(qel("M+q;"), QEL_ESYNTAX);
    EXPECT_EQ(qel("EM+q;"), QEL_ESYNTAX);
    EXPECT_EQ(qel("GM*,+z;"), QEL_ESYNTAX);
}

TEST_F(Driver, TraceShowsArgumentsAndWhatWasWritten) {
    char rec[42], name[20];
    uint16_t n1, n2;
    char buf[6] = "ab";
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    qel_trace(true);
    qel("GR$;", "BAR", rec);
    qel("GSgrid;FSA1;FQ*;", name);
    qel("FC$.$.$;", "MENU", "GRID", "A", &n1, &n2);
    qel("EX$,$;", "A2", 6, buf);
    qel("FP*,$;", "say \"hi\"\x01");
    qel("FSnone;");
    std::vector<std::string> expected = {
        "GR$; \"BAR\" >\"BAR\" -> 0",
        "GSgrid;FSA1;FQ*; >\"A1\" -> 0",
        "FC$.$.$; \"MENU\" \"GRID\" \"A\" >3 >3 -> 0",
        "EX$,$; \"A2\" 6 @\"ab\" -> 0",
        "FP*,$; \"say \\\"hi\\\"\\x01\" -> 0",
        "FSnone; -> 2",
    };
    EXPECT_EQ(qel_trace_lines(), expected);
    qel_trace(true);
    static const char pop[] = "PDSPLTPOP,19,0,22,79;Z;";
    qel("PLMP;", pop);
    qel("PLMP;", "not a definition");
    EXPECT_EQ(qel_trace_lines(), (std::vector<std::string>{"PLMP; def:SPLTPOP -> 0", "PLMP; def:? -> 9"}));
    qel_trace(false);
    qel("R;");
    EXPECT_EQ(qel_trace_lines().size(), 2u);
}

}  // namespace
