// The driver as the programs see it: command strings through qel, checked
// on the console's cells, the callers' buffers and the command trace.
#include "common/qel/qeldrv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/qel/panel.h"
#include "common/screen/qel.h"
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

// The menu's message writer: "A$,$;", "BV$,$,+0,+$,$;" with the text's
// length, "BP*,$;". A box past the last column or row ends at the edge.
TEST_F(Driver, BoxesReachingPastTheEdgeEndThere) {
    const std::string notice(60, 'n');
    ASSERT_EQ(qel("A$,$;", 19, 24), 0);
    ASSERT_EQ(qel("BV$,$,+0,+$,$;", 19, 24, static_cast<int>(notice.size()), 23), 0);
    ASSERT_EQ(qel("BP*,$;", notice.c_str()), 0);
    EXPECT_EQ(text(19, 24, 79), std::string(56, 'n'));
    EXPECT_TRUE(attrs_are(19, 24, 79, 23));
    EXPECT_EQ(attr(20, 0), 7);
    EXPECT_EQ(qel("BV0,70,0,+10,$;", 0x4F), 0);
    EXPECT_TRUE(attrs_are(0, 70, 79, 0x4F));
    EXPECT_EQ(qel("BV23,0,25,0,$;", 0x4F), 0);
    EXPECT_EQ(attr(24, 0), 0x4F);
    // The estimate overrides blank a heading: "BO6,$, 6, +9, 32;".
    ASSERT_EQ(qel("BV6,60,6,79,7;BP*,$;", "aaaaaaaaaaaaaaaaaaaa"), 0);
    ASSERT_EQ(qel("BO6,$, 6, +9, 32;", 66), 0);
    EXPECT_EQ(text(6, 60, 79), "aaaaaa          aaaa");
}

