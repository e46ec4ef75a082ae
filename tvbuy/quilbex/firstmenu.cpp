/*
 * Runs the first menu and leaves the user's choice in qb_status for the caller. A new session,
 * quitting and the options return at once; the other choices first pick a session from the *.QV
 * files on the disk. Continuing opens the session at the status saved with it, while modifying
 * opens it and lets a second menu choose the status. Deleting, Esc in a list or a session that
 * won't open lead back to the first menu. The open session is the shared qb_session, and
 * qb_session.active decides whether modifying ends the menu.
 */
#include "tvbuy/quilbex/firstmenu.h"

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitlist.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/estproject.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/session.h"

namespace {

// These must equal the values that the "firstmenu" items return, as first_menu switches on them.
enum : int { NEW = 0, DISPLAY = 1, MODIFY = 2, REMOVE = 3, CONTINUE = 4, QUIT = 5, OPTIONS = 6 };

// Indexed by the menu item from DISPLAY to CONTINUE; the empty first entry keeps NEW's place.
const char* const TITLES[] = {"", "FILE DISPLAY", "MODIFYING A FILE", "DELETING A FILE", "CONTINUE A SESSION"};

struct Text {
    int row, col, width;
    const char* text;
};
// modify shows the fourth text again as its own prompt, by its index, so the order here matters.
const Text FIRST_TEXTS[] = {
    {3, 31, 22, "KVR QUILBEXER"},
    {4, 31, 22, " Version 2.1d"},
    {6, 14, 52, "   Television time buying from the KVR ratings books"},
    {20, 19, 52, "Select option using the Down Arrow, then press Enter"},
};
constexpr int PROMPT_ROW = 8, PROMPT_COL = 13;

// Turning off writes an empty text over the same places and widths, so the list of positions is
// kept once.
void put_texts(bool on) {
    for (const Text& t : FIRST_TEXTS) wk_write(t.row, t.col, t.width, on ? t.text : "", 7);
}

// Cuts at the first dot, "SPRING.QV" to "SPRING", so it wants a bare file name: a dot in a
// directory would end it too early.
std::string stem(const std::string& file) {
    size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The session files in the list window: the chosen name less its
// extension, or empty after Esc (status 0).
std::string choose_file(int item, const std::vector<std::string>& files) {
    const WmbObject* back = wk_find_any("screen1", WMB_WINDOW);
    const WmbObject* list = wk_find_any("filemenu", WMB_MENU);
    if (back) wk_draw_window(*back);
    wk_write(8, 31, 20, TITLES[item], 7);
    wk_write(10, 16, 50, "Select file using arrow keys, then press Enter", 7);
    if (!list) return "";
    KitMenu m = wk_menu(&qb_screens, *list);
    m.items.clear();
    // Each item's value is its index in `files`, which is how the menu's result leads back to the
    // name below.
    for (size_t i = 0; i < files.size(); i++) m.items.push_back({files[i], "", "", uint16_t(i)});
    int key = 0;
    int v = wk_menu_run(&m, &key);
    if (key == WK_ALT_F10) qb_quit();
    if (v == MENU_NONE || key != WK_ENTER) return "";
    return stem(files[size_t(v)]);
}

bool yes(int key) { return key == 'y' || key == 'Y'; }

bool exists(const std::string& name) {
    uint16_t attr = 0;
    return dos_getattr(name.c_str(), &attr) == 0;
}

// Deleting a session: its files, and each export the user says.
bool delete_session(const std::string& name) {
    // A refusal returns false, and first_menu then shows the list again instead of going back to
    // its menu.
    if (!yes(wk_message(MSG_DELETE, name.c_str()))) return false;
    session_delete(name);
    qb_status = 0;
    std::string pb = name + ".pb", buy = name + ".buy";
    // The question is asked only when the file exists, and the export and the buy file are
    // answered separately.
    if (exists(pb) && yes(wk_message(MSG_DELETE_PB, pb.c_str()))) dos_delete(pb.c_str());
    if (exists(buy) && yes(wk_message(MSG_DELETE_BUY, buy.c_str()))) dos_delete(buy.c_str());
    return true;
}

// The screens of an opened session, chosen from "funcmenu".
void modify(const std::string& name) {
    // The status the session was saved at, kept because the menu's choice overwrites qb_status
    // below.
    int saved = qb_status;
    std::string text = "MODIFYING: " + name;
    wk_write(4, 31, 20, text.c_str(), 7);
    wk_write(PROMPT_ROW, PROMPT_COL, 52, FIRST_TEXTS[3].text, 7);
    const WmbObject* menu = wk_find_any("funcmenu", WMB_MENU);
    if (!menu) {
        session_close(&qb_session);
        qb_status = 0;
        return;
    }
    KitMenu m = wk_menu(&qb_screens, *menu);
    int key = 0;
    int v = wk_menu_run(&m, &key);
    if (key == WK_ALT_F10) qb_quit();
    if (v == MENU_NONE) {
        session_close(&qb_session);
        qb_status = 0;
        return;
    }
    qb_status = v;
    // A session that got no further than status 2 can't jump ahead: saved at 1 with 4 chosen, it
    // gets the message and goes to 2.
    if (saved <= 2 && qb_status > 2) {
        wk_message(MSG_NEED_DAYPARTS);
        qb_status = 2;
    }
    // Left at the trends: the groups marked there are projected first.
    if (saved == 3 && qb_session.estimates && qb_status > 3) est_project_marked(&qb_session);
}

}  // namespace

// The outer loop shows the menu until a choice sets a status to return with. The inner one shows
// the file list, and goes round again only when a deletion is refused.
void first_menu() {
    const WmbObject* menu = wk_find_any("firstmenu", WMB_MENU);
    if (!menu) qb_quit();
    for (;;) {
        put_texts(true);
        KitMenu m = wk_menu(&qb_screens, *menu);
        int key = 0;
        int item = wk_menu_run(&m, &key);
        put_texts(false);
        if (key == WK_ALT_F10 || key == WK_ESC) qb_quit();
        switch (item) {
        case NEW:
            // When no session is made, qb_status keeps its value and the menu still returns to the
            // caller.
            if (session_new(&qb_session)) qb_status = 1;
            return;
        case QUIT: qb_status = -1; return;
        case OPTIONS: qb_status = -2; return;
        case DISPLAY: case MODIFY: case REMOVE: case CONTINUE: break;
        default: qb_bell(); continue;
        }
        // Read anew on each pass, so a session just deleted is gone from the list.
        std::vector<std::string> files = wk_file_list("*.QV");
        if (files.empty()) {
            wk_message(MSG_NO_FILES);
            continue;
        }
        for (;;) {
            std::string name = choose_file(item, files);
            if (name.empty()) {
                qb_status = 0;
                break;
            }
            if (item == DISPLAY) break;
            if (item == REMOVE) {
                if (delete_session(name)) break;
                continue;
            }
            if (!session_open(&qb_session, name)) break;
            qb_status = qb_session.status;
            if (item == CONTINUE) {
                // A session without a head has nothing to go on with, so it starts at status 1
                // whatever status was saved.
                if (!qb_session.block.head) qb_status = 1;
                return;
            }
            modify(name);
            // modify closes the session when its menu is left without a choice; then the first
            // menu comes back.
            if (qb_session.active) return;
            break;
        }
    }
}
