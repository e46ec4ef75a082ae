// The radio surveys of a kind, Birch radio, Birch qualitative or ARB radio
// (states 2 and 4): their list, and the deletion of the surveys the user marks.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"

namespace {

// Both screens build their whole list before the panel is loaded, and hand their outcome on in
// three ways: the returned state, menu_action and lastkey. disp_rad shows the list once, while
// zap_rad shows it again and again, shrinking it through zap_marked, until the user leaves or no
// row remains. The list is read from disk once per visit; after a deletion only the rows in memory
// are adjusted.
constexpr int ROW_SIZE = RAD_ROW_LEN + 1;

// Any datatype other than the two Birch names counts as ARB radio, so it must already hold a radio
// kind here.
int16_t radio_kind() {
    if (std::strcmp(datatype, "BIRCH") == 0) return 8;
    if (std::strcmp(datatype, "B_QUAL") == 0) return 16;
    return 32;
}

const char* title(int16_t kind, bool deleting) {
    if (deleting)
        return kind == 8    ? "DELETING BIRCH RADIO DATA FILES FROM HARD DISK"
               : kind == 16 ? "DELETING BIRCH QUALITATIVE FILES FROM HARD DISK"
                            : "  DELETING ARB RADIO DATA FILES FROM HARD DISK";
    return kind == 8 ? "BIRCH RADIO DATA FILES" : kind == 16 ? "BIRCH QUALITATIVE FILES" : "  ARB RADIO DATA FILES";
}

// The panel afresh with its title and the F5 legend.
void show_panel(const char* load, int16_t kind, bool deleting, const char* reset_failure,
                const char* load_failure) {
    // The reset and the load are separate calls so that the log tells which of them failed; both
    // failures are fatal.
    int rc = qel("R;");
    if (rc != 0) {
        debuglog(reset_failure, static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    rc = qel(load);
    if (rc != 0) {
        debuglog(load_failure, static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    if (other_kinds()) qel("FPF5.F5,[F5] Other Data;");
    qel("FPTITLE.TITL_FLD,$;", title(kind, deleting));
}

// Every survey of the kind, a row each, sorted by market.
LLSTHEAD* build_list(int16_t kind, bool deleting) {
    std::string drive = data_drive();
    // With an optical path the file pattern directly follows the text from data_drive, with no
    // directory in between.
    std::string dir = drive + (optical_path ? "" : "\\wdtdata\\");
    std::string pattern = dir + (kind == 16 ? "*.ctr" : "*.arb");
    LLSTHEAD* list = nullptr;
    // The key is the first 28 bytes: the blank column and the first 27 letters of the market.
    int rc = LLSTCREA(&list, 'a', 'f', ROW_SIZE, 0, 28);
    if (rc != 0) {
        debuglog("DISP_RAD(): error creating linked list.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    // the names first: reading a control file may show a message and wait
    std::vector<std::string> names;
    char find[FIND_LEN];
    for (int more = FMATCH(pattern.c_str(), 0, 0, find); more == 1; more = FMATCH(pattern.c_str(), 0, 1, find)) {
        const char* name = find + FIND_NAME;
        const char* dot = std::strchr(name, '.');
        // A name needs a character before its dot, since that one is read below as the survey's
        // key.
        if (dot == nullptr || dot == name || !name83_ok(name)) continue;
        uint8_t service = survey_service(name);
        // Birch and ARB radio share the extension .arb and are told apart by that character:
        // ATL89AF.ARB is listed for kind 8, ATL89A1.ARB for kind 32. The .ctr files of kind 16
        // need no such test.
        if (kind == 8 && service != DATA_BIRCH) continue;
        if (kind == 32 && service != DATA_ARBRAD) continue;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        char row[ROW_SIZE];
        std::memset(row, ' ', RAD_ROW_LEN);
        row[RAD_ROW_LEN] = '\0';
        // Only the deletion list carries the file name, which zap_marked reads back from the row.
        if (deleting) std::memcpy(row + RAD_ROW_FILE, name.data(), name.size());
        char key = name[name.find('.') - 1];
        // The result can be ignored: a skipped file has already been reported and simply has no
        // row.
        ld_radio((dir + name).c_str(), key, kind, row, list);
    }
    return list;
}

void no_surveys() { tell("No files found - Press any key to continue."); }

// Deletes the marked surveys. A file that stays is reported; a survey whose
// control file stays is kept in the list, unmarked.
void zap_marked(LLSTHEAD* list) {
    std::string dir = data_drive() + "\\wdtdata\\";
    LLSTNODE* p = list->first;
    while (p != llst_end(list)) {
        // Taken now, because p may be deleted from the list below.
        LLSTNODE* next = p->next;
        char* row = static_cast<char*>(llst_rec(p));
        if (row[RAD_ROW_MARK] == 't') {
            // The field holds twelve characters, the longest 8.3 name. A shorter one is cut at its
            // first blank; a full one has none and stays whole.
            std::string name(row + RAD_ROW_FILE, 12);
            name = name.substr(0, name.find(' '));
            std::string failed;
            bool gone = false;
            int rc = zap_it((dir + name).c_str(), &failed, &gone);
            if (rc != 0) {
                char text[80];
                std::snprintf(text, sizeof text, "%s was not deleted (DOS error %d). Press any key.", failed.c_str(), rc);
                tell(text);
            }
            // Independent of rc: when only a companion could not be deleted, the user has been
            // told, but the row still goes.
            if (gone) {
                rc = llst_delnode(list, p);
                if (rc != 0) {
                    debuglog("ZAP_RAD(): error deleting llst rec.", static_cast<int16_t>(rc));
                    ftl_menu(static_cast<int16_t>(rc));
                }
            } else {
                // Unmarked, so that the next round does not try the same file again unasked.
                row[RAD_ROW_MARK] = ' ';
            }
        }
        p = next;
    }
}

}  // namespace

int16_t disp_rad() {
    set_rtn("disp_rad 1.00");
    menu_action = ACT_BACK;
    int16_t kind = radio_kind();
    LLSTHEAD* list = build_list(kind, false);
    show_panel("PLD,view_rad.pnl;", kind, false, "DISP_RAD(): qel reset error.", "DISP_RAD(): qel PLM error.");
    if (list->count == 0) {
        no_surveys();
    } else {
        char choice[ROW_SIZE] = "";
        int rc = kvpqmenu("view_rad", "files", "fld", list, choice, &lastkey, ' ', nullptr, f5_keys(), nullptr, 0);
        if (rc != 0) {
            debuglog("DISP_RAD(): kvpqmenu() error.", static_cast<int16_t>(rc));
            ftl_menu(static_cast<int16_t>(rc));
        }
        // F5 keeps ACT_BACK and is recognised later by lastkey.
        if (lastkey == KEY_ALT_F10) menu_action = ACT_QUIT;
        if (lastkey == KEY_F5) qel("FV*,$;", 23);
    }
    LLSTCLOS(list);
    return ST_FILES;
}

// Returns ST_DELETE on every path; only menu_action and lastkey tell the outcomes apart.
int16_t zap_rad() {
    set_rtn("zap_rad 1.00");
    menu_action = ACT_BACK;
    int16_t kind = radio_kind();
    LLSTHEAD* list = build_list(kind, true);
    // Noted before the loop, because afterwards the count is 0 both when nothing was found and
    // when everything was deleted.
    bool any = list->count > 0;
    while (list->count > 0) {
        show_panel("PLD,del_rad.pnl;", kind, true, "ZAP_RAD(): qel reset error.", "ZAP_RAD(): qel PLM error.");
        int rc = kvpqtogl("del_rad", "files", "fld", list, &lastkey, ' ', nullptr, f5_keys(), nullptr, 0,
                          toggle_colours, RAD_ROW_MARK, nullptr, nullptr, nullptr);
        if (rc != 0) {
            debuglog("ZAP_RAD(): kvpqtogl() error.", static_cast<int16_t>(rc));
            ftl_menu(static_cast<int16_t>(rc));
        }
        // Leaving by one of these keys deletes nothing, even if rows are marked.
        if (lastkey == KEY_ESC || lastkey == KEY_ALT_F10 || lastkey == KEY_F5) {
            if (lastkey == KEY_ALT_F10) menu_action = ACT_QUIT;
            if (lastkey == KEY_F5) qel("FV*,$;", 23);
            LLSTCLOS(list);
            return ST_DELETE;
        }
        // Without a mark there is nothing to confirm, and the list is shown again.
        if (marked_rows(list, RAD_ROW_MARK) == 0) continue;
        int16_t answer = ask_delete();
        if (answer == 2) {
            menu_action = ACT_QUIT;
            LLSTCLOS(list);
            return ST_DELETE;
        }
        // Answer 1 deletes and 2 quits; any other goes back to the list.
        if (answer != 1) continue;
        wr01("WAIT", 'r', 'b');
        zap_marked(list);
    }
    // nothing left of the kind: the dispatcher looks for kinds again
    show_panel("PLD,del_rad.pnl;", kind, true, "ZAP_RAD(): qel reset error.", "ZAP_RAD(): qel PLM error.");
    LLSTCLOS(list);
    if (!any) {
        // none could be listed: another kind only when there is one to choose
        no_surveys();
        if (other_kinds()) lastkey = KEY_F5;
        else menu_action = ACT_MAIN;
        return ST_DELETE;
    }
    qel("FPFILES.FLD01,   NO  FILES ....;");
    qel("FVFILES.FLD01,$;", 31);
    // With no other kind to choose, the way leads to the main menu. Otherwise menu_action stays
    // ACT_BACK, and the F5 set below stands for a key the user did not press.
    if (!other_kinds()) menu_action = ACT_MAIN;
    lastkey = KEY_F5;
    return ST_DELETE;
}
