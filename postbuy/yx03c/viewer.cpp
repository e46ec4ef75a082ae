// The report viewer: a menu of the built reports, and queview, which moves a
// window over a text file wider and longer than the screen, keeping one page
// of its lines in memory and the rest in the spill file vlst.$$$.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03c/rpt.h"

namespace {

constexpr const char* SPILL = "vlst.$$$";
constexpr int WIN_ROWS = 20;          // fields fld, fld02 .. fld20 of the view group
constexpr int WIN_COLS = 78;
// The fixed size lets pagevlst find line n at byte n * VREC without an index. It leaves 254 bytes
// for text, and load cuts longer lines to that.
constexpr int VREC = 256;             // a line in the spill file: length (2) and text
// Must be larger than WIN_ROWS, as shiftlst fills the window from this one page. The 40 lines to
// spare let the window move a while before the spill file is read again.
constexpr int PAGE_LINES = 60;        // lines of the page in memory
constexpr int32_t LARGE = 30000;
constexpr int KEY_CTRL_LEFT = 0x173, KEY_CTRL_RIGHT = 0x174, KEY_CTRL_HOME = 0x177;

// The help panel of the viewer.
std::string help_definition() {
    std::string d = "PDVIEWHLP,0,0,23,79;HP*,;Z\x01\x1F";
    // Row and column go in as raw bytes, not as digits, ahead of the text.
    auto line = [&](int row, int col, const char* text) {
        d += '\x05';
        d += static_cast<char>(row);
        d += static_cast<char>(col);
        d += text;
    };
    for (int r = 0; r < 24; ++r) {
        d += '\x05';
        d += static_cast<char>(r);
        d += '\x00';
        d += '\x02';
        d += static_cast<char>(80);
        d += ' ';
    }
    line(1, 30, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    line(2, 30, "\xBA   HELP  -  VIEW  \xBA");
    line(3, 30, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    line(5, 6, "Instructions for using the VIEW option");
    line(7, 6, "The window starts in the upper left corner of the report. Move the");
    line(8, 6, "window with the keys below to see the rest of the report.");
    line(10, 10, "Arrow keys      move the window one character in each direction");
    line(11, 10, "Home / End      to the top or bottom of the report");
    line(12, 10, "PgUp / PgDn     one page up or down");
    line(13, 10, "Tab             10 characters right");
    line(14, 10, "Shift-Tab       10 characters left");
    line(15, 10, "Ctrl-right arrow  to the right edge");
    line(16, 10, "Ctrl-left arrow   to the left edge");
    line(17, 10, "Ctrl Home       to the top and left edge");
    line(18, 10, "Ctrl End        to the bottom and right edge");
    line(21, 10, "[F10] Return to VIEW");
    d += ';';
    return d;
}

// The state of one view.
struct View {
    int16_t spill = -1;
    int32_t lines = 0;        // lines of the file
    int width = 0;            // the widest line
    int32_t top = 0;          // first line in the window
    // Kept between 0 and max_offset(); shiftlst refuses a step beyond either end.
    int16_t coloff = 0;       // first column in the window
    // The first node of viewit is this line of the file, so the two have to change together.
    int32_t pagefirst = 0;    // first line of the page in memory
    LLSTHEAD* viewit = nullptr;    // the page's lines
    LLSTHEAD* shiftit = nullptr;   // the window's part of them
};
// Shared by all the functions here, so only one view can be open at a time. queview overwrites it
// without freeing anything, which relies on end_view having closed the lists and the spill file of
// the view before.
View v;

// The message stays on the line until queview blanks it after the next key.
void refused(const char* message) {
    wr25('r', message);
    qel("T200,2;");
}

// A report 132 wide gives 54, so the last window shows columns 54 to 131; one of 78 or less cannot
// move sideways. Widths stop at 254, so the cast loses nothing.
int16_t max_offset() { return static_cast<int16_t>(v.width > WIN_COLS ? v.width - WIN_COLS : 0); }
int32_t max_top() { return v.lines > WIN_ROWS ? v.lines - WIN_ROWS : 0; }

// The null tests let end_view call this after a load that failed before a list was made.
void free_lists() {
    if (v.viewit) LLSTCLOS(v.viewit);
    if (v.shiftit) LLSTCLOS(v.shiftit);
    v.viewit = v.shiftit = nullptr;
}

// The window's lines cut to its columns, shown in the view fields.
void show() {
    LLSTNODE* n = v.shiftit ? v.shiftit->first : nullptr;
    LLSTNODE* end = v.shiftit ? llst_end(v.shiftit) : nullptr;
    // All 20 fields are written each time, with a blank where the lines have run out or a line is
    // empty, so that nothing of the former window stays on the screen.
    for (int r = 0; r < WIN_ROWS; ++r) {
        char name[8];
        if (r == 0) std::strcpy(name, "fld");
        else std::snprintf(name, sizeof name, "fld%02d", r + 1);
        const char* text = " ";
        if (n != nullptr && n != end) {
            text = static_cast<const char*>(llst_rec(n));
            if (!*text) text = " ";
            n = n->next;
        }
        qel("FP$.$,$;", "viewgrp", name, text);
    }
}

}  // namespace

// Moves the window sideways and rebuilds the display lines; -1 at an edge.
int16_t shiftlst(int16_t* coloff, char mode) {
    // Each mode works out the wanted offset first, and a move that cannot be made is given a value
    // outside 0 to most so that one test below refuses it. With most at 54, 'R' goes from 50 to
    // 54, and from 54 to 55, which is refused.
    int16_t to = *coloff, most = max_offset();
    switch (mode) {
    case 'r': to = static_cast<int16_t>(to + 1); break;
    case 'l': to = static_cast<int16_t>(to - 1); break;
    case 'R': to = static_cast<int16_t>(to + 10 > most ? most : to + 10); if (*coloff == most) to = most + 1; break;
    case 'L': to = static_cast<int16_t>(to - 10 < 0 ? 0 : to - 10); if (*coloff == 0) to = -1; break;
    case 'E': to = *coloff == most ? most + 1 : most; break;
    case 'H': to = *coloff == 0 ? -1 : 0; break;
    case 'N': break;
    default: debuglog("error in shiftlst(). ", mode); return -1;
    }
    // Refused before anything is changed, so the offset and the display lines still match what is
    // on the screen.
    if (to < 0 || to > most) return -1;
    *coloff = to;
    if (v.shiftit) LLSTCLOS(v.shiftit);
    v.shiftit = nullptr;
    if (LLSTCREA(&v.shiftit, 'b', 'v', 0, 0, 0) != 0) return -1;
    // the window's lines from the page in memory
    LLSTNODE* n = v.viewit->first;
    LLSTNODE* end = llst_end(v.viewit);
    for (int32_t i = v.pagefirst; n != end && i < v.top; ++i) n = n->next;
    for (int r = 0; r < WIN_ROWS && n != end; ++r, n = n->next) {
        const char* text = static_cast<const char*>(llst_rec(n));
        // A line that ends left of the window still goes in, as an empty string, so that the rows
        // below it keep their places.
        std::string part = static_cast<int>(std::strlen(text)) > *coloff ? std::string(text + *coloff) : "";
        if (part.size() > WIN_COLS) part.resize(WIN_COLS);
        if (LLSTADD(v.shiftit, part.c_str()) != 0) return -1;
    }
    return 0;
}

// Brings the page that holds the window into memory: 'F' first, 'L' last,
// 'B' the one before, 'A' the one after, 'W' wherever the window stands.
int16_t pagevlst(char type) {
    // Returns 0, 3 when a list cannot be made or added to, or -1 for a bad type or a failed seek
    // or read.
    int32_t first = v.pagefirst;
    switch (type) {
    case 'F': first = 0; break;
    case 'L': first = v.lines > PAGE_LINES ? v.lines - PAGE_LINES : 0; break;
    case 'B':
    case 'A':
    case 'W': first = v.top - (PAGE_LINES - WIN_ROWS) / 2; break;
    default: debuglog("This pgtype is invalid, ", type); return -1;
    }
    // The order of the two limits matters: a file of 35 lines gives -25 here, which the next test
    // brings back to 0.
    if (first > v.lines - PAGE_LINES) first = v.lines - PAGE_LINES;
    if (first < 0) first = 0;
    if (v.viewit) {
        // The old page goes before the new one is built, so that two pages are never in memory
        // together.
        if (LLSTCLOS(v.viewit) != 0) debuglog("error releasing memory (viewit). ", 0);
        v.viewit = nullptr;
    }
    if (LLSTCREA(&v.viewit, 'b', 'v', 0, 0, 0) != 0) return 3;
    int32_t pos = 0;
    if (oslseek(v.spill, DOS_SEEK_SET, first * VREC, &pos) != 0) return -1;
    for (int32_t i = first; i < v.lines && i < first + PAGE_LINES; ++i) {
        uint8_t rec[VREC];
        uint16_t got = 0;
        // put_line writes whole records only, so a short read means failure and not the end of the
        // file.
        if (osread(v.spill, rec, VREC, &got) != 0 || got != VREC) return -1;
        uint16_t len = le_get16(rec);
        std::string text(reinterpret_cast<char*>(rec + 2), len < VREC - 2 ? len : VREC - 2);
        if (LLSTADD(v.viewit, text.c_str()) != 0) return 3;
    }
    v.pagefirst = first;
    return 0;
}

namespace {

// The window moved to line `top`: the page brought in when the window
// leaves it, the lines rebuilt and shown.
void move_to(int32_t top) {
    // The callers keep top between 0 and max_top(); it is not checked here.
    v.top = top;
    if (v.top < v.pagefirst || v.top + WIN_ROWS > v.pagefirst + PAGE_LINES) {
        int rc = pagevlst(v.top < v.pagefirst ? 'B' : 'A');
        if (rc != 0) log_fatal("error in pagevlst, rc = ", rc);
    }
    // 'N' keeps the offset and only rebuilds the lines, which also puts into effect an offset the
    // caller has just set in v.coloff.
    shiftlst(&v.coloff, 'N');
    show();
}

// Reads the file into the spill file, one fixed record per line. A DOS
// error, or 3 for memory.
int load(const char* file) {
    int16_t in = -1;
    int rc = osopen(file, DOS_O_READ, &in);
    if (rc != 0) return rc;
    rc = oscreat(SPILL, 0, &v.spill);
    // The new file is closed and opened again for both reading and writing, because pagevlst later
    // reads the records back through the same handle.
    if (rc == 0) rc = osclose(v.spill);
    if (rc == 0) rc = osopen(SPILL, DOS_O_RDWR, &v.spill);
    if (rc != 0) {
        osclose(in);
        // Marks the spill file as not open, so that end_view does not close it.
        v.spill = -1;
        return rc;
    }
    int32_t size = 0, pos = 0;
    // The seek to the end is made for the size alone, which decides on the notice; the file is
    // then wound back to be read.
    rc = oslseek(in, DOS_SEEK_END, 0, &size);
    if (rc != 0) log_fatal("error in oslseek for eof, rc = ", rc);
    if (size > LARGE) {
        wr25('w', "This is a large file. It may take a minute to load, please standby.");
        qel("T200,2;");
    }
    rc = oslseek(in, DOS_SEEK_SET, 0, &pos);
    if (rc != 0) log_fatal("error in oslseek for begin, rc = ", rc);
    std::string line;
    // Counted in bytes: the first further notice comes at 60000, then one for each 30000 more.
    int32_t done = 0, next_notice = 2 * LARGE;
    bool end = false;
    auto put_line = [&]() {
        uint8_t rec[VREC] = {};
        // The width is taken after the cut, so max_offset never leads past the text that is kept.
        // A line of 300 characters counts as 254.
        size_t n = line.size() < VREC - 2 ? line.size() : VREC - 2;
        le_put16(rec, static_cast<uint16_t>(n));
        std::memcpy(rec + 2, line.data(), n);
        int wrc = oswrite(v.spill, rec, VREC);
        if (wrc != 0) log_fatal("error writing to vlst.$$$, rc = ", wrc);
        if (static_cast<int>(n) > v.width) v.width = static_cast<int>(n);
        ++v.lines;
        line.clear();
    };
    // The text in line is carried from one buffer to the next, so a line may cross the 512-byte
    // reads.
    while (!end) {
        uint8_t buf[512];
        uint16_t got = 0;
        rc = osread(in, buf, sizeof buf, &got);
        if (rc == -1 || got == 0) break;
        if (rc != 0) log_fatal("error reading viewfil, rc = ", rc);
        for (uint16_t i = 0; i < got && !end; ++i) {
            uint8_t c = buf[i];
            // Byte 26 is Ctrl-Z, the end mark of DOS text files; what follows it is not read as
            // text.
            if (c == 26) end = true;
            else if (c == '\n') put_line();
            else if (c != '\r' && c != 0) line += static_cast<char>(c);   // the records' NULs are left out
        }
        done += got;
        if (done >= next_notice) {
            wr25('w', "Continuing to load large file, please standby.");
            qel("T200,2;");
            next_notice += LARGE;
        }
    }
    // A last line without a newline still counts as a line.
    if (!line.empty()) put_line();
    osclose(in);
    return 0;
}

// Also serves after a failed load, when there may be no lists and no open spill file. The file is
// closed before it is deleted, and the result of the delete is not looked at.
void end_view() {
    wr01("WAIT", 'r', 'b');
    free_lists();
    if (v.spill >= 0) osclose(v.spill);
    v.spill = -1;
    osdelete(SPILL);
    wr01("                    ", ' ', ' ');
}

}  // namespace

// Returns 0 when the user leaves, 3 when the first page cannot be set up, or the error from load.
// The panel is left loaded in each case for the caller to drop, and *key holds the last key read.
int16_t queview(const char* panel, const char* group, const char* field, const char* help, int16_t* key,
                const char* file, const char* title, const char* title2) {
    set_rtn("queview 2.00");
    (void)field;
    int rc = qel("PLDP, $;", panel);
    if (rc != 0) log_fatal("error loading panel, rc = ", rc);
    qel("M-c;");
    wr01("WAIT", 'r', 'b');
    wr01l(title, 'w', ' ');
    // load counts lines and width up from the zeros set here.
    v = View();
    rc = load(file);
    if (rc != 0) {
        end_view();
        return static_cast<int16_t>(rc);
    }
    qel("GS$;", group);
    qel("GM*,-a;");
    rc = pagevlst('F');
    if (rc == 0) rc = shiftlst(&v.coloff, 'N');
    if (rc != 0) {
        end_view();
        return 3;
    }
    show();
    wr01(title2, 'w', ' ');
    wr25(' ', " ");

    for (;;) {
        int k = rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', " ");
        // Set by the sideways keys alone; nonzero means the move was refused and the screen stands
        // as it is.
        int16_t moved = 0;
        switch (k) {
        case KEY_UP:
            if (v.top == 0) refused("At top of report.");
            else move_to(v.top - 1);
            break;
        case KEY_DOWN:
            if (v.top >= max_top()) refused("At  bottom of report.");
            else move_to(v.top + 1);
            break;
        case KEY_PGUP:
            if (v.top == 0) refused("At top of report.");
            else move_to(v.top > WIN_ROWS ? v.top - WIN_ROWS : 0);
            break;
        case KEY_PGDN:
            if (v.top >= max_top()) refused("At bottom of report.");
            else move_to(v.top + WIN_ROWS < max_top() ? v.top + WIN_ROWS : max_top());
            break;
        case KEY_HOME:
            if (v.top == 0) refused("At top of report.");
            else move_to(0);
            break;
        case KEY_END:
            if (v.top >= max_top()) refused("At bottom of report.");
            else move_to(max_top());
            break;
        case KEY_RIGHT: moved = shiftlst(&v.coloff, 'r'); if (moved) refused("At right most edge of report."); break;
        case KEY_LEFT: moved = shiftlst(&v.coloff, 'l'); if (moved) refused("At left most edge of report."); break;
        case KEY_TAB: moved = shiftlst(&v.coloff, 'R'); if (moved) refused("At right most edge of report."); break;
        case KEY_SHIFT_TAB: moved = shiftlst(&v.coloff, 'L'); if (moved) refused("At left most edge of report."); break;
        case KEY_CTRL_RIGHT: moved = shiftlst(&v.coloff, 'E'); if (moved) refused("At right most edge of report."); break;
        case KEY_CTRL_LEFT: moved = shiftlst(&v.coloff, 'H'); if (moved) refused("At left most edge of report."); break;
        case KEY_CTRL_HOME:
            if (v.top == 0 && v.coloff == 0) {
                refused("At left most edge and top of report.");
            } else {
                // The offset is set directly so that move_to rebuilds and shows the window once
                // for both directions.
                v.coloff = 0;
                move_to(0);
            }
            break;
        case KEY_CTRL_END:
            if (v.top >= max_top() && v.coloff == max_offset()) {
                refused("At right most edge and bottom of report.");
            } else {
                v.coloff = max_offset();
                move_to(max_top());
            }
            break;
        case KEY_F1:
        case '?': {
            std::string def = help_definition();
            if (qel("PLMP;", def.c_str()) != 0) log_fatal("error loading help, rc = ", 1);
            char name[42] = "";
            // The name of the help panel is asked for so that this panel alone is dropped and the
            // report's stays. The key that ends the help is not stored in *key.
            if (qel("PR*;", name) != 0) log_fatal("error reading panel, rc = ", 1);
            rdcon();
            if (qel("PK$;", name) != 0) log_fatal("error dropping help, rc = ", 1);
            qel("SR;");
            break;
        }
        case KEY_F10:
        case KEY_ESC:
            end_view();
            return 0;
        case KEY_ALT_F10: {
            int16_t answer = 0;
            int brc = brnoyes(1, &answer);
            if (brc != 0) log_fatal("Error in brnoyes. Rc = ", brc);
            // Any other answer goes back to the view with nothing changed.
            if (answer == 1) {
                *key = KEY_ALT_F10;
                end_view();
                return 0;
            }
            break;
        }
        default:
            qel("T200,2;");
        }
        // move_to shows the window itself, but shiftlst only rebuilds the lines, so a sideways
        // move that was made is shown here.
        if (k == KEY_RIGHT || k == KEY_LEFT || k == KEY_TAB || k == KEY_SHIFT_TAB || k == KEY_CTRL_RIGHT ||
            k == KEY_CTRL_LEFT)
            if (moved == 0) show();
        (void)help;
    }
}

void vewmain() {
    set_rtn("vewmain 0.02");
    auto must = [](int rc, const char* failure) {
        if (rc != 0) log_fatal(failure, rc);
    };
    auto load_menu = [&]() {
        must(qel("R;PLD,pbr04zd1.pnl;"), "problem loading pbr04zd1.pnl rc = ");
        wr01(rptname, 'w', ' ');
        must(qel("GSmenu;"), "problem with GSmenu rc = ");
        must(qel("FS*,H;"), "FS*,H didn't work rc = ");
        must(qel("GH*,$;", 23), "Problem with GH 23 rc = ");
        for (int i = 0; i < npicked; ++i) {
            if (i > 0) must(qel("FS*,N;"), "Problem with FS next rc = ");
            must(qel("FP*,$;", rpttab[picked[i]].title + 1), "Problem with FP rptname[i] rc = ");
        }
        must(qel("GH*,$;", 113), "Problem with GH 113 rc = ");
        // The boxes beyond the picked reports are taken off the menu, so they cannot be chosen.
        for (int i = npicked; i < NRPT; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "BOX0%d", i);
            must(qel("FK$;", name), "Problem with FKill rc = ");
        }
    };
    load_menu();
    bool written = false;
    char rname[11];
    // Padded on the left to ten characters, and cut to ten by the size of the buffer.
    std::snprintf(rname, sizeof rname, "%10s", rptname);
    for (;;) {
        wr01(rptname, 'w', ' ');
        lastkey = 0;
        must(kvrcmenu("pbr04zd1", "menu", nullptr, command, ' ', nullptr, &lastkey, nullptr, 'c'),
             "rc coming out of kvrmenu ");
        if (lastkey == KEY_ESC || lastkey == KEY_ALT_F10) break;
        int16_t idx = -1;
        // The first box is called BOX1 and the ones after it BOX01, BOX02 and so on, so the first
        // is matched apart from the loop.
        if (std::strcmp(command, "BOX1") == 0) idx = picked[0];
        for (int i = 1; i < npicked; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "BOX0%d", i);
            if (std::strcmp(command, name) == 0) idx = picked[i];
        }
        if (idx < 0) log_fatal("did not find pick from kvrcmenu ", 0);
        wr01("WAIT", 'r', 'b');
        int16_t fd = creat_reg("tmp.vew", 1, "problem opening tmp.vew file ");
        // Set as soon as the file exists, so that each way out of the loop from here on has it
        // removed at the end.
        written = true;
        if (keyhit() == 0 && lastkey == KEY_ALT_F10) {
            cl_file(fd, FK_PLAIN, 0);
            break;
        }
        int16_t missing = 0;
        formfile(idx, fd, &missing, 0);
        cl_file(fd, FK_PLAIN, 0);
        if (keyhit() == 0 && lastkey == KEY_ALT_F10) break;
        // As many missing as there are demographics leaves nothing to show, so the menu comes up
        // again without the viewer.
        if (missing >= top.demcnt) {
            msg25("This report was aborted during processing.  Pick another report.");
            continue;
        }
        int16_t rc = queview("pbr04zd2.pnl", "viewgrp", "fld", nullptr, &lastkey, "tmp.vew", "Postbuy Viewdesk",
                             rname);
        // Alt-F10 in the viewer ends the menu as well, while F10 and Esc come back to it.
        if (lastkey == KEY_ALT_F10) break;
        // queview leaves its panel loaded even when it fails, so it is dropped before the return
        // code is looked at.
        must(qel("PK*;"), "Problem killing viewpnl panel rc = ");
        must(qel("SR;"), "trouble restoring pbr04zd1.pnl rc = ");
        // Only a shortage of memory lets the user pick again; the other codes are logged as fatal.
        if (rc == 3) msg25("There is not enough memory to view this file.  Pick another report.");
        else if (rc == 2) log_fatal("requested file not found. ", rc);
        else if (rc == 4) log_fatal("too many files already open. ", rc);
        else if (rc != 0) log_fatal("error in file open from queview(), rc = ", rc);
    }
    // Leaving the menu before a report was picked makes no file, and deleting one that is not
    // there would be logged as fatal.
    if (written) {
        int rc = osdelete("tmp.vew");
        if (rc != 0) log_fatal("problem removing tmp.vew rc = ", rc);
    }
}
