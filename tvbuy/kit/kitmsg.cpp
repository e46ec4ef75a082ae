/*
 * Finds numbered messages, fills in their arguments and shows them on the message row or in a
 * message window. wk_message_args does the whole run, guided by the message's flags, while show
 * saves the screen beneath so that wk_message_off can put it back. One message is up at a time;
 * its state and saved screen are shared by the functions here. Tables and window objects are held
 * by pointer and must outlive their use.
 */
#include "tvbuy/kit/kitmsg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/screen/elog.h"
#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitwin.h"
#include "tvbuy/kit/windraw.h"

namespace {

std::vector<const WmbObject*> g_tables;
const WmbObject* g_messw = nullptr;
const WmbObject* g_messf = nullptr;
bool g_up = false;
int g_level = 0;
KitUnder g_under;

const WmbMessage* in_table(const WmbObject& t, int n) {
    int first = wmb_one16(t.rec, MT_FIRST), last = wmb_one16(t.rec, MT_LAST);
    if (n < first || n > last) return nullptr;
    // The position follows from the number: in a table starting at 30, message 33 is looked for at
    // index 3. The number stored there must agree, else the table counts as not having it.
    size_t k = size_t(n - first);
    if (k < t.messages.size() && wmb_one16(t.messages[k].rec, MSG_NUMBER) == n) return &t.messages[k];
    return nullptr;
}

const WmbMessage* find(int n) {
    // Added tables are searched before the directories, so they can override a directory's
    // message.
    for (const WmbObject* t : g_tables)
        if (const WmbMessage* m = in_table(*t, n)) return m;
    for (WmbDirectory* d : wk_directories())
        if (const WmbMessage* m = wmb_message(d, n)) return m;
    return nullptr;
}

[[noreturn]] void end_program(int code) {
    con_shutdown();
    std::exit(code);
}

void show(const std::string& text, uint8_t attr, bool in_window) {
    // The old message goes first; otherwise its text would be saved as the screen beneath the new
    // one.
    wk_message_off();
    if (in_window && g_messw && g_messf) {
        KitRect r{wmb_one16(g_messw->rec, WIN_ROW), wmb_one16(g_messw->rec, WIN_COL),
                  wmb_one16(g_messw->rec, WIN_WIDTH), wmb_one16(g_messw->rec, WIN_HEIGHT)};
        wk_keep_under(r, &g_under);
        wk_draw_window(*g_messw);
        // The field's row and column count from the window's corner.
        wk_write(r.row + wmb_one16(g_messf->rec, FLD_ROW), r.col + wmb_one16(g_messf->rec, FLD_COL),
                 wmb_one16(g_messf->rec, FLD_WIDTH), text.c_str(), attr);
    } else {
        wk_keep_under({MSG_ROW, 0, CON_COLS, 1}, &g_under);
        wk_write(MSG_ROW, 0, CON_COLS, text.c_str(), attr);
    }
    g_up = true;
}

}  // namespace

bool wk_message_format(int n, const KitArgs& args, std::string* out) {
    const WmbMessage* m = find(n);
    if (!m) {
        *out = "Message " + std::to_string(n);
        return false;
    }
    *out = kit_format(m->text.text, args);
    return true;
}

int wk_message_args(int n, const KitArgs& args) {
    const WmbMessage* m = find(n);
    std::string text;
    wk_message_format(n, args, &text);
    uint8_t attr = m && m->rec[MSG_ATTR] ? m->rec[MSG_ATTR] : 0x70;
    // An unknown number still shows "Message n" and waits for a key.
    uint8_t flags = m ? m->rec[MSG_FLAGS] : uint8_t(MSGF_WAIT);
    show(text, attr, (flags & MSGF_WINDOW) != 0);
    g_level = m ? wmb_one16(m->rec, MSG_LEVEL) : 0;
    if (flags & MSGF_LOG) debuglog(text.c_str(), int16_t(n));
    if (flags & MSGF_BEEP) con_tone(880, 2);
    // A delay of 18 waits 18 * 55 = 990 ms.
    if (int delay = m ? wmb_one16(m->rec, MSG_DELAY) : 0) con_wait_ms(delay * 55);
    int key = 0;
    // The key is read before the end and remove steps, so the message stays up until it is
    // answered.
    if (flags & MSGF_WAIT) key = wk_getkey();
    if (flags & MSGF_END) end_program(255);
    if (flags & MSGF_REMOVE) wk_message_off();
    return key;
}

void wk_message_off() {
    if (g_up) wk_put_back(&g_under);
    g_up = false;
}

void wk_message_remove(int level) {
    // A message goes when its level is at least the one given: level 2 removes 2 and 3 but leaves
    // 1.
    if (g_up && g_level >= level) wk_message_off();
}

bool wk_message_up() { return g_up; }

void wk_add_messtab(const WmbObject* table) {
    // The newest table goes in front, so it wins where numbers overlap.
    if (table && table->type == WMB_MESSTAB) g_tables.insert(g_tables.begin(), table);
}

void wk_message_window(const WmbObject* messw, const WmbObject* messf) {
    g_messw = messw;
    g_messf = messf;
}
