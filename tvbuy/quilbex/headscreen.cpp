/*
 * Runs the schedule header screen: the session's header is copied into a record of texts and
 * numbers, the form edits that record, and the checks and hooks bound to the fields carry each
 * accepted entry back to the header. A hook also discards or recomputes what rested on the old
 * value; only the discarding due to changed books waits until the screen is left. The hooks share
 * their state through g, which header_screen sets before loading the form and puts back last. To
 * go on, header_check must pass before the status word becomes 2; leaving otherwise sets it to 0.
 */
#include "tvbuy/quilbex/headscreen.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/demosum.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/dpgoals.h"
#include "tvbuy/quilbex/formtext.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/markets.h"
#include "tvbuy/quilbex/tvbook.h"

namespace {

// TEXT and DEMO add one byte for the end zero to the header's limits, so a text that fills its
// field is still within what head_valid accepts.
constexpr size_t TEXT = HEAD_TEXT_CHARS + 1, BOOK = 16, DEMO = HEAD_DEMO_CHARS + 1, UNIV = 12, MARKET = 6;

// The form's value record: texts as typed and shown, numbers as held.
struct HeadForm {
    char agency[TEXT], client[TEXT], brand[TEXT], text1[TEXT], text2[TEXT];
    char market[MARKET];
    int16_t area;
    char est[BOOK];
    char tm[HEAD_SLOTS][BOOK];
    int32_t budget;
    int16_t grp, weeks;
    char demo[HEAD_DEMOS][DEMO];
    char univ[HEAD_DEMOS][UNIV];
};

struct Screen {
    Session* s = nullptr;
    Header* h = nullptr;
    HeadForm v{};
    std::vector<TvMarket> markets;
    KitForm* form = nullptr;
    int name_row = 0, name_col = 0;
};
// The checks and hooks get no argument for the screen, so they reach it here; it is null unless a
// header screen is running.
Screen* g = nullptr;

// A code of ARB_MARKET_BASE or more loses the base and gains an A: base + 105 shows as 105A, plain
// 105 as 105. Codes of 0 and below show nothing.
std::string market_entry(int code) {
    if (code <= 0) return "";
    char buf[8];
    std::snprintf(buf, sizeof buf, code >= ARB_MARKET_BASE ? "%dA" : "%d", code % ARB_MARKET_BASE);
    return buf;
}

void show_market_name() {
    if (g->name_row) wk_write(g->name_row, g->name_col, 40, g->s->market_name.c_str(), 7);
}

void load_universes() {
    for (int i = 0; i < HEAD_DEMOS; i++)
        put_text(g->v.univ[i], UNIV, show_thousands(g->h->universes[size_t(i)], g->s->hundreds_mode != 0));
}

void load_form() {
    Header& h = *g->h;
    HeadForm& v = g->v;
    put_text(v.agency, TEXT, h.agency);
    put_text(v.client, TEXT, h.client);
    put_text(v.brand, TEXT, h.brand);
    put_text(v.text1, TEXT, h.text1);
    put_text(v.text2, TEXT, h.text2);
    put_text(v.market, MARKET, market_entry(h.market));
    v.area = h.area;
    put_text(v.est, BOOK, book_name(h.est_book));
    for (int i = 0; i < HEAD_SLOTS; i++) put_text(v.tm[i], BOOK, book_name(h.books[size_t(i)]));
    v.budget = h.budget;
    v.grp = h.grp;
    v.weeks = h.weeks;
    for (int i = 0; i < HEAD_DEMOS; i++) put_text(v.demo[i], DEMO, h.demos[size_t(i)]);
    load_universes();
}

// What rests on the market and the area: the schedule, ranking, estimates,
// station list and daypart set, and the spot records.
void discard_all(Session* s) {
    // The array heads in the block are emptied along with the lists they describe, or the block
    // would still count entries of lists that are gone.
    end_sch(s);
    s->block.rank_setup = ArrayHead{};
    s->block.estimates = 0;
    s->estimates.reset();
    s->stations.reset();
    s->block.stations = ArrayHead{0, 0, STATION_ENTRY_LEN, 0};
    s->dayparts.reset();
    s->block.dayparts = ArrayHead{0, 0, DAYPART_LEN, 0};
    session_restart_work(s);
}

void drop_schedule(Session* s) { end_sch(s); }

// Texts and numbers of the form, each field its own.
int check_market(KitForm*, KitField*, const void* value) {
    const char* t = static_cast<const char*>(value);
    // A text of blanks, or none, passes so that the market can be cleared; header_check then
    // refuses to go on.
    if (std::strspn(t, " ") == std::strlen(t)) return 1;
    return lookmark(g->markets, t) ? 1 : 0;
}

void hook_market(KitForm* form, KitField*, void* value) {
    char* t = static_cast<char*>(value);
    const TvMarket* m = std::strspn(t, " ") == std::strlen(t) ? nullptr : lookmark(g->markets, t);
    int code = m ? m->code : 0;
    put_text(t, MARKET, market_entry(code));
    // Retyping the market already held stops here, before anything is discarded.
    if (code == g->h->market) return;
    g->h->market = int16_t(code);
    g->h->market_flag = m ? int16_t(m->flag) : 0;
    g->s->market_name = m ? m->name : "";
    g->s->has_market_name = m != nullptr;
    show_market_name();
    // The new market must be in the header by now, since recompute_universes opens that market's
    // book.
    discard_all(g->s);
    recompute_universes(g->s);
    load_universes();
    wk_redraw(form);
}

int check_book(KitForm*, KitField*, const void* value) {
    int16_t index = 0;
    return book_entry(static_cast<const char*>(value), &index) == 0 ? 1 : 0;
}

void hook_est(KitForm*, KitField*, void* value) {
    int16_t index = 0;
    book_entry(static_cast<const char*>(value), &index);
    put_text(static_cast<char*>(value), BOOK, book_name(index));
    g->h->est_book = index;
    // A new estimate book only relabels the estimates; they are not discarded.
    if (g->s->estimates) estimates_relabel(&*g->s->estimates, index);
}

void hook_slot(KitForm* form, KitField* f, void* value) {
    int16_t index = 0;
    book_entry(static_cast<const char*>(value), &index);
    put_text(static_cast<char*>(value), BOOK, book_name(index));
    // The value's place in the record gives its slot: 32 bytes past tm[0], at 16 bytes each, is
    // slot 2.
    size_t slot = size_t(static_cast<char*>(value) - g->v.tm[0]) / BOOK;
    (void)f;
    if (g->h->books[slot] == index) return;
    g->h->books[slot] = index;
    // The latest book may now be another, so the universes follow at once; what was built on the
    // old books stays until leave_screen.
    recompute_universes(g->s);
    load_universes();
    wk_redraw(form);
}

void hook_area(KitForm* form, KitField*, void* value) {
    int16_t a = 0;
    std::memcpy(&a, value, 2);
    if (a == g->h->area) return;
    g->h->area = a;
    discard_all(g->s);
    recompute_universes(g->s);
    load_universes();
    wk_redraw(form);
}

// A new budget or GRP goal: the groups' goals by their percentages.
void goals_changed(Session* s) {
    if (s->dayparts) goals_distribute(&*s->dayparts, goal_base(*s->head, qb_options.opt_fix));
    if (!(s->block.change_flags & CHG_COSTS)) s->block.change_flags |= CHG_BUY;
}

void hook_budget(KitForm*, KitField*, void* value) {
    std::memcpy(&g->h->budget, value, 4);
    goals_changed(g->s);
}

void hook_grp(KitForm*, KitField*, void* value) {
    std::memcpy(&g->h->grp, value, 2);
    goals_changed(g->s);
}

void hook_weeks(KitForm*, KitField*, void* value) {
    std::memcpy(&g->h->weeks, value, 2);
    drop_schedule(g->s);
}

int check_demo(KitForm*, KitField*, const void* value) {
    const char* t = static_cast<const char*>(value);
    std::string key = demo_key(t);
    // An empty name passes, which clears the demographic; any other must be an object of the
    // screen file.
    if (key.empty() || wmb_object(&qb_screens, key, WMB_DEMO)) return 1;
    wk_message(MSG_NO_DEMO_NAMED, t);
    return 0;
}

// A demographic or its universe changed.
void demo_changed(KitForm* form, size_t d) {
    drop_schedule(g->s);
    // Only the first demographic bears on the group goals. The change flags below are 0x10, 0x20
    // and 0x40 for demographics 1 to 3.
    if (d == 0 && g->s->dayparts) goals_new_universe(&*g->s->dayparts, goal_base(*g->h, qb_options.opt_fix));
    g->s->block.change_flags |= uint8_t(0x10 << d);
    load_universes();
    wk_redraw(form);
}

void hook_demo(KitForm* form, KitField*, void* value) {
    char* t = static_cast<char*>(value);
    size_t d = size_t(t - g->v.demo[0]) / DEMO;
    std::string key = demo_key(t);
    put_text(t, DEMO, key);
    // The name is compared in its key form, so typing "w 25-54" over W25-54 changes nothing.
    if (key == g->h->demos[d]) return;
    g->h->demos[d] = key;
    if (key.empty()) g->h->universes[d] = -1;
    else recompute_universes(g->s);
    demo_changed(form, d);
}

bool universe_text(const char* t, double* v) {
    std::string s;
    for (const char* p = t; *p; ++p)
        if (*p != ' ') s += *p;
    // A blank entry means no universe, held as -1; a typed 0 stays 0.
    if (s.empty()) {
        *v = -1;
        return true;
    }
    // The entry is in thousands, so the limit stands for 2,000,000,000 persons.
    return figure_entry(s.c_str(), v) && *v < 2000000;
}

int check_univ(KitForm*, KitField*, const void* value) {
    double v = 0;
    if (universe_text(static_cast<const char*>(value), &v)) return 1;
    qb_bell();
    return 0;
}

void hook_univ(KitForm* form, KitField*, void* value) {
    char* t = static_cast<char*>(value);
    size_t d = size_t(t - g->v.univ[0]) / UNIV;
    double v = 0;
    universe_text(t, &v);
    // Thousands become persons: 1234.5 is held as 1234500. The text has already passed check_univ,
    // so the result of universe_text is not looked at.
    g->h->universes[d] = v < 0 ? -1.0f : float(v * 1000);
    demo_changed(form, d);
}

int show_number(KitWindow* w, KitField* f, const void* value, int attr) {
    long v = 0;
    if (f->desc->type == KT_LONG) {
        int32_t x = 0;
        std::memcpy(&x, value, 4);
        v = x;
    } else {
        int16_t x = 0;
        std::memcpy(&x, value, 2);
        v = x;
    }
    // A budget of 0 shows blank, while a zero GRP or number of weeks still goes through show_int.
    // A figure too wide for its column, such as 2100000000 in ten columns, comes out as asterisks.
    std::string text = f->desc->type == KT_LONG ? (v ? show_money(double(v)) : "") : show_int(v);
    return wk_format_field(w, f, fit_column(text, f->at.width).c_str(), attr);
}

KitDescriptor number_at(KitType type, size_t offset) {
    KitDescriptor d;
    d.type = type;
    d.offset = offset;
    return d;
}

#define AT(member) offsetof(HeadForm, member)

// The leaving rules: the market flag, the demographic menu, and a change of
// books discarding what was built on the old ones.
void leave_screen(Session* s, const std::array<int16_t, HEAD_SLOTS>& at_entry) {
    Header& h = *s->head;
    for (const TvMarket& m : g->markets)
        if (m.code == h.market) h.market_flag = int16_t(m.flag);
    build_demo_menu(h);
    // Compared with the books at entry, so a slot changed and put back discards nothing. Unlike
    // discard_all this keeps the station list and the dayparts; books_changed marks that the
    // station masks must follow.
    if (h.books != at_entry) {
        h.books_changed = 1;
        end_sch(s);
        s->block.rank_setup = ArrayHead{};
        s->block.estimates = 0;
        s->estimates.reset();
        session_restart_work(s);
    }
}

}  // namespace

