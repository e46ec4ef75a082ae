/*
 * Shows the schedule's lines in a window, takes what is typed into them and prints them. One form
 * serves all the lines: it is moved to the rows of a line and pointed at that line's texts in
 * recs. A key goes through view_key to the form, whose hooks pass the typed value to the line
 * functions and then rebuild the texts from the spot records. Moving to another line goes through
 * go_to_line, which keeps the current line, its texts and the scroll position in step. view_make
 * must succeed before the rest of the view is used.
 */
#include "tvbuy/quilbex/schedview.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/formtext.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/printing.h"
#include "tvbuy/quilbex/schedlines.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotsched.h"

namespace {

constexpr size_t LINE_ROWS = 3;
// The hooks are not handed the view, so view_draw and view_key set this before the form can call
// one.
SchedView* g = nullptr;   // the view whose fields are being edited

// Spots per week in at most six places: two decimals, fewer when wide.
std::string per_week_text(float v) {
    // Written this way round so that a NaN gives a blank too, as zero and negative rates do.
    if (!(v > 0)) return "";
    std::string t;
    // 2.5 is first "2.50", trimmed to "2.5", and fits. 1234.56 has seven places with two decimals,
    // so the second round gives "1234.6".
    for (int decimals = 2; decimals >= 0; decimals--) {
        char b[32];
        std::snprintf(b, sizeof b, "%.*f", decimals, double(v));
        t = b;
        // Zeros are trimmed only behind a decimal point; otherwise a rate of 100 would end up as
        // "1".
        if (decimals) {
            while (t.back() == '0') t.pop_back();
            if (t.back() == '.') t.pop_back();
        }
        if (t.size() <= 6) break;
    }
    return t;
}

std::string station_name(Session* s, int i) {
    return s->stations && i >= 0 && size_t(i) < s->stations->size() ? (*s->stations)[size_t(i)].name : "";
}

std::string daypart_code(Session* s, int i) {
    return s->dayparts && i >= 0 && size_t(i) < s->dayparts->size() ? (*s->dayparts)[size_t(i)].code : "";
}

SchLine line_texts(Session* s, const SpotRecord& r, int weeks) {
    SchLine l{};
    if (r.number() <= 0) return l;
    PUT(l.code, show_int(r.number()));
    PUT(l.start, show_time(r.i16(SPOT_START)));
    PUT(l.end, show_time(r.i16(SPOT_START + 2)));
    PUT(l.days, show_days(r.i16(24)));
    PUT(l.stat, station_name(s, r.i16(SPOT_STATION)));
    PUT(l.dp, daypart_code(s, r.i16(SPOT_GROUP)));
    // Weeks past the header's count stay blank: with 13 weeks the fourteenth column is empty.
    for (int k = 0; k < 14 && k < weeks; k++) PUT(l.weeks[k], fit_column(show_int(spot_week(r, k)), 4));
    PUT(l.spotwk, fit_column(per_week_text(spot_per_week(r)), 6));
    PUT(l.tspot, show_int(spot_total(r)));
    PUT(l.cost, fit_column(show_money(spot_cost(r)), 10));   // never priced: blank
    return l;
}

int weeks_of(Session* s) { return s->head ? s->head->weeks : 0; }

SpotRecord line_record(Session* s, size_t i) {
    const Schedule& sc = *s->schedule;
    SpotRecord* cur = spot_current();
    // The record in memory is used when it is this line's spot, so a change just made to it shows
    // at once. For any other line spot_flush runs before the store is read.
    if (i < sc.lines.size() && sc.lines[i] > 0 && cur->number() == sc.lines[i]) return *cur;
    SpotRecord r = spot_blank();
    if (i < sc.lines.size() && sc.lines[i] > 0) {
        spot_flush(s);
        spot_read(s, sc.lines[i], &r);
    }
    return r;
}

void load(SchedView* v, size_t i) {
    if (i < v->recs.size()) v->recs[i] = line_texts(v->s, line_record(v->s, i), weeks_of(v->s));
}

size_t current(SchedView* v) { return v->s->schedule->current; }

// All lines are loaded again, not just the edited one, because a spot number typed here can clear
// a line. view_load_all refills recs, so the window must be pointed at the current entry again
// before the redraw.
void reload(KitForm* form) {
    view_load_all(g);
    g->lw.values = &g->recs[current(g)];
    wk_redraw(form);
}

void hook_code(KitForm* form, KitField*, void* value) {
    long n = 0;
    if (!typed_long(static_cast<const char*>(value), &n)) {
        wk_message(MSG_BAD_SPOT, 0);
    } else if (n == 0) {
        line_clear(g->s, current(g));
        // The line is entered again because the base of the running totals was taken while it
        // still had its spot.
        line_enter(g->s, current(g));
    } else {
        // Spot numbers are 16 bits wide. 70000 becomes 32767 here and is judged as that number,
        // where a plain cut to 16 bits would turn it into 4464, possibly a real spot.
        line_set_spot(g->s, current(g), int(std::clamp<long>(n, -32768, 32767)));
    }
    reload(form);
}

// A hook is not told which week its field belongs to, so each week gets its own function, with
// Week counted from 0. The upper limit is tested while the number is still a long, before it is
// narrowed to int.
template <int Week>
void hook_week(KitForm* form, KitField*, void* value) {
    long n = 0;
    if (!typed_long(static_cast<const char*>(value), &n) || n > SPOTS_MAX) qb_bell();
    else line_set_week(g->s, Week, int(n));
    // Needed after a refusal as well: it puts the kept count back over the rejected text.
    reload(form);
}

void hook_per_week(KitForm* form, KitField*, void* value) {
    double v = 0;
    if (!figure_entry(static_cast<const char*>(value), &v)) qb_bell();
    else line_set_per_week(g->s, v);
    reload(form);
}

void hook_total(KitForm* form, KitField*, void* value) {
    long n = 0;
    if (!typed_long(static_cast<const char*>(value), &n) || n > SPOTS_MAX) qb_bell();
    else line_set_total(g->s, int(n));
    reload(form);
}

void hook_cost(KitForm* form, KitField*, void* value) {
    double v = 0;
    if (!figure_entry(static_cast<const char*>(value), &v)) qb_bell();
    else line_set_cost(g->s, v);
    reload(form);
}

// The spot's own fields are shown, not typed.
void hook_shown(KitForm* form, KitField*, void*) { reload(form); }

// Ties a window field, named by the view's prefix plus suffix, to its text in SchLine and to the
// hook that takes the typed value.
struct Binding {
    const char* suffix;
    size_t offset, size;
    KitHook hook;
};
// Expands to two initializers, the offset and the size of a Binding.
#define TXT(m) offsetof(SchLine, m), sizeof(SchLine::m)
// Field names count weeks from 1, the data from 0, and each week's text takes 5 bytes. WEEK(3) is
// field "s3" at offset 10 within weeks, with hook_week<2>.
#define WEEK(k) {"s" #k, offsetof(SchLine, weeks) + 5 * (k - 1), 5, hook_week<k - 1>}
const Binding BINDINGS[] = {
    {"code", TXT(code), hook_code},     {"start", TXT(start), hook_shown}, {"end", TXT(end), hook_shown},
    {"days", TXT(days), hook_shown},    {"stat", TXT(stat), hook_shown},   {"dp", TXT(dp), hook_shown},
    WEEK(1), WEEK(2), WEEK(3), WEEK(4), WEEK(5), WEEK(6), WEEK(7), WEEK(8), WEEK(9), WEEK(10), WEEK(11),
    WEEK(12), WEEK(13), WEEK(14),
    {"spotwk", TXT(spotwk), hook_per_week}, {"tspot", TXT(tspot), hook_total}, {"cost", TXT(cost), hook_cost},
};

// Puts the form on a slot of the window and on the texts of a line. Rows are worked out from the
// saved ones, so repeated calls do not add up: a field designed on row 4 is on row 10 in slot 2.
void place(SchedView* v, size_t slot, size_t line) {
    for (size_t i = 0; i < v->form.fields.size(); i++)
        v->form.fields[i].at.row = v->rows[i] + int(slot * LINE_ROWS);
    v->lw.values = &v->recs[line];
}

void show_field(KitWindow* w, KitForm* f, const std::string& name, const std::string& text) {
    if (KitField* k = wk_field(f, name)) wk_format_field(w, k, text.c_str(), k->attr);
}

std::string centred(const std::string& t, size_t width) {
    if (t.size() >= width) return t.substr(0, width);
    // An odd blank goes to the right: 13 letters in a width of 30 get 8 blanks in front.
    return std::string((width - t.size()) / 2, ' ') + t;
}

std::string grp_text(double v) { return v < 0 ? "" : show_money(v); }
std::string goal_text(double v) { return v < 0 ? "" : show_money(v); }

// The input and group windows are optional; a screen without one of them just shows fewer figures.
void draw_figures(SchedView* v) {
    const Schedule& sc = *v->s->schedule;
    if (v->input) {
        wk_draw_window(*v->input);
        KitField* m = wk_field(&v->iform, v->prefix + "mark");
        show_field(&v->iw, &v->iform, v->prefix + "mark",
                   centred(v->s->market_name, m ? size_t(m->at.width) : 30));
        show_field(&v->iw, &v->iform, v->prefix + "sch_cost", show_money(sc.cost));
        show_field(&v->iw, &v->iform, v->prefix + "sch_grp", grp_text(sc.grp[0]));
    }
    if (v->group) {
        wk_draw_window(*v->group);
        GroupRun r = line_group_run(v->s);
        show_field(&v->gw, &v->gform, v->prefix + "dp_cost", r.present ? show_money(r.cost) : "");
        show_field(&v->gw, &v->gform, v->prefix + "dp_gcost", r.present ? goal_text(r.cost_goal) : "");
        show_field(&v->gw, &v->gform, v->prefix + "dp_grp", r.present ? grp_text(r.grp) : "");
        show_field(&v->gw, &v->gform, v->prefix + "dp_ggrp", r.present ? goal_text(r.grp_goal) : "");
    }
}

void keep_in_view(SchedView* v) {
    size_t cur = current(v);
    if (cur < v->top) v->top = cur;
    if (cur >= v->top + v->slots) v->top = cur - v->slots + 1;
}

// The order matters: line_enter makes the line current and fetches its spot, the texts are then
// built from that record, and the scroll position follows the new current line.
void go_to_line(SchedView* v, size_t i) {
    line_enter(v->s, i);
    view_load_all(v);
    keep_in_view(v);
}

// Off the last line forward: a new empty line when the last has a spot.
bool next_line(SchedView* v) {
    Schedule& sc = *v->s->schedule;
    size_t cur = current(v);
    if (cur + 1 >= sc.lines.size()) {
        // An empty last line gets no second one behind it; view_key rings the bell instead.
        if (sc.lines[cur] == 0) return false;
        sc.lines.push_back(0);
    }
    go_to_line(v, cur + 1);
    return true;
}

}  // namespace

