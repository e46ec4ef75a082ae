/*
 * Starts the program and then runs passes without end, each acting on qb_status, the word that
 * screens and guards change to choose what the next pass shows. A pass draws the frame, requires a
 * header from status 2 on, brings the estimates up to date from status 3 on, tests the guards and
 * then runs one screen. A guard that fails shows its message and sets an earlier status, so the
 * next pass opens the screen where the data is made. All of this works on the global qb_session. A
 * failed write throws QbRecover up to the loop, which closes the session and returns to the first
 * menu.
 */
#include "tvbuy/quilbex/mainloop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "tvbuy/kit/kitfile.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/kittrace.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/estproject.h"
#include "tvbuy/quilbex/estread.h"
#include "tvbuy/quilbex/firstmenu.h"
#include "tvbuy/quilbex/headscreen.h"
#include "tvbuy/quilbex/optscreen.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/stations.h"
#include "tvbuy/quilbex/tpscreen.h"

// -2 is the options screen, -1 the end of the program, 0 the first menu, 1 the header, and 2 to
// 12, 14 and 15 the work screens. 13 has no screen and gets the unknown-status message.
int qb_status = 0;
Options qb_options;
WmbDirectory qb_screens;

namespace {

Kit g_kit;

void clear_screen() { con_scroll(0, 0, CON_ROWS - 1, CON_COLS - 1, 0, 7); }


// The frame takes rows 0 to CON_ROWS - 4 and the rows from 22 are cleared apart. With 25 rows the
// frame ends at row 21 and the two areas meet.
void draw_frame() {
    con_scroll(0, 0, CON_ROWS - 4, CON_COLS - 1, 0, 7);
    con_scroll(22, 0, 24, CON_COLS - 1, 0, 7);
    const int r2 = CON_ROWS - 4, c2 = CON_COLS - 1;
    for (int c = 1; c < c2; c++) {
        con_put(0, c, 0xCD, 7);
        con_put(r2, c, 0xCD, 7);
    }
    for (int r = 1; r < r2; r++) {
        con_put(r, 0, 0xBA, 7);
        con_put(r, c2, 0xBA, 7);
    }
    con_put(0, 0, 0xC9, 7);
    con_put(0, c2, 0xBB, 7);
    con_put(r2, 0, 0xC8, 7);
    con_put(r2, c2, 0xBC, 7);
    if (const WmbObject* w = wk_find_any("w_main", WMB_WINDOW)) wk_draw_window(*w);
}

// The screens of the status word not in this version.
const char* screen_name(int status) {
    // The null result is how mainloop_pass recognises an unknown status, so a new status needs a
    // name here as well as a case there.
    switch (status) {
    case 2: return "time periods and dayparts";
    case 3: return "estimates and trends";
    case 4: return "costs";
    case 5: return "ranking set-up";
    case 6: return "ranking sort";
    case 7: case 8: return "ranking";
    case 9: case 10: return "schedule input";
    case 11: return "daypart summary";
    case 12: case 14: return "buy summary";
    case 15: return "station schedule";
    default: return nullptr;
    }
}

// A guard of the status table: false after its message and fallback.
bool guard(bool ok, int message, int fallback) {
    // A passing guard leaves qb_status alone. Guards joined with && stop at the first failure, so
    // its fallback is the one that stands.
    if (ok) return true;
    wk_message(message);
    qb_status = fallback;
    return false;
}

std::vector<TvStation> books_stations(const Header& h) {
    std::vector<TvStation> list;
    int16_t books[HEAD_SLOTS];
    for (int i = 0; i < HEAD_SLOTS; i++) books[i] = h.books[size_t(i)];
    station_list(h.market, books, h.area == AREA_TOTALS, &list);
    return list;
}

void keep_stations(Session* s, const std::vector<TvStation>& list) {
    // emplace() puts an empty list in place of the old one, so no earlier station survives, and
    // stations has a value even when list is empty.
    s->stations.emplace();
    for (const TvStation& st : list) s->stations->push_back(station_entry(st));
}

// Status 2: without a daypart set the station list of the books and a set
// of one line; after a change of books the stations' masks follow them.
bool stations_for_dayparts(Session* s) {
    // The header must exist here; mainloop_pass turns back any status from 2 up without one before
    // the guards run.
    Header& h = *s->head;
    if (!s->dayparts) {
        std::vector<TvStation> list = books_stations(h);
        // The test comes before anything is stored, so a refusal leaves the session's stations and
        // dayparts as they were.
        if (!guard(!list.empty(), MSG_NO_STATIONS, 1)) return false;
        keep_stations(s, list);
        s->dayparts = daypart_set_new();
    } else if (h.books_changed) {
        // The old codes must be collected before keep_stations replaces the list, because the
        // masks are carried over from old codes to new ones.
        std::vector<uint16_t> old_codes, new_codes;
        if (s->stations)
            for (const StationEntry& e : *s->stations) old_codes.push_back(e.code);
        wk_message(MSG_NEW_BOOKS);
        std::vector<TvStation> list = books_stations(h);
        wk_message_off();
        keep_stations(s, list);
        for (const TvStation& st : list) new_codes.push_back(st.code);
        daypart_refresh_masks(&*s->dayparts, old_codes, new_codes);
    }
    h.books_changed = 0;
    return true;
}

// The guards of the status table, tested before the screen runs.
bool guards_pass(Session* s) {
    const SessionBlock& b = s->block;
    switch (qb_status) {
    case 2: return stations_for_dayparts(s);
    case 3: return guard(s->dayparts && !s->dayparts->empty(), MSG_NEED_DAYPARTS, 2);
    case 4: case 5: case 6: case 9: case 10: return guard(s->estimates.has_value(), MSG_NEED_ESTIMATES, 3);
    case 7: case 8:
        // No set-up sends the user to status 5; a set-up with a sort outside 0 to 4 sends him to
        // status 6.
        return guard(b.rank_setup.count != 0, MSG_NEED_RANKING, 5) &&
               guard(b.rank_sort >= 0 && b.rank_sort <= 4, MSG_NEED_RANKING, 6);
    // 450 first only when there is a schedule.
    case 11: case 12: case 14: case 15: return guard(s->schedule && summary_check(s), MSG_NEED_SPOTS, 10);
    default: return true;
    }
}

}  // namespace