TEST_F(Driver, BadBoxesFail) {
    const char* bad[] = {"BV*,7;", "BV3,3,2,3,7;", "BV25,0,25,0,7;", "BV0,80,0,+1,7;", "BOx,1,1,1,32;", "BV1,1,1;"};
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

// The toggle list selects its group with "GM*,+w-auh;" and counts its fields
// by stepping "FS*,N;" from "FS*,H;" until a move fails.
int count_fields() {
    if (qel("FS*,H;") != 0) return 0;
    int n = 1;
    while (qel("FS*,N;") == 0 && n < 100) n++;
    return n;
}

TEST_F(Driver, CountingByStepsEndsInAGroupWithoutHighlight) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    ASSERT_EQ(qel("GS$;GM*,+w-auh;", "GRID"), 0);
    EXPECT_EQ(count_fields(), 6);
    EXPECT_EQ(current_field(), "B3");
    EXPECT_EQ(qel("FS*,h;FS*,P;"), QEL_EEDGE);
    EXPECT_EQ(current_field(), "A1");
    ASSERT_EQ(qel("GM*,+uh;"), 0);
    EXPECT_EQ(count_fields(), 6);
    // A hidden field is not counted.
    ASSERT_EQ(qel("FKA2;"), 0);
    EXPECT_EQ(count_fields(), 5);
    // The form's Tab ("GM*,+w;" around "FS*,n;") goes round without a highlight.
    ASSERT_EQ(qel("GM*,-auh;GM*,+w;FS*,e;FS*,n;GM*,-w;"), 0);
    EXPECT_EQ(current_field(), "A1");
    ASSERT_EQ(qel("GM*,+w;FS*,p;GM*,-w;"), 0);
    EXPECT_EQ(current_field(), "B3");
    EXPECT_EQ(qel("FS*,n;"), QEL_EEDGE);
    EXPECT_EQ(current_field(), "B3");
    // The command-bar menu ("GM*,+aw-uh;"): Right and Left go round.
    ASSERT_EQ(qel("GSBAR;GM*,+aw-uh;FS*,E;FS*,N;"), 0);
    EXPECT_EQ(current_field(), "PRINT");
    ASSERT_EQ(qel("FS*,P;"), 0);
    EXPECT_EQ(current_field(), "VIEW");
    ASSERT_EQ(qel("GM*,-w;"), 0);
    EXPECT_EQ(qel("FS*,N;"), QEL_EEDGE);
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

// Figures are typed right-aligned: "EM+R-X;" before the first character,
// "EM+R+X;" before each later one, every character through "EI$;".
struct Typed {
    const char* carried;   // the slot before typing
    bool insert;
    const char* keys;
    const char* slot;      // afterwards
};

TEST_F(Driver, RightAlignedTyping) {
    static const char def[] = "PDF,0,0,24,79;GDG;GM*,+A;GB*,7;GH*,113;FDCOST,5,10,5,15;Z;";
    ASSERT_EQ(qel("PLM;GSG;", def), 0);
    const Typed cases[] = {
        {"", false, "125", "   125"},
        {"   250", false, "125", "   125"},
        {"   250", true, "125", "   125"},
        {"   250", false, "7", "7"},        // the carried figure goes with the first character
        {"", false, "123456", "123456"},
        {"", false, " 45", "    45"},       // a blank first: the cursor homed, still the first
    };
    for (const Typed& c : cases) {
        char cost[7];
        std::strcpy(cost, c.carried);
        ASSERT_EQ(qel("EX$,$;FSCOST;ECh;EM-r-x;", "COST", 7, cost), 0);
        ASSERT_EQ(qel(c.insert ? "EM+i;" : "EM-i;"), 0);
        bool first = true;
        for (const char* k = c.keys; *k; k++) {
            ASSERT_EQ(qel(first ? "EM+R-X;" : "EM+R+X;"), 0);
            ASSERT_EQ(qel("EI$;", *k), 0) << c.keys;
            if (first && *k == ' ') ASSERT_EQ(qel("ECh;"), 0);
            else first = false;
        }
        EXPECT_STREQ(cost, c.slot) << c.carried << "|" << c.keys;
        EXPECT_EQ(text(5, 10, 15), (std::string(c.slot) + "      ").substr(0, 6)) << c.keys;
    }
    // A full figure takes no more.
    char cost[7] = "";
    ASSERT_EQ(qel("EX$,$;FSCOST;ECh;EM-i+R-X;EI49;EM+R+X;EI50;EI51;EI52;EI53;EI54;", "COST", 7, cost), 0);
    EXPECT_EQ(qel("EI55;"), QEL_EFULL);
    EXPECT_STREQ(cost, "123456");
    // Backspace after a figure takes its last character.
    ASSERT_EQ(qel("EK;"), 0);
    EXPECT_STREQ(cost, "12345");
    ASSERT_EQ(qel("EM+R+X;EI$;", '9'), 0);
    EXPECT_STREQ(cost, "123459");
    char one[7] = "   250";
    ASSERT_EQ(qel("EX$,$;FSCOST;ECh;EM-i+R-X;EI$;EK;", "COST", 7, one, '4'), 0);
    EXPECT_STREQ(one, "");
    // "EM-R;": other fields are typed as usual again.
    char film[7] = "AB";
    ASSERT_EQ(qel("EX$,$;FSCOST;ECh;EM-R;EM-i;EI$;EI$;", "COST", 7, film, 'x', 'y'), 0);
    EXPECT_STREQ(film, "xy");
    ASSERT_EQ(qel("EM+i;EI$;", 'z'), 0);
    EXPECT_STREQ(film, "xyz");
}

// The comment box starts "ECh;EM-i+r-x;" and the form sends "EM-r-x;" before
// every key: typing overwrites. The one-character form field of mode r is
// typed over in place.
TEST_F(Driver, OverwriteAfterInsertOffReplaceOn) {
    static const char def[] = "PDF,0,0,24,79;GDG;FDENTRY,2,2,2,33;FDYN,3,2,3,2;Z;";
    ASSERT_EQ(qel("PLM;GSG;", def), 0);
    char entry[33] = "hello world";
    ASSERT_EQ(qel("EX$,$;FM*,+a;FS$;", "ENTRY", 33, entry, "ENTRY"), 0);
    ASSERT_EQ(qel("ECh;EM-i+r-x;"), 0);
    for (char k : std::string("Hi")) ASSERT_EQ(qel("EM-r-x;EI$;", k), 0);
    EXPECT_STREQ(entry, "Hillo world");
    // Typed with r still on, the old text gives way to what is typed.
    ASSERT_EQ(qel("ECh;EM-i+r-x;EI$;EI$;", 'O', 'k'), 0);
    EXPECT_STREQ(entry, "Ok");
    char yn[2] = "N";
    ASSERT_EQ(qel("EX$,$;FSYN;", "YN", 2, yn), 0);
    ASSERT_EQ(qel("ECh;EM+r-x;EI$;", 'Y'), 0);
    EXPECT_STREQ(yn, "Y");
}

// The estimates editor hides its two demographic choices, then writes the
// valid ones into them: a field shown again takes part in the moves.
TEST_F(Driver, HiddenFieldShownAgainByText) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    static const char pop[] =
        "PDPB08ZM1,19,0,23,79;HP*,;GDMENU;GM*,+A;GB*,23;GH*,113;HG*,;"
        "FDPROCEED,1,3,1,16;HF*,;FM*,+;FDDEMOBX1,1,23,1,30;HF*,;FM*,+;FDDEMOBX2,1,41,1,48;HF*,;FM*,+;"
        "FDDAYPART,1,58,1,67;HF*,;FM*,+;FDPRINT,2,23,2,29;HF*,;FM*,+;Z"
        "\x05\x14\x03 Spot Entries \x05\x14\x3A Dayparts\x05\x15\x17 Print;";
    ASSERT_EQ(qel("PLMP;", pop), 0);
    ASSERT_EQ(qel("PSMENU;GSBAR;FSFILE;"), 0);   // another panel is current meanwhile
    ASSERT_EQ(qel("FKPB08ZM1.MENU.DEMOBX1;FKPB08ZM1.MENU.DEMOBX2;"), 0);
    EXPECT_EQ(text(20, 23, 30), std::string(8, ' '));
    ASSERT_EQ(qel("FPPB08ZM1.MENU.DEMOBX1,$;", "WM 25-54"), 0);
    EXPECT_EQ(text(20, 23, 30), "WM 25-54");
    EXPECT_EQ(text(20, 41, 48), std::string(8, ' '));
    EXPECT_EQ(current_field(), "FILE");
    // kvrcmenu on the pop-up: the shown choice is reached, the hidden one not.
    ASSERT_EQ(qel("PSpb08zm1;GSmenu;GM*,+aw-uh;FS*,h;"), 0);
    ASSERT_EQ(qel("FS*,N;"), 0);
    EXPECT_EQ(current_field(), "DEMOBX1");
    EXPECT_TRUE(attrs_are(20, 23, 30, 113));
    ASSERT_EQ(qel("FS*,N;"), 0);
    EXPECT_EQ(current_field(), "DAYPART");
    ASSERT_EQ(qel("FS*,L;"), 0);
    EXPECT_EQ(current_field(), "DEMOBX1");
    EXPECT_EQ(qel("FSDEMOBX2;"), QEL_ENOTFOUND);
    ASSERT_EQ(qel("FSPRINT;FS*,U;"), 0);
    EXPECT_EQ(current_field(), "DEMOBX1");
    ASSERT_EQ(qel("FSPROCEED;FL*,$;", 'W'), 0);
    EXPECT_EQ(current_field(), "DEMOBX1");
    EXPECT_EQ(qel("FSPROCEED;FSDEMOBX1;"), 0);
    // Hidden again, then both shown: every move finds them.
    ASSERT_EQ(qel("FKDEMOBX1;FKDEMOBX2;FSPROCEED;FS*,N;"), 0);
    EXPECT_EQ(current_field(), "DAYPART");
    EXPECT_EQ(qel("FL*,$;", 'W'), QEL_ENOTFOUND);
    ASSERT_EQ(qel("FPMENU.DEMOBX1,$;FPMENU.DEMOBX2,$;", "WM 18-49", "MEN 25+"), 0);
    ASSERT_EQ(qel("FS*,P;"), 0);
    EXPECT_EQ(current_field(), "DEMOBX2");
    ASSERT_EQ(qel("FL*,$;", 'W'), 0);
    EXPECT_EQ(current_field(), "DEMOBX1");
    EXPECT_EQ(text(20, 41, 48), "MEN 25+ ");
}

