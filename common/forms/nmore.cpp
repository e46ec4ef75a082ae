/*
 * Writes the marker, or blanks over it, depending on whether items follow the last visible one;
 * both overloads hand their handle's last and rows to one shared helper, which sends a driver
 * failure to fatal.
 */
#include "common/forms/nmore.h"

#include "common/screen/elog.h"
#include "common/screen/qel.h"

namespace {

int show_more(LLSTHEAD* list, LLSTNODE* last_visible, int rows) {
    set_rtn("nmore() 0.01");
    int rc;
    if (last_visible != list->last && list->count > rows)
        rc = qel("FPMORE.MORE,More ...;");
    else
        rc = qel("FPMORE.More,        ;");
    if (rc != 0) {
        debuglog("More group/field not defined on screen. Rc = ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    return 0;
}

}  // namespace

int nmore(LLSTHEAD* list, PQUE* handle) { return show_more(list, handle->last, handle->rows); }
int nmore(LLSTHEAD* list, MQUE* handle) { return show_more(list, handle->last, handle->rows); }