bool staleness_pass() {
    Session& s = qb_session;
    SessionBlock& b = s.block;
    // This needs every bit of CHG_DEMOS. A single changed demographic keeps the estimates and is
    // reread at the end of the function.
    if ((b.change_flags & CHG_DEMOS) == CHG_DEMOS) {
        // Everything built on the old demographics goes.
        b.schedule = 0;
        s.schedule.reset();
        b.rank_setup = ArrayHead{};
        s.ranking.reset();
        b.estimates = 0;
        // With the estimates gone, the condition for building the groups below holds whenever
        // there are dayparts.
        s.estimates.reset();
        session_restart_work(&s);
        b.change_flags &= uint8_t(~CHG_COSTS);
    }
    // The station-time groups: at most 320 over the set, else back to the lines.
    if ((b.estimates_stale || !s.estimates) && s.dayparts && !s.dayparts->empty()) {
        // A fresh build covers every demographic; a refused one changes nothing.
        bool fresh = !s.estimates;
        if (!make_stg(&s)) {
            wk_message(MSG_GROUPS, MAX_GROUPS);
            wk_message_remove(16);
            // CHG_DEMOS and estimates_stale are still uncleared here, so the build is tried again
            // once the user leaves the lines for status 3 or higher.
            qb_status = 2;
            return false;
        }
        // Clearing the bits keeps the loop below from rereading demographics that the fresh build
        // already covers.
        if (fresh) b.change_flags &= uint8_t(~CHG_DEMOS);
        est_read_books(&s);
        if (qb_status > 3) est_project_marked(&s);
        b.estimates_stale = 0;
    }
    // A demographic changed alone: its estimates read again, 3 first.
    for (int d = 2; d >= 0 && s.estimates; d--)
        if (b.change_flags & (0x10 << d)) est_recompute_demo(&s, d);
    // Bit 0x40 belongs to d = 2, 0x20 to 1 and 0x10 to 0. The bits also go when there are no
    // estimates, since the first build will be a fresh one.
    b.change_flags &= uint8_t(~CHG_DEMOS);
    return true;
}

