// The first pass of yx03a in the session test: yx03a's own code loads a
// sample schedule for VIEW and ends in its hand-over to the estimates editor
// (the screens that lead there are not built yet). It removes itself from
// the current directory first, so that the session driver finds the real
// yx03a along the path the next time.
#include <unistd.h>

#include <cstring>

#include "common/link/linkrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/statetab.h"

int main(int, char** argv) {
    const char* self = std::strrchr(argv[0], '/');
    unlink(self != nullptr ? self + 1 : argv[0]);
    mode = PB_VIEW;
    std::strcpy(schname, "ATL89RPT");
    left = ROW_EXISTING;
    pbflag = 1;
    new_schedule(true);
    initvars();
    whereto = ST_ESTIMATES;
    tabrow = ROW_VIEW;
    lastrc = ST_DAYPARTS;
    final_state();
}
