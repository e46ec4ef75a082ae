// The station spot detail: every aired spot of each reportable station by
// the dayparts in whose station list it stands, in order of air date and
// time, with its own impressions, rating, CPP and CPM.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/lists/keyedtexts.h"
#include "common/screen/elog.h"
#include "common/forms/fldchk.h"
#include "common/forms/textfmt.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"
#include "postbuy/yx03c/spotwhen.h"

namespace {

// Nine bytes of key follow the printed columns at offset 133: five of Julian date, then four of
// 24-hour clock, so comparing them as text orders spots by date and then time. This offset and
// length must match where spot_line puts the key.
constexpr int SORTKEY_AT = LINE_COLS;   // the sort key after the 133 columns

BuildFiles bf;
LLSTHEAD* spots = nullptr;   // the list the lines are charged as, its header
KeyedTexts spot_lines;       // the group's lines by their sort keys
int16_t nlines = 0;
int16_t spotsfound = 0;
const uint8_t* curstn = nullptr;
bool header = false;
// Five bytes of station and three of group code, both filled in by group(); spotdata looks up by
// these eight.
char key[9];
double adjf = 1, imps = 0, rating = 0, cost = 0, cpp = 0, cpm = 0;

const char RULER80[] = "|          |      |        |                |        |      |         |        |";

// The value rounded to n places, or `width` stars when it is wider.
void fitted(ColText* col, double v, int n, size_t width) { spot_fit(col, v, n, width); }

void blank_ruled() {
    line_fmt("%15s%-24s%80s%14s\r\n", "|", " ", RULER80, " ");
    wrtdev(rptfh);
}

// Takes the rating in tenths and leaves it as the column shows it, so the CPP divides by the
// printed figure. With adjf 1, a rating of 123 becomes 12.3, and a cost of 246 gives a CPP of
// 20.00. A rating of 1000 becomes 100.0, too wide for four columns: stars are shown and no CPP.
void rtgcpp(const char* rtgsym, ColText* col, ColText* cppcol) {
    enter_rtn("rtgcpp 0.01");
    if (rtgsym[0] != 'V') rating *= adjf;
    rating /= 10;
    const SpotFit& f = spot_fit(col, rating, 1, 4);
    // the column's text read back: stars read as 0
    rating = (*col)[0] == '*' ? 0 : f.back;
    // a rating that rounds to 0.0 has no CPP
    if (cost > 0 && rating != 0) cpp = cost / rating;
    if (cpp > 0) spot_cost_fit(cppcol, cpp);
}

// Rounds the impressions half up to thousands, or to tenths of a thousand, and divides the cost by
// that rounded figure. 12345 gives (12345 + 50) / 100, cut to 123, so 12.3 with tenths; without
// them 12845 / 1000 is cut to 12.
void thsdcpm(ColText* col, ColText* cpmcol) {
    enter_rtn("thsdcpm 0.01");
    imps *= adjf;
    const bool tenths = top.tenths == '1';
    double t = 0;
    if (tenths && imps > 49) t = spot_fit_kept(std::trunc((imps + 50) / 100) / 10, 1, 5).back;
    if (!tenths && imps > 499) t = std::trunc((imps + 500) / 1000);
    // Catches what the tests above let through: 49.5 passes "> 49" but still rounds to 0.
    // Returning here also keeps zero out of the CPM division.
    if (t < (tenths ? 0.1 : 1.0)) {
        *col = "   <<";
        return;
    }
    fitted(col, t, tenths ? 1 : 0, 5);
    if (cost > 0) cpm = cost / t;
    if (cpm > 0) spot_cost_fit(cpmcol, cpm);
}

void spotlst() {
    enter_rtn(" spotlst 0.02");
    const SpotWhen& when = spot_when_kept(actrec.spotdate, actrec.spottime);

    SpotNums own;
    const SpotNums& nums = actrec_nums(&own);
    adjf = nums.factor;
    const uint8_t ov = demo_ovind();
    imps = top.imptype == 'S' ? nums.stn[data_rec] : nums.zrx[data_rec];
    rating = nums.rtg[data_rec];
    cost = nums.cost;
    char rs[2], zs[2], ss[2];
    override(ov, rs, zs, ss);
    // the symbol of the impressions shown
    char is[2] = {top.imptype == 'S' ? ss[0] : zs[0], 0};
    // rtgcpp and thsdcpm set these only when there is a cost to divide, so without the reset a
    // spot with no cost would show the previous spot's figures.
    cpp = cpm = 0;
    ColText cppcol = "     ", cpmcol = "     ", rtgcol, impcol;

    if (rs[0] != 'V' && adjf != 1.0) rs[0] = '*';
    // 0 and -1 are markers, tested before any scaling; both leave the CPP column blank.
    if (rating == 0) rtgcol = "  <<";
    else if (rating == -1.0) rtgcol = "  NA";
    else rtgcpp(rs, &rtgcol, &cppcol);

    // Must stay below the rating's work, which needs the record's own factor. Setting it to 1 here
    // leaves impressions marked V unscaled and keeps the star off them; the next spot loads its
    // factor again.
    if (is[0] == 'V') adjf = 1.0;
    if (adjf != 1.0) is[0] = '*';
    if (imps == -1.0) impcol = "   NA";
    else thsdcpm(&impcol, &cpmcol);

    // These views end at the first NUL or at the full field width, and point into actrec itself,
    // so the line has to be built before another record is read.
    const std::string_view datawk = spot_field<4>(actrec.datawk);
    const std::string_view pgm = spot_field<14>(actrec.pgmname);
    const std::string_view kost = spot_field<6>(actrec.cost);
    const SpotCols cols{datawk, kost, pgm, impcol, std::string_view(is, is[0] ? 1 : 0), rtgcol,
                        std::string_view(rs, rs[0] ? 1 : 0), cppcol, cpmcol};
    const size_t len = spot_line(when, cols, linebuf, sizeof linebuf);
    int rc = spot_lines.add(linebuf, len);
    if (rc != 0) log_fatal("Problem with adding to keyed spot linked list rc =", rc);
    ++nlines;
}

// Prints the group's lines in key order, copying only the first 133 bytes so that the sort key
// never reaches the report.
void putlines() {
    set_rtn("putlines 0.01");
    if (nlines == 0) return;
    for (size_t i = 0; i < spot_lines.size(); ++i) {
        const char* line = spot_lines.at(i);
        if (spot_lines.length(i) >= LINE_COLS) {
            std::memcpy(linebuf, line, LINE_COLS);
            // Three bytes: the line end and its NUL.
            std::memcpy(linebuf + LINE_COLS, "\r\n", 3);
        } else {
            RowWriter(linebuf, sizeof linebuf).cut(line, LINE_COLS).put("\r\n").end();
        }
        wrtdev(rptfh);
    }
}

int16_t spotdata() {
    set_rtn("spotdata 0.02");
    walk_key(actdbc, bf.ax, false, key, 8, key_act_stndpt, [] {
        spotsfound = 1;
        spotlst();
    }, "problem with dbgetrk rc = ", "Fell out of dbgetnr loop with problem rc = ");
    if (spotsfound) putlines();
    return 0;
}

// Gathers, prints and empties one group at a time, so spots are sorted within their group only.
// Returns true only when the build was aborted.
bool group(const char* code, bool last) {
    std::memcpy(key, curstn, 5);
    std::memcpy(key + 5, code, 3);
    if (build_aborted(&bf)) return true;
    spotsfound = 0;
    int rc = LLSTCREA(&spots, 'a', 'v', 0, SORTKEY_AT, 9);
    if (rc != 0) log_fatal("problem creating llist for spots rc = ", rc);
    spot_lines.start(SORTKEY_AT, 9);
    nlines = 0;
    rc = spotdata();
    if (rc != 0) log_fatal("problem returning from spotdata rc = ", rc);
    // An empty group still gets one ruled line, unless it is the last.
    if (!spotsfound && !last) blank_ruled();
    spot_lines.clear();
    LLSTCLOS(spots);
    spots = nullptr;
    return false;
}

// The station's call letters are printed once, ahead of its first part; the header flag, cleared
// for each new station, sees to that.
bool part(const uint8_t* dpt, bool) {
    if (!header) {
        char calls[8];
        stn_calls(curstn, calls);
        line_fmt("%15s%-24s%80s%14s\r\n", "|", calls, RULER80, " ");
        wrtdev(rptfh);
        header = true;
    }
    char d[8], range[14], text[24];
    formdays(dpt[31], d);
    time_range(dpt, range);
    text_format(text, sizeof text, "%s %s", d, range);
    // 18 + 21 columns here equal the 15 + 24 of the other ruled lines, which keeps the rules
    // aligned.
    line_fmt("%18s%-21s%80s%14s\r\n", "|   ", text, RULER80, " ");
    wrtdev(rptfh);
    return false;
}

}  // namespace