// Names joined with a '$' part: "FVBODY.$,17;", "FKBODY.$;".
TEST_F(Driver, GroupQualifiedNamesWithAnArgument) {
    ASSERT_EQ(qel("PLM;GSBAR;FSVIEW;", kMenu), 0);
    ASSERT_EQ(qel("FVGRID.$,17;", "B3"), 0);
    EXPECT_TRUE(attrs_are(6, 20, 29, 17));
    ASSERT_EQ(qel("FPGRID.B2,bee two;FKGRID.$;", "B2"), 0);
    EXPECT_EQ(text(5, 20, 29), std::string(10, ' '));
    EXPECT_EQ(current_field(), "VIEW");
    ASSERT_EQ(qel("GSGRID;FSB1;FS*,D;"), 0);
    EXPECT_EQ(current_field(), "B3");
    EXPECT_EQ(qel("FKGRID.$;", "NOPE"), QEL_ENOTFOUND);
}

// A list laid out along a row: rows drawn with "FS$,RR...;", scrolled with
// "FX$,L;" and "FX$,R;".
TEST_F(Driver, ScrollingARowMovesBindingsAlongIt) {
    static const char def[] = "PDL,0,0,24,79;GDLIST;FDITEM,1,0,1,5;FDITEM2,1,10,1,15;FDITEM3,1,20,1,25;Z;";
    char items[5][6] = {"one", "two", "three", "four", "five"};
    ASSERT_EQ(qel("PLM;GSLIST;", def), 0);
    for (int i = 0; i < 3; i++) {
        std::string cmd = "FS$," + std::string("RRRRRRRRRRRRRRRRRRRRRR").substr(0, static_cast<size_t>(i)) + ";FX*,,$;";
        ASSERT_EQ(qel(cmd.c_str(), "ITEM", 6, items[i]), 0);
    }
    EXPECT_EQ(current_field(), "ITEM3");
    auto row = [] { return text(1, 0, 5) + "|" + text(1, 10, 15) + "|" + text(1, 20, 25); };
    ASSERT_EQ(qel("GP*;"), 0);
    EXPECT_EQ(row(), "one   |two   |three ");
    ASSERT_EQ(qel("FX$,L;GP*;", "ITEM", items[3]), 0);
    EXPECT_EQ(row(), "two   |three |four  ");
    ASSERT_EQ(qel("FX$,L;GP*;", "ITEM", nullptr), 0);
    EXPECT_EQ(row(), "three |four  |      ");
    ASSERT_EQ(qel("FX$,R;GP*;", "ITEM", items[1]), 0);
    EXPECT_EQ(row(), "two   |three |four  ");
    ASSERT_EQ(qel("FSITEM2;ECh;EM-i;EI$;", 'T'), 0);
    EXPECT_STREQ(items[2], "Three");
    EXPECT_EQ(qel("FS$,RRR;", "ITEM"), QEL_EEDGE);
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

// What is written beside a pop-up while it is up (a heading changed by the
// choice made in it, a message line) stays when the screen under it comes back.
TEST_F(Driver, RestoringUnderAPopUpPutsBackOnlyWhatItCovered) {
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    std::vector<ConCell> before = screen();
    static const char pop[] = "PDLOWPOP,20,0,22,79;GDPOP;FDONE,1,4,1,9;Z\x05\x15\x04Choice;";
    ASSERT_EQ(qel("PLMP;", pop), 0);
    ASSERT_EQ(qel("FPMENU.GRID.A1,$;", "changed"), 0);
    con_puttext(24, 0, "A message on line 25", 0x0F);
    ASSERT_EQ(qel("PKlowpop;SR;"), 0);
    EXPECT_EQ(text(4, 0, 6), "changed");
    EXPECT_EQ(text(24, 0, 19), "A message on line 25");
    for (int r = 20; r <= 22; r++)
        for (int c = 0; c < CON_COLS; c++)
            EXPECT_EQ(con_get(r, c).ch, before[r * CON_COLS + c].ch) << r << "," << c;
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

// "PKpb18zm1;" while another pop-up sits above it: that one stays current.
TEST_F(Driver, PopUpDroppedByNameUnderAnother) {
    ASSERT_EQ(qel("PLM;GSBAR;FSFILE;", kMenu), 0);
    static const char p1[] = "PDPB18ZM1,20,0,22,79;GDMENU;GM*,+A;GH*,113;FDMODIFY,1,2,1,8;FDSAVE,1,12,1,18;Zmenu;";
    static const char p2[] = "PDMO_MSG_P,11,43,20,77;HP*,;Znote;";
    ASSERT_EQ(qel("PLMP;GSMENU;FSSAVE;", p1), 0);
    ASSERT_EQ(qel("PLMP;", p2), 0);
    char name[42];
    ASSERT_EQ(qel("PKpb18zm1;"), 0);
    ASSERT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "MO_MSG_P");
    EXPECT_EQ(qel("PSpb18zm1;"), QEL_ENOTFOUND);
    EXPECT_EQ(qel("FPPB18ZM1.MENU.SAVE,x;"), QEL_ENOTFOUND);
    // Dropping the top one: the base panel is current, as it was under both.
    ASSERT_EQ(qel("PK*;"), 0);
    ASSERT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "MENU");
    EXPECT_EQ(current_field(), "FILE");
}

