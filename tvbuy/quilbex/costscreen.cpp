// The cost screen: the price of each spot by daypart group or by station,
// its cost per point and per thousand kept with it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/quilbex/costcalc.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotrows.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/quilbex/tableprint.h"
#include "tvbuy/quilbex/tableview.h"

namespace {

// Values the menu hands back to the loop in cost_screen. The first two belong to a single menu
// item that changes between them.
constexpr int BY_STATION = 50, BY_DAYPART = 51, PRINT_ITEM = 28, SPLIT_ITEM = 52;

// State of one run of the screen. The spot and group lists run parallel to the table's rows, so a
// row number from table_current indexes both; cost_rows must rebuild them whenever the rows
// change.
struct Costs {
    Session* s = nullptr;
    TableView t;
    RowForm f;
    int demo = 0;
    // The prefix of the open table's field names; it must match the window that open_mode opened.
    std::string p;                 // "cod_" or "cos_"
    std::vector<int> spot;         // by row: the spot record (0: a heading row)
    std::vector<int> group;        // by row: the station-time group
    bool refresh = true;           // the row's entry fields to build again
};
// The field hook is given no pointer to the screen's state, so it finds it here.
Costs* g_costs = nullptr;

bool by_daypart(const Costs& c) { return c.s->block.cost_mode == 0; }

// Starts from all the texts of the spot and drops those that the heading row above it already
// shows.
TableRow spot_row(Costs* c, const SpotRecord& r, int demo) {
    TableRow row;
    for (auto& [name, text] : spot_texts(*c->s, r, demo, c->p)) row.text[name] = text;
    if (by_daypart(*c)) {
        // The group's line carries the times.
        for (const char* n : {"start", "end", "days", "dp"}) row.text.erase(c->p + n);
    } else {
        row.text.erase(c->p + "stat");
    }
    return row;
}

// The daypart code is taken from the group's first spot. A group without spots passes 0 and its
// heading has no code.
TableRow group_row(Costs* c, const StGroup& g, int first_spot) {
    TableRow h;
    h.heading = true;
    h.text[c->p + "start"] = show_time(g.start);
    h.text[c->p + "end"] = show_time(g.end);
    h.text[c->p + "days"] = show_days(g.days);
    SpotRecord r;
    if (first_spot > 0 && spot_read(c->s, first_spot, &r)) h.text[c->p + "dp"] = daypart_code(*c->s, r.i16(SPOT_GROUP));
    return h;
}

// The rows of one demographic, by daypart: each group and its spots; by
// station: each station with spots and its spots.
std::vector<TableRow> cost_rows(Costs* c, int demo) {
    std::vector<TableRow> rows;
    c->spot.clear();
    c->group.clear();
    const std::vector<StGroup>& groups = c->s->estimates->groups;
    // Adds to the three lists together, which keeps them the same length.
    auto add = [&](TableRow row, int spot, int group) {
        rows.push_back(std::move(row));
        c->spot.push_back(spot);
        c->group.push_back(group);
    };
    if (by_daypart(*c)) {
        for (size_t g = 0; g < groups.size(); g++) {
            add(group_row(c, groups[g], groups[g].spots.empty() ? 0 : groups[g].spots[0]), 0, int(g));
            for (uint16_t n : groups[g].spots) {
                SpotRecord r;
                // A record that cannot be read gets no row.
                if (spot_read(c->s, n, &r)) add(spot_row(c, r, demo), n, int(g));
            }
        }
        return rows;
    }
    const size_t stations = c->s->stations ? c->s->stations->size() : 0;
    for (size_t k = 0; k < stations; k++) {
        bool first = true;
        for (size_t g = 0; g < groups.size(); g++)
            for (uint16_t n : groups[g].spots) {
                SpotRecord r;
                // The record holds its station as an index into the session's station list,
                // counted from 0.
                if (!spot_read(c->s, n, &r) || r.i16(SPOT_STATION) != int(k)) continue;
                // The heading waits for the station's first spot, so a station without spots does
                // not appear.
                if (first) {
                    TableRow h;
                    h.heading = true;
                    h.text[c->p + "start"] = station_name(*c->s, int(k));
                    // A station heading belongs to no group, hence -1.
                    add(std::move(h), 0, -1);
                    first = false;
                }
                add(spot_row(c, r, demo), n, int(g));
            }
    }
    return rows;
}

void heads(Costs* c, int demo) {
    Session& s = *c->s;
    table_head(&c->t, (c->p + "mark").c_str(), s.market_name);
    const std::string name = s.head ? s.head->demos[size_t(demo)] : "";
    table_head(&c->t, (c->p + "demo").c_str(), "Demo " + std::to_string(demo + 1) + ": " + name);
    std::string month;
    if (s.estimates) month = s.estimates->month_labels[7] + " " + s.estimates->year_labels[7];
    table_head(&c->t, (c->p + "month").c_str(), month);
}

// Needed after a change to the figures, the mode or the demographic: the rows are rebuilt from the
// records, and the entry fields are marked for building again.
void reload(Costs* c) {
    c->refresh = true;
    heads(c, c->demo);
    table_set_rows(&c->t, cost_rows(c, c->demo));
}

// Dollar signs are dropped wherever they stand, so "$1000" reads as 1000. Text that figure_entry
// refuses leaves *v untouched.
bool number_of(const std::string& text, float* v) {
    std::string t;
    for (char ch : text)
        if (ch != '$') t += ch;
    double d = 0;
    if (!figure_entry(t.c_str(), &d)) return false;
    *v = float(d);
    return true;
}

// Takes an entry from the row's fields: reads the spot's record afresh, applies the name or the
// figure, writes the changed records and rebuilds the rows. Heading rows have spot 0 and are
// ignored.
void cost_hook(KitForm*, KitField* f, void* value) {
    Costs* c = g_costs;
    const int row = table_current(c->t);
    if (row < 0 || c->spot[size_t(row)] <= 0) return;
    Session& s = *c->s;
    SpotRecord spot;
    if (!spot_read(&s, c->spot[size_t(row)], &spot)) return;
    // Without the prefix the name is the same in both modes: "cod_cpp" and "cos_cpp" both give
    // "cpp".
    const std::string name = lower_name(f->name).substr(c->p.size());
    const std::string text = row_text(value);
    if (name == "pname") {
        // Cleared first so that a shorter name leaves no letters of the old one. The copy adds no
        // terminator, so a name of full length fills the field to its end.
        std::memset(&spot.b[SPOT_NAME], 0, SPOT_NAME_CHARS);
        text.copy(reinterpret_cast<char*>(&spot.b[SPOT_NAME]), SPOT_NAME_CHARS);
        spot.b[SPOT_FLAGS] |= SPOT_CHANGED;
        if (!spot_write(&s, spot.number(), spot)) qb_write_failed();
        reload(c);
        return;
    }
    float v = 0;
    if (!number_of(text, &v)) {
        qb_bell();
        // The rebuilt row shows the stored figure again in place of the refused text.
        reload(c);
        return;
    }
    const CostField what = name == "cost" ? CostField::cost : name == "cpp" ? CostField::cpp : CostField::cpm;
    // Copies of the group's other records; by station the list stays empty. Each keeps its own
    // number, by which the ones that took the value are written back below.
    std::vector<SpotRecord> others;
    const int g = c->group[size_t(row)];
    if (by_daypart(*c) && g >= 0)
        for (uint16_t n : s.estimates->groups[size_t(g)].spots) {
            SpotRecord r;
            if (n != spot.number() && spot_read(&s, n, &r)) others.push_back(r);
        }
    const bool hundreds = s.hundreds_mode != 0;
    std::vector<size_t> took = costs_enter(&spot, &others, what, c->demo, v, by_daypart(*c), hundreds);
    if (!spot_write(&s, spot.number(), spot)) qb_write_failed();
    for (size_t i : took)
        if (!spot_write(&s, others[i].number(), others[i])) qb_write_failed();
    // Reached only for a figure; a new spot name returns earlier and does not set this flag.
    s.block.change_flags |= CHG_BUY;
    reload(c);
}

// The item offers the mode not in use. Either value is matched, so the item is found whichever
// mode it was last set for.
void set_mode_item(Costs* c, KitMenu* m) {
    for (KitMenuItem& it : m->items)
        if (it.value == BY_STATION || it.value == BY_DAYPART) {
            const bool daypart = by_daypart(*c);
            it.label = daypart ? " Cost by Sta" : " Cost by Daypt";
            it.match = daypart ? "S" : "D";
            it.value = uint16_t(daypart ? BY_STATION : BY_DAYPART);
        }
}

// Builds the report from the screen's own table, one demographic after another, so the closing
// reload is needed to bring back the demographic being shown.
void print_costs(Costs* c) {
    std::string names[3];
    if (c->s->head)
        for (int d = 0; d < 3; d++) names[d] = c->s->head->demos[size_t(d)];
    const int mask = print_demos_chosen(names);
    if (!mask) return;
    std::vector<ReportTable> tables;
    for (int d = 0; d < 3; d++) {
        // Bit d stands for demographic d + 1: a mask of 5 prints the first and the third.
        if (!(mask >> d & 1)) continue;
        heads(c, d);
        table_set_rows(&c->t, cost_rows(c, d));
        const size_t head = table_head_lines(c->t);
        tables.push_back({table_lines(&c->t), head});
    }
    print_report(tables);
    reload(c);
}

// Used at the start and at each change of mode. The prefix has to be set before reload, because
// the headings and rows are keyed by it. On false nothing has been loaded into the new table, and
// the caller leaves the screen.
bool open_mode(Costs* c) {
    const bool daypart = by_daypart(*c);
    c->p = daypart ? "cod_" : "cos_";
    c->t = TableView{};
    if (!table_open(&c->t, daypart ? "sc_cost1d" : "sc_cost1s", daypart ? "cod_wa2" : "cos_wa2")) return false;
    c->t.second = wk_find_any(daypart ? "sc_cost2d" : "sc_cost2s", WMB_WINDOW);
    reload(c);
    return true;
}

}  // namespace

