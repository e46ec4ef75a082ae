// The page layout of the reports: the title data, the top file, the
// standard column heading, the report-name block, the footers and the small
// text converters.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/forms/textfmt.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

// Lays out the report pages as lines of 133 columns, each formatted into the shared linebuf by
// line_fmt and then sent to a file by wrtdev. topstr gathers the title data from reca, recb and
// recc into top, so it has to run before any title is written. stdtop writes top.tmp for the first
// demographic, and for the later ones chgtop replaces just the demographic line in that file. The
// column heading and the report-name block add what they write to linecnt, while the title and the
// footers leave it alone.
TopData top;
int16_t demopos = 1;
char curdemo[7] = "      ";
int16_t data_rec = 0;
// Each line_fmt overwrites this buffer, so wrtdev has to follow before the next line is formatted.
char linebuf[LINE_REC + 64];

namespace {

const char STD_RULER[] =
    "|____________________|________________|_______________|___________________|_______________|_____________________|___________________|";
const char EMPTY_RULED[] =
    "|                    |                |               |                   |               |                     |                   |";
// The ruled cells right of the report name, 112 columns. Printed with %114s they gain two leading
// blanks, which with the 18-column name fill the 20-column first cell: 1 + 18 + 114 = 133.
const char LABEL_RIGHT[] =
    "|                |               |                   |               |                     |                   |";
// The ownership notice of the footers (38 columns).
const char OWNER[] = "Copyright %4.4s KVR Media Systems, Inc.";

// Copies exactly len bytes, so the field needs no terminator and keeps its trailing blanks; out
// must hold len + 1 bytes.
void copy_field(char* out, const char* field, int len) {
    std::memcpy(out, field, len);
    out[len] = '\0';
}

// An empty string counts as blank too.
bool all_blank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ') return false;
    return true;
}

// MM/DD/YY of a julian date.
void mdy_of(int32_t julian, char* out) {
    char ymd[8] = "000000";
    JTOC(julian, ymd);
    // The digits arrive year first and are put month first: "940315" becomes "03/15/94".
    std::snprintf(out, 9, "%c%c/%c%c/%c%c", ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]);
}

// A line of 133 columns with texts put at 1-based columns.
struct Cols {
    char text[LINE_COLS + 1];
    Cols() {
        std::memset(text, ' ', LINE_COLS);
        text[LINE_COLS] = '\0';
    }
    void at(int col, const char* s) {
        size_t n = std::strlen(s);
        // Text that would run past the last column is cut; col itself must lie within 1 to
        // LINE_COLS.
        if (col - 1 + n > LINE_COLS) n = LINE_COLS - (col - 1);
        std::memcpy(text + col - 1, s, n);
    }
};

// The demographic line of the title block: the current demographic and the
// flight, each date with a leading "0" blanked.
void demo_line(int16_t fd) {
    // Copies, because ridzero works in place and the dates in top are to keep their leading zeros.
    char f1[9], f2[9];
    std::strcpy(f1, top.fl1text);
    std::strcpy(f2, top.fl2text);
    ridzero(f1);
    ridzero(f2);
    // The widths add up to 133 (36+7+54+9+3+9+15), so the line chgtop writes covers exactly the
    // one it replaces.
    line_fmt("%36s%-7s%54s%9.8s%3s%-9.8s%15s\r\n", "Demographic: ", curdemo, "Flight Dates: ", f1, " - ", f2, " ");
    wrtdev(fd);
}

// The notice fills 38 columns whatever yeartext holds, so out needs at least 39 bytes.
void owner_text(char* out) { std::snprintf(out, 40, OWNER, yeartext); }

// Pads short text to 133 columns but does not cut longer text.
void write_line(int16_t fd, const char* text) {
    line_fmt("%-133s\r\n", text);
    wrtdev(fd);
}

}  // namespace

const char SPOT_RULER[] =
    "|________________________|__________|______|________|________________|________|______|_________|________|";