// Opens only the latest book and sums each named demographic's cells from its head, so a universe
// typed by hand for one of them is replaced as well.
void recompute_universes(Session* s) {
    Header& h = *s->head;
    if (h.market <= 0) return;
    int latest = latest_book(h);
    TvBookFile f;
    BookHead bh;
    bool read = latest > 0 && open_book(h.market, latest, BOOK_AREA, &f) == 0;
    if (read) {
        read = read_book_head(&f, &bh) == 0;
        close_book(&f);
    }
    if (!read) {
        h.universes = {-1, -1, -1};
        // Index 110 gives month_names[1] and 1980 + 9: February 1989. With no book in any slot the
        // universes go to -1 without a message.
        if (latest > 0) wk_message(MSG_BOOK_UNREAD, month_names[(latest - 1) % 12], 1980 + (latest - 1) / 12);
        return;
    }
    s->hundreds_mode = book_hundreds(bh) ? 1 : 0;
    for (int i = 0; i < HEAD_DEMOS; i++) {
        int64_t sum = 0;
        if (h.demos[size_t(i)].empty()) continue;
        h.universes[size_t(i)] =
            demo_sum_universe(&qb_screens, h.demos[size_t(i)].c_str(), bh.header, false, &sum) == 0 ? float(sum) : -1.0f;
    }
    // When HH is not defined or cannot be summed, the households figure in the block keeps its
    // former value.
    int64_t hh = 0;
    if (wmb_object(&qb_screens, "HH", WMB_DEMO) && demo_sum_universe(&qb_screens, "HH", bh.header, false, &hh) == 0)
        s->block.hh_universe = uint32_t(hh);
}

