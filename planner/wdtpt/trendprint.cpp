// The trend report on paper: 17 stations a page, two lines and an empty one
// each, the header again after every form feed.
#include "planner/shared/reportframe.h"
#include "planner/wdtpt/wdtpt.h"
#include "radio/shared/lprint.h"

namespace {

// At three lines a station a full page takes 51 lines below the header.
constexpr int kPerPage = 17;

// Cuts a long text as well as filling a short one, so the result has exactly n characters and the
// columns after it stay in line.
std::string pad(const std::string& s, size_t n)
{
    std::string t = s.substr(0, n);
    t.resize(n, ' ');
    return t;
}

// Reads the order, the average and the compared pair from the trend, so all of them must be set
// before printing starts.
void header(Printout* p, const PlanCommon& c, const Trend& t, bool paged, int page)
{
    header_start(p, paged, page, 70);
    lp_tab(p, 37);
    lp_text(p, "TRENDS");
    lp_line(p);
    lp_text(p, "   Daypart: " + t.daypart.full);
    lp_tab(p, 45);
    lp_text(p, "Market: " + c.market_name);
    lp_line(p);
    lp_text(p, "      Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)]);
    lp_tab(p, 44);
    lp_text(p, "Service: " + c.service + (c.service == "Arbitron" ? " Metro" : ""));
    lp_line(p);
    lp_line(p);
    lp_tab(p, 23);
    if (t.average > 1)
        lp_text(p, str_num(t.average) + " book average end in:");
    // Ended whether or not the average was printed, so the header has the same height for single
    // books.
    lp_line(p);
    lp_line(p);
    lp_tab(p, 19);
    lp_text(p, "1");
    for (int col = 2; col <= c.book_count; ++col)
        lp_text(p, "         " + str_num(col));
    lp_text(p, "      % change");
    lp_line(p);
    lp_tab(p, 15);
    for (int col = 1; col <= c.book_count; ++col) {
        const std::string& file = c.book_files[static_cast<size_t>(t.order[static_cast<size_t>(col)])];
        // Six characters of season, a blank, two of year and two blanks make 11, the same step as
        // in figures(): 4 characters and 7 blanks.
        lp_text(p, season_name(file) + " " + (file.size() >= 7 ? file.substr(5, 2) : "  ") + "  ");
    }
    lp_text(p, "Bk" + str_num(t.p1) + " to" + str_num(t.p2));
    lp_line(p);
}

std::string figures(const Trend& t, int e, int books, bool share)
{
    std::string s;
    for (int col = 1; col <= books; ++col) {
        if (col > 1)
            s += "       ";
        s += (share ? column_share(t, e, col) : column_rating(t, e, col)).text;
    }
    return s;
}

}  // namespace

bool trend_print(const PlanCommon& c, const Trend& t, int count)
{
    Printout p;
    if (!lp_open(&p))
        return false;
    const std::string eject(1, static_cast<char>(c.page_eject_code));
    const bool paged = count > kPerPage;
    int page = 1;
    header(&p, c, t, paged, page);
    for (int i = 1; i <= count; ++i) {
        // The form feed comes before stations 18, 35 and so on, not after the 17th, so a list of
        // exactly 17 does not bring out a page with only a header.
        if (i > 1 && (i - 1) % kPerPage == 0) {
            lp_raw(&p, eject);
            header(&p, c, t, paged, ++page);
        }
        const int e = c.selected_stations[static_cast<size_t>(i)];
        // p1 and p2 are columns, not book numbers; column_rating turns them into books.
        lp_text(&p, " " + pad(c.call_letters[static_cast<size_t>(e)], 9) + " Rtg: " + figures(t, e, c.book_count, false) +
                        "      " + trend_change(column_rating(t, e, t.p1), column_rating(t, e, t.p2)));
        lp_line(&p);
        // The last argument asks for the print form of the share change, which is one character
        // longer when the change goes from 0 to a figure.
        lp_text(&p, " " + pad(c.station_desc[static_cast<size_t>(e)], 9) + " Shr: " + figures(t, e, c.book_count, true) +
                        "      " + trend_change(column_share(t, e, t.p1), column_share(t, e, t.p2), true));
        lp_line(&p);
        lp_line(&p);
    }
    // The last page is ejected here, since the loop ejects only when another station follows.
    lp_raw(&p, eject);
    return lp_close(&p);
}
