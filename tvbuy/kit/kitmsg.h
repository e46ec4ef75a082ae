// Messages by number from the added tables and the open screen files'
// message tables, shown on the bottom line or in the message window.
#pragma once
#include <string>

#include "tvbuy/kit/kitargs.h"
#include "tvbuy/kit/wmbfile.h"

constexpr int MSG_ROW = 24;

// Shows message n formatted with its arguments, in its attribute, by its
// flags: 0x01 in the message window ("messw" at its field "messf"), else
// on row 25; 0x02 a tone; 0x04 waits for a key and returns it (kit codes);
// 0x08 the line also goes to the error log; 0x10 ends the program with exit
// code 255; 0x20 removes the message afterwards. A delay (in clock ticks)
// is waited after showing. Ctrl-C at the key ends the program with 255. A
// number no table holds shows "Message %d" and waits. Returns 0 unless it
// waited.
int wk_message_args(int n, const KitArgs& args);
template <class... A>
int wk_message(int n, A... a) {
    return wk_message_args(n, KitArgs{KitArg(a)...});
}
// The text of message n formatted, without showing it; false when no table
// holds n.
bool wk_message_format(int n, const KitArgs& args, std::string* out);
template <class... A>
bool wk_message_text(int n, char* out, size_t size, A... a) {
    std::string s;
    bool found = wk_message_format(n, KitArgs{KitArg(a)...}, &s);
    std::snprintf(out, size, "%s", s.c_str());
    return found;
}
// Takes the message away when one is up.
void wk_message_off();
// Takes it away when it is up at or above the level.
void wk_message_remove(int level);
bool wk_message_up();
// A table searched before those of the open screen files.
void wk_add_messtab(const WmbObject* table);
// The message window and its field (kit start-up); null for either: row 25.
void wk_message_window(const WmbObject* messw, const WmbObject* messf);
