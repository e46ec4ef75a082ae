/*
 * Runs the entry screen for a session's dayparts, four lines at a time, in one of four window
 * styles. Each daypart has a DpLine of texts that the form edits; a field's check accepts or
 * refuses the text, and its hook carries it into the daypart and usually has load write the texts
 * anew. The functions share the running Screen through g. For each key, time_periods_screen draws,
 * places the form on the current line and passes the key on. enter_line and leave_line bracket the
 * work on a line so that its changes are noticed, and validate guards the exit with status 3.
 */
#include "tvbuy/quilbex/tpscreen.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/dpcheck.h"
#include "tvbuy/quilbex/dpgoals.h"
#include "tvbuy/quilbex/formtext.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/screens.h"

namespace {

// Each line takes three screen rows, so slot 2 of the window lies 6 rows below slot 0.
constexpr int LINES_SHOWN = 4, LINE_ROWS = 3;
// Indexed by the style, whose bits STYLE_SECOND and STYLE_ZONES combine to 0 to 3. The field names
// follow the same number plus one, as in "tp1_start".
const char* const WINDOWS[4] = {"sc1_time", "sc2_time", "sc3_time", "sc4_time"};
// Values of the menu items. They come in pairs, and set_items puts into the menu the one of each
// pair that applies at the moment.
enum : int {
    ITEM_COMBINE = 67, ITEM_SINGLE = 68, ITEM_GOALS = 69, ITEM_ZONES = 70, ITEM_GROUP = 71, ITEM_UNGROUP = 72,
};

// A line's texts as the screen shows them.
struct DpLine {
    // The form's fields point into these buffers by offset, so a field's address also tells which
    // line it belongs to (line_of_field).
    char start[8], end[8], code[DP_CODE_CHARS + 1], def[DP_DEF_CHARS + 1], days[8];
    int16_t by_day, by_half_hour;
    char grp[7], grpp[7], cost[11], costp[7], cpp[10], cpm[10];
    char astart[8], mon[8];
    char stations[41];
    char start2[8], end2[8], days2[8];
};

// Zero figures become empty texts here, as on the lines.
struct Totals {
    char grp[9], grpp[8], cost[13], costp[8], cpp[10], cpm[10];
};

struct Screen {
    Session* s = nullptr;
    std::vector<Daypart>* set = nullptr;
    int style = 0;
    bool flagged = false, grouped = false;
    // Holds indexes into the set, so a position on the screen goes through this list before it
    // names a daypart.
    std::vector<size_t> shown;     // the lines shown (all, or the group heads)
    size_t cur = 0, top = 0;       // in `shown`
    // Must keep the length and order of the set, as line_of_field takes an index here for an index
    // there.
    std::vector<DpLine> recs;      // one per line of the set
    // The serialized daypart, which leave_line compares with the line as it then stands.
    std::vector<uint8_t> entered;  // the current line's bytes when it became current
    size_t existed = 0;            // lines when the screen was entered
};
// Set by time_periods_screen to its own local Screen and put back to the former value when it
// ends; the helpers here may run only in between.
Screen* g = nullptr;

std::string real_text(double v, const char* fmt) {
    if (v <= 0) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Names are joined up to 34 characters and the rest counted: with two left out the text ends in "
// +2". A long name is passed over while a shorter one after it may still fit. The longest result,
// 34 and a suffix of 4, fits the 41-byte field. A bit with no station in the list shows as "?".
std::string station_names(uint32_t mask) {
    std::string s;
    int more = 0;
    const std::vector<StationEntry>* list = g->s->stations ? &*g->s->stations : nullptr;
    for (size_t k = 0; k < 32; k++) {
        if (!(mask >> k & 1)) continue;
        std::string name = list && k < list->size() ? (*list)[k].name : "?";
        if (s.size() + name.size() + 1 > 34) {
            more++;
            continue;
        }
        if (!s.empty()) s += ' ';
        s += name;
    }
    if (more) s += " +" + std::to_string(more);
    return s;
}

// Bit 0 is book 1: bits 0 and 2 set (5) give "13". hook_books is the inverse.
std::string book_digits(int bits) {
    std::string s;
    for (int i = 0; i < 7; i++)
        if (bits >> i & 1) s += char('1' + i);
    return s;
}

// Rewrites every text of a line from its daypart, so what was typed is replaced by the program's
// own form of it.
void load(size_t i) {
    const Daypart& d = (*g->set)[i];
    DpLine& r = g->recs[i];
    PUT(r.start, show_time(d.start));
    PUT(r.end, show_time(d.end));
    PUT(r.code, d.code);
    PUT(r.def, d.def);
    PUT(r.days, show_days(d.days));
    r.by_day = d.by_day;
    r.by_half_hour = d.by_half_hour;
    PUT(r.grp, real_text(d.grp_goal, "%.1f"));
    PUT(r.grpp, real_text(d.grp_pct, "%.1f"));
    PUT(r.cost, d.cost_goal > 0 ? show_money(d.cost_goal) : "");
    PUT(r.costp, real_text(d.cost_pct, "%.1f"));
    PUT(r.cpp, d.cpp_goal > 0 ? show_cpp(d.cpp_goal) : "");
    PUT(r.cpm, d.cpm_goal > 0 ? show_cpp(d.cpm_goal) : "");
    PUT(r.astart, show_time(d.adj_start));
    PUT(r.mon, book_digits(d.adj_books));
    PUT(r.stations, station_names(d.stations));
    PUT(r.start2, show_time(d.start2));
    PUT(r.end2, show_time(d.end2));
    PUT(r.days2, show_days(d.days2));
}

// The records may move in memory here; place sets the window's pointer to them again before the
// next key is edited.
void load_all() {
    g->recs.assign(g->set->size(), DpLine{});
    for (size_t i = 0; i < g->set->size(); i++) load(i);
}

void pick_shown() {
    g->shown.clear();
    for (size_t i = 0; i < g->set->size(); i++)
        if (!g->grouped || (*g->set)[i].head) g->shown.push_back(i);
    if (g->shown.empty()) g->shown.push_back(0);
    if (g->cur >= g->shown.size()) g->cur = g->shown.size() - 1;
    if (g->cur < g->top) g->top = g->cur;
    if (g->cur >= g->top + LINES_SHOWN) g->top = g->cur - LINES_SHOWN + 1;
}

// Works only for an address inside g->recs: the byte distance from the first record, divided by
// the record size, is the line. Hooks get such an address; checks get a copy and cannot use this.
size_t line_of_field(void* value) {
    return size_t(static_cast<char*>(value) - reinterpret_cast<char*>(g->recs.data())) / sizeof(DpLine);
}

Daypart& line_at(void* value) { return (*g->set)[line_of_field(value)]; }

GoalBase base() { return goal_base(*g->s->head, qb_options.opt_fix); }

// The checks and hooks of the fields.
int check_time(KitForm*, KitField*, const void* value) {
    // A nonzero result of time_entry is the number of the message to show. The code itself is
    // dropped; the hook works it out again.
    int16_t code = 0;
    int rc = time_entry(static_cast<const char*>(value), &code);
    if (rc) wk_message(rc);
    return rc == 0;
}

int16_t time_of(const void* value) {
    int16_t code = 0;
    time_entry(static_cast<const char*>(value), &code);
    return code;
}

// One hook for the five time fields, with the member as template argument. daypart_second_marks
// follows the change, and load comes last so that the texts show what both did.
template <int16_t Daypart::*Member>
void hook_time(KitForm*, KitField*, void* value) {
    Daypart& d = line_at(value);
    d.*Member = time_of(value);
    daypart_second_marks(&d);
    load(line_of_field(value));
}

// Returns 1 to accept and 0 to refuse, like the other checks here.
int check_days(KitForm*, KitField*, const void* value) {
    int16_t days = 0;
    if (days_entry(static_cast<const char*>(value), &days)) return 1;
    qb_bell();
    return 0;
}

template <int16_t Daypart::*Member>
void hook_days(KitForm*, KitField*, void* value) {
    Daypart& d = line_at(value);
    days_entry(static_cast<const char*>(value), &(d.*Member));
    load(line_of_field(value));
}

void hook_code(KitForm*, KitField*, void* value) {
    std::string code;
    for (const char* p = static_cast<const char*>(value); *p; ++p)
        if (*p != ' ') code += char(std::toupper(static_cast<unsigned char>(*p)));
    // Blanks are gone and letters are upper case by now. The call gets the whole set and not one
    // line, so the texts of all lines are loaded again.
    daypart_set_code(g->set, line_of_field(value), code);
    load_all();
}

void hook_def(KitForm*, KitField*, void* value) {
    std::string t = static_cast<const char*>(value);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    line_at(value).def = t;
}

// The choice fields edit the numbers in the DpLine directly, so the new value is read from there
// and not from a text. The field's name tells which of the two it was.
void hook_breakout(KitForm*, KitField* f, void* value) {
    Daypart& d = line_at(value);
    DpLine& r = g->recs[line_of_field(value)];
    if (f->name.find("brday") != std::string::npos || f->name.find("BRDAY") != std::string::npos) d.by_day = r.by_day;
    else d.by_half_hour = r.by_half_hour;
    daypart_second_marks(&d);
}

// A goal: a number, on a group head only (cost per thousand in the ZRX area).
int check_goal(KitForm* form, KitField* f, const void* value) {
    double v = 0;
    bool cpm = f->name.find("cpm") != std::string::npos || f->name.find("CPM") != std::string::npos;
    // The line is the one whose texts the form edits (the value is a copy).
    size_t i = size_t(static_cast<DpLine*>(form->win->values) - g->recs.data());
    // Refused on a line that is not a group head, and for the cost per thousand outside the ZRX
    // area, even when the figure itself is well formed.
    if (figure_entry(static_cast<const char*>(value), &v) && (*g->set)[i].head &&
        (!cpm || g->s->head->area == AREA_ZRX))
        return 1;
    qb_bell();
    return 0;
}

// One hook for the six goal fields. The goal function gets the whole line and the base, so it can
// set figures besides the one typed; the line is therefore loaded in full and the form redrawn.
template <void (*Goal)(Daypart*, const GoalBase&, double)>
void hook_goal(KitForm* form, KitField*, void* value) {
    double v = 0;
    figure_entry(static_cast<const char*>(value), &v);
    Goal(&line_at(value), base(), v);
    load(line_of_field(value));
    wk_redraw(form);
}

// Blanks and the digits 1 to 7 pass, one for each book slot of the header. An empty text passes
// too and clears the books.
int check_books(KitForm*, KitField*, const void* value) {
    for (const char* p = static_cast<const char*>(value); *p; ++p)
        if (*p != ' ' && (*p < '1' || *p > '7')) {
            qb_bell();
            return 0;
        }
    return 1;
}

// Order and repeats do not matter: "311" sets bits 2 and 0, is kept as 5 and is shown again as
// "13".
void hook_books(KitForm*, KitField*, void* value) {
    int bits = 0;
    for (const char* p = static_cast<const char*>(value); *p; ++p)
        if (*p >= '1' && *p <= '7') bits |= 1 << (*p - '1');
    line_at(value).adj_books = int16_t(bits);
    load(line_of_field(value));
}

// Used for the stations field, which has no hook: its text does not reach the mask, which
// pick_stations changes.
int check_none(KitForm*, KitField*, const void*) { return 1; }

// The fields of a line: their name after the style's prefix and binding.
struct Binding {
    const char* suffix;
    size_t offset, size;
    KitCheck check;
    KitHook hook;
    // True for a number edited as a choice, false for a text of `size` bytes.
    bool choice;
};
// Expands to two initializers, the offset and the size, and so fills two members of a Binding.
#define TXT(m) offsetof(DpLine, m), sizeof(DpLine::m)
const Binding BINDINGS[] = {
    {"start", TXT(start), check_time, hook_time<&Daypart::start>, false},
    {"end", TXT(end), check_time, hook_time<&Daypart::end>, false},
    {"code", TXT(code), nullptr, hook_code, false},
    {"def", TXT(def), nullptr, hook_def, false},
    {"days", TXT(days), check_days, hook_days<&Daypart::days>, false},
    {"brday", offsetof(DpLine, by_day), 2, nullptr, hook_breakout, true},
    {"brhh", offsetof(DpLine, by_half_hour), 2, nullptr, hook_breakout, true},
    {"grp", TXT(grp), check_goal, hook_goal<goal_grp>, false},
    {"grpp", TXT(grpp), check_goal, hook_goal<goal_grp_pct>, false},
    {"cost", TXT(cost), check_goal, hook_goal<goal_cost>, false},
    {"costp", TXT(costp), check_goal, hook_goal<goal_cost_pct>, false},
    {"cpp", TXT(cpp), check_goal, hook_goal<goal_cpp>, false},
    {"cpm", TXT(cpm), check_goal, hook_goal<goal_cpm>, false},
    {"astart", TXT(astart), check_time, hook_time<&Daypart::adj_start>, false},
    {"mon", TXT(mon), check_books, hook_books, false},
    {"stations", TXT(stations), check_none, nullptr, false},
    {"start2", TXT(start2), check_time, hook_time<&Daypart::start2>, false},
    {"end2", TXT(end2), check_time, hook_time<&Daypart::end2>, false},
    {"days2", TXT(days2), check_days, hook_days<&Daypart::days2>, false},
};

// One style's window with its line fields bound, placed for a slot.
struct View {
    // Stays null when the window is not found; the screen's loop tests it before use.
    const WmbObject* def = nullptr;
    KitWindow w;
    KitForm form;
    std::vector<KitDescriptor> descs;
    // Kept apart from the fields because place overwrites the rows in the fields themselves.
    std::vector<int> rows;          // each line field's row for the first slot
    std::vector<KitField> heading;  // the book headings
};

void make_view(View* v, int style) {
    v->def = wk_find_any(WINDOWS[style], WMB_WINDOW);
    v->w = wk_window(v->def);
    KitForm all = wk_form(&v->w, &qb_screens);
    // Reserved ahead because wk_bind is given the address of each descriptor, which must not move
    // as more are added.
    v->descs.reserve(std::size(BINDINGS));
    v->form.fields.reserve(all.fields.size());   // fields point at their own texts
    std::string prefix = "tp" + std::to_string(style + 1) + "_";
    for (KitField& f : all.fields) {
        std::string n = lower_text(f.name);
        if (n == prefix + "months1" || n == prefix + "months2") {
            v->heading.push_back(f);
            continue;
        }
        for (const Binding& b : BINDINGS) {
            // The whole name is compared, so "cost" does not also take the field "costp". A window
            // field matching no suffix is left out of the form.
            if (n != prefix + b.suffix) continue;
            v->descs.push_back(b.choice ? kit_choices(b.offset, {}) : text_field(b.offset, b.size));
            v->form.fields.push_back(f);
            KitField& nf = v->form.fields.back();
            wk_bind(&nf, &v->descs.back(), b.check, nullptr, b.hook);
            v->rows.push_back(f.at.row);
        }
    }
    // The form points into its own View, so a View must stay where it is once made.
    v->form.win = &v->w;
}

// Counts from the first slot's row each time, so repeated calls do not add up: a field on row 5
// goes to row 11 for slot 2.
void place(View* v, size_t slot, size_t line) {
    for (size_t i = 0; i < v->form.fields.size(); i++) v->form.fields[i].at.row = v->rows[i] + int(slot) * LINE_ROWS;
    v->w.values = &g->recs[line];
}

void draw_totals() {
    if (g->style & STYLE_ZONES) return;
    const WmbObject* o = wk_find_any("tp_tot", WMB_WINDOW);
    if (!o) return;
    GoalTotals t = goal_totals(*g->set, base(), g->grouped);
    Totals r{};
    PUT(r.grp, real_text(t.grp, "%.1f"));
    PUT(r.grpp, real_text(t.grp_pct, "%.1f"));
    PUT(r.cost, t.cost > 0 ? show_money(t.cost) : "");
    PUT(r.costp, real_text(t.cost_pct, "%.1f"));
    PUT(r.cpp, t.cpp > 0 ? show_cpp(t.cpp) : "");
    PUT(r.cpm, t.cpm > 0 ? show_cpp(t.cpm) : "");
    KitWindow w = wk_window(o);
    wk_draw_window(*o);
    KitForm f = wk_form(&w, &qb_screens);
    // The values are matched to the window's fields by position, so this order must be that of the
    // fields in "tp_tot".
    const char* vals[] = {r.grp, r.grpp, r.cost, r.costp, r.cpp, r.cpm};
    for (size_t i = 0; i < f.fields.size() && i < 6; i++)
        wk_format_field(&w, &f.fields[i], vals[i], f.fields[i].attr);
}

void draw(View* v) {
    for (int r = 2; r <= 20; r++) wk_write(r, 1, 78, "", 7);   // menus and windows gone
    wk_draw_window(*v->def);
    for (KitField& h : v->heading) {
        bool first = lower_text(h.name).find("months1") != std::string::npos;
        std::string t;
        // The first heading covers book slots 0 to 3, the second 4 to 6; an empty slot shows as
        // dashes so that the columns stay in line.
        for (int slot = first ? 0 : 4; slot < (first ? 4 : 7); slot++)
            t += (g->s->head->books[size_t(slot)] ? book_short(g->s->head->books[size_t(slot)]) : "-----") + " ";
        wk_format_field(&v->w, &h, t.c_str(), h.attr);
    }
    // The callback moves the one form from slot to slot as the lines are drawn. It is left
    // wherever the last call put it, and the screen's loop places it on the current line again.
    draw_lines(&v->form, g->top, LINES_SHOWN, g->shown.size(), g->cur, true,
               [v](size_t slot, size_t k) { place(v, slot, g->shown[k]); });
    draw_totals();
}

// Uses the writer of the dayparts, so two lines count as equal when they would be written alike.
std::vector<uint8_t> bytes_of(const Daypart& d) {
    ByteWriter w;
    dayparts_write(&w, {d});
    return w.out;
}

// Takes a position in `shown`, not a line of the set. pick_shown may pull the cursor back into
// range, so the bytes are taken after it.
void enter_line(size_t k) {
    g->cur = k;
    pick_shown();
    g->entered = bytes_of((*g->set)[g->shown[g->cur]]);
}

// The current line left: its changed flag when its bytes differ.
void leave_line() {
    Daypart& d = (*g->set)[g->shown[g->cur]];
    // A change that was undone before leaving leaves the line unmarked.
    if (bytes_of(d) == g->entered) return;
    d.changed = 1;
    // Lines added on this screen lie past `existed` and do not cause this call.
    if (g->shown[g->cur] < g->existed) end_sch(g->s);
}

// Returns false with a message when the set is full. Grouping is switched off so that the new line
// is listed whether or not it is a group head.
bool add_line() {
    if (g->set->size() >= size_t(MAX_DAYPARTS)) {
        wk_message(MSG_LINES, MAX_DAYPARTS);
        return false;
    }
    g->set->push_back(daypart_next(*g->set));
    g->recs.push_back(DpLine{});
    load(g->set->size() - 1);
    g->grouped = false;
    pick_shown();
    return true;
}

// The station list to choose from: Enter turns the station on or off, Esc ends.
void pick_stations(size_t line) {
    const WmbObject* o = wk_find_any("tp_stmenu", WMB_MENU);
    if (!o || !g->s->stations) return;
    Daypart& d = (*g->set)[line];
    for (;;) {
        // Built anew on each pass, so the stars follow the station just switched.
        KitMenu m = wk_menu(&qb_screens, *o);
        m.items.clear();
        for (size_t k = 0; k < g->s->stations->size(); k++) {
            std::string label = std::string(d.stations >> k & 1 ? "*" : " ") + (*g->s->stations)[k].name;
            m.items.push_back({label, "", "", uint16_t(k)});
        }
        int end = 0;
        int v = wk_menu_run(&m, &end);
        if (end == WK_ALT_F10) qb_quit();
        if (v == MENU_NONE) break;
        // The item's value is the station's place in the list, which is also its bit in the mask:
        // choosing the third station flips bit 2.
        d.stations ^= uint32_t(1) << v;
    }
    load(line);
}

// Whichever item of a pair the menu holds is replaced by the one that leads away from the present
// state; its prompt is kept.
void set_items(KitMenu* m) {
    for (KitMenuItem& it : m->items) {
        if (it.value == ITEM_COMBINE || it.value == ITEM_SINGLE) {
            bool second = g->style & STYLE_SECOND;
            it = {second ? " Single Times" : " Combine Times", second ? "S" : "C", it.prompt,
                  uint16_t(second ? ITEM_SINGLE : ITEM_COMBINE)};
        } else if (it.value == ITEM_GOALS || it.value == ITEM_ZONES) {
            bool zones = g->style & STYLE_ZONES;
            it = {zones ? " Goals" : " Time Zones", zones ? "G" : "T", it.prompt, uint16_t(zones ? ITEM_GOALS : ITEM_ZONES)};
        } else if (it.value == ITEM_GROUP || it.value == ITEM_UNGROUP) {
            it = {g->grouped ? " Un - Group" : " Re - Group", g->grouped ? "U" : "R", it.prompt,
                  uint16_t(g->grouped ? ITEM_UNGROUP : ITEM_GROUP)};
        }
    }
}

// The percentage message takes its goal as an int, the others as a long. An answer of 0 lets
// dayparts_percentages go on.
bool proceed(int message, double sum, long goal) {
    return message == MSG_GRP_PCT ? ask_two(message, 'p', 'm', sum, int(goal)) == 0
                                  : ask_two(message, 'p', 'm', sum, goal) == 0;
}

// Menu value 3: the set checked line by line, then the percentages.
bool validate(View views[4]) {
    // The check gets the set itself and may alter it, so texts and list are renewed before
    // anything is reported.
    DpCheck c = dayparts_validate(g->set);
    load_all();
    pick_shown();
    for (size_t i : c.switched) {
        (void)i;
        wk_message(MSG_DP_SWITCHED);
    }
    if (c.message) {
        wk_message(c.message);
        // The window is changed to the one that has the faulty field. The zones come up only in a
        // flagged market, the one kind where the menu offers them.
        if (c.where == DP_ZONES && g->flagged) g->style |= STYLE_ZONES;
        if (c.where == DP_SECOND) g->style |= STYLE_SECOND;
        // Ungrouped first, since the line at fault may not be a group head and would be missing
        // from the list.
        g->grouped = false;
        pick_shown();
        for (size_t k = 0; k < g->shown.size(); k++)
            if (g->shown[k] == c.line) enter_line(k);
        // Indexed by c.where, so the order must be that of the DP_ values.
        static const char* const first_field[] = {"start", "code", "days", "stations", "astart", "start2"};
        View& v = views[g->style];
        std::string want = "tp" + std::to_string(g->style + 1) + "_" + first_field[c.where];
        for (size_t i = 0; i < v.form.fields.size(); i++)
            if (lower_text(v.form.fields[i].name) == want) v.form.current = int(i);
        return false;
    }
    if (c.stale) g->s->block.estimates_stale = 1;
    // A false result keeps the user on the screen, with the checked set as it is.
    if (!dayparts_percentages(g->set, &*g->s->head, proceed)) return false;
    load_all();
    return true;
}

}  // namespace

// Reads two forms. Seven characters with a dot or dash among them go by position: "M.W.F.." gives
// bits 0, 2 and 4, or 21. Otherwise the letters must come in week order: "MWF" also gives 21, "SS"
// gives 96 and a lone "S" the first of the two, 32. "FM" and "MM" are refused because the search
// only moves forward. An empty text gives 0 and is accepted; on refusal *days is untouched.
bool days_entry(const char* text, int16_t* days) {
    static const char letters[] = "MTWRFSS";
    std::string t;
    for (const char* p = text; *p; ++p)
        if (*p != ' ') t += char(std::toupper(static_cast<unsigned char>(*p)));
    int bits = 0;
    if (t.size() == 7 && t.find_first_of(".-") != std::string::npos) {
        for (int i = 0; i < 7; i++) {
            if (t[size_t(i)] == letters[i]) bits |= 1 << i;
            else if (t[size_t(i)] != '.' && t[size_t(i)] != '-') return false;
        }
    } else {
        int at = 0;
        for (char c : t) {
            while (at < 7 && letters[at] != c) at++;
            if (at == 7) return false;
            bits |= 1 << at++;
        }
    }
    *days = int16_t(bits);
    return true;
}

// The session must have its header and at least one daypart. Leaves with qb_status set to 0, 1 or
// 3, which tells the caller where to go next.
void time_periods_screen(Session* s) {
    Screen scr;
    scr.s = s;
    scr.set = &*s->dayparts;
    scr.flagged = s->head->market_flag != 0;
    scr.style = scr.flagged ? STYLE_ZONES : 0;
    scr.existed = scr.set->size();
    Screen* outer = g;
    g = &scr;
    load_all();
    pick_shown();
    View views[4];
    for (int st = 0; st < 4; st++) make_view(&views[st], st);
    const WmbObject* menu_obj = wk_find_any(scr.flagged ? "tp2_menu" : "tp_menu", WMB_MENU);
    enter_line(0);
    int last_style = -1;
    for (;;) {
        View& v = views[scr.style];
        if (!v.def || v.form.fields.empty()) {
            qb_status = 1;
            break;
        }
        if (scr.style != last_style) {
            v.form.current = 0;
            last_style = scr.style;
        }
        draw(&v);
        // Needed after each draw, which leaves the form on another slot, and after any growth of
        // the records, which may move them.
        place(&v, scr.cur - scr.top, scr.shown[scr.cur]);
        wk_redraw(&v.form);
        con_cursorvisible(true);
        int key = wk_getkey();
        KitField* f = &v.form.fields[size_t(v.form.current)];
        int n = int(v.form.fields.size());
        bool on_stations = lower_text(f->name).find("stations") != std::string::npos;
        // The line's entry bytes are not renewed here, so leave_line still sees a changed station
        // mask.
        if (on_stations && key == ' ') {
            pick_stations(scr.shown[scr.cur]);
            continue;
        }
        if (key == WK_DEL) {
            // The last line cannot be deleted, because the rest of the screen relies on there
            // being one.
            if (scr.set->size() > 1) {
                if (scr.shown[scr.cur] < scr.existed) end_sch(s);
                daypart_delete(scr.set, scr.shown[scr.cur]);
                load_all();
                pick_shown();
                enter_line(std::min(scr.cur, scr.shown.size() - 1));
            } else {
                qb_bell();
            }
            continue;
        }
        int at = v.form.current;
        bool last_field = at == n - 1, first_field = at == 0;
        // Enter, Down and Tab leave the line from its last field, and so does Right there;
        // elsewhere they stay with the form.
        bool forward = key == WK_ENTER || key == WK_DOWN || key == '\t' || (key == WK_RIGHT && last_field);
        bool back = key == WK_UP || key == WK_SHIFT_TAB;
        if ((forward && last_field) || (back && first_field) || key == WK_PGDN || key == WK_PGUP) {
            // Off the line: its field taken first, then the next or the one before.
            int pass = key == WK_PGDN || key == WK_PGUP ? key : back ? int(WK_SHIFT_TAB) : int('\t');
            if (!wk_edit_key(&v.form, pass) && v.form.current == at) continue;   // refused
            // Must come before the cursor moves, as it compares the current line with the bytes
            // taken on entering it.
            leave_line();
            bool down = forward || key == WK_PGDN;
            // Going down from the last line shown adds one. When the set is full, the cursor stays
            // on the same field and the line is entered afresh.
            if (down && scr.cur + 1 >= scr.shown.size() && !add_line()) {
                v.form.current = at;
                enter_line(scr.cur);
                continue;
            }
            bool up = !down && scr.cur > 0;
            if (down) enter_line(std::min(scr.cur + 1, scr.shown.size() - 1));
            else enter_line(up ? scr.cur - 1 : 0);
            // Going back lands on the last field of the line above; going down, or back from the
            // top line, on the first field.
            v.form.current = down || !up ? 0 : n - 1;
            continue;
        }
        // False means the form has dealt with the key or refused it; what passes is a key for the
        // menu or the program.
        if (!wk_edit_key(&v.form, key)) continue;
        // The line is closed before the handler runs and entered again after it, so an edit is
        // marked even if the handler leads off the screen.
        leave_line();
        int r = KEY_DONE;
        if (key == WK_F10 && menu_obj) {
            KitMenu m = wk_menu(&qb_screens, *menu_obj);
            set_items(&m);
            r = qb_key_handler_menu(&v.w, &m, key);
        } else {
            r = qb_key_handler(&v.w, "", key);
        }
        enter_line(scr.cur);
        if (r == KEY_DONE) continue;
        if (r == ITEM_COMBINE || r == ITEM_SINGLE) {
            scr.style ^= STYLE_SECOND;
            continue;
        }
        // Outside a flagged market this is not taken, and the choice ends at the bell below.
        if ((r == ITEM_GOALS || r == ITEM_ZONES) && scr.flagged) {
            scr.style ^= STYLE_ZONES;
            continue;
        }
        if (r == ITEM_GROUP || r == ITEM_UNGROUP) {
            scr.grouped = r == ITEM_GROUP;
            // Positions in the old list mean other lines in the new one, so the cursor starts
            // again at the top.
            scr.cur = scr.top = 0;
            pick_shown();
            enter_line(0);
            continue;
        }
        // The one way out that requires the set to pass validate; values 0 and 1 and Esc leave
        // without it.
        if (r == 3) {
            if (!validate(views)) continue;
            qb_status = 3;
            break;
        }
        if (r == 0 || r == 1) {
            qb_status = r;
            break;
        }
        if (r == WK_ESC) {
            qb_status = 1;
            break;
        }
        qb_bell();
    }
    con_cursorvisible(false);
    // A different number of lines than on entry makes the estimates stale, whichever way the
    // screen was left.
    if (scr.set->size() != scr.existed) s->block.estimates_stale = 1;
    g = outer;
}
