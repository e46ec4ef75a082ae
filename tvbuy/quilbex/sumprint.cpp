/*
 * Builds the summaries as text lines and sends them to the report output. The two public print
 * functions ask the user what to print, the functions returning Lines compose the text by filling
 * named print forms through print_window, and print_to_report opens the report, writes the
 * sections and closes it. One filter from hide_for is handed down with the session, so that
 * unnamed demographics, and costs when not wanted, stay blank in the forms.
 */
#include "tvbuy/quilbex/sumprint.h"

#include <cstdio>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/quilbex/buysumm.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/printing.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/sumview.h"

namespace {

using Lines = std::vector<std::string>;

void add(Lines* out, const Lines& more) { out->insert(out->end(), more.begin(), more.end()); }

std::string today() {
    ConDateTime t = con_now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.month, t.day, t.year % 100);
    return buf;
}

// The demographic a print field belongs to from its prefix ("bsp22_grp",
// "bsp2b_head": 1), -1 for none.
int field_demo(const std::string& name) {
    size_t u = name.find('_');
    if (u == std::string::npos || u < 2) return -1;
    std::string p = name.substr(0, u);
    if (p.rfind("bsp", 0) != 0) return -1;
    char last = p.back();
    if (last == 'a') return 0;
    if (last == 'b') return 1;
    if (last == 'c') return 2;
    // Without a letter, two digits must follow "bsp" or "bspc", the second a 2 or 3. So "bspc33_x"
    // leaves "33" and gives 2, while "bsp2_x" leaves "2" and gives -1: columns under a plain
    // prefix are not hidden by demographic.
    std::string base = p.rfind("bspc", 0) == 0 ? p.substr(4) : p.substr(3);
    if (base.size() == 2 && (base[1] == '2' || base[1] == '3')) return base[1] - '1';
    return -1;
}

// The returned function keeps the session pointer, so it must not outlive the session. With costs
// off, the part of the name after its first underscore decides whether the field is blanked.
FieldHidden hide_for(const Session* s, bool costs) {
    return [s, costs](const std::string& field) {
        int d = field_demo(field);
        if (d >= 0 && !demo_named(*s, d)) return true;
        size_t u = field.find('_');
        return !costs && u != std::string::npos && cost_column(field.substr(u + 1));
    };
}

SumRow head_row(const Session& s) { return {{"mark", s.market_name}, {"date", today()}}; }

// Fills a print form's rows of the three demographics side by side.
template <class F>
Lines three_demos(const Session& s, const char* window, const std::string& prefix, F rows_of, const FieldHidden& hidden) {
    std::vector<std::vector<SumRow>> by_demo;
    for (int d = 0; d < 3; d++) by_demo.push_back(rows_of(d));
    Lines out;
    // The first demographic's row count sets the number of prints, and row i of the three lists
    // shares one of them. With prefix "bsp2" the fills go to "bsp2", "bsp22" and "bsp23", the
    // digits field_demo reads back. A shorter list adds no fill.
    for (size_t i = 0; i < by_demo[0].size(); i++) {
        std::vector<PrintFill> fills;
        for (int d = 0; d < 3; d++)
            if (demo_named(s, d) && i < by_demo[size_t(d)].size())
                fills.push_back({d == 0 ? prefix : prefix + char('1' + d), by_demo[size_t(d)][i]});
        add(&out, print_window(window, fills, hidden));
    }
    return out;
}

// The plain prefix carries market and date, and a letter is added for the names, so under "bsp3"
// the third one lands in "bsp3c_head".
std::vector<PrintFill> labels(const Session& s, const std::string& prefix) {
    std::vector<PrintFill> f = {{prefix, head_row(s)}};
    for (int d = 0; d < 3; d++) f.push_back({prefix + char('a' + d), {{"head", s.head->demos[size_t(d)]}}});
    return f;
}

Lines flowchart_lines(Session* s, const FieldHidden& hidden) {
    Lines out = print_window("bsp1_head", {{"bsp1", head_row(*s)}}, hidden);
    for (const SumRow& r : flowchart_rows(s)) add(&out, print_window("bsp1_body", {{"bsp1", r}}, hidden));
    SumRow spots = flowchart_spots(*s);
    spots["name"] = "Spots";
    add(&out, print_window("bsp1_foot", {{"bsp1f", spots}}, hidden));
    for (const SumRow& g : flowchart_grps(*s)) {
        SumRow r;
        // These rows share the footer form with the spots row, so their keys are renamed to its
        // fields: "grp0" becomes "name" and "grp4" becomes "s4".
        for (const auto& [k, v] : g) r[k == "grp0" ? "name" : "s" + k.substr(3)] = v;
        add(&out, print_window("bsp1_foot", {{"bsp1f", r}}, hidden));
    }
    return out;
}

