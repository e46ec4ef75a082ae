#include "tvbuy/quilbex/qvmess.h"

#include "tvbuy/kit/kitmsg.h"

namespace {

// The kit searches message tables by directory: the table gets one of its own.
WmbDirectory g_tables;

}  // namespace

bool add_program_messages(WmbDirectory* prog) {
    const WmbObject* t = wmb_object(prog, QV_MESS, WMB_MESSTAB);
    if (!t) return false;
    g_tables = wmb_new(1);
    wmb_add(&g_tables, QV_MESS, *t);
    wk_add_directory(&g_tables);
    return true;
}
