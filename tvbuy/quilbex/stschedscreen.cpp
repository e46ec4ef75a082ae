// The station schedule (status 15): the buy one station at a time, its lines
// edited, added and deleted, the week headings, the menu and the orders.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/formtext.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/printing.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/stlines.h"
#include "tvbuy/quilbex/storder.h"
#include "tvbuy/quilbex/tpscreen.h"

namespace {

// A list slot is LINE_ROWS screen rows high, and two week pages of 7 cover the 14 weeks that the
// text buffers hold.
constexpr int LINES_SHOWN = 7, LINE_ROWS = 2, WEEKS_PAGE = 7;
// Menu values that menu_value acts on.
enum : int { ITEM_STATION = 40, ITEM_HEADINGS = 101, ITEM_PRINT = 28, ITEM_FINAL = 150 };

// The texts of one spot record as the form shows and edits them. Fields are bound by byte offset
// into this struct, so a member's size must agree with the size given to text_field; the week
// texts are 6 bytes apart.
struct LineText {
    char days[8], st[8], end[8], rat[8], ucost[12], tcost[14];
    char pname[SPOT_NAME_CHARS + 1], length[SPOT_LENGTH_CHARS + 1], film[SPOT_FILM_CHARS + 1];
    char com[SPOT_COMMENT_CHARS + 1];
    char s[14][6];
    char tspot[7];
};

// Editing copy of the two heading lines, first all the upper ones and then all the lower ones, 4
// bytes apart with the terminator. ask_headings works out its offsets from this layout.
struct HeadText {
    char a[14][4], b[14][4];
};

// State of the open screen. recs and texts run in parallel, one entry per line of the station, and
// must grow and shrink together. While a line is current, `others` leaves it out; enter_line and
// leave_line keep that true and have to be called in pairs.
struct Screen {
    Session* s = nullptr;
    int station = -1, demo = 0, page = 0, weeks = 0;
    std::vector<SpotRecord> recs;
    std::vector<LineText> texts;
    size_t cur = 0, top = 0;
    StTotals others;          // the station's totals without the current line
    bool changed = false;     // a line changed, added or deleted
};
// Points at the Screen on the stack of station_schedule_screen, so the functions here may run only
// while that screen is open.
Screen* g = nullptr;

bool rounded() { return qb_options.opt_rat == 1; }
bool hundreds() { return g->s->hundreds_mode != 0; }
// 7 weeks fit on one page; 8 need the second.
int pages() { return g->weeks > WEEKS_PAGE ? 2 : 1; }

// Rebuilds all texts of line i from its record. The hooks call it after a change, so figures that
// follow from the typed one, such as the total cost, are shown anew too.
void load(size_t i) {
    const SpotRecord& r = g->recs[i];
    LineText& t = g->texts[i];
    PUT(t.days, show_days(r.i16(SPOT_DAYS)));
    PUT(t.st, show_time(r.i16(SPOT_START)));
    PUT(t.end, show_time(r.i16(SPOT_END)));
    PUT(t.rat, show_rating(spot_f32(r, SPOT_RATING + 4 * g->demo), rounded()));
    PUT(t.ucost, fit_column(show_money(spot_f32(r, SPOT_COST)), 8));
    PUT(t.tcost, fit_column(show_money(st_line_cost(r)), 8));
    PUT(t.pname, spot_text(r, SPOT_NAME, SPOT_NAME_CHARS));
    PUT(t.length, spot_text(r, SPOT_LENGTH, SPOT_LENGTH_CHARS));
    PUT(t.film, spot_text(r, SPOT_FILM, SPOT_FILM_CHARS));
    PUT(t.com, spot_text(r, SPOT_COMMENT, SPOT_COMMENT_CHARS));
    // A weekly count is fitted to 3 columns although its buffer holds 6 bytes.
    for (int w = 0; w < 14; w++) PUT(t.s[w], fit_column(show_int(r.i16(SPOT_WEEKS + 2 * w)), 3));
    PUT(t.tspot, show_int(r.i16(SPOT_TOTAL)));
}

// Finds the line from an address inside g->texts: the byte distance divided by the struct size
// drops the offset of the member. The pointer must be the stored text itself, since a copy lies
// outside the array.
size_t line_of(const void* value) {
    return size_t(static_cast<const char*>(value) - reinterpret_cast<const char*>(g->texts.data())) / sizeof(LineText);
}

// The line whose texts the form edits (a check sees a copy of the value).
size_t form_line(KitForm* form) { return size_t(static_cast<LineText*>(form->win->values) - g->texts.data()); }

bool whole_text(const char* t, int* v) {
    double d = 0;
    // A fraction fails because the cast cuts it: 12.5 becomes 12, which differs. On refusal *v is
    // left as it was.
    if (!figure_entry(t, &d) || d != double(long(d)) || d > 1e6) return false;
    *v = int(d);
    return true;
}

// The + 2 steps over the underscore and the letter after it, so "st_s3" gives 3 and "st2_s12"
// gives 12.
int week_of(const KitField* f) {
    size_t u = f->name.rfind('_');
    return u == std::string::npos ? 0 : std::atoi(f->name.c_str() + u + 2);
}

// A value left as it was shown (a column of '*' too) is taken as it is.
bool unchanged(KitForm* form, KitField* f, const void* value) {
    // Compares the typed copy with the text still stored for the line, so a column of stars, which
    // is no figure, can be passed over without being refused.
    const void* now = wk_value(form, f);
    return now && std::strcmp(static_cast<const char*>(now), static_cast<const char*>(value)) == 0;
}

// The checks answer 1 to accept a value and 0, after the bell, to refuse it.
int check_number(KitForm* form, KitField* f, const void* value) {
    double v = 0;
    if (unchanged(form, f, value) || figure_entry(static_cast<const char*>(value), &v)) return 1;
    qb_bell();
    return 0;
}

int check_week(KitForm* form, KitField* f, const void* value) {
    int n = 0;
    // The week is tried on a copy of the record, so a refused count leaves the real one untouched.
    // With 31995 spots in the line, 5 more reach the limit of 32000 and are taken, while 6 more
    // are refused.
    SpotRecord r = g->recs[form_line(form)];
    if (unchanged(form, f, value) ||
        (whole_text(static_cast<const char*>(value), &n) && st_set_week(&r, week_of(f), n, g->weeks)))
        return 1;
    qb_bell();
    return 0;
}

int check_total(KitForm* form, KitField* f, const void* value) {
    int n = 0;
    if (unchanged(form, f, value) || (whole_text(static_cast<const char*>(value), &n) && n <= SPOTS_MAX)) return 1;
    qb_bell();
    return 0;
}

// The hooks store an entry in the record and then reload the line's texts. They get the address of
// the stored text, which is why line_of can be used here but not in the checks.
void hook_rating(KitForm*, KitField*, void* value) {
    size_t i = line_of(value);
    double v = 0;
    figure_entry(static_cast<const char*>(value), &v);
    SpotRecord& r = g->recs[i];
    st_set_rating(&r, g->demo, float(v), st_estimate_base(*g->s, r, g->demo), hundreds());
    load(i);
}

void hook_ucost(KitForm*, KitField*, void* value) {
    double v = 0;
    figure_entry(static_cast<const char*>(value), &v);
    st_set_unit_cost(&g->recs[line_of(value)], float(v), hundreds());
    load(line_of(value));
}

void hook_tcost(KitForm*, KitField*, void* value) {
    double v = 0;
    figure_entry(static_cast<const char*>(value), &v);
    // The total is what was typed and the unit cost follows: 1000 over 4 spots makes 250 a spot.
    st_set_total_cost(&g->recs[line_of(value)], float(v), hundreds());
    load(line_of(value));
}

void hook_week(KitForm*, KitField* f, void* value) {
    int n = 0;
    whole_text(static_cast<const char*>(value), &n);
    // The same call that check_week tried on a copy, now on the real record.
    st_set_week(&g->recs[line_of(value)], week_of(f), n, g->weeks);
    load(line_of(value));
}

void hook_total(KitForm*, KitField*, void* value) {
    int n = 0;
    whole_text(static_cast<const char*>(value), &n);
    // Sets the line's spots from one total over the schedule's weeks; 2 spots over 2 weeks come
    // out as 1 in each.
    st_set_total_spots(&g->recs[line_of(value)], n, g->weeks);
    load(line_of(value));
}

// One hook for all the free texts: At is the text's place in the record and Max its longest
// length. Trailing blanks from the form are cut before storing.
template <int At, size_t Max>
void hook_text(KitForm*, KitField*, void* value) {
    std::string t = static_cast<const char*>(value);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    SpotRecord& r = g->recs[line_of(value)];
    spot_set_text(&r, At, Max, t);
    // Without this flag write_back would skip the line and the new text would never reach the
    // working file.
    r.b[SPOT_FLAGS] |= SPOT_CHANGED;
    load(line_of(value));
}

// Ties a field name, less its page prefix, to a LineText member and the functions that check and
// store it. A null check means that none is bound.
struct Binding {
    const char* suffix;
    size_t offset, size;
    KitCheck check;
    KitHook hook;
};
// Expands to two initialisers, the offset and the size, so both come from the same member.
#define TXT(m) offsetof(LineText, m), sizeof(LineText::m)
const Binding BINDINGS[] = {
    {"rat", TXT(rat), check_number, hook_rating},
    {"ucost", TXT(ucost), check_number, hook_ucost},
    {"tcost", TXT(tcost), check_number, hook_tcost},
    {"pname", TXT(pname), nullptr, hook_text<SPOT_NAME, SPOT_NAME_CHARS>},
    {"length", TXT(length), nullptr, hook_text<SPOT_LENGTH, SPOT_LENGTH_CHARS>},
    {"film", TXT(film), nullptr, hook_text<SPOT_FILM, SPOT_FILM_CHARS>},
    {"com", TXT(com), nullptr, hook_text<SPOT_COMMENT, SPOT_COMMENT_CHARS>},
    {"tspot", TXT(tspot), check_total, hook_total},
};
// Days and times are only displayed here; they stay out of the editable form, so the cursor never
// stops on them.
const char* const SHOWN[] = {"days", "st", "end"};

// A week page's body: the line fields bound, the shown ones apart, each
// placed for a slot of the list.
struct View {
    // The form keeps pointers to w and to elements of descs, so a View must stay where it is once
    // make_view has filled it. `rows` and `shown_rows` hold the row of each field in the first
    // slot, in step with their field lists.
    const WmbObject* def = nullptr;
    KitWindow w;
    KitForm form;
    std::vector<KitField> shown;
    std::vector<KitDescriptor> descs;
    std::vector<int> rows, shown_rows;
    int first_week = -1, last_week = -1;   // in form.fields
};

// Sorts the fields of the page's window into shown fields, week counts and other editable fields,
// and binds them. g->weeks must be set before. If the window is missing the view has no fields,
// and the main loop then leaves the screen.
void make_view(View* v, int page) {
    std::string prefix = page == 0 ? "st_" : "st2_";
    v->def = wk_find_any(prefix + "body", WMB_WINDOW);
    if (!v->def) return;
    v->w = wk_window(v->def);
    KitForm all = wk_form(&v->w, &qb_screens);
    // Fields store the addresses of their descriptors, so descs must not reallocate while it
    // fills. A field adds at most one, so room for all of them is enough.
    v->descs.reserve(all.fields.size());
    v->form.fields.reserve(all.fields.size());
    for (KitField& f : all.fields) {
        std::string n = lower_text(f.name);
        if (n.rfind(prefix, 0) != 0) continue;
        std::string suffix = n.substr(prefix.size());
        if (std::find(std::begin(SHOWN), std::end(SHOWN), suffix) != std::end(SHOWN)) {
            size_t off = suffix == "days" ? offsetof(LineText, days) : suffix == "st" ? offsetof(LineText, st)
                                                                                      : offsetof(LineText, end);
            v->descs.push_back(text_field(off, 8));
            v->shown.push_back(f);
            v->shown.back().desc = &v->descs.back();
            v->shown_rows.push_back(f.at.row);
            continue;
        }
        // The digit test tells a week such as "s3" from other names that begin with 's'.
        if (suffix.size() > 1 && suffix[0] == 's' && std::isdigit(static_cast<unsigned char>(suffix[1]))) {
            int w = std::atoi(suffix.c_str() + 1);
            // With 6 weeks the field of week 7 is left out, so it is neither drawn nor reached by
            // the cursor.
            if (w < 1 || w > g->weeks) continue;   // past the schedule's weeks
            // Week 3 lies 2 * 6 = 12 bytes into the week texts.
            v->descs.push_back(text_field(offsetof(LineText, s) + size_t(w - 1) * 6, 6));
            v->form.fields.push_back(f);
            wk_bind(&v->form.fields.back(), &v->descs.back(), check_week, nullptr, hook_week);
            v->rows.push_back(f.at.row);
            int k = int(v->form.fields.size()) - 1;
            // The first and last week field of the page mark the edges where Left and Right change
            // pages.
            if (v->first_week < 0) v->first_week = k;
            v->last_week = k;
            continue;
        }
        for (const Binding& b : BINDINGS) {
            if (suffix != b.suffix) continue;
            v->descs.push_back(text_field(b.offset, b.size));
            v->form.fields.push_back(f);
            wk_bind(&v->form.fields.back(), &v->descs.back(), b.check, nullptr, b.hook);
            v->rows.push_back(f.at.row);
        }
    }
    v->form.win = &v->w;
}

// Moves the one view onto a slot of the list and points it at that line's texts. Rows are worked
// out from the saved first-slot rows and not from the present ones, so repeated calls don't add
// up: slot 2 is always 4 rows down.
void place(View* v, size_t slot, size_t line) {
    for (size_t i = 0; i < v->form.fields.size(); i++) v->form.fields[i].at.row = v->rows[i] + int(slot) * LINE_ROWS;
    for (size_t i = 0; i < v->shown.size(); i++) v->shown[i].at.row = v->shown_rows[i] + int(slot) * LINE_ROWS;
    v->w.values = &g->texts[line];
}

void write_field(const WmbObject* win, const char* name, const std::string& text) {
    KitWindow w = wk_window(win);
    KitForm f = wk_form(&w, &qb_screens);
    // A window without the named field is left as it is, which lets callers write to fields a page
    // may lack.
    if (KitField* fd = wk_field(&f, name)) wk_format_field(&w, fd, fit_column(text, fd->at.width).c_str(), fd->attr);
}

void draw_head() {
    if (const WmbObject* o = wk_find_any("st_head", WMB_WINDOW)) {
        wk_draw_window(*o);
        write_field(o, "st_mark", g->s->market_name);
        write_field(o, "st_demo", g->s->head->demos[size_t(g->demo)]);
    }
    if (const WmbObject* o = wk_find_any("st_entry", WMB_WINDOW)) {
        wk_draw_window(*o);
        // Before a station is chosen the index is -1 and the name stays blank.
        if (g->station >= 0) write_field(o, "st_stat", st_station_name((*g->s->stations)[size_t(g->station)]));
    }
}

// The page's week headings: the fields of the schedule's weeks only.
void draw_headings() {
    const WmbObject* o = wk_find_any(g->page == 0 ? "st_head1" : "st_head2", WMB_WINDOW);
    if (!o) return;
    wk_draw_window(*o);
    const Header& h = *g->s->head;
    // On the second page of a 13-week schedule this runs from week 8 to week 13.
    for (int w = g->page * WEEKS_PAGE + 1; w <= std::min(g->weeks, (g->page + 1) * WEEKS_PAGE); w++) {
        write_field(o, ("st_h_w" + std::to_string(w) + "a").c_str(), h.week1[size_t(w - 1)]);
        write_field(o, ("st_h_w" + std::to_string(w) + "b").c_str(), h.week2[size_t(w - 1)]);
    }
}

// Adds the current line back to a copy of `others`, so the footer follows an edit at once without
// summing the whole station again.
StTotals shown_totals() {
    StTotals t = g->others;
    if (g->cur < g->recs.size()) st_add_back(&t, g->recs[g->cur]);
    return t;
}

void draw_foot() {
    std::string p = g->page == 0 ? "st_" : "st2_";
    const WmbObject* o = wk_find_any(p + "foot", WMB_WINDOW);
    if (!o) return;
    wk_draw_window(*o);
    StTotals t = shown_totals();
    write_field(o, (p + "ttcost").c_str(), show_money(t.cost));
    write_field(o, (p + "ttspot").c_str(), show_int(t.spots));
    for (int w = g->page * WEEKS_PAGE + 1; w <= std::min(g->weeks, (g->page + 1) * WEEKS_PAGE); w++)
        write_field(o, (p + "ts" + std::to_string(w)).c_str(), show_int(t.weeks[size_t(w - 1)]));
}

void clear_work_area() {
    // Blanks the area first, so a shorter list or another page leaves no old text behind.
    for (int r = 2; r <= 20; r++) wk_write(r, 1, 78, "", 7);
}

// With no view it draws only the heads, which serves while the station or the headings are being
// typed.
void draw(View* v, bool editing) {
    clear_work_area();
    draw_head();
    if (g->station < 0) return;
    draw_headings();
    if (!v || !v->def) return;
    wk_draw_window(*v->def);
    // The callback sets the view on a slot before that line is drawn. It also draws the shown
    // fields through a temporary form with no current field, as they are not in the view's own
    // form.
    draw_lines(&v->form, g->top, LINES_SHOWN, g->recs.size(), g->cur, editing, [v](size_t slot, size_t k) {
        place(v, slot, k);
        KitForm shown;
        shown.win = &v->w;
        shown.fields = v->shown;
        shown.current = -1;
        wk_redraw(&shown);
    });
    draw_foot();
}

// The current line: its figures out of the totals while the cursor is on it.
void enter_line(size_t k) {
    // An empty station has no line to take out, and leave_line skips it likewise.
    if (g->recs.empty()) return;
    g->cur = std::min(k, g->recs.size() - 1);
    if (g->cur < g->top) g->top = g->cur;
    if (g->cur >= g->top + LINES_SHOWN) g->top = g->cur - LINES_SHOWN + 1;
    st_take_out(&g->others, g->recs[g->cur]);
}

void leave_line() {
    // cur is not reset, so a second call without enter_line between would count the line twice.
    if (g->cur < g->recs.size()) st_add_back(&g->others, g->recs[g->cur]);
}

// Changed lines written back to the working file.
void write_back() {
    for (SpotRecord& r : g->recs)
        if (r.changed()) {
            g->changed = true;
            // The flag is cleared before the write, so the copy in the working file doesn't carry
            // it, and a later call won't write the line again.
            r.b[SPOT_FLAGS] &= uint8_t(~SPOT_CHANGED);
            spot_write(g->s, r.number(), r);
        }
}

// The station's lines read in its order, the totals taken, the cursor on `at`.
void load_station(size_t at) {
    // Edits not yet written back are lost here, so callers run write_back first.
    g->recs.clear();
    const StationEntry& e = (*g->s->stations)[size_t(g->station)];
    for (uint16_t n : e.sorted) {
        SpotRecord r;
        // A record that can't be read is left out, so recs may be shorter than the station's list.
        if (spot_read(g->s, n, &r)) g->recs.push_back(r);
    }
    g->texts.assign(g->recs.size(), LineText{});
    for (size_t i = 0; i < g->recs.size(); i++) load(i);
    g->others = StTotals{};
    // All lines are summed first; enter_line then takes the current one out, so no leave_line is
    // needed before this call.
    for (const SpotRecord& r : g->recs) st_add_back(&g->others, r);
    g->top = 0;
    enter_line(at);
}

void leave_station() {
    // The lines are written back before they are cleared. Station -1 then sends the main loop back
    // to the station question.
    leave_line();
    write_back();
    g->station = -1;
    g->recs.clear();
    g->texts.clear();
}

// The station typed in "st_stat": true with a station, false when the
// choice was left (the key in *key).
bool choose_station(int* key) {
    const WmbObject* o = wk_find_any("st_entry", WMB_WINDOW);
    if (!o) return false;
    KitWindow w = wk_window(o);
    char name[6] = {};
    wk_attach(&w, name);
    KitForm form = wk_form(&w, &qb_screens);
    if (form.fields.empty()) return false;
    KitDescriptor text = text_field(0, sizeof name);
    wk_bind(&form.fields[0], &text);
    for (;;) {
        draw(nullptr, false);
        *key = wk_edit(&form);
        // The caller tells these keys apart: Esc leaves the screen, the other two go to the menu.
        if (*key == WK_ESC || *key == WK_F10 || *key == WK_ALT_F10) return false;
        if (*key != WK_ENTER) continue;
        int index = -1;
        int rc = st_find_station(*g->s, name, &index);
        if (rc) {
            std::string t = name;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            // With this message a station was found, so its full name is shown in place of what
            // was typed.
            if (rc == MSG_ST_NO_SPOTS) t = st_station_name((*g->s->stations)[size_t(index)]);
            wk_message(rc, t.c_str());
            continue;
        }
        g->station = index;
        g->page = 0;
        // Starts on the first line, with the first week page set just before.
        load_station(0);
        return true;
    }
}

// The page's week headings typed; after every page's, bit 1 says so.
void ask_headings() {
    const WmbObject* o = wk_find_any(g->page == 0 ? "st_head1" : "st_head2", WMB_WINDOW);
    if (!o) return;
    Header& h = *g->s->head;
    // The form edits this copy, and the header changes only after the editing ends.
    HeadText t{};
    for (int w = 0; w < 14; w++) {
        PUT(t.a[w], h.week1[size_t(w)]);
        PUT(t.b[w], h.week2[size_t(w)]);
    }
    KitWindow w = wk_window(o);
    wk_attach(&w, &t);
    KitForm all = wk_form(&w, &qb_screens);
    KitForm form;
    form.win = &w;
    std::vector<KitDescriptor> descs;
    // Reserved for the same reason as in make_view: the fields point into this vector.
    descs.reserve(all.fields.size());
    for (KitField& f : all.fields) {
        std::string n = lower_text(f.name);
        if (n.rfind("st_h_w", 0) != 0) continue;
        int wk = std::atoi(n.c_str() + 6);
        if (wk < 1 || wk > g->weeks) continue;
        bool second = n.back() == 'b';
        descs.push_back(text_field((second ? offsetof(HeadText, b) : offsetof(HeadText, a)) + size_t(wk - 1) * 4, 4));
        form.fields.push_back(f);
        wk_bind(&form.fields.back(), &descs.back());
    }
    // In the order of the weeks: both lines of a week, then the next.
    std::stable_sort(form.fields.begin(), form.fields.end(),
                     [](const KitField& a, const KitField& b) { return a.at.col < b.at.col; });
    // Marked before the editing, so a page left with Esc also counts as asked and doesn't come up
    // again by itself.
    g->s->headings_asked[g->page] = true;
    if (form.fields.empty()) return;
    int key = 0;
    do key = wk_edit(&form);
    while (key != WK_ENTER && key != WK_ESC && key != WK_F10 && key != WK_PGDN && key != WK_ALT_F10);
    if (key == WK_ALT_F10) qb_quit();
    // There is no way to give up the typing: Esc stores the texts as Enter does. All 14 weeks are
    // copied, and those not on this page return as they were apart from trailing blanks.
    for (int k = 0; k < 14; k++) {
        h.week1[size_t(k)] = t.a[k];
        h.week2[size_t(k)] = t.b[k];
        while (!h.week1[size_t(k)].empty() && h.week1[size_t(k)].back() == ' ') h.week1[size_t(k)].pop_back();
        while (!h.week2[size_t(k)].empty() && h.week2[size_t(k)].back() == ' ') h.week2[size_t(k)].pop_back();
    }
    // A 13-week schedule needs both pages asked before the bit is set; one of 7 weeks or fewer
    // needs only the first.
    bool all_asked = g->s->headings_asked[0] && (pages() == 1 || g->s->headings_asked[1]);
    if (all_asked) g->s->block.change_flags |= CHG_HEADINGS;
}

void headings_if_needed() {
    // Once the bit is set the question stays away, also in a reopened session, until the menu item
    // clears it.
    if (g->station >= 0 && !(g->s->block.change_flags & CHG_HEADINGS) && !g->s->headings_asked[g->page]) {
        draw(nullptr, false);
        draw_headings();
        ask_headings();
    }
}

// Ins: the window "st_new" asks for the new line's group, times and days.
void new_line() {
    const WmbObject* o = wk_find_any("st_new", WMB_WINDOW);
    if (!o) return;
    // The current line goes back into the totals and edits are saved first, because load_station
    // rereads the lines from the working file at the end.
    leave_line();
    write_back();
    SpotRecord r;
    // The line gets its number before anything is typed, so leaving must either drop it or keep
    // it.
    int number = st_new_line(g->s, g->station, -1, 0, 0, 0, &r);
    struct {
        char dp[4], start[8], end[8], days[8];
    } t{};
    KitWindow w = wk_window(o);
    wk_attach(&w, &t);
    KitForm form = wk_form(&w, &qb_screens);
    KitDescriptor descs[4] = {text_field(offsetof(decltype(t), dp), 4), text_field(offsetof(decltype(t), start), 8),
                              text_field(offsetof(decltype(t), end), 8), text_field(offsetof(decltype(t), days), 8)};
    // Fields are matched by position: group, start, end, days. The values given to form.current
    // below count on the same order.
    for (size_t i = 0; i < form.fields.size() && i < 4; i++) wk_bind(&form.fields[i], &descs[i]);
    wk_draw(&w);
    bool kept = false;
    for (;;) {
        int key = wk_edit(&form);
        if (key == WK_ALT_F10) qb_quit();
        if (key == WK_ESC) break;
        if (key != WK_ENTER && key != WK_F10) continue;
        int group = -1;
        int16_t start = 0, end = 0, days = 0;
        if (int rc = st_group_of_code(*g->s, t.dp, &group)) {
            std::string code = t.dp;
            while (!code.empty() && code.back() == ' ') code.pop_back();
            wk_message(rc, code.c_str());
            form.current = 0;
            continue;
        }
        int rc = time_entry(t.start, &start);
        if (!rc) rc = time_entry(t.end, &end);
        if (rc) {
            wk_message(rc);
            form.current = 1;
            continue;
        }
        if (!days_entry(t.days, &days)) {
            qb_bell();
            form.current = 3;
            continue;
        }
        // The record is filled only once all the entries have passed.
        r.set16(SPOT_GROUP, int16_t(group));
        r.set16(SPOT_START, start);
        r.set16(SPOT_END, end);
        r.set16(SPOT_DAYS, days);
        kept = true;
        break;
    }
    wk_erase(&w);
    if (!kept) {
        st_drop_new_line(g->s, number);
        // Undoes the leave_line above, so that `others` again lacks the current line.
        enter_line(g->cur);
        return;
    }
    r.b[SPOT_FLAGS] &= uint8_t(~SPOT_CHANGED);
    spot_write(g->s, number, r);
    st_keep_new_line(g->s, g->station, r);
    // Set by hand, since the line was written directly and write_back never saw it as changed.
    g->changed = true;
    const std::vector<uint16_t>& list = (*g->s->stations)[size_t(g->station)].sorted;
    // The new line may land anywhere in the station's order, so its place is looked up by number
    // and the cursor goes there.
    load_station(size_t(std::find(list.begin(), list.end(), uint16_t(number)) - list.begin()));
}

// Del: the line out of the totals, the buy and the station's list.
void delete_line() {
    if (g->recs.empty()) return;
    SpotRecord r = g->recs[g->cur];
    // Takes the subtraction meant for the totals, which would otherwise count the deleted line out
    // twice.
    StTotals none;
    st_delete_line(g->s, g->station, &r, &none);   // its figures are out of `others` already
    g->recs.erase(g->recs.begin() + std::ptrdiff_t(g->cur));
    // Both lists lose the same entry, so an index still means the same line in each.
    g->texts.erase(g->texts.begin() + std::ptrdiff_t(g->cur));
    g->changed = true;
    // Saves edits to the remaining lines before load_station reads them again.
    write_back();
    size_t at = g->cur;
    if (g->recs.empty()) {
        // A station without lines can't stay on screen, so the station is asked for again.
        g->station = -1;
        return;
    }
    // Deleting the last of three lines, index 2, leaves two, so the cursor goes to index 1.
    load_station(std::min(at, g->recs.size() - 1));
}

// Menu value 28: the orders with or without ratings and costs.
void print_orders() {
    if (g->station < 0) {
        wk_message(MSG_ST_NONE);
        return;
    }
    int end = 0;
    const WmbObject* rm = wk_find_any("st_ratmenu", WMB_MENU);
    const WmbObject* cm = wk_find_any("st_costmenu", WMB_MENU);
    if (!rm || !cm) return;
    KitMenu m = wk_menu(&qb_screens, *rm);
    int rat = wk_menu_run(&m, &end);
    if (rat == MENU_NONE) return;
    KitMenu c = wk_menu(&qb_screens, *cm);
    int cost = wk_menu_run(&c, &end);
    if (cost == MENU_NONE) return;
    // One bit per demographic. Without ratings the single bit 0 gives one pass through the print
    // loop.
    int mask = 1;
    if (rat == 0) {
        int named = 0;
        for (int d = 0; d < HEAD_DEMOS; d++)
            if (!g->s->head->demos[size_t(d)].empty()) named |= 1 << d;
        int item = 0;
        // Nonzero only when more than one demographic is named: for 101 binary, 101 & 100 is 100
        // and the menu is shown; for 100, 100 & 011 is 0 and there is nothing to choose.
        if (named & (named - 1)) {
            item = demo_menu_run(&end);
            if (end == WK_ALT_F10) qb_quit();
            if (item == MENU_NONE) return;
        }
        mask = demo_print_mask(named, item);
    }
    leave_line();
    write_back();
    std::vector<SpotRecord> lines = g->recs;
    // Makes the line current again before the report starts, so the return below leaves the totals
    // right.
    enter_line(g->cur);
    ReportOut out;
    if (!start_report(&qb_screens, qb_options, qb_ctl, &out)) return;
    int variant = st_variant(rat == 0, cost == 0);
    for (int d = 0; d < HEAD_DEMOS; d++) {
        if (!(mask >> d & 1)) continue;
        report_write(&out, st_order_text(*g->s, g->station, lines, variant, d, rounded(), qb_ctl.page_lines,
                                         qb_ctl.ffeed));
        // Without ratings the demographic makes no difference to the text, so one order is enough.
        if (rat != 0) break;
    }
    close_report(&out);
}

// The menu's answer: true when the screen is left (the status set).
bool menu_value(int r) {
    switch (r) {
    case KEY_DONE: return false;
    case WK_ESC: qb_status = 12; return true;
    // These answers are themselves the next status.
    case 0: case 10: case 12: case 14: qb_status = r; return true;
    case ITEM_STATION:
        leave_station();
        return false;
    case ITEM_HEADINGS:
        g->s->block.change_flags &= uint8_t(~CHG_HEADINGS);
        // The bit and both page marks must go together, or headings_if_needed would still hold
        // back. Only the page in view is asked now; the other one follows when it is shown.
        g->s->headings_asked[0] = g->s->headings_asked[1] = false;
        headings_if_needed();
        return false;
    case ITEM_PRINT: print_orders(); return false;
    case ITEM_FINAL: {
        leave_line();
        write_back();
        enter_line(g->cur);
        // The status is put back after the save, so the screen stays open whatever final_save
        // sets.
        int keep = qb_status;
        final_save(g->s);
        qb_status = keep;
        return false;
    }
    default:
        if (r >= DEMO_ITEM && r < DEMO_ITEM + HEAD_DEMOS) {
            g->demo = r - DEMO_ITEM;
            // The rating texts depend on the chosen demographic, so the loaded lines are rebuilt.
            for (size_t i = 0; i < g->recs.size(); i++) load(i);
        }
        return false;
    }
}

// F10 and the keys the screen hands over; changed lines are in the working
// file before the menu can save the session.
bool hand_over(int key) {
    // The line is entered again before the menu runs, because answers such as another station
    // begin with their own leave_line.
    leave_line();
    write_back();
    enter_line(g->cur);
    return menu_value(qb_key_handler(nullptr, "st_menu", key));
}

void to_page(View views[2], int page, bool first_field) {
    g->page = page;
    View& v = views[page];
    // Going right lands on the first week of the new page and going left on the last, so the
    // cursor seems to move one week on. A page without week fields has -1 there and gets field 0.
    v.form.current = first_field ? std::max(v.first_week, 0) : std::max(v.last_week, 0);
    headings_if_needed();
}

}  // namespace

