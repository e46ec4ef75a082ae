// The ranking: its set-up over the daypart lines, the sort choice and the
// ranking screens.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/ranking.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrows.h"
#include "tvbuy/quilbex/tableprint.h"
#include "tvbuy/quilbex/tableview.h"

namespace {

constexpr int PRINT_ITEM = 28, SPLIT_ITEM = 52;

struct Setup {
    Session* s = nullptr;
    TableView t;
    RowForm f;
    bool refresh = true;   // the row's entry fields to build again
};
Setup* g_setup = nullptr;

// Reads each run of digits as a line number and takes any other character as a separator, so "1,3"
// and "1 3" both give 1 and 3. The space added at the end closes a number that ends the text.
std::vector<int> line_numbers(const std::string& text) {
    std::vector<int> out;
    std::string n;
    for (char c : text + " ") {
        if (c >= '0' && c <= '9') {
            n += c;
        } else if (!n.empty()) {
            out.push_back(std::atoi(n.c_str()));
            n.clear();
        }
    }
    return out;
}

// Builds the table's rows from the dayparts, one row per daypart in the same order, so a row index
// is also a daypart index; the check and the hook rely on that. The entry fields are marked for
// rebuilding because they belong to the old rows.
void setup_rows(Setup* u) {
    std::vector<TableRow> rows;
    const std::vector<Daypart>& set = *u->s->dayparts;
    for (const Daypart& d : set) {
        TableRow r;
        r.text["cr_start"] = show_time(d.start);
        r.text["cr_end"] = show_time(d.end);
        r.text["cr_days"] = show_days(d.days);
        r.text["cr_brday"] = d.by_day ? "INDIVIDUAL DAY" : "AVERAGE";
        r.text["cr_brhh"] = d.by_half_hour ? "HALF-HOUR DATA" : "DAYPART";
        std::string st;
        // Bit k of the mask stands for station k; the names are joined with single spaces.
        for (size_t k = 0; k < 32; k++)
            if (d.stations >> k & 1) st += (st.empty() ? "" : " ") + station_name(*u->s, int(k));
        r.text["cr_stations"] = st;
        r.text["cr_num"] = std::to_string(d.spots_rank);
        r.text["cr_combine"] = d.comb_text;
        rows.push_back(std::move(r));
    }
    table_set_rows(&u->t, std::move(rows));
    u->refresh = true;
}

// Spots to rank: a number from 0 to the spots available (427, 426).
int setup_check(KitForm*, KitField* f, const void* value) {
    // A result of 1 accepts the entry. Other fields pass unchecked here, as does a table with no
    // current row.
    if (lower_name(f->name) != "cr_num") return 1;
    const int line = table_current(g_setup->t);
    if (line < 0) return 1;
    const Daypart& d = (*g_setup->s->dayparts)[size_t(line)];
    const std::string text = row_text(value);
    const bool number = text.find_first_not_of("-0123456789") == std::string::npos;
    // Text with anything but digits and minus signs gets the same message as a number below 0; an
    // empty field counts as 0. The message for too many spots also shows how many are available.
    const int rc = !number ? MSG_RANK_BELOW : daypart_spots_to_rank_ok(d, text.empty() ? 0 : std::atoi(text.c_str()));
    if (rc == MSG_RANK_ABOVE) wk_message(rc, int(d.spots_avail));
    else if (rc) wk_message(rc);
    return rc == 0;
}

// Stores an entry in the daypart of the current row. Combining works on the whole set and can
// change other lines too, so the table is built again from the dayparts and not just in the row
// edited.
void setup_hook(KitForm*, KitField* f, void* value) {
    Setup* u = g_setup;
    const int line = table_current(u->t);
    if (line < 0) return;
    std::vector<Daypart>& set = *u->s->dayparts;
    Daypart& d = set[size_t(line)];
    const std::string text = row_text(value);
    if (lower_name(f->name) == "cr_num") {
        d.spots_rank = int16_t(text.empty() ? 0 : std::atoi(text.c_str()));
    } else {
        daypart_combine(&set, size_t(line), line_numbers(text));
    }
    setup_rows(u);
}

}  // namespace

