/*
 * Repeats a message until one of two letters answers it, and builds the yes/no question and the
 * buy code's confirmation on that loop.
 */
#include "tvbuy/quilbex/askyn.h"

#include <cctype>
#include <cstdarg>

#include "tvbuy/kit/kitmsg.h"

int two_letter_answer(int key, char first, char second) {
    // Keys of 0 or below, such as -29, match no letter, and the bounds keep tolower within its
    // valid range.
    if (key <= 0 || key > 255) return -1;
    int k = std::tolower(key);
    if (k == std::tolower(uint8_t(first))) return 0;
    if (k == std::tolower(uint8_t(second))) return 1;
    return -1;
}

namespace {

int ask(int n, char first, char second, va_list ap) {
    for (;;) {
        va_list again;
        // Showing the message uses up the argument list, so each round needs a fresh copy.
        va_copy(again, ap);
        int a = two_letter_answer(wk_vmessage(n, again), first, second);
        va_end(again);
        if (a >= 0) {
            wk_message_off();
            return a;
        }
    }
}

}  // namespace

int ask_yes_no(int n, ...) {
    va_list ap;
    va_start(ap, n);
    int a = ask(n, 'y', 'n', ap);
    va_end(ap);
    return a == 0 ? 1 : 0;
}

int ask_two(int n, int first, int second, ...) {
    va_list ap;
    va_start(ap, second);
    int a = ask(n, static_cast<char>(first), static_cast<char>(second), ap);
    va_end(ap);
    return a;
}

bool confirm_buycode(Options* o, uint32_t at_entry) {
    if (o->buycode == at_entry) return true;
    if (ask_yes_no(MSG_BUYCODE_CHANGE, long(at_entry), long(o->buycode))) return true;
    o->buycode = at_entry;
    return false;
}
