#include "tvbuy/quilbex/askyn.h"

#include <cctype>

#include "tvbuy/kit/kitmsg.h"

int two_letter_answer(int key, char first, char second) {
    if (key <= 0 || key > 255) return -1;
    int k = std::tolower(key);
    if (k == std::tolower(uint8_t(first))) return 0;
    if (k == std::tolower(uint8_t(second))) return 1;
    return -1;
}

namespace {

int ask(int n, char first, char second, const KitArgs& args) {
    for (;;) {
        int a = two_letter_answer(wk_message_args(n, args), first, second);
        if (a >= 0) {
            wk_message_off();
            return a;
        }
    }
}

}  // namespace

int ask_yes_no_args(int n, const KitArgs& args) { return ask(n, 'y', 'n', args) == 0 ? 1 : 0; }

int ask_two_args(int n, char first, char second, const KitArgs& args) { return ask(n, first, second, args); }

bool confirm_buycode(Options* o, uint32_t at_entry) {
    if (o->buycode == at_entry) return true;
    if (ask_yes_no(MSG_BUYCODE_CHANGE, long(at_entry), long(o->buycode))) return true;
    o->buycode = at_entry;
    return false;
}