// Writes the flights and their books as pairs of lines, twelve flights to a pair; with no list or
// an empty one nothing is written.
void flight_lines(int16_t fd) {
    if (fltlist == nullptr || LLSTTOP(fltlist) != 0) return;
    std::string flt = "Flight", book = "  Book";
    int n = 0;
    auto flush = [&](bool last) {
        if (n == 0) return;
        if (last) {
            line_fmt("%-133s\r\n", flt.c_str());
            wrtdev(fd);
            line_fmt("%-133s\r\n", book.c_str());
            wrtdev(fd);
        } else {
            // A full pair is 6 + 12 * 10 = 126 columns, and the seven blanks bring it to 133.
            line_fmt("%s%7s\r\n", flt.c_str(), " ");
            wrtdev(fd);
            line_fmt("%s%7s\r\n", book.c_str(), " ");
            wrtdev(fd);
        }
        flt = "Flight";
        book = "  Book";
        n = 0;
    };
    while (LLSTNEXT(fltlist) == 0) {
        uint8_t node[16];
        LLSTDATA(fltlist, node);
        char f[16], b[16], cell[16];
        std::memcpy(f, node, 8);
        std::memcpy(b, node + 8, 8);
        // Cut at seven characters, so that the slash formdate adds makes at most the eight that
        // %10.8s prints.
        f[7] = b[7] = '\0';
        formdate(f);
        formdate(b);
        std::snprintf(cell, sizeof cell, "%10.8s", f);
        flt += cell;
        std::snprintf(cell, sizeof cell, "%10.8s", b);
        book += cell;
        if (++n == 12) flush(false);
    }
    // Writes the pair left over: 15 flights give a pair of twelve and one of three, while after
    // exactly 12 or 24 n is 0 and nothing more goes out.
    flush(true);
}

void line_fmt(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    text_vformat(linebuf, sizeof linebuf, format, ap);
    va_end(ap);
}

int16_t topstr() {
    set_rtn("topstr 0.03");
    copy_field(top.brand, reca.brand, 25);
    top.demcnt = 0;
    for (int p = 0; p < 3; ++p) {
        std::memset(top.demo[p], ' ', 6);
        top.demo[p][6] = '\0';
        top.slot[p] = static_cast<int16_t>(p);
        // Finds which stored demographic is shown at position p. With demo_seq {1, 0, 2}, position
        // 0 shows reca.demo[1] and slot[0] is 1, the index mktfile later takes as data_rec. A
        // position that no entry names keeps its own number and a blank name, and is left out of
        // demcnt.
        for (int k = 0; k < 3; ++k)
            if (reca.demo_seq[k] == p) {
                top.slot[p] = static_cast<int16_t>(k);
                copy_field(top.demo[p], reca.demo[k], 6);
            }
        if (!all_blank(top.demo[p])) ++top.demcnt;
    }
    top.imptype = reca.imptype;
    copy_field(top.mktname, reca.mktname, 26);
    copy_field(top.agency, recb.agency, 25);
    copy_field(top.client, recb.client, 25);
    copy_field(top.camp, recb.camp, 25);
    copy_field(top.grp, recc.grp, 4);
    copy_field(top.budget, recc.budget, 7);
    top.estkind = recc.estkind;
    top.tenths = recc.projprec;
    top.fl1 = recc.fldate1;
    top.fl2 = recc.fldate2;
    mdy_of(top.fl1, top.fl1text);
    mdy_of(top.fl2, top.fl2text);
    char time[9];
    GETDTIME(top.today, time);
    ridzero(top.today);
    return 0;
}