// Stops at the first error in a fixed order; the market comes first because the books are opened
// under it. Each book named must open, not only the latest. *field is set only on an error.
int header_check(const Header& h, int* field) {
    if (h.market <= 0) {
        *field = 0;
        wk_message(MSG_NEED_MARKET);
        return MSG_NEED_MARKET;
    }
    if (h.weeks <= 0) {
        *field = 1;
        wk_message(MSG_NEED_WEEKS);
        return MSG_NEED_WEEKS;
    }
    bool any = false;
    for (int i = 0; i < HEAD_SLOTS; i++) {
        int b = h.books[size_t(i)];
        if (b <= 0) continue;
        any = true;
        TvBookFile f;
        // A failure in slot 2 gives field 4, which the list in header_screen maps to h_tm3.
        if (open_book(h.market, b, BOOK_AREA, &f) != 0) {
            *field = 2 + i;
            wk_message(MSG_BOOK_UNREAD, month_names[(b - 1) % 12], 1980 + (b - 1) / 12);
            return MSG_BOOK_UNREAD;
        }
        close_book(&f);
    }
    if (!any) {
        *field = 2;
        wk_message(MSG_NEED_BOOK);
        return MSG_NEED_BOOK;
    }
    if (h.demos[0].empty()) {
        *field = 9;
        wk_message(MSG_NEED_DEMO);
        return MSG_NEED_DEMO;
    }
    return 0;
}

