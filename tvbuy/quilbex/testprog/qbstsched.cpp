// qbstsched: a headless run of the station schedule over the test buy of
// market 105 (its weeks from the first argument). The screen runs until the
// status changes; then the lines, the spots and the week headings go to the
// standard output. With a second argument "save" the session is then saved
// as ST, opened again and saved as AGAIN.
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
#include "tvbuy/quilbex/testprog/stschedbuy.h"

namespace {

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
        for (int w = 0; w < 14; w++) std::printf(" %d", r.i16(SPOT_WEEKS + 2 * w));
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

int main(int argc, char** argv) {
    qb_use_types();
    if (wmb_open("Z:\\QUILBEX.WMB", &qb_screens) != 0) return 9;
    wk_add_directory(&qb_screens);
    add_program_messages(&qb_screens);
    wk_write_hook(qb_write_failed);
    read_client_control();
    qb_options = read_options();
    if (!session_new(&qb_session)) return 8;
    if (!stsched_buy(&qb_session, argc > 1 ? std::atoi(argv[1]) : 6)) return 7;
    qb_status = 15;
    while (qb_status == 15) station_schedule_screen(&qb_session);
    dump(&qb_session);
    std::fflush(stdout);
    if (argc > 2 && std::string(argv[2]) == "save") {
        qb_session.status = int16_t(qb_status);
        if (!session_save(&qb_session, "ST")) return 6;
        Session again;
        if (!session_open(&again, "ST") || !session_save(&again, "AGAIN")) return 5;
    }
    session_close(&qb_session);
    con_shutdown();
    return 0;
}
