// The estimate overview: the spots whose estimates were edited by hand,
// beside their projections, in entry order or by rating index.
#include <cstdlib>
#include <string>
#include <vector>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/ovlist.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrows.h"
#include "tvbuy/quilbex/tableprint.h"
#include "tvbuy/quilbex/tableview.h"

namespace {

constexpr int MSG_BUILDING = 509, MSG_NONE_EDITED = 510, MSG_RETURN = 511;
constexpr int SORT_ITEM = 30, PRINT_ITEM = 28;

// A negative index stands for none and shows blank; others round to the nearest whole number, so
// 109.6 becomes 110.
std::string index_text(float v) { return v < 0 ? "" : std::to_string(long(double(v) + 0.5)); }

// The texts of an entry: its spot's columns, then each demographic's figures
// under the names `figure(d, "prat")` gives.
template <typename Name>
std::map<std::string, std::string> entry_texts(const Session& s, const OverviewEntry& e, const std::string& p,
                                               int first, int last, Name figure) {
    const bool rounded = qb_options.opt_rat == 1, hundreds = s.hundreds_mode != 0;
    std::map<std::string, std::string> t;
    t[p + "stat"] = station_name(s, e.station);
    t[p + "days"] = show_days(e.days);
    t[p + "start"] = show_time(e.start);
    // The plus sign follows the end time only when the entry's `second` is '+'.
    t[p + "end"] = show_time(e.end) + (e.second == '+' ? "+" : "");
    t[p + "dp"] = daypart_code(s, e.group);
    for (int d = first; d <= last; d++) {
        const size_t k = size_t(d);
        // Each figure is stored under whatever name the caller's `figure` builds, so the screen
        // and the printout share this function though their fields are named differently.
        t[figure(d, "prat")] = show_rating(e.prat[k], rounded);
        t[figure(d, "psh")] = show_share(e.psh[k]);
        t[figure(d, "pth")] = show_thousands(e.pth[k], hundreds);
        t[figure(d, "erat")] = show_rating(e.erat[k], rounded);
        t[figure(d, "esh")] = show_share(e.esh[k]);
        t[figure(d, "eth")] = show_thousands(e.eth[k], hundreds);
        t[figure(d, "irat")] = index_text(e.irat[k]);
        t[figure(d, "ish")] = index_text(e.ish[k]);
        t[figure(d, "ith")] = index_text(e.ith[k]);
    }
    return t;
}

std::vector<TableRow> overview_rows(const Session& s, const std::vector<OverviewEntry>& list, int demo) {
    std::vector<TableRow> rows;
    for (const OverviewEntry& e : list) {
        TableRow r;
        // The screen shows one demographic at a time, so its field names carry no number and the
        // rows must be built again whenever demo changes.
        r.text = entry_texts(s, e, "ov2_", demo, demo, [](int, const char* f) { return std::string("ov2_") + f; });
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string demo_label(const Session& s, int d) {
    // d counts from 0 but the label from 1: 0 gives "Demo 1: W25-54" in the tests. Without a head
    // the name is blank.
    const std::string name = s.head ? s.head->demos[size_t(d)] : "";
    return "Demo " + std::to_string(d + 1) + ": " + name;
}

// The printed overview: "scp_over" with the demographics' names, the
// headings of "sc2p_over" (those of an unnamed demographic blank), then a
// line of all three demographics for each entry by the row of its form.
void print_overview(const Session& s, const std::vector<OverviewEntry>& list) {
    const WmbObject* top = wk_find_any("scp_over", WMB_WINDOW);
    const WmbObject* cols = wk_find_any("sc2p_over", WMB_WINDOW);
    if (!top || !cols) return;
    KitWindow tw = wk_window(top), cw = wk_window(cols);
    KitForm tf = wk_form(&tw), cf = wk_form(&cw);
    bool named[3];
    // Settles once which demographics have names; the labels, headings and figures below all go by
    // it.
    for (int d = 0; d < 3; d++) named[d] = s.head && !s.head->demos[size_t(d)].empty();
    for (KitField& f : tf.fields) {
        const std::string n = lower_name(f.name);
        for (int d = 0; d < 3; d++)
            if (n == "ov1p" + std::to_string(d + 1) + "_demo") f.shown = named[d] ? demo_label(s, d) : "";
    }
    // The last two rows of "sc2p_over" are the two lines of an entry.
    std::vector<KitField> heads, row;
    // Field rows count from the same origin as the window's own row, so that row is added: a
    // window at row 3 with height 5 ends at row 7, and its entry lines are rows 6 and 7.
    const int template_row = wk_window(cols).at.row + wmb_one16(cols->rec, WIN_HEIGHT) - 2;
    for (KitField& f : cf.fields) {
        const std::string n = lower_name(f.name);
        if (n.rfind("ovp_h", 0) == 0) {
            // The number after "ovp_h" tells whose heading it is: 4 to 6 belong to the second
            // demographic, 7 to 9 to the third.
            const int h = std::atoi(n.c_str() + 5);
            if ((h >= 4 && h <= 6 && !named[1]) || (h >= 7 && h <= 9 && !named[2])) f.shown = "";
        }
        if (f.at.row >= template_row) row.push_back(f);
        else heads.push_back(f);
    }
    std::vector<std::string> lines = window_lines(top, tf.fields);
    std::vector<std::string> more = window_lines(cols, heads);
    more.resize(more.size() - 2);   // the rows the entries take
    lines.insert(lines.end(), more.begin(), more.end());
    // Taken before the entries are added, so it counts the heading lines alone.
    const size_t head = lines.size();
    for (const OverviewEntry& e : list) {
        // An unnamed demographic gets an empty field name, so its figures match none of the
        // numbered columns and print nothing there.
        auto figure = [&](int d, const char* f) {
            return named[d] ? "ov2p" + std::to_string(d + 1) + "_" + f : std::string();
        };
        const std::map<std::string, std::string> texts = entry_texts(s, e, "ov2p_", 0, 2, figure);
        // Both lines of an entry draw on the same texts; the row a field sits on decides which
        // line shows it.
        for (int r = template_row; r < template_row + 2; r++) {
            std::vector<KitField> line;
            for (const KitField& f : row)
                if (f.at.row == r) line.push_back(f);
            lines.push_back(form_line(line, wk_window(cols).at.col, texts));
        }
    }
    print_report({ReportTable{lines, head}});
}

}  // namespace

// Builds the list of edited spots once, then draws and handles keys until Esc is answered with r.
// Sorting reorders that same list and printing takes it as it stands, so the report follows the
// order on the screen.
void estimate_overview(Session* s) {
    std::vector<OverviewEntry> list;
    wk_message(MSG_BUILDING);
    spot_flush(s);
    const bool ok = overview_build(s, &list);
    // The building message comes off before the outcome is looked at, so message 510 does not have
    // to share the line with it.
    wk_message_remove(16);
    if (!ok || list.empty()) {
        if (ok) wk_message(MSG_NONE_EDITED);
        return;
    }
    TableView t;
    if (!table_open(&t, "sc_over", "ov2_wa", WMB_WA)) return;
    t.second = wk_find_any("sc2_over", WMB_WINDOW);
    const WmbObject* menu_obj = wk_find_any("ov_menu", WMB_MENU);
    int demo = 0;
    bool by_index = false;
    // Must follow every change of demo or of the list's order, since table_draw at the top of the
    // loop works from the rows and heading set here.
    auto reload = [&] {
        table_head(&t, "ov1_demo", demo_label(*s, demo));
        table_set_rows(&t, overview_rows(*s, list, demo));
    };
    reload();
    for (;;) {
        table_draw(&t);
        const int key = wk_getkey();
        // Keys that move the table are used up here and only lead to a redraw.
        if (table_move(&t, key)) continue;
        int r = KEY_DONE;
        // Without the menu object F10 goes to the general key handler like any other key.
        if (key == WK_F10 && menu_obj) {
            KitMenu m = wk_menu(&qb_screens, *menu_obj);
            for (KitMenuItem& it : m.items)
                if (it.value == SORT_ITEM) {
                    // The menu is made anew at each F10, so its label and matching letter offer
                    // the order not now in use: E when sorted by index, else I.
                    it.label = by_index ? " Sort as Entered" : "Sort by Index";
                    it.match = by_index ? "E" : "I";
                }
            r = qb_key_handler_menu(&t.head, &m, key);
        } else {
            r = qb_key_handler(&t.head, "", key);
        }
        // These results need no action and must not reach the bell at the end of the chain.
        if (r == KEY_DONE || r == WK_DOWN || r == WK_ENTER || r == WK_RIGHT) continue;
        // Three consecutive item values stand for demographics 0 to 2, so DEMO_ITEM + 2 selects
        // the third.
        if (r >= DEMO_ITEM && r < DEMO_ITEM + 3) {
            demo = r - DEMO_ITEM;
            reload();
        } else if (r == SORT_ITEM) {
            // The flag turns first, so the sort receives the order now wanted.
            by_index = !by_index;
            overview_sort(&list, by_index);
            reload();
        } else if (r == PRINT_ITEM) {
            print_overview(*s, list);
        } else if (r == WK_ESC) {
            // The answer r gives 0 and leaves; m stays in the overview.
            if (ask_two(MSG_RETURN, 'r', 'm') == 0) return;
        } else {
            qb_bell();
        }
    }
}