// Runs the set-up until a key leads elsewhere, then leaves the next screen in qb_status. Only the
// way on to the sort choice (6) makes the lists; the other exits leave the session's ranking as it
// was.
void ranking_setup_screen(Session* s) {
    Setup u;
    u.s = s;
    if (!table_open(&u.t, "sc_crank", "cr_wa", WMB_WA)) {
        qb_status = 4;
        return;
    }
    // The check and the hook get no pointer to this screen's data and find it through g_setup. The
    // former value is put back on leaving, before u goes out of scope.
    Setup* outer = g_setup;
    g_setup = &u;
    table_head(&u.t, "cr_mark", s->market_name);
    setup_rows(&u);
    const std::vector<std::string> entries = {"cr_num", "cr_combine"};
    int next = -1, form_row = -2;
    while (next < 0) {
        table_draw(&u.t);
        // The entry fields are built again only when the row has changed or its data may have;
        // otherwise each key would start the entry afresh.
        if (u.refresh || table_current(u.t) != form_row) {
            table_row_form(&u.t, entries, setup_hook, &u.f, setup_check);
            u.refresh = false;
            form_row = table_current(u.t);
        }
        wk_redraw(&u.f.form);
        con_cursorvisible(true);
        const int key = wk_getkey();
        // The row gets the key first; only a key it hands on reaches the menu.
        if (!table_row_key(&u.t, &u.f, key)) continue;
        const int r = qb_key_handler(&u.t.head, "cr_menu", key);
        u.refresh = true;
        if (r == KEY_DONE) continue;
        if (r == 0 || r == 3 || r == 4 || r == 6) next = r;
        else if (r == WK_ESC) next = 4;
        else qb_bell();
    }
    con_cursorvisible(false);
    g_setup = outer;
    qb_status = next;
    if (next != 6) return;
    // On to the sort choice: the lists of the lines to rank.
    std::vector<RankList> lists = rank_make(*s->dayparts);
    // With nothing to rank the status goes back to 5, this same set-up, and any earlier ranking
    // stays in place.
    if (lists.empty()) {
        wk_message(MSG_NO_RANKING);
        qb_status = 5;
        return;
    }
    // The array head in the block describes the lists, so it is taken after they are in the
    // session. The new lists start with the first demographic and are marked as not yet computed.
    s->ranking = std::move(lists);
    s->block.rank_setup = rank_head(&*s->ranking);
    s->block.rank_demo = 0;
    s->block.rank_stale = 1;
}

// Lets the user choose the sort type. The menu's result is stored directly as the type, so its
// items must stand in the order of RankSort.
void ranking_sort_screen(Session* s) {
    for (int r = 1; r <= 19; r++) wk_write(r, 1, 78, "", 7);
    const WmbObject* win = wk_find_any("sc_srank", WMB_WINDOW);
    const WmbObject* menu = wk_find_any("sr_rmenu", WMB_MENU);
    if (!win || !menu) {
        qb_status = 5;
        return;
    }
    KitWindow w = wk_window(win);
    KitForm form = wk_form(&w);
    wk_draw_window(*win);
    if (KitField* f = wk_field(&form, "sr_mark")) wk_format_field(&w, f, s->market_name.c_str(), f->attr);
    KitMenu m = wk_menu(&qb_screens, *menu);
    // The menu opens on the type chosen last, if that is one of its items.
    if (s->block.rank_sort >= 0 && s->block.rank_sort < int(m.items.size())) m.current = s->block.rank_sort;
    int end = 0;
    const int v = wk_menu_run(&m, &end);
    if (end == WK_ALT_F10) qb_quit();
    if (v >= 0 && v < RANK_TYPES) {
        s->block.rank_sort = int16_t(v);
        s->block.rank_stale = 1;
    }
    // Enter on a type acts as F10 and so opens the key menu; leaving without a choice acts as Esc,
    // which returns to the set-up.
    const int key = end == WK_ENTER ? int(WK_F10) : end;
    const int r = qb_key_handler(&w, "sr_menu", v == MENU_NONE ? int(WK_ESC) : key);
    if (r == 0 || r == 5 || r == 7 || r == 8) qb_status = int16_t(r);
    else if (r == WK_ESC) qb_status = 5;
    else if (r == KEY_DONE) qb_status = 6;
}

