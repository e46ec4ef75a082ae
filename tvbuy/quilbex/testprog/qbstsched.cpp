// qbstsched: a headless run of the station schedule over a buy of market
// 105 built by the program's own routines: the header (its weeks from the
// first argument), the stations of the sample books, a daypart group of two
// lines ("EF", 7p to 8p) and a half-hour line ("LN", 11p), the station-time
// groups and their spot records, estimates and costs set here, and a
// schedule of five lines. The screen runs until the status changes; then
// the lines, the spots and the week headings go to the standard output.
// With a second argument "save" the session is then saved as ST, opened
// again and saved as AGAIN.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/book.h"
#include "platform/console/console.h"
#include "tvbuy/kit/kitfile.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/stlines.h"

namespace {

int16_t qh(const char* t) {
    int16_t c = 0;
    time_entry(t, &c);
    return c;
}

// Built without a code; build sets the codes once all the lines are in the list.
Daypart line(const char* start, const char* end) {
    Daypart d = daypart_next({});
    d.start = qh(start);
    d.end = qh(end);
    d.stations = 0x7;   // the first three stations
    return d;
}

// Returns false when a step it checks fails, leaving the session partly built. The order matters:
// make_stg works from the header, stations and dayparts set before it.
bool build(Session* s, int weeks) {
    Header h;
    h.market = 105;
    h.weeks = int16_t(weeks);
    h.books = {int16_t(book_index(1, 89)), int16_t(book_index(4, 89)), int16_t(book_index(10, 89)), 0, 0, 0, 0};
    h.demos = {"HH", "W18-49", ""};
    h.universes = {1000000, 500000, -1};
    s->head = h;
    s->market_name = "ATLANTA - KVR";
    s->has_market_name = true;
    std::vector<TvStation> list;
    station_list(h.market, h.books.data(), false, &list);
    // The daypart lines use the first three stations, and the record numbering below counts on
    // three records to a time.
    if (list.size() < 3) return false;
    s->stations.emplace();
    for (const TvStation& st : list) s->stations->push_back(station_entry(st));
    s->dayparts = std::vector<Daypart>{line("7p", "7:30p"), line("7:30p", "8p"), line("11p", "11:30p")};
    daypart_set_code(&*s->dayparts, 0, "EF");
    daypart_set_code(&*s->dayparts, 1, "EF");
    daypart_set_code(&*s->dayparts, 2, "LN");
    if (!make_stg(s)) return false;
    for (StGroup& g : s->estimates->groups) g.hut_est = {50, 40, -1};
    // Spots 1-3: 7p, 4-6: 7:30p, 7-9: 11p, for stations 0, 1, 2.
    for (int n = 1; n < s->block.spot_next; n++) {
        SpotRecord r;
        if (!spot_read(s, n, &r)) return false;
        // The group comes from the record number: 1 to 3 give 0, 4 to 6 give 1, 7 to 9 give 2.
        // This holds only while each daypart line has exactly three stations.
        int st = r.i16(SPOT_STATION), grp = (n - 1) / 3;
        for (int d = 0; d < 2; d++) {
            // Record 5 is station 1 in group 1, so its ratings are 4 and 2, its shares 8 and 4,
            // and its audiences 4% of 1000000 = 40000 and 2% of 500000 = 10000.
            float rating = float(2 + st + grp) / float(d + 1);
            spot_setf32(&r, SPOT_RATING + 4 * d, rating);
            spot_setf32(&r, SPOT_SHARE + 4 * d, rating * 2);
            spot_setf32(&r, SPOT_AUDIENCE + 4 * d, rating * h.universes[size_t(d)] / 100);
            spot_setf32(&r, SPOT_THOUSANDS + 4 * d, rating * h.universes[size_t(d)] / 100);
        }
        st_set_unit_cost(&r, float(100 * (st + 1)), false);
        spot_set_text(&r, SPOT_NAME, SPOT_NAME_CHARS, "PROGRAM " + std::to_string(n));
        spot_set_text(&r, SPOT_LENGTH, SPOT_LENGTH_CHARS, "30\"");
        // Cleared after the setters, so that whatever they leave in this byte does not reach the
        // stored record.
        r.b[SPOT_FLAGS] = 0;
        if (!spot_write(s, n, r)) return false;
    }
    s->schedule.emplace();
    s->schedule->weeks = int16_t(weeks);
    // Record numbers, on purpose not in rising order; dump prints them as they stand after the
    // screen, so a changed order can be seen.
    s->schedule->lines = {7, 1, 5, 2, 4};
    // Spots per week by record, multiplied by the weeks below: in a buy of 6 weeks record 5 gets
    // 18. Records 4 and 7 start from zero and get single weeks instead.
    struct {
        int n, per_week;
    } counts[] = {{1, 2}, {2, 1}, {5, 3}, {4, 0}, {7, 0}};
    for (auto c : counts) {
        SpotRecord r;
        spot_read(s, c.n, &r);
        st_set_total_spots(&r, c.per_week * weeks, weeks);
        if (c.n == 4)
            for (int w = 1; w <= 4; w++) st_set_week(&r, w, 1, weeks);
        // Weeks count from 1 in this call. The value is 772 below 32767, the largest number a
        // signed 16-bit week count holds.
        if (c.n == 7) st_set_week(&r, 1, 31995, weeks);
        r.b[SPOT_FLAGS] = 0;
        spot_write(s, c.n, r);
    }
    // Assigned, not added, so the lists' flag is the only one set when the screen starts; dump
    // prints the flags as they are afterwards.
    s->block.change_flags = CHG_LISTS;
    build_demo_menu(h);
    return true;
}

// Needs the header, stations and schedule in place. Records are read back from the session, so
// this shows what was stored, not what the screen displayed.
void dump(Session* s) {
    std::printf("status %d flags %02x next %d\n", qb_status, s->block.change_flags, s->block.spot_next);
    std::printf("lines");
    for (int16_t n : s->schedule->lines) std::printf(" %d", n);
    std::printf("\n");
    for (size_t i = 0; i < s->stations->size() && i < 3; i++) {
        std::printf("station %zu %s", i, (*s->stations)[i].name.substr(0, 5).c_str());
        for (uint16_t n : (*s->stations)[i].sorted) std::printf(" %d", n);
        std::printf("\n");
    }
    for (int n = 1; n < s->block.spot_next; n++) {
        SpotRecord r;
        spot_read(s, n, &r);
        std::printf("spot %d st %d grp %d days %d %d-%d total %d weeks", n, r.i16(SPOT_STATION), r.i16(SPOT_GROUP),
                    r.i16(SPOT_DAYS), r.i16(SPOT_START), r.i16(SPOT_END), r.i16(SPOT_TOTAL));
        // Prints all 14 week slots whatever the buy's length, so counts beyond its last week would
        // show too.
        for (int w = 0; w < 14; w++) std::printf(" %d", r.i16(SPOT_WEEKS + 2 * w));
        // Offsets with + 4 are the second demographic's, as each figure is a row of four-byte
        // floats.
        std::printf(" mark %d cost %.2f line %.2f rat %.2f cpp %.2f rat2 %.2f share2 %.2f th2 %.0f cpp2 %.2f film [%s] com [%s] "
                    "name [%s] len [%s]\n",
                    r.b[SPOT_MARK], double(spot_f32(r, SPOT_COST)), double(spot_f32(r, SPOT_LINE_COST)),
                    double(spot_f32(r, SPOT_RATING)), double(spot_f32(r, SPOT_CPP)), double(spot_f32(r, SPOT_RATING + 4)),
                    double(spot_f32(r, SPOT_SHARE + 4)), double(spot_f32(r, SPOT_THOUSANDS + 4)),
                    double(spot_f32(r, SPOT_CPP + 4)),
                    spot_text(r, SPOT_FILM, SPOT_FILM_CHARS).c_str(),
                    spot_text(r, SPOT_COMMENT, SPOT_COMMENT_CHARS).c_str(),
                    spot_text(r, SPOT_NAME, SPOT_NAME_CHARS).c_str(),
                    spot_text(r, SPOT_LENGTH, SPOT_LENGTH_CHARS).c_str());
    }
    std::printf("headings");
    for (int w = 0; w < 14; w++) std::printf(" [%s/%s]", s->head->week1[size_t(w)].c_str(), s->head->week2[size_t(w)].c_str());
    std::printf("\n");
}

}  // namespace