void spotfile() {
    set_rtn("spotfile 0.05");
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    stnday_start(&bf, RPT_SPOT, "error opening ssp.tp", 0);
    bf.list = &spots;
    if (build_aborted(&bf)) return;
    if (each_station([](const uint8_t* stn) {
            curstn = stn;
            header = false;
        }, part, group, false))
        return;
    if (build_aborted(&bf)) return;
    build_end(&bf);
}

void spothead(int16_t fd, int16_t contd) {
    set_rtn("spothead 0.02");
    line_fmt("%119s%14s\r\n", std::string(105, '_').c_str(), " ");
    wrtdev(fd);
    line_fmt("%119s%14s\r\n",
             "|  STATION SPOT DETAIL   |          | wks  |        |    program     |        | avg  |         |        |",
             " ");
    wrtdev(fd);
    char imp[2] = {top.imptype, '\0'};
    line_fmt("%85s%1s%-33s%14s\r\n",
             contd ? "|           cont'd       |  date    |avg'd |  cost  |      name      | "
                   : "|                        |  date    |avg'd |  cost  |      name      | ",
             imp, " (000)| rtg  |   CPP   |  CPM   |", " ");
    wrtdev(fd);
    line_fmt("%119s%14s\r\n", SPOT_RULER, " ");
    wrtdev(fd);
    // Has to equal the number of lines written above.
    linecnt = static_cast<int16_t>(linecnt + 4);
}