void header_screen(Session* s) {
    if (!s->head) s->head.emplace();
    const WmbObject* win = wk_find_any("sc_head", WMB_WINDOW);
    if (!win) {
        qb_status = 0;
        return;
    }
    Screen scr;
    scr.s = s;
    scr.h = &*s->head;
    Screen* outer = g;
    g = &scr;
    read_markets(&scr.markets);
    std::array<int16_t, HEAD_SLOTS> at_entry = scr.h->books;
    load_form();
    KitWindow w = wk_window(win);
    wk_attach(&w, &scr.v);
    KitForm form = wk_form(&w, &qb_screens);
    scr.form = &form;
    // The descriptors, in the order of the form's fields by name.
    std::vector<KitDescriptor> d;
    // The fields keep pointers into d, so it must not grow past the room reserved here: 24
    // descriptors are added below and 32 fit.
    d.reserve(32);
    auto bind = [&](const char* name, KitDescriptor desc, KitCheck check, KitFormatter fmt, KitHook hook) {
        d.push_back(std::move(desc));
        wk_bind(wk_field(&form, name), &d.back(), check, fmt, hook);
    };
    // A free text goes to its header text as typed, trailing blanks cut.
    auto hook_text = [](KitForm*, KitField* f, void* value) {
        std::string t = static_cast<const char*>(value);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        *static_cast<std::string*>(f->context) = t;
    };
    const struct { const char* name; size_t at; std::string* text; } texts[] = {
        {"h_agency", AT(agency), &scr.h->agency}, {"h_client", AT(client), &scr.h->client},
        {"h_brand", AT(brand), &scr.h->brand},    {"h_text1", AT(text1), &scr.h->text1},
        {"h_text2", AT(text2), &scr.h->text2},
    };
    for (const auto& t : texts) {
        bind(t.name, text_field(t.at, TEXT), nullptr, nullptr, hook_text);
        // The hook finds its header text through the field's context, so one hook serves all five.
        if (KitField* f = wk_field(&form, t.name)) f->context = t.text;
    }
    bind("h_market", text_field(AT(market), MARKET), check_market, nullptr, hook_market);
    bind("h_area", kit_choices(AT(area), {}), nullptr, nullptr, hook_area);
    bind("h_m_est", text_field(AT(est), BOOK), check_book, nullptr, hook_est);
    for (int i = 0; i < HEAD_SLOTS; i++) {
        std::string n = "h_tm" + std::to_string(i + 1);
        // hook_slot turns this offset back into the slot, so both must step by BOOK; the
        // demographics and universes below work the same way with DEMO and UNIV.
        bind(n.c_str(), text_field(AT(tm) + size_t(i) * BOOK, BOOK), check_book, nullptr, hook_slot);
    }
    bind("h_budget", number_at(KT_LONG, AT(budget)), nullptr, show_number, hook_budget);
    bind("h_grp", number_at(KT_INT, AT(grp)), nullptr, show_number, hook_grp);
    bind("h_nweeks", number_at(KT_INT, AT(weeks)), nullptr, show_number, hook_weeks);
    for (int i = 0; i < HEAD_DEMOS; i++) {
        std::string n = "h_demo" + std::to_string(i + 1), u = "h_univ" + std::to_string(i + 1);
        bind(n.c_str(), text_field(AT(demo) + size_t(i) * DEMO, DEMO), check_demo, nullptr, hook_demo);
        bind(u.c_str(), text_field(AT(univ) + size_t(i) * UNIV, UNIV), check_univ, nullptr, hook_univ);
    }
    if (KitField* mf = wk_field(&form, "h_market")) {
        scr.name_row = mf->at.row;
        scr.name_col = mf->at.col + mf->at.width + 2;
    }
    wk_draw(&w);
    // The name is not a field of the form, so it is written once the window has been drawn.
    show_market_name();
    // The form check puts the cursor on the field in error.
    const char* const check_fields[] = {"h_market", "h_nweeks", "h_tm1", "h_tm2", "h_tm3", "h_tm4",
                                        "h_tm5", "h_tm6", "h_tm7", "h_demo1"};
    for (;;) {
        int key = wk_edit(&form);
        int r = qb_key_handler(&w, "h_menu", key);
        if (r == KEY_DONE) continue;
        if (r == 0 || r == WK_ESC) {
            qb_status = 0;
            break;
        }
        if (r != 2) {
            qb_bell();
            continue;
        }
        int at = 0;
        if (header_check(*scr.h, &at) != 0) {
            // The form holds its cursor field as an index into form.fields, worked out here from
            // the field's address.
            if (KitField* f = wk_field(&form, check_fields[at])) form.current = int(f - form.fields.data());
            continue;
        }
        qb_status = 2;
        break;
    }
    // Runs on both ways out, and before g goes back, because it reads the market list through g.
    leave_screen(s, at_entry);
    wk_erase(&w);
    g = outer;
}