void qb_write_failed() {
    wk_message(MSG_WRITE_FAILED);
    // The throw passes through the write call and the screen that made it, so anything those hold
    // must be released by destructors.
    throw QbRecover{};
}

void mainloop_pass() {
    draw_frame();
    wk_trace("mainloop: status %d", qb_status);
    Session& s = qb_session;
    // This comes first because later steps dereference the header.
    if (qb_status >= 2 && !s.head) {
        wk_message(MSG_NEED_HEADER);
        qb_status = 1;
        return;
    }
    if (qb_status >= 3 && !staleness_pass()) return;
    switch (qb_status) {
    case -2:
        if (options_screen(&qb_screens, &qb_options) == OPTS_QUIT) qb_quit();
        qb_status = 0;
        return;
    // No break is needed, as qb_quit does not return.
    case -1: qb_quit();
    case 0:
        // Any way back to status 0 ends the session here. The session may be closed already, after
        // a recovery or at start-up, so session_close has to accept that.
        session_close(&s);
        first_menu();
        return;
    case 1:
        header_screen(&s);
        return;
    default: break;
    }
    const char* name = screen_name(qb_status);
    if (!name) {
        wk_message(MSG_UNKNOWN_STATUS, qb_status);
        qb_status = 0;
        return;
    }
    // Fallbacks can chain over passes: status 4 with neither estimates nor dayparts falls to 3,
    // and the next pass falls to 2.
    if (!guards_pass(&s)) return;
    switch (qb_status) {
    case 2: time_periods_screen(&s); return;
    case 3: trend_screen(&s); return;
    case 4: cost_screen(&s); return;
    case 5: ranking_setup_screen(&s); return;
    case 6: ranking_sort_screen(&s); return;
    case 7: case 8: ranking_screen(&s); return;
    case 9: case 10: schedule_screen(&s); return;
    case 11: daypart_summary_screen(&s); return;
    case 12: case 14: buy_summary_screen(&s); return;
    case 15: station_schedule_screen(&s); return;
    default: screen_not_built(name); return;
    }
}

// A screen not built yet: back to the header, the session kept.
void screen_not_built(const char* name) {
    wk_message(MSG_NO_SCREEN, name);
    qb_status = 1;
}

[[noreturn]] void qb_quit() {
    clear_screen();
    con_setcursor(0, 0);
    // std::exit does not unwind the stack, so the session, the screen file and the console are
    // closed by hand before it.
    session_close(&qb_session);
    wmb_free(&qb_screens);
    con_shutdown();
    std::exit(0);
}

[[noreturn]] void qb_main(int argc, char** argv) {
    qb_use_types();
    if (wmb_open(QB_SCREEN_FILE, &qb_screens) != 0) {
        std::string text = std::string("Can't open screen file ") + QB_SCREEN_FILE;
        // The text goes to the console and, after its shutdown, to stderr as well.
        wk_write(CON_ROWS - 1, 0, CON_COLS, text.c_str(), 7);
        con_refresh();
        con_shutdown();
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(1);
    }
    KitOptions opt;
    wk_parse_options(argc, argv, &opt);
    if (wk_start(opt, &qb_screens, &g_kit) != 0) {
        con_shutdown();
        std::exit(1);
    }
    add_program_messages(&qb_screens);
    con_setcursor(24, 80);
    clear_screen();
    qb_status = 0;
    read_client_control();
    qb_options = read_options();
    qb_session = Session{};
    // The hook is set right before the loop because QbRecover is caught only there; thrown earlier
    // it would end the program.
    wk_write_hook(qb_write_failed);
    for (;;) {
        try {
            mainloop_pass();
        } catch (const QbRecover&) {
            session_close(&qb_session);
            qb_status = 0;
        }
    }
}