// Returns false when the lines window is missing or none of its fields has a known name. On
// success the schedule has at least one line and a current line within the list, which the other
// view functions rely on.
bool view_make(SchedView* v, Session* s, const char* prefix, const char* input, const char* lines,
               const char* group, size_t slots) {
    v->s = s;
    v->prefix = prefix;
    v->slots = slots;
    // The code below uses *s->schedule without a test, so the schedule must exist once this
    // returns.
    schedule_goals(s);
    v->input = wk_find_any(input, WMB_WINDOW);
    v->lines = wk_find_any(lines, WMB_WINDOW);
    v->group = wk_find_any(group, WMB_WINDOW);
    if (!v->lines) return false;
    if (v->input) {
        v->iw = wk_window(v->input);
        v->iform = wk_form(&v->iw, &qb_screens);
    }
    if (v->group) {
        v->gw = wk_window(v->group);
        v->gform = wk_form(&v->gw, &qb_screens);
    }
    v->lw = wk_window(v->lines);
    KitForm all = wk_form(&v->lw, &qb_screens);
    // wk_bind is given addresses of elements in both vectors. Room is reserved first because a
    // push_back that had to grow one would move the elements already bound.
    v->descs.reserve(std::size(BINDINGS));
    v->form.fields.reserve(all.fields.size());
    // The window's own field order is kept, and it decides which field is first and last in
    // view_key. Fields without a binding are left out of the form.
    for (KitField& f : all.fields) {
        // Only the window's name is lowered, so the prefix has to be given in lower case.
        std::string n = lower_text(f.name);
        for (const Binding& b : BINDINGS) {
            if (n != v->prefix + b.suffix) continue;
            v->descs.push_back(text_field(b.offset, b.size));
            v->form.fields.push_back(f);
            wk_bind(&v->form.fields.back(), &v->descs.back(), nullptr, nullptr, b.hook);
            v->rows.push_back(f.at.row);
        }
    }
    // The form points into the view itself, so a SchedView must not be copied or moved after this.
    v->form.win = &v->lw;
    if (v->form.fields.empty()) return false;
    Schedule& sc = *s->schedule;
    if (sc.lines.empty()) sc.lines.push_back(0);
    if (sc.current >= sc.lines.size()) sc.current = 0;
    go_to_line(v, sc.current);
    return true;
}

