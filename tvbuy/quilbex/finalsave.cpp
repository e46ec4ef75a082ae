#include "tvbuy/quilbex/finalsave.h"

#include <string>
#include <vector>

#include "formats/buyfile.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/buyexport.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/wholefile.h"

namespace {

constexpr int MSG_SWP_READ = 471;

// One file of the save, written whole before it replaces an earlier one;
// message 492 with its name when it cannot be.
void save_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (write_beside(work_name(path), path, bytes) != 0) wk_message(MSG_CANT_CREATE, path.c_str());
}

}  // namespace

uint32_t next_buycode(uint32_t code) { return code >= BUYCODE_MAX || code < BUYCODE_MIN ? 1 : code + 1; }

bool assign_buycode(Session* s, Options* o, bool revise) {
    SessionBlock& b = s->block;
    if (revise && b.buy_code != 0) {
        b.revision++;
        return false;
    }
    b.buy_code = buycode_valid(o->buycode) ? o->buycode : 1;
    b.revision = 1;
    o->buycode = next_buycode(b.buy_code);
    return true;
}

void final_save(Session* s) {
    buy_compute(s);
    // Built first: a save of the session hands its working file over.
    BuyFile file;
    if (!buy_from_session(s, &file)) {
        wk_message(MSG_SWP_READ, SWP_FILE);
        return;
    }
    bool asked = s->name.empty();
    if (asked) {
        if (!save_window()) return;
        // The work goes on where it was.
        if (!session_continue(s)) return;
    }
    const bool pb = qb_options.opt_old == 0, buy = qb_options.opt_new == 0;
    if (pb) {
        std::string path = s->name + ".pb";
        qb_trace("Postbuy save to %s", path.c_str());
        save_file(path, pb_encode(file));
    }
    if (buy) {
        bool revise = s->block.buy_code != 0 && ask_yes_no(MSG_NEW_REVISION) == 1;
        // The code is taken and the options written before the buy file.
        if (assign_buycode(s, &qb_options, revise) && write_options(qb_options) != 0)
            wk_message(MSG_CANT_CREATE, OPT_FILE);
        file.buy_code = s->block.buy_code;
        file.revision = s->block.revision;
        save_file(s->name + ".buy", buy_encode(file));
    }
    if (!pb && !buy)
        wk_message(MSG_NOTHING_WRITTEN);
    else if (asked)
        wk_message(MSG_BUY_SAVED);
}