void station_schedule_screen(Session* s) {
    // Figures and station lists are renewed before anything is shown, as the station question and
    // load_station both work from those lists.
    buy_compute(s);
    buy_station_lists(s);
    spot_flush(s);
    spot_forget();
    Screen scr;
    scr.s = s;
    // Keeps the week loops within the 14 entries of the text and heading arrays.
    scr.weeks = std::clamp<int>(s->head->weeks, 0, 14);
    Screen* outer = g;
    // Must come before make_view, which reads g->weeks. The earlier pointer is put back at the
    // end, so a nested call gives the outer screen its state again.
    g = &scr;
    View views[2];
    make_view(&views[0], 0);
    make_view(&views[1], 1);
    for (;;) {
        if (scr.station < 0) {
            int key = 0;
            if (choose_station(&key)) {
                views[0].form.current = 0;
                headings_if_needed();
                continue;
            }
            if (key == WK_ESC) {
                qb_status = 12;
                break;
            }
            // F10 and Alt-F10 both reach the menu handler from the station question. If the answer
            // doesn't leave the screen, the question is put again.
            if (menu_value(qb_key_handler(nullptr, "st_menu", key == WK_ALT_F10 ? WK_ALT_F10 : WK_F10))) break;
            continue;
        }
        View& v = views[scr.page];
        if (v.form.fields.empty()) {
            qb_status = 12;
            break;
        }
        if (v.form.current < 0 || v.form.current >= int(v.form.fields.size())) v.form.current = 0;
        draw(&v, true);
        // Drawing left the view on the last line drawn, so it is set back on the current one
        // before a key is taken.
        place(&v, scr.cur - scr.top, scr.cur);
        wk_redraw(&v.form);
        con_cursorvisible(true);
        int key = wk_getkey();
        int at = v.form.current, n = int(v.form.fields.size());
        if (key == WK_INS) {
            // A Tab is sent through the form to make it check and store the field being typed. If
            // it returns false and the cursor hasn't moved, the value was refused and the key is
            // dropped; otherwise the cursor is put back where it was.
            if (!wk_edit_key(&v.form, '\t') && v.form.current == at) continue;   // refused
            v.form.current = at;
            new_line();
            continue;
        }
        if (key == WK_DEL) {
            delete_line();
            continue;
        }
        // The edge of a page: to the other week page.
        bool page_edge_right = pages() == 2 && scr.page == 0 && at == v.last_week && (key == WK_RIGHT || key == WK_ENTER);
        bool page_edge_left = scr.page == 1 && at == v.first_week && key == WK_LEFT;
        if (page_edge_right || page_edge_left) {
            if (!wk_edit_key(&v.form, '\t') && v.form.current == at) continue;
            v.form.current = at;
            to_page(views, page_edge_right ? 1 : 0, page_edge_right);
            continue;
        }
        bool next_line = key == WK_DOWN || key == WK_PGDN || ((key == WK_ENTER || key == '\t') && at == n - 1);
        bool prev_line = key == WK_UP || key == WK_PGUP;
        if (next_line || prev_line) {
            if (!wk_edit_key(&v.form, '\t') && v.form.current == at) continue;   // refused
            // The old line must go back into the totals before enter_line changes cur.
            leave_line();
            size_t step = key == WK_PGDN || key == WK_PGUP ? LINES_SHOWN : 1;
            size_t to = next_line ? std::min(scr.cur + step, scr.recs.size() - 1) : scr.cur > step ? scr.cur - step : 0;
            enter_line(to);
            // Enter and Tab start the next line at its first field; the arrow and page keys stay
            // in the same column.
            v.form.current = (key == WK_ENTER || key == '\t') ? 0 : at;
            continue;
        }
        // Away from a page edge these keys have nowhere to go, as with Right on week 6 of a 6-week
        // schedule.
        if (key == WK_RIGHT || key == WK_LEFT) {
            qb_bell();
            continue;
        }
        // The form deals with ordinary keys itself; those it passes back, apart from Enter, go to
        // the menu handler.
        if (!wk_edit_key(&v.form, key)) continue;
        if (key == WK_ENTER) continue;
        if (hand_over(key)) break;
    }
    // A station still open has its edits written back here. This comes before the test of
    // `changed`, which write_back may set.
    if (scr.station >= 0) leave_station();
    if (scr.changed) s->block.change_flags |= CHG_BUY;
    con_cursorvisible(false);
    g = outer;
}