// Replaces the entries of recs, so a pointer to a line's texts taken earlier is no longer good;
// place or reload must set lw.values again.
void view_load_all(SchedView* v) {
    v->recs.assign(v->s->schedule->lines.size(), SchLine{});
    for (size_t i = 0; i < v->recs.size(); i++) load(v, i);
}

void view_draw(SchedView* v) {
    g = v;
    wk_draw_window(*v->lines);
    keep_in_view(v);
    draw_lines(&v->form, v->top, v->slots, v->recs.size(), current(v), v->focus,
               [v](size_t slot, size_t k) { place(v, slot, k); });
    // draw_lines moves the form from slot to slot through place, so it is brought back to the
    // current line before anything is redrawn or typed.
    place(v, current(v) - v->top, current(v));
    draw_figures(v);
    if (v->focus) wk_redraw(&v->form);
}

// Returns true when the key was used up here and false when the caller should try it on the menu.
// Enter, Tab and Right change line only from the last field, Shift-Tab only from the first;
// elsewhere the form handles them. Page Up and Page Down move one line, like the arrows.
bool view_key(SchedView* v, int key) {
    g = v;
    place(v, current(v) - v->top, current(v));
    const int at = v->form.current, n = int(v->form.fields.size());
    const bool last_field = at == n - 1, first_field = at == 0;
    const bool forward = key == WK_ENTER || key == '\t' || (key == WK_RIGHT && last_field);
    const bool back = key == WK_SHIFT_TAB && first_field;
    if (key == WK_DOWN || key == WK_UP || key == WK_PGDN || key == WK_PGUP || (forward && last_field) || back) {
        // The field taken first, then the line below or above.
        if (!wk_edit_key(&v->form, '\t') && v->form.current == at) return true;
        // The Tab may have moved the form one field on; going back to the old index keeps Up and
        // Down in the same column.
        v->form.current = at;
        size_t cur = current(v);
        if (key == WK_DOWN || key == WK_PGDN || forward) {
            if (!next_line(v)) qb_bell();
            if (forward) v->form.current = 0;
        } else if (cur > 0) {
            go_to_line(v, cur - 1);
            if (back) v->form.current = n - 1;
        }
        return true;
    }
    if (!wk_edit_key(&v->form, key)) return true;
    return false;
}