void cost_screen(Session* s) {
    Costs c;
    c.s = s;
    // Set on entry, whether or not a price is then entered.
    s->block.change_flags |= CHG_COSTS;
    spot_flush(s);
    spot_forget();
    if (!open_mode(&c)) {
        qb_status = 3;
        return;
    }
    // The previous pointer is put back at the end, since c lives only as long as this call.
    Costs* outer = g_costs;
    g_costs = &c;
    const WmbObject* menu_obj = wk_find_any("co_menu", WMB_MENU);
    int next = -1, form_row = -2;
    while (next < 0) {
        table_draw(&c.t);
        const int row = table_current(c.t);
        // The entry fields belong to one row, so they are built again when the current row changes
        // or its contents were reloaded.
        if (c.refresh || row != form_row) {
            std::vector<std::string> entries;
            // A heading row gets no entry fields.
            if (row >= 0 && c.spot[size_t(row)] > 0)
                for (const char* n : {"cost", "cpp", "cpm", "pname"}) entries.push_back(c.p + n);
            table_row_form(&c.t, entries, cost_hook, &c.f);
            c.refresh = false;
            form_row = row;
        }
        wk_redraw(&c.f.form);
        con_cursorvisible(true);
        const int key = wk_getkey();
        // False means the key needs nothing more here; only the other keys go on to the menu or
        // the general key handler.
        if (!table_row_key(&c.t, &c.f, key)) continue;
        int r = KEY_DONE;
        if (key == WK_F10 && menu_obj) {
            KitMenu m = wk_menu(&qb_screens, *menu_obj);
            // The menu is made anew at each F10, so its mode item is set to the present mode each
            // time.
            set_mode_item(&c, &m);
            r = qb_key_handler_menu(&c.t.head, &m, key);
        } else {
            r = qb_key_handler(&c.t.head, "", key);
        }
        c.refresh = true;
        if (r == KEY_DONE) continue;
        if (r == BY_STATION || r == BY_DAYPART) {
            s->block.cost_mode = int16_t(r == BY_STATION ? 1 : 0);
            // The new mode has its own windows; if they cannot be opened the screen ends with
            // status 3.
            if (!open_mode(&c)) next = 3;
        } else if (r >= DEMO_ITEM && r < DEMO_ITEM + 3) {
            c.demo = r - DEMO_ITEM;
            reload(&c);
        } else if (r == PRINT_ITEM) {
            print_costs(&c);
        } else if (r == SPLIT_ITEM) {
            // The split screen is lent this table and its row-to-spot list by pointer, so both
            // must stay in place while it runs.
            TableLend lend{&c.t, &c.spot};
            const SplitUpper upper = table_upper(&lend);
            split_lend(&upper);
            // A result other than 0 also ends this screen and becomes its status; 0 returns here,
            // where the rows are reloaded.
            if (const int to = split_screen(s)) next = to;
            reload(&c);
        } else if (r == 0 || r == 3 || r == 5 || r == 6 || r == 8 || r == 9 || r == 10) {
            // These results end the loop and are passed on unchanged in qb_status; Esc leaves with
            // 3.
            next = r;
        } else if (r == WK_ESC) {
            next = 3;
        } else {
            qb_bell();
        }
    }
    con_cursorvisible(false);
    g_costs = outer;
    qb_status = int16_t(next);
}
