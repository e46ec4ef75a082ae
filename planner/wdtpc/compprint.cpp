// The composition report on paper: 50 stations a page.
#include "planner/shared/reportframe.h"
#include "planner/wdtpc/wdtpc.h"
#include "radio/shared/lprint.h"

namespace {

constexpr int kPerPage = 50;

void header(Printout* p, const PlanCommon& c, const Composition& k, bool paged, int page)
{
    header_start(p, paged, page, 74);
    lp_tab(p, 29);
    lp_text(p, "AUDIENCE COMPOSITION");
    lp_line(p);
    lp_text(p, "Market: " + c.market_name + " " + c.service);
    lp_tab(p, 55);
    lp_text(p, "Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)]);
    lp_line(p);
    lp_text(p, "Period: " + c.book_names[static_cast<size_t>(c.book_index)] + " Metro");
    lp_tab(p, 52);
    lp_text(p, "Daypart: " + k.daypart.full);
    lp_line(p);
    lp_line(p);
    // The sex letter goes before the demographic's ages and each age group: mask 2 with "WOMEN
    // 25-54" prints "W25-54".
    const std::string l = sex_letter(k.mask);
    lp_tab(p, 14);
    lp_text(p, "Rtg");
    lp_tab(p, 18);
    lp_text(p, l + age_text(c.demo_names[static_cast<size_t>(c.current_demo)]));
    static const char* const kAges[] = {"12-17", "18-24", "25-34", "35-49", "50-54", "55-64", "65+"};
    // The stops are 7 apart, the width of a share, except that the last is 9 on: "65+" is two
    // characters shorter and must end flush with its figures.
    static const int kTabs[] = {27, 34, 41, 48, 55, 62, 71};
    for (int g = 0; g < 7; ++g) {
        lp_tab(p, kTabs[g]);
        lp_text(p, l + kAges[g]);
    }
    lp_line(p);
    // The rule is 25 characters plus 7 for each of the seven groups, 74 in all, the same width as
    // a printed row and as the width given to header_start.
    std::string rule = std::string(13, ' ') + "--- ------  ";
    for (int g = 0; g < 7; ++g)
        rule += " ------";
    lp_text(p, rule);
    lp_line(p);
}

}  // namespace

bool comp_print(const PlanCommon& c, const Composition& k, int count)
{
    Printout p;
    if (!lp_open(&p))
        return false;
    const std::string eject(1, static_cast<char>(c.page_eject_code));
    const bool paged = count > kPerPage;
    int page = 1;
    header(&p, c, k, paged, page);
    for (int i = 1; i <= count; ++i) {
        // The break comes before stations 51, 101 and so on. Without i > 1 the first station would
        // also eject a page. Exactly 50 stations stay on one unpaged sheet.
        if (i > 1 && (i - 1) % kPerPage == 0) {
            lp_raw(&p, eject);
            header(&p, c, k, paged, ++page);
        }
        // i is a place in the selection; e is the station list entry that indexes both the call
        // letters and the rows.
        const int e = c.selected_stations[static_cast<size_t>(i)];
        lp_text(&p, " " + comp_line(c.call_letters[static_cast<size_t>(e)], k.rows[static_cast<size_t>(e)],
                                    c.demo_universe, " |"));
        lp_line(&p);
    }
    // The loop ejects only ahead of a further header, so the last page is ejected here.
    lp_raw(&p, eject);
    return lp_close(&p);
}
