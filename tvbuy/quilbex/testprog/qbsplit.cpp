// qbsplit: a headless run of the split screen over the session named by the
// first argument, its upper list all the session's spot records, one to a
// row. The status the split screen returns goes to the standard output;
// the session is then saved under the second argument.
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/splitscreen.h"

namespace {

struct List {
    int count = 0, current = 0, top = 0;
};

void draw(void* c, int row, int rows, bool focus) {
    List* l = static_cast<List*>(c);
    if (l->current < l->top) l->top = l->current;
    if (l->current >= l->top + rows) l->top = l->current - rows + 1;
    for (int i = 0; i < rows; i++) {
        int n = l->top + i;
        std::string t = n < l->count ? "Spot " + std::to_string(n + 1) : "";
        wk_write(row + i, 2, 20, t.c_str(), focus && n == l->current ? 0x70 : 0x07);
    }
}

bool key(void* c, int k) {
    List* l = static_cast<List*>(c);
    if (k == WK_DOWN && l->current + 1 < l->count) l->current++;
    else if (k == WK_UP && l->current > 0) l->current--;
    else return k == WK_DOWN || k == WK_UP;
    return true;
}

int spot(void* c) {
    List* l = static_cast<List*>(c);
    return l->count ? l->current + 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 7;
    qb_use_types();
    if (wmb_open("Z:\\QUILBEX.WMB", &qb_screens) != 0) return 9;
    wk_add_directory(&qb_screens);
    add_program_messages(&qb_screens);
    wk_write_hook(qb_write_failed);
    if (!session_open(&qb_session, argv[1])) return 8;
    List l;
    l.count = qb_session.block.spot_next - 1;
    SplitUpper u;
    u.draw = draw;
    u.key = key;
    u.spot = spot;
    u.context = &l;
    split_lend(&u);
    int r = split_screen(&qb_session);
    std::printf("%d\n%s\n", r, qb_last_trace().c_str());
    int rc = session_save(&qb_session, argv[2]) ? 0 : 6;
    session_close(&qb_session);
    con_shutdown();
    return rc;
}
