// The trend screen (status 3): per station-time group the HUT of each book,
// its projection and estimate; per spot of the group the share, rating and
// thousands of each book, projected and estimated. The book masks, the HUT
// index and the estimates are typed here.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/kitarea.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/estproject.h"
#include "tvbuy/quilbex/formtext.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/quilbex/trendprint.h"

namespace {

enum : int {
    ITEM_COSTS = 4, ITEM_LINES = 27, ITEM_PRINT = 28, ITEM_OVERVIEW = 53,
    MSG_SLOT_EMPTY = 420, MSG_NEED_SHARE_BOOK = 421, MSG_NEED_HUT_BOOK = 422,
};
constexpr int FIRST_ROW = 2, LAST_ROW = 14;   // the rows of the two windows

// The typed fields of the two windows.
struct TopTexts {
    // Room for the seven slot digits and the terminator.
    char hpms[8], shms[8];
};
struct EstTexts {
    char index[5], hut[8], share[8], rating[8], thou[10];
};

// State of one run of the screen. win is 0 for the upper window, 1 for the lower and -1 while
// printing, when neither form is current. The forms point at w1 and w2 in this same object, so it
// must stay where it is once make_windows has run.
struct Trend {
    Session* s = nullptr;
    int demo = 0, group = 0, spot = 0, win = 0;
    TopTexts top{};
    EstTexts est{};
    KitWindow w1, w2;
    KitForm f1, f2;                 // the typed fields
    std::vector<KitField> shown;    // the fields only shown
    KitDescriptor d1[2], d2[5];
    KitArea area;
    std::vector<SpotRecord> spots;  // of the current group
};
Trend* g = nullptr;

Estimates& est() { return *g->s->estimates; }
StGroup& group() { return est().groups[size_t(g->group)]; }
// The pointer goes into g->spots and is good only until load_group fills the vector again.
SpotRecord* spot() { return g->spots.empty() ? nullptr : &g->spots[size_t(g->spot)]; }
bool rounded() { return qb_options.opt_rat == 1; }
bool hundreds() { return g->s->hundreds_mode != 0; }

// Bit 0 stands for slot 1, so mask 5 gives "13".
std::string slots_text(int mask) {
    std::string t;
    for (int i = 0; i < 7; i++)
        if (mask >> i & 1) t += char('1' + i);
    return t;
}

// The reverse of slots_text: "13" gives 1 | 4 = 5. A repeated digit sets the same bit again, and
// other characters are passed over, so check_mask has to refuse them beforehand.
int slots_of(const char* t) {
    int mask = 0;
    for (; *t; ++t)
        if (*t >= '1' && *t <= '7') mask |= 1 << (*t - '1');
    return mask;
}

// A typed figure: digits with a point, commas and blanks left out; false
// for anything else or an empty text.
bool figure(const char* t, double* v) { return !typed_figure(t).empty() && figure_entry(t, v) && *v < 1e9; }

void load_group() {
    g->spots.clear();
    for (uint16_t n : group().spots) {
        SpotRecord r;
        // A record that cannot be read is left out, so a position in g->spots need not match the
        // one in group().spots.
        if (spot_read(g->s, n, &r)) g->spots.push_back(r);
    }
    if (g->spot >= int(g->spots.size())) g->spot = 0;
}

// The group made current: projected when it is marked and both masks are set.
void enter_group(int k) {
    // Set first, because group() below looks the group up through it.
    g->group = k;
    g->spot = 0;
    // Projecting comes before load_group, so that the records shown are read after it.
    if (group().reproject && est().hut_mask && est().share_mask) est_project_group(g->s, k);
    load_group();
}

void load_texts() {
    PUT(g->top.hpms, slots_text(est().hut_mask));
    PUT(g->top.shms, slots_text(est().share_mask));
    const int d = g->demo;
    PUT(g->est.index, std::to_string(group().index));
    PUT(g->est.hut, show_rating(group().hut_est[size_t(d)], rounded()));
    // Index and HUT belong to the group and show without a spot; the three texts below need one
    // and stay empty otherwise.
    const SpotRecord* r = spot();
    // One 4-byte float per demographic: the third, d = 2, lies 8 bytes after the first.
    PUT(g->est.share, r ? show_share(spot_f32(*r, SPOT_SHARE + 4 * d)) : "");
    PUT(g->est.rating, r ? show_rating(spot_f32(*r, SPOT_RATING + 4 * d), rounded()) : "");
    PUT(g->est.thou, r ? show_thousands(spot_f32(*r, SPOT_THOUSANDS + 4 * d), hundreds()) : "");
}

std::string station_name(const SpotRecord& r) {
    int st = r.i16(SPOT_STATION);
    const auto& list = g->s->stations;
    // A negative station number, one past the list or a missing list gives an empty name.
    return list && st >= 0 && size_t(st) < list->size() ? (*list)[size_t(st)].name : "";
}

std::string program_of(const SpotRecord& r) {
    // The length is bounded because a name may fill the whole field with no terminator.
    return std::string(reinterpret_cast<const char*>(&r.b[SPOT_NAME]), strnlen(reinterpret_cast<const char*>(&r.b[SPOT_NAME]), SPOT_NAME_CHARS));
}

// The text of a field only shown, by its name.
std::string shown_text(const std::string& name) {
    const int d = g->demo;
    const StGroup& gr = group();
    const SpotRecord* r = spot();
    if (name == "tr_demost") return est().demo_labels[size_t(d)];
    if (name == "tr_days") return show_days(gr.days);
    if (name == "tr_station") return r ? station_name(*r) : "";
    if (name == "tr_pname") return r ? program_of(*r) : "";
    if (name == "hut_proj") return show_rating(gr.hut_proj[size_t(d)], rounded());
    // Everything below may read the record, so a group without spots leaves these fields blank.
    if (!r) return "";
    if (name == "sh_proj") return show_share(spot_f32(*r, SPOT_SHARE_PROJ + 4 * d));
    if (name == "rtg_proj") return show_rating(spot_f32(*r, SPOT_RATING_PROJ + 4 * d), rounded());
    if (name == "thou_proj") return show_thousands(spot_f32(*r, SPOT_THOUSANDS_PROJ + 4 * d), hundreds());
    if (name.size() < 2 || name.back() < '1' || name.back() > '7') return "";
    // The last digit is the book slot, the rest the kind: "rtg3" gives b = 2 and kind "rtg".
    const int b = name.back() - '1';
    const std::string kind = name.substr(0, name.size() - 1);
    // HUTs are stored book by book, three demographics each: slot 3 with the second demographic is
    // 2 * 3 + 1 = 7.
    if (kind == "hut") return show_rating(gr.hut[size_t(b * 3 + d)], rounded());
    if (kind == "sh") return show_share(spot_f32(*r, book_at(SPOT_SHARE_BK, b, d)));
    if (kind == "rtg") return show_rating(spot_f32(*r, book_at(SPOT_RATING_BK, b, d)), rounded());
    if (kind == "thou") return show_thousands(spot_f32(*r, book_at(SPOT_TOTALS_BK, b, d)), hundreds());
    return "";
}

int format_row(KitWindow* w, KitField* row, const void* value, int attr) {
    // The rows are the elements of g->spots that draw attaches to the area, hence the cast.
    const SpotRecord& r = *static_cast<const SpotRecord*>(value);
    const int d = g->demo;
    // The order here is the column order of the area; a column the area lacks is skipped below.
    const std::string texts[] = {station_name(r), program_of(r), show_share(spot_f32(r, SPOT_SHARE + 4 * d)),
                                 show_rating(spot_f32(r, SPOT_RATING + 4 * d), rounded()),
                                 show_thousands(spot_f32(r, SPOT_THOUSANDS + 4 * d), hundreds())};
    for (int i = 0; i < 5; i++)
        if (KitField* c = wk_area_column(row, i)) wk_format_field(w, c, fit_column(texts[i], c->at.width).c_str(), attr);
    return 0;
}

void draw() {
    for (int r = FIRST_ROW; r <= 20; r++) wk_write(r, 1, 78, "", 7);
    // The typed texts are filled again from the records before the forms are drawn, so they show
    // what an override or a projection changed elsewhere.
    load_texts();
    wk_draw_window(*g->w1.def);
    wk_draw_window(*g->w2.def);
    const Estimates& e = est();
    const int row = g->w2.at.row, col = g->w2.at.col;
    wk_write(row, col + 8, 48, group().label.c_str(), 7);
    for (int i = 0; i < 7; i++) {
        if (e.book_labels[size_t(i)].empty()) continue;
        std::string t = e.book_labels[size_t(i)] + " " + e.month_labels[size_t(i)] + e.year_labels[size_t(i)];
        wk_write(row + 3 + i, col + 1, 10, t.c_str(), 7);
    }
    // Entry 7, after the seven book slots, holds the month and year of the estimate; it labels
    // both the projection and the estimate line.
    std::string est_book = e.month_labels[7] + e.year_labels[7];
    wk_write(row + 10, col + 12, 5, est_book.c_str(), 7);
    wk_write(row + 11, col + 12, 5, est_book.c_str(), 7);
    for (KitField& f : g->shown) {
        std::string t = fit_column(shown_text(lower_text(f.name)), f.at.width);
        wk_format_field(&g->w2, &f, t.c_str(), f.attr);
    }
    KitForm* forms[2] = {&g->f1, &g->f2};
    // With win at -1 neither form is drawn as the current one.
    for (int i = 0; i < 2; i++) redraw_form(forms[i], g->win == i);
    if (g->area.def) {
        // Attached at each draw because load_group may have moved the records or changed their
        // number.
        wk_area_attach(&g->area, int(g->spots.size()), sizeof(SpotRecord), g->spots.data());
        g->area.current = g->spot;
        // Scrolls just far enough to show the current spot on the last row: with height 5 and spot
        // 7 the top is 3, showing 3 to 7.
        g->area.top = g->spot >= g->area.at.height ? g->spot - g->area.at.height + 1 : 0;
        wk_area_draw(&g->area);
    }
}

// The checks and hooks of the typed fields.
int check_mask(KitForm*, KitField*, const void* value) {
    const char* t = static_cast<const char*>(value);
    for (const char* p = t; *p; ++p)
        if (*p != ' ' && (*p < '1' || *p > '7')) {
            qb_bell();
            return 0;
        }
    // The characters are good by now; next, each chosen slot must hold a book in the header. The
    // message counts slots from 1.
    int mask = slots_of(t);
    for (int i = 0; i < 7; i++)
        if ((mask >> i & 1) && !g->s->head->books[size_t(i)]) {
            wk_message(MSG_SLOT_EMPTY, i + 1);
            return 0;
        }
    return 1;
}

void hook_mask(KitForm*, KitField*, void* value) {
    Estimates& e = est();
    int mask = slots_of(static_cast<const char*>(value));
    // Both fields share this hook, so the address of the buffer tells which mask was typed.
    if (value == g->top.hpms) e.hut_mask = int16_t(mask);
    else e.share_mask = int16_t(mask);
    // A projection needs both masks; with one still empty the groups are left as they are.
    if (!e.hut_mask || !e.share_mask) return;
    // Every group is marked but only the current one projected now. The others follow in
    // enter_group, or in trend_screen when leaving for a status above 3.
    for (StGroup& gr : e.groups) gr.reproject = 1;
    est_project_group(g->s, g->group);
    int keep = g->spot;
    load_group();
    g->spot = keep < int(g->spots.size()) ? keep : 0;
}

int check_figure(KitForm*, KitField* f, const void* value) {
    double v = 0;
    bool index = value == g->est.index;
    // An index must be a whole number from 1 to 999, so 110 passes and 110.5 does not, since
    // int(v) is 110. Share, rating and thousands also need a current spot; the HUT belongs to the
    // group and does not.
    if (figure(static_cast<const char*>(value), &v) && (!index || (v >= 1 && v <= 999 && v == int(v))) &&
        (index || lower_text(f->name) == "hut_est" || spot()))
        return 1;
    qb_bell();
    return 0;
}

void hook_figure(KitForm*, KitField*, void* value) {
    double v = 0;
    figure(static_cast<const char*>(value), &v);
    const int d = g->demo;
    // As in hook_mask, the buffer's address says which field was typed. Index and HUT act on the
    // group, the rest on the current spot alone.
    if (value == g->est.index) est_set_index(g->s, g->group, int(v));
    else if (value == g->est.hut) est_override_hut(g->s, g->group, d, float(v));
    else if (SpotRecord* r = spot()) {
        EstOverride what = value == g->est.share ? OVR_SHARE : value == g->est.rating ? OVR_RATING : OVR_THOUSANDS;
        // Thousands are typed in thousands but passed on in persons: 50 becomes 50000.
        est_override(g->s, g->group, r, d, what, float(what == OVR_THOUSANDS ? v * 1000 : v));
    }
    // Read again because a change of index or HUT can alter the other spots of the group as well.
    // The pointer r ends its use here.
    int keep = g->spot;
    load_group();
    g->spot = keep;
}

bool make_windows() {
    const WmbObject* o1 = wk_find_any("sc_trend", WMB_WINDOW);
    const WmbObject* o2 = wk_find_any("sc_trend2", WMB_WINDOW);
    if (!o1 || !o2) return false;
    g->w1 = wk_window(o1);
    g->w2 = wk_window(o2);
    wk_attach(&g->w1, &g->top);
    wk_attach(&g->w2, &g->est);
    g->d1[0] = text_field(offsetof(TopTexts, hpms), sizeof g->top.hpms);
    g->d1[1] = text_field(offsetof(TopTexts, shms), sizeof g->top.shms);
    struct { const char* name; size_t offset, size; } typed[] = {
        {"tr_index", offsetof(EstTexts, index), sizeof g->est.index},
        {"hut_est", offsetof(EstTexts, hut), sizeof g->est.hut},
        {"sh_est", offsetof(EstTexts, share), sizeof g->est.share},
        {"rtg_est", offsetof(EstTexts, rating), sizeof g->est.rating},
        {"thou_est", offsetof(EstTexts, thou), sizeof g->est.thou},
    };
    // Descriptor i belongs to entry i of the table above; the binding loop below relies on the
    // same order.
    for (int i = 0; i < 5; i++) g->d2[i] = text_field(typed[i].offset, typed[i].size);
    KitForm all1 = wk_form(&g->w1, &qb_screens), all2 = wk_form(&g->w2, &qb_screens);
    g->f1.win = &g->w1;
    g->f2.win = &g->w2;
    // Reserved ahead so that push_back does not move the fields whose addresses have gone to
    // wk_bind.
    g->f1.fields.reserve(2);
    g->f2.fields.reserve(5);
    for (KitField& f : all1.fields) {
        std::string n = lower_text(f.name);
        if (n == "hpms" || n == "shms") {
            g->f1.fields.push_back(f);
            wk_bind(&g->f1.fields.back(), &g->d1[n == "hpms" ? 0 : 1], check_mask, nullptr, hook_mask);
        } else {
            // Fields of the upper window that are not typed are only shown; draw fills them by
            // name through shown_text.
            g->shown.push_back(f);
        }
    }
    // Taken in the table's order, not the form's, so the fields run index, HUT, share, rating,
    // thousands. run relies on the first and last of them as the window's edges.
    for (int i = 0; i < 5; i++)
        if (KitField* f = wk_field(&all2, typed[i].name)) {
            g->f2.fields.push_back(*f);
            wk_bind(&g->f2.fields.back(), &g->d2[i], check_figure, nullptr, hook_figure);
        }
    for (KitField& f : all2.fields) {
        bool typed_field = false;
        for (const auto& t : typed) typed_field = typed_field || lower_text(f.name) == t.name;
        if (!typed_field) g->shown.push_back(f);
    }
    g->area = wk_area(wk_find_any("tr_wa2", WMB_WA2), nullptr);
    wk_area_bind(&g->area, format_row, nullptr);
    // False unless all seven typed fields were found; trend_screen then gives the screen up.
    return g->f1.fields.size() == 2 && g->f2.fields.size() == 5;
}

// The lines of both windows as the screen shows them.
std::vector<std::string> screen_lines() {
    std::vector<std::string> lines;
    for (int r = FIRST_ROW; r <= LAST_ROW; r++) {
        std::string s;
        // The outermost column on each side is left out.
        for (int c = 1; c < CON_COLS - 1; c++) {
            uint8_t ch = con_get(r, c).ch;
            // Anything outside printable ASCII, such as line-drawing characters, becomes a blank,
            // so columns keep their places.
            s += ch >= 32 && ch < 127 ? char(ch) : ' ';
        }
        lines.push_back(s);
    }
    return lines;
}

// Menu value 28: the chosen demographics one after the other, every spot
// of every group with both windows.
void print() {
    int mask = pr_demo(*g->s->head);
    if (!mask) return;
    ReportOut out;
    if (!start_report(&qb_screens, qb_options, qb_ctl, &out)) return;
    // Printing walks the live screen state through groups and spots, so the user's place is kept
    // here and put back at the end.
    const int keep_demo = g->demo, keep_group = g->group, keep_spot = g->spot, keep_win = g->win;
    // One record for all demographics, so the page numbers run on from one to the next.
    PagedReport rep;
    rep.out = &out;
    rep.title = "ESTIMATES AND TRENDS";
    rep.lines_per_page = qb_ctl.page_lines;
    g->win = -1;
    for (int d = 0; d < 3; d++) {
        if (!(mask >> d & 1)) continue;
        g->demo = d;
        for (int k = 0; k < int(est().groups.size()) && !out.error; k++) {
            enter_group(k);
            // At least one pass, so that a group without spots still prints once, with its spot
            // fields empty.
            for (int n = 0; n < std::max(1, int(g->spots.size())) && !out.error; n++) {
                g->spot = n;
                // Must come before screen_lines, which reads the text back from the console.
                draw();
                paged_block(&rep, screen_lines());
            }
        }
    }
    close_report(&out);
    g->demo = keep_demo;
    g->win = keep_win;
    // Loads the user's group again and sets the spot to 0, so the kept spot can only be restored
    // after it.
    enter_group(keep_group);
    g->spot = keep_spot < int(g->spots.size()) ? keep_spot : 0;
}

// Menu value 4: costs by daypart or by station; false after Esc.
bool cost_menu() {
    const WmbObject* o = wk_find_any("co2_menu", WMB_MENU);
    // Without the menu the cost mode stays as it is and the costs open all the same.
    if (!o) return true;
    KitMenu m = wk_menu(&qb_screens, *o);
    int end = 0;
    int v = wk_menu_run(&m, &end);
    if (end == WK_ALT_F10) qb_quit();
    if (v == MENU_NONE) return false;
    g->s->block.cost_mode = int16_t(v);
    return true;
}

// The result of the key handler: the status to leave with, or -100 to stay.
constexpr int STAY = -100;
int act(int r) {
    switch (r) {
    case KEY_DONE: return STAY;
    case ITEM_PRINT: print(); return STAY;
    case ITEM_OVERVIEW:
        estimate_overview(g->s);
        // The overview may have set another status; 3 is this screen's own and means staying.
        return qb_status == 3 ? STAY : qb_status;
    case ITEM_COSTS: return cost_menu() ? 4 : STAY;
    case ITEM_LINES: return 2;
    // These menu values are themselves the statuses to leave with.
    case 0: case 2: case 5: case 6: case 8: case 9: case 10: return r;
    default: break;
    }
    // A demographic of the menu: it becomes the current one only if the header names it; otherwise
    // the bell sounds.
    if (r >= DEMO_ITEM && r < DEMO_ITEM + 3 && !g->s->head->demos[size_t(r - DEMO_ITEM)].empty()) {
        g->demo = r - DEMO_ITEM;
        return STAY;
    }
    qb_bell();
    return STAY;
}

// The same field's move off the edge of a window: the value taken first.
bool take(KitForm* f) {
    // A tab makes the form accept the typed value. It counts as taken if the form reports so or
    // the current field has moved; otherwise the cursor stays for a correction.
    int at = f->current;
    return wk_edit_key(f, '\t') || f->current != at;
}

int run() {
    for (;;) {
        draw();
        con_cursorvisible(true);
        KitForm* f = g->win == 0 ? &g->f1 : &g->f2;
        KitWindow* w = g->win == 0 ? &g->w1 : &g->w2;
        int key = wk_getkey();
        const int at = f->current, n = int(f->fields.size());
        // Pages through the groups in the upper window and through the spots in the lower. The
        // typed value must be accepted first, and at either end nothing moves.
        if (key == WK_PGUP || key == WK_PGDN) {
            if (!wk_edit_key(f, key)) continue;
            int step = key == WK_PGDN ? 1 : -1;
            if (g->win == 0) {
                int k = g->group + step;
                if (k >= 0 && k < int(est().groups.size())) enter_group(k);
            } else {
                int k = g->spot + step;
                if (k >= 0 && k < int(g->spots.size())) g->spot = k;
            }
            continue;
        }
        // Enter or Down on the last field, or Up on the first, crosses to the other window.
        bool down = (key == WK_ENTER || key == WK_DOWN) && at == n - 1;
        bool up = key == WK_UP && at == 0;
        if (down || up) {
            if (!take(f)) continue;
            g->win ^= 1;
            KitForm* other = g->win == 0 ? &g->f1 : &g->f2;
            // Going down lands on the first field of the other window, going up on its last.
            other->current = down ? 0 : int(other->fields.size()) - 1;
            continue;
        }
        if (key == WK_F10) {
            // The field is taken first, since it may be the very mask tested below.
            if (!wk_edit_key(f, key)) continue;
            if (!est().share_mask) {
                wk_message(MSG_NEED_SHARE_BOOK);
                continue;
            }
            if (!est().hut_mask) {
                wk_message(MSG_NEED_HUT_BOOK);
                continue;
            }
        } else if (!wk_edit_key(f, key)) {
            // Keys the form deals with itself end here; the rest go on to the menu handler.
            continue;
        }
        int r = qb_key_handler(w, "tr_menu", key);
        // Esc goes back to the lines, status 2, and unlike F10 does not ask for the masks.
        int status = act(r == WK_ESC ? ITEM_LINES : r);
        if (status != STAY) return status;
    }
}

}  // namespace

void trend_screen(Session* s) {
    // The rest of the screen indexes the groups without a check, so an empty list must turn back
    // here.
    if (!s->estimates || s->estimates->groups.empty()) {
        wk_message(MSG_NEED_DAYPARTS);
        qb_status = 2;
        return;
    }
    Trend t;
    t.s = s;
    // The helpers work through g, which points at a local; the former value is put back on both
    // ways out below.
    Trend* outer = g;
    g = &t;
    if (!make_windows()) {
        g = outer;
        screen_not_built("estimates and trends");
        return;
    }
    enter_group(0);
    int status = run();
    con_cursorvisible(false);
    spot_flush(s);
    // Leaving for a later step, such as 4 for the costs, projects the groups still marked from a
    // mask change. Going back with 2 leaves their marks in place.
    if (status > 3) est_project_marked(s);
    qb_status = status;
    g = outer;
}