// Dropping the empty lines can shift the current line or leave none at all, so an empty line is
// put back if needed and the current one is entered afresh.
void view_after_menu(SchedView* v) {
    schedule_drop_empty(v->s);
    Schedule& sc = *v->s->schedule;
    if (sc.lines.empty()) sc.lines.push_back(0);
    go_to_line(v, sc.current);
}

// True means the value was dealt with inside the view, so the calling screen stays where it is.
bool view_menu_value(SchedView* v, int r) {
    if (r == SCH_KEY_F9) {
        view_daypart_status(v);
        return true;
    }
    if (r == SCH_PRINT) {
        schedule_print(v->s);
        return true;
    }
    return false;
}

// Runs the buy first, so the window shows fresh figures, and does so even when the windows are not
// found. It then waits for a closing key.
void view_daypart_status(SchedView* v) {
    Session* s = v->s;
    buy_compute(s);
    // The end of this function takes size() - 1, which would wrap round to a huge number on an
    // empty list.
    if (s->schedule->lines.empty()) s->schedule->lines.push_back(0);
    const WmbObject* box = wk_find_any("sc_idp", WMB_WINDOW);
    const WmbObject* heads = wk_find_any("sc_idp2", WMB_WINDOW);
    const WmbObject* totals = wk_find_any("sc_idp3", WMB_WINDOW);
    if (box && heads) {
        KitWindow bw = wk_window(box);
        wk_draw(&bw);
        wk_draw_window(*heads);
        KitWindow hw = wk_window(heads);
        KitForm hf = wk_form(&hw, &qb_screens);
        std::vector<int> rows;
        // The window describes one row of fields. Its rows are saved and the same fields are drawn
        // again, one row lower for each group head.
        for (KitField& f : hf.fields) rows.push_back(f.at.row);
        int line = 0;
        const int max_lines = hw.at.height - 1;
        if (s->dayparts)
            for (const Daypart& d : *s->dayparts) {
                // Only group heads get a row; heads beyond the height of the window are not shown.
                if (!d.head || line >= max_lines) continue;
                for (size_t i = 0; i < hf.fields.size(); i++) hf.fields[i].at.row = rows[i] + line;
                int row = rows.empty() ? hw.at.row + 1 + line : rows[0] + line;
                wk_write(row, hw.at.col + 1, 3, d.code.c_str(), 0x1f);
                show_field(&hw, &hf, "idp_cost", show_money(d.sched_cost));
                show_field(&hw, &hf, "idp_costp", show_cpp(d.cost_share));
                show_field(&hw, &hf, "idp_grp", grp_text(d.sched_grp[0]));
                show_field(&hw, &hf, "idp_grpd", show_cpp(d.grp_share[0]));
                show_field(&hw, &hf, "idp_ggrp", goal_text(d.grp_goal));
                show_field(&hw, &hf, "idp_ggrpd", d.grp_pct < 0 ? "" : show_cpp(d.grp_pct));
                show_field(&hw, &hf, "idp_gcost", goal_text(d.cost_goal));
                show_field(&hw, &hf, "idp_gcostp", d.cost_pct < 0 ? "" : show_cpp(d.cost_pct));
                line++;
            }
        if (totals) {
            wk_draw_window(*totals);
            KitWindow tw = wk_window(totals);
            KitForm tf = wk_form(&tw, &qb_screens);
            show_field(&tw, &tf, "idp3_stcost", show_money(s->schedule->cost));
            show_field(&tw, &tf, "idp3_sgrp", grp_text(s->schedule->grp[0]));
        }
        for (;;) {
            int key = wk_getkey();
            if (key == WK_ALT_F10) qb_quit();
            if (key == WK_ENTER || key == WK_ESC || key == WK_F10 || key == WK_F1 - 8) break;
        }
        wk_erase(&bw);
    }
    // The buy may have changed lines and records, so the current index is held within the list and
    // its line entered again.
    go_to_line(v, std::min<size_t>(current(v), s->schedule->lines.size() - 1));
}