// "GS*,N;" goes round the current panel's groups.
TEST_F(Driver, NextGroupPastTheLast) {
    ASSERT_EQ(qel("PLM;GSBAR;FSVIEW;GSGRID;FSB2;", kMenu), 0);
    ASSERT_EQ(qel("GS*,N;"), 0);
    EXPECT_EQ(current_field(), "VIEW");
    ASSERT_EQ(qel("GS*,N;"), 0);
    EXPECT_EQ(current_field(), "B2");
    static const char one[] = "PDONE,5,5,6,20;GDG;FDF,0,0,0,3;Zone;";
    ASSERT_EQ(qel("PLMP;GS*,N;", one), 0);
    EXPECT_EQ(current_field(), "F");
    EXPECT_EQ(qel("GS*,X;"), QEL_ESYNTAX);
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

// A panel's image lands on the screen as its cells put one by one, in
// drawing order, would leave it: over what was there, the later of two cells
// at one place winning, nothing off the screen, nothing for an empty image.
TEST_F(Driver, PanelImagesLandAsTheirCellsOneByOne) {
    struct Case {
        const char* what;
        bool file;            // a panel file, else a program's definition
        bool popup;
        std::string text;
    };
    auto def = [](std::string s) { return s + std::string(1, '\0'); };
    const Case cases[] = {
        {"a cell drawn twice", false, false, def("PDA,3,4,5,9;Zabc" "\x05\x03\x04" "X" "\x01\x1f" "Y;")},
        {"a run past the last column and the last row", false, true,
         def("PDB,20,0,24,79;Z" "\x05\x18\x46" "\x02\x1e" "#" "\x05\x17\x4f" "\x02\x02" "*;")},
        {"an empty image", false, false, def("PDC,0,0,24,79;Z;")},
        {"the whole screen", true, false, "PDD,0,0,24,79;\nZ\n=a1E\n|╔═╗ x\n:aaa\n|║ ║\n"},
        {"the last corner", true, true, "PDE,24,79,24,79;\nZ\n=q70\n|@\n:q\n"},
    };
    for (const Case& c : cases) {
        for (int r = 0; r < CON_ROWS; r++)
            for (int col = 0; col < CON_COLS; col++)
                con_put(r, col, static_cast<uint8_t>('a' + (r + col) % 26), static_cast<uint8_t>(r * 7 + col));
        const std::vector<ConCell> before = screen();
        PnlDef parsed;
        std::string error;
        ASSERT_TRUE(c.file ? pnl_parse_file(c.text, &parsed, &error)
                           : pnl_parse_def(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &parsed,
                                           &error))
            << c.what << ": " << error;
        std::vector<ConCell> want = before;
        for (const PnlCell& cell : parsed.image) want[cell.row * CON_COLS + cell.col] = ConCell{cell.ch, cell.attr};
        if (c.file) {
            ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\IMG.PNL", c.text)) << c.what;
            ASSERT_EQ(qel(c.popup ? "PLDP,img.pnl;" : "PLD,img.pnl;"), 0) << c.what;
        } else {
            ASSERT_EQ(qel(c.popup ? "PLMP;" : "PLM;", c.text.c_str()), 0) << c.what;
        }
        EXPECT_TRUE(same_screen(screen(), want)) << c.what;
        if (c.popup) {
            ASSERT_EQ(qel("SR;"), 0) << c.what;
            EXPECT_TRUE(same_screen(screen(), before)) << c.what;
        }
        ASSERT_EQ(qel("R;"), 0);
    }
}

// ---- results, the cursor, tones and the trace ----

TEST_F(Driver, FirstFailureEndsTheString) {
    ASSERT_EQ(qel("PLM;GSGRID;FSA1;", kMenu), 0);
    EXPECT_EQ(qel("FS*,U;FSB3;"), QEL_EEDGE);
    EXPECT_EQ(current_field(), "A1");
    EXPECT_EQ(qel("GSBAR; GM*,+a;FSVIEW;"), 0);
    EXPECT_EQ(current_field(), "VIEW");
}

// The cursor as the screens' sequences leave it for the next key: shown in a
// field being edited, hidden in menus and lists.
TEST_F(Driver, AFieldBeingEditedShowsTheCursor) {
    struct Case {
        const char* who;
        const char* sequence;
        bool visible;
        int row, col;   // where a shown cursor stands
    };
    const Case cases[] = {
        {"form set-up", "M+v-c;GSGRID;GM*,-wuh;GH*,17;FS*,e;ECh;EM-i-r-x;GH*,113;FS*,h;ECh;EM-i-r-x;", true, 4, 0},
        {"form move", "FS*,n;ECh;EM-x;", true, 4, 20},
        {"form left", "M-c;GSGRID;FSB2;", false, 0, 0},
        {"header", "M-c;GSGRID;GM*,+w;FS*,e;ECh;EM-i+r-x;FS*,h;ECh;EM-i+r-x;", true, 4, 0},
        {"menu", "M-c;GSBAR;GM*,+aw-uh;FS*,h;FS*,n;", false, 0, 0},
        {"week column", "GSGRID;FSA2;ECh;M-c;", false, 0, 0},
        {"import done", "M-c;M+c;", true, 5, 0},
    };
    ASSERT_EQ(qel("PLM;", kMenu), 0);
    for (const Case& c : cases) {
        ASSERT_EQ(qel(c.sequence), 0) << c.who;
        EXPECT_EQ(con_iscursorvisible(), c.visible) << c.who;
        if (!c.visible) continue;
        int row, col;
        con_getcursor(&row, &col);
        EXPECT_EQ(row, c.row) << c.who;
        EXPECT_EQ(col, c.col) << c.who;
    }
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
