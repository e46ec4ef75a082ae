// yx03a started at the overrides screen, which spot entry leads to: the
// program's own start-up over a link record of the estimates editor
// ("dayparts", which reloads the work files), then the state machine from
// state 10 instead of 7.
#include "common/screen/elog.h"
#include "common/link/linkrec.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/statetab.h"

namespace {

void reload_schedule() {
    reload = 1;
    initvars();
}

}  // namespace

int main() {
    if (bldmem(80) != 0) log_fatal("Not enough internal memory to continue ", 0);
    pb_register_eoj();
    qel_work = 8700;
    int rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    namesave = 1;
    new_schedule(false);
    rdlink_main(&whereto, reload_schedule);
    reca.updstat = 1;
    rtgflag = 0;
    whereto = ST_OVERRIDES;
    run_states();
}