// The demographic line must stay the second record, since chgtop finds it by skipping one record.
void rpttitle(int16_t fd) {
    set_rtn("rpttitle 0.02");
    line_fmt("%8s%57s%-26s%42s\r\n", top.today, "KVR MARKET REPORT:  ", top.mktname, " ");
    wrtdev(fd);
    demo_line(fd);
    write_line(fd, "");
    struct Item {
        const char* label;
        const char* value;
    };
    const Item items[] = {{"Agency: ", top.agency}, {"Brand: ", top.brand},     {"Client: ", top.client},
                          {"Campaign: ", top.camp}, {"GRP Goal: ", top.grp},    {"Budget: ", top.budget}};
    std::string line;
    int n = 0, written = 0;
    for (const Item& it : items) {
        // Blank items take no place, so the rest move up: four filled items give a line of three
        // and a line of one.
        if (all_blank(it.value)) continue;
        char cell[48];
        std::snprintf(cell, sizeof cell, "%12s%-30s", it.label, it.value);
        line += cell;
        if (++n == 3) {
            line_fmt("%s%7s\r\n", line.c_str(), " ");
            wrtdev(fd);
            line.clear();
            n = 0;
            ++written;
        }
    }
    // Writes the last partial line, or one blank line when all six items are blank, so the block
    // has at least one line.
    if (n > 0 || written == 0) write_line(fd, line.c_str());
}

void stdtop() {
    set_rtn("stdtop 0.03");
    // Relies on an earlier call with demopos 1 having created top.tmp.
    if (demopos != 1) {
        chgtop("top.tmp");
        return;
    }
    int16_t fd = creat_reg("top.tmp", 1, "rptfile did not open ");
    rpttitle(fd);
    rec_d(schfile, 0);
    write_line(fd, "");
    flight_lines(fd);
    cl_file(fd, FK_PLAIN, 0);
}

// Opens the existing file for writing without recreating it, so the lines after the demographic
// one stay as they were. open_reg enters the name in the registry again, and er_files tolerates
// the repeated delete at the end.
void chgtop(const char* name) {
    set_rtn("chgtop 0.02");
    char failure[48];
    std::snprintf(failure, sizeof failure, "rptfile %s did not open\n", name);
    int16_t fd = open_reg(name, DOS_O_WRITE, 1, failure);
    int32_t pos = 0;
    int rc = oslseek(fd, DOS_SEEK_SET, LINE_REC, &pos);
    if (rc != 0) log_fatal("problem with lseek of top pos = ", rc);
    demo_line(fd);
    cl_file(fd, FK_PLAIN, 0);
}

void stdhead(int16_t fd) {
    set_rtn("stdhead 0.02");
    char imp[2] = {top.imptype, '\0'};
    write_line(fd, std::string(LINE_COLS, '_').c_str());
    // The impression letter stands at column 63, between the two halves; if it is a null
    // character, %1s still prints a blank and the columns stay aligned.
    line_fmt("%62s%1s%70s\r\n", "|               total|     COST       |       GRP     |       ", imp,
             "(000)     |     AVG RTG   |         CPP         |        CPM        |");
    wrtdev(fd);
    write_line(fd, "|                act |________________|_______________|___________________|_______________|"
                   "_____________________|___________________|");
    write_line(fd, "|  Report       spots|  act      est  | act   est  ind|    act    est  ind| act  est   ind|"
                   "  act      est    ind| act     est    ind|");
    write_line(fd, STD_RULER);
    // Must match the five lines written above.
    linecnt = static_cast<int16_t>(linecnt + 5);
}