std::vector<std::string> schedule_print_lines(Session* s) {
    std::vector<std::string> out;
    const Schedule& sc = *s->schedule;
    // Pads to a fixed column and then appends. Text that already reaches past the column is not
    // cut; what follows is pushed to the right.
    auto col = [](std::string* l, size_t at, const std::string& t) {
        if (l->size() < at) l->resize(at, ' ');
        *l += t;
    };
    std::string title = "SCHEDULE INPUT";
    if (!s->market_name.empty()) title += "  " + s->market_name;
    out.push_back(title);
    std::string fig = "Cost:";
    col(&fig, 6, show_money(sc.cost));
    col(&fig, 24, "GRP:");
    col(&fig, 29, grp_text(sc.grp[0]));
    out.push_back(fig);
    out.push_back("");
    out.push_back("Spot  Start   End     Days    Stat   Dp  Spt/wk Total Cost");
    std::string wk = " Wk";
    for (int k = 0; k < 14; k++) {
        char b[8];
        std::snprintf(b, sizeof b, "%5d", k + 1);
        wk += b;
    }
    out.push_back(wk);
    const int weeks = weeks_of(s);
    // Every line with a spot is printed, not just those in view, each as two rows: the spot's own
    // fields, then its weekly counts.
    for (size_t i = 0; i < sc.lines.size(); i++) {
        if (sc.lines[i] <= 0) continue;
        SchLine l = line_texts(s, line_record(s, i), weeks);
        std::string a;
        col(&a, 0, l.code);
        col(&a, 6, l.start);
        col(&a, 14, l.end);
        col(&a, 22, l.days);
        col(&a, 30, l.stat);
        col(&a, 37, l.dp);
        col(&a, 41, l.spotwk);
        col(&a, 48, l.tspot);
        col(&a, 54, l.cost);
        out.push_back(a);
        std::string b;
        for (int k = 0; k < 14; k++) {
            char t[8];
            std::snprintf(t, sizeof t, "%5s", l.weeks[k]);
            b += t;
        }
        // Three blanks match the width of " Wk" in the heading, so each count ends under its week
        // number. Weeks without text leave only blanks, which are trimmed; a spot with no counts
        // still gets its empty second row.
        b = "   " + b;
        while (!b.empty() && b.back() == ' ') b.pop_back();
        out.push_back(b);
    }
    for (std::string& l : out)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return out;
}

void schedule_print(Session* s) {
    ReportOut out;
    // When the report cannot be started nothing is written and the screen carries on.
    if (!start_report(&qb_screens, qb_options, qb_ctl, &out)) return;
    for (const std::string& l : schedule_print_lines(s)) report_write(&out, l + "\r\n");
    // The form feed ends the page and has to go out before the report is closed.
    report_write(&out, "\f");
    close_report(&out);
}