// The exit code tells which step failed: 9 the screen file, 8 the new session, 7 the buy, 6 the
// first save, 5 opening or saving it again.
int main(int argc, char** argv) {
    qb_use_types();
    if (wmb_open("Z:\\QUILBEX.WMB", &qb_screens) != 0) return 9;
    wk_add_directory(&qb_screens);
    add_program_messages(&qb_screens);
    wk_write_hook(qb_write_failed);
    read_client_control();
    qb_options = read_options();
    if (!session_new(&qb_session)) return 8;
    if (!build(&qb_session, argc > 1 ? std::atoi(argv[1]) : 6)) return 7;
    // 15 keeps the schedule screen running; the loop ends only when something in the screen sets
    // another status, which dump then prints.
    qb_status = 15;
    while (qb_status == 15) station_schedule_screen(&qb_session);
    dump(&qb_session);
    // Flushed before the save, so the listing is out even if a later step ends the run early.
    std::fflush(stdout);
    if (argc > 2 && std::string(argv[2]) == "save") {
        // The status must be put into the session before the save for it to be there when the
        // session is written.
        qb_session.status = int16_t(qb_status);
        if (!session_save(&qb_session, "ST")) return 6;
        Session again;
        // A second session reads ST back and writes it as AGAIN, so the two can be compared. AGAIN
        // is not written when ST cannot be opened.
        if (!session_open(&again, "ST") || !session_save(&again, "AGAIN")) return 5;
    }
    session_close(&qb_session);
    con_shutdown();
    return 0;
}