namespace {

// State of the open ranking screen. The prefix picks the field names of one of two windows, so the
// same code fills both.
struct Ranking {
    Session* s = nullptr;
    TableView t;
    int type = 0;
    std::string p;          // the window's prefix
    std::vector<int> spot;  // by row: the spot record (0: a line's heading)
};

// Builds a heading row for each list, followed by its spots. The spot vector grows with each row
// pushed, so a table row can be traced to its record; both must change together.
void ranking_rows(Ranking* k) {
    Session& s = *k->s;
    std::vector<TableRow> rows;
    k->spot.clear();
    const std::vector<Daypart> none;
    const std::vector<Daypart>& set = s.dayparts ? *s.dayparts : none;
    for (const RankList& l : *s.ranking) {
        TableRow h;
        h.heading = true;
        // A position of 0 turns into a huge index after the subtraction and fails the test like
        // one past the end; the heading row then stays without text.
        if (size_t(l.pos - 1) < set.size()) {
            const Daypart& d = set[size_t(l.pos - 1)];
            h.text[k->p + "start"] = show_time(d.start);
            h.text[k->p + "days"] = show_days(d.days);
            std::string id = d.code;
            if (!d.comb_text.empty()) id += " " + d.comb_text;
            h.text[k->p + "stat"] = id;
        }
        rows.push_back(std::move(h));
        k->spot.push_back(0);
        for (const RankEntry& e : l.entries) {
            SpotRecord r;
            // A record that cannot be read gets neither a row nor an entry in spot, which keeps
            // the two in step.
            if (!spot_read(&s, e.spot, &r)) continue;
            TableRow row;
            for (auto& [name, text] : spot_texts(s, r, s.block.rank_demo, k->p)) row.text[name] = text;
            char rank[8];
            std::snprintf(rank, sizeof rank, "%4d", int(e.rank));
            row.text[k->p + "rank"] = rank;
            rows.push_back(std::move(row));
            k->spot.push_back(e.spot);
        }
    }
    table_set_rows(&k->t, std::move(rows));
}

void ranking_heads(Ranking* k) {
    Session& s = *k->s;
    const int d = s.block.rank_demo;
    table_head(&k->t, (k->p + "hdr").c_str(), rank_heading(k->type));
    table_head(&k->t, "ra1d_hdr", "DAYPART");
    table_head(&k->t, (k->p + "id").c_str(), s.market_name);
    const std::string demo = s.head ? s.head->demos[size_t(d)] : "";
    table_head(&k->t, (k->p + "demo").c_str(), "Demo " + std::to_string(d + 1) + ": " + demo);
    // The headings of the other two demographics' ratings.
    int n = 7;
    // The two fields are filled in demographic order without the chosen one: with index 1 chosen,
    // h7 gets the first and h8 the third.
    for (int o = 0; o < 3; o++)
        if (o != d && s.head) table_head(&k->t, (k->p + "h" + std::to_string(n++)).c_str(), s.head->demos[size_t(o)]);
}

// Ranks the lists for the chosen type and demographic, then refreshes what depends on the result:
// the array head, the headings and the rows. The option value 0 means unrounded ratings.
void ranking_compute(Ranking* k) {
    Session& s = *k->s;
    wk_message(MSG_RANKING_LIST, 1, int(s.ranking->size()));
    rank_compute(&s, k->type, s.block.rank_demo, qb_options.opt_rat == 0);
    wk_message_remove(16);
    s.block.rank_setup = rank_head(&*s.ranking);
    ranking_heads(k);
    ranking_rows(k);
}

void ranking_print(Ranking* k) {
    std::vector<std::string> lines = table_lines(&k->t);
    const size_t head = table_head_lines(k->t);
    print_report({ReportTable{lines, head}});
}

}  // namespace

void ranking_screen(Session* s) {
    if (!s->ranking) {
        wk_message(MSG_NEED_RANKING);
        qb_status = 5;
        return;
    }
    Ranking k;
    k.s = s;
    k.type = s->block.rank_sort;
    // Cost, cost per point and cost per thousand share the second window, ratings and thousands
    // the first. This relies on RANK_COST being the first of the money types.
    const bool money = k.type >= RANK_COST;
    k.p = money ? "ra2_" : "ra1_";
    if (!table_open(&k.t, money ? "sc2a_rank" : "sc1a_rank", money ? "ra2_wa2" : "ra1_wa2")) {
        qb_status = 6;
        return;
    }
    // In the order of RankSort, since the type is the index; the name found is the column to
    // highlight.
    static const char* const columns[RANK_TYPES] = {"rat", "th", "cost", "cpp", "cpm"};
    k.t.hilite = k.p + columns[k.type];
    ranking_compute(&k);
    // Status 7 on entry asks for a printout: the ranking is printed once, the status becomes 8 and
    // the screen carries on as usual.
    if (qb_status == 7) {
        table_draw(&k.t);
        ranking_print(&k);
        qb_status = 8;
    }
    for (;;) {
        table_draw(&k.t);
        const int key = wk_getkey();
        if (table_move(&k.t, key)) continue;
        const int r = qb_key_handler(&k.t.head, "ra_menu", key);
        if (r == KEY_DONE || r == WK_DOWN || r == WK_ENTER || r == WK_RIGHT) continue;
        // Another demographic has other values, so the lists are ranked anew and not just redrawn.
        if (r >= DEMO_ITEM && r < DEMO_ITEM + 3) {
            s->block.rank_demo = int16_t(r - DEMO_ITEM);
            ranking_compute(&k);
            continue;
        }
        if (r == PRINT_ITEM) {
            ranking_print(&k);
            continue;
        }
        if (r == SPLIT_ITEM) {
            // The split screen borrows this table and its record numbers, so both must outlive the
            // call. The rows are built again afterwards from the lists as ranked; a result of 0
            // stays here.
            TableLend lend{&k.t, &k.spot};
            const SplitUpper upper = table_upper(&lend);
            split_lend(&upper);
            const int to = split_screen(s);
            ranking_rows(&k);
            if (to == 0) continue;
            qb_status = int16_t(to);
            return;
        }
        if (r == 0 || r == 3 || r == 5 || r == 6 || r == 9 || r == 10) {
            qb_status = int16_t(r);
            return;
        }
        // Esc goes back one step, to the sort choice.
        if (r == WK_ESC) {
            qb_status = 6;
            return;
        }
        qb_bell();
    }
}
