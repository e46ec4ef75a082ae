// The SIGNAL-TRACE product sets (states 2 and 4): one row per product set of
// every data file, and the deletion of the sets the user marks.
#include <cstring>
#include <string>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"
#include "formats/sigtrace.h"

namespace {

// Each screen first has build turn the index entries into rows by way of rd_pib and mk_desc, then
// runs its list. For a deletion, zap keeps pib.idx open across the rounds, and zap_marked lets
// zap_sets change the files before the rows go. Once the loop ends, pack_idx compacts and closes
// the index. Errors from the lists, panels and files go through fail, which does not return.
constexpr const char* ZAP_SGT_RTN = "zap_sgt 1.01";


[[noreturn]] void fail(const char* message, int code) {
    debuglog(message, static_cast<int16_t>(code));
    ftl_menu(static_cast<int16_t>(code));
}

// Closes whichever lists exist on every return from a screen; the null defaults mark those not yet
// created.
struct Lists {
    LLSTHEAD* pib = nullptr;
    LLSTHEAD* choice = nullptr;
    ~Lists() {
        if (pib) LLSTCLOS(pib);
        if (choice) LLSTCLOS(choice);
    }
};

// Both lists built: false, after telling the user, when no product set is live.
bool build(Lists& l) {
    // Ordered by the first 30 bytes, the market name and its code.
    int rc = LLSTCREA(&l.pib, 'a', 'f', SGT_PIB_LEN, 0, 30);
    if (rc != 0) fail("DISP_SGT: error building ll_pib llst, rc = ", rc);
    // The key of 76 bytes reaches past the market into the description and date, so sets of one
    // market are ordered by description.
    rc = LLSTCREA(&l.choice, 'a', 'f', SGT_ROW_SIZE, 0, 76);
    if (rc != 0) fail("DISP_SGT: error building ll_choice llst, rc = ", rc);
    if (rd_pib(l.pib) != 0) mk_desc(l.choice, l.pib);
    // Index entries alone are not enough: mk_desc leaves out those without a live header, so the
    // rows are what counts.
    if (l.choice->count > 0) return true;
    wr01("    ", ' ', ' ');
    tell("No files found - Press any key to continue.");
    return false;
}

// Deletes the marked sets, then takes their rows off the list.
void zap_marked(LLSTHEAD* list, dbcfile** idx) {
    // Must run while the marked rows are still listed, as it finds the sets by them. It also
    // closes and reopens the index, hence the pointer to the handle.
    zap_sets(list, idx);
    LLSTNODE* p = list->first;
    while (p != llst_end(list)) {
        LLSTNODE* next = p->next;
        if (static_cast<const char*>(llst_rec(p))[SGT_ROW_MARK] == 't' && llst_delnode(list, p) != 0)
            fail("zap() llstcdel ll_choice error ", 1);
        p = next;
    }
}

void zap(LLSTHEAD* list) {
    dbcfile* idx = nullptr;
    if (sgt_open_index((sgt_dir() + SGT_INDEX_FILE).c_str(), &idx) != 0) fail("zap problem opening pib.idx file ", _dbcerr);
    // The panel is loaded at the start and after a deletion, but not when the user declines.
    bool fresh = true;
    while (list->count > 0) {
        if (fresh) {
            int rc = qel("R;PLD,del_sgt.pnl;");
            if (rc != 0) fail("zap() PLM error = ", rc);
            if (other_kinds()) qel("FPF5.F5,[F5] Other Data;");
            fresh = false;
        }
        int rc = kvpqtogl("del_sgt", "files", "fld", list, &lastkey, ' ', nullptr, f5_keys(), nullptr, 0,
                          toggle_colours, SGT_ROW_MARK, nullptr, nullptr, nullptr);
        if (rc != 0) fail("zap() kvpqtogl error ", rc);
        if (lastkey == KEY_F5 || lastkey == KEY_ESC || lastkey == KEY_ALT_F10) {
            if (lastkey == KEY_ALT_F10) menu_action = ACT_QUIT;
            if (lastkey == KEY_F5) qel("FV*,$;", 23);
            break;
        }
        // No marks means leaving the screen, with menu_action still at ACT_BACK.
        if (marked_rows(list, SGT_ROW_MARK) == 0) break;
        int16_t answer = ask_delete();
        if (answer == 2) {
            menu_action = ACT_QUIT;
            break;
        }
        if (answer != 1) continue;
        wr01("WAIT", 'r', 'b');
        // the lists and boxes set their own names: a failure from here on is ours
        set_rtn(ZAP_SGT_RTN);
        zap_marked(list, &idx);
        fresh = true;
    }
    set_rtn(ZAP_SGT_RTN);
    // Every break ends up here, as does an emptied list. pack_idx closes the index, and removes
    // pib.idx when no live entry is left.
    pack_idx(idx);
}

}  // namespace

int16_t disp_sgt() {
    set_rtn("disp_sgt 1.01");
    menu_action = ACT_BACK;
    Lists l;
    // The user has already been told, and menu_action is ACT_BACK.
    if (!build(l)) return ST_FILES;
    int rc = qel("R;PLD,view_sgt.pnl;");
    if (rc != 0) fail("DISP_SGT: error loading display panel, rc = ", rc);
    qel("FPTITLE.TITL_FLD,$;", "           SIGNAL-TRACE DATA FILES");
    if (other_kinds()) qel("FPF5.F5,[F5] Other Data;");
    char choice[SGT_ROW_SIZE] = "";
    rc = kvpqmenu("view_sgt", "files", "fld", l.choice, choice, &lastkey, ' ', nullptr, f5_keys(), nullptr, 0);
    if (rc != 0) fail("DISP_SGT: error in kvpqmenu, rc = ", rc);
    if (lastkey == KEY_ALT_F10) menu_action = ACT_QUIT;
    return ST_FILES;
}

int16_t zap_sgt() {
    set_rtn(ZAP_SGT_RTN);
    menu_action = ACT_BACK;
    Lists l;
    if (!build(l)) return ST_DELETE;
    zap(l.choice);
    return ST_DELETE;
}