void write_lines(ReportOut* out, const Lines& lines) {
    for (const std::string& l : lines) report_write(out, l + "\r\n");
}

bool print_to_report(const std::vector<Lines>& sections) {
    ReportOut out;
    if (!start_report(&qb_screens, qb_options, qb_ctl, &out)) return false;
    for (size_t i = 0; i < sections.size(); i++) {
        // Sections are parted by the configured form feed, or by an empty line if none is set. The
        // feed after the last section is written as configured, so an empty one adds nothing.
        if (i > 0) report_write(&out, qb_ctl.ffeed.empty() ? std::string("\r\n") : qb_ctl.ffeed);
        write_lines(&out, sections[i]);
    }
    report_write(&out, qb_ctl.ffeed);
    return close_report(&out) == 0;
}

}  // namespace

Lines daypart_summary_lines(Session* s, int d, bool costs) {
    FieldHidden hidden = hide_for(s, costs);
    Lines out = print_window("sc_dp", {{"dp", {{"mark", s->market_name}, {"demo", s->head->demos[size_t(d)]}}}}, hidden);
    add(&out, print_window("sc_dp2", {{"dp", daypart_heading(d)}}, hidden));
    for (const SumRow& r : daypart_rows(s, d)) add(&out, print_window("dp_wa", {{"dp", r}}, hidden));
    add(&out, print_window("sc_dp3", {{"dp3", daypart_totals(*s, d)}}, hidden));
    return out;
}

Lines buy_summary_lines(Session* s, bool costs) {
    FieldHidden hidden = hide_for(s, costs);
    Lines out;
    if (s->head->weeks < 15) {
        add(&out, flowchart_lines(s, hidden));
        out.push_back("");
    }
    // This prefix has to switch together with the form names below, because a fill reaches only
    // the fields that carry its own prefix.
    const char* st = costs ? "bsp3" : "bspc3";
    add(&out, print_window(costs ? "bsp3_head" : "bspc3_head", labels(*s, st), hidden));
    add(&out, three_demos(*s, costs ? "bsp3_body" : "bspc3_body", st, [s](int d) { return station_rows(*s, d); }, hidden));
    // The totals are wrapped as a one-row list so that three_demos can lay them out like body
    // rows.
    add(&out, three_demos(*s, costs ? "bsp3_foot" : "bspc3_foot", st, [s](int d) { return std::vector<SumRow>{schedule_totals(*s, d)}; }, hidden));
    out.push_back("");
    const char* ln = costs ? "bsp2" : "bspc2";
    add(&out, print_window(costs ? "bsp2_head" : "bspc2_head", labels(*s, ln), hidden));
    add(&out, three_demos(*s, costs ? "bsp2_body" : "bspc2_body", ln, [s](int d) { return line_rows(s, d); }, hidden));
    add(&out, three_demos(*s, costs ? "bsp2_foot" : "bspc2_foot", ln, [s](int d) { return std::vector<SumRow>{schedule_totals(*s, d)}; }, hidden));
    out.push_back("");
    add(&out, daypart_summary_lines(s, 0, costs));
    return out;
}

void print_daypart_summary(Session* s) {
    int named = 0;
    for (int d = 0; d < 3; d++) named |= demo_named(*s, d) ? 1 << d : 0;
    int item = 0;
    // Clearing the lowest set bit leaves something when two or more demographics are named: 5 & 4
    // is 4 and the menu is shown, 2 & 1 is 0 and item stays 0.
    if (named & (named - 1)) {
        int end = 0;
        item = demo_menu_run(&end);
        if (end == WK_ALT_F10) qb_quit();
        if (item == MENU_NONE) return;
    }
    int mask = demo_print_mask(named, item);
    std::vector<Lines> sections;
    for (int d = 0; d < 3; d++)
        if (mask & (1 << d)) sections.push_back(daypart_summary_lines(s, d, true));
    print_to_report(sections);
}

void print_buy_summary(Session* s) {
    const WmbObject* obj = wk_find_any("st_costmenu", WMB_MENU);
    if (!obj) return;
    KitMenu m = wk_menu(&qb_screens, *obj);
    int end = 0;
    int v = wk_menu_run(&m, &end);
    if (end == WK_ALT_F10) qb_quit();
    if (v == MENU_NONE) return;
    // Menu value 0 prints with costs, another choice without.
    print_to_report({buy_summary_lines(s, v == 0)});
}