void rptlabel(int16_t idx, int16_t fd, int16_t* contd) {
    set_rtn("rptlabel 0.02");
    // Other reports, the market summary among them, get no name block, and *contd is left as it
    // was.
    if (idx < RPT_DPT || idx > RPT_WKP) return;
    write_line(fd, EMPTY_RULED);
    ++linecnt;
    // Steps over the leading blank that the titles in rpttab carry.
    const char* title = rpttab[idx].title + 1;
    const char* blank = std::strchr(title, ' ');
    // "DAYPART SUMMARY" has exactly 15 characters and stays on one line; "DAYPART WITHIN STATION"
    // is split into "DAYPART" and " WITHIN STATION", the second part keeping its blank as an
    // indent.
    if (std::strlen(title) > 15 && blank != nullptr) {
        std::string first(title, blank - title);
        line_fmt("%1s%-18s%114s\r\n", "|", first.c_str(), LABEL_RIGHT);
        wrtdev(fd);
        line_fmt("%1s%-18s%114s\r\n", "|", blank, LABEL_RIGHT);
        wrtdev(fd);
        linecnt = static_cast<int16_t>(linecnt + 2);
    } else {
        line_fmt("%1s%-18s%114s\r\n", "|", title, LABEL_RIGHT);
        wrtdev(fd);
        ++linecnt;
    }
    // Cleared once shown, so the mark appears once for each time the caller sets it.
    if (*contd) {
        line_fmt("%1s%-18s%114s\r\n", "|", "      cont'd", LABEL_RIGHT);
        wrtdev(fd);
        ++linecnt;
        *contd = 0;
    }
    if (idx != RPT_DSP && idx != RPT_WKP) {
        write_line(fd, EMPTY_RULED);
        ++linecnt;
    }
}

void stdruler(int16_t fd) { write_line(fd, STD_RULER); }

void stdbot(int16_t fd) {
    set_rtn("stdbot 0.02");
    char owner[40];
    owner_text(owner);
    Cols a;
    a.at(4, "<< - Below minimum audience levels");
    a.at(95, owner);
    write_line(fd, a.text);
    Cols b;
    b.at(2, "**** - Data too large for the field");
    b.at(94, "E - Includes Adjusted or Estimated Data");
    write_line(fd, b.text);
}

void spotbot(int16_t fd) {
    set_rtn("spotbot 0.02");
    line_fmt("%119s%14s\r\n", SPOT_RULER, " ");
    wrtdev(fd);
    char owner[40];
    owner_text(owner);
    struct Text {
        int col;
        const char* text;
    };
    const Text rows[3][2] = {
        {{4, "NA - Data not available"}, {69, owner}},
        {{5, "V - Data override"}, {73, "<< - Below minimum audience levels"}},
        {{5, "* - Data adjusted"}, {70, "***** - Data too large for field"}},
    };
    for (const auto& row : rows) {
        char text[122];
        std::memset(text, ' ', 121);
        text[121] = '\0';
        // Nothing is clipped here, so a text must end by column 121; the rightmost ones end at
        // 106.
        for (const Text& t : row) std::memcpy(text + t.col - 1, t.text, std::strlen(t.text));
        line_fmt("%12s%-121s\r\n", "", text);
        wrtdev(fd);
    }
}

// Puts a slash after the second character, "0394" becoming "03/94". The tail is copied aside first
// because it moves right within the same buffer, which needs room for one more character.
void formdate(char* text) {
    char rest[64];
    RowWriter(rest, sizeof rest).put(text + 2).end();
    text[2] = '/';
    std::strcpy(text + 3, rest);
}

// Turns six characters such as "031594" into "03/15/94" in place, so text must have room for nine
// bytes.
void longdate(char* text) {
    char t[6];
    std::memcpy(t, text, 6);
    const char out[9] = {t[0], t[1], '/', t[2], t[3], '/', t[4], t[5], '\0'};
    std::memcpy(text, out, sizeof out);
}

void formdays(uint8_t mask, char* out) {
    static const char letters[] = "MTWRFSS";
    // Bit 0 is Monday and bit 6 Sunday, with R for Thursday: mask 0x15 gives "M.W.F..". Bit 7 is
    // ignored.
    for (int b = 0; b < 7; ++b) out[b] = (mask & (1u << b)) ? letters[b] : '.';
    out[7] = '\0';
}

// Blanks the zero instead of removing it, so the text keeps its width: "03/15/94" becomes "
// 3/15/94".
void ridzero(char* text) {
    if (text[0] == '0') text[0] = ' ';
}
