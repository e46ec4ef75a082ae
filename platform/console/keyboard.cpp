/*
 * Hands the program its keys, from the terminal or, in a headless run, from the key script. Both
 * sources go through one type-ahead queue, and a read empties that queue before it asks for more.
 * With a terminal, the screen is rendered before a read or a poll, so the user sees what was drawn
 * before having to answer it.
 */
#include "platform/console/console.h"

#include "platform/console/headless.h"
#include "platform/console/terminal.h"
#include "platform/harness/harness_state.h"

#include <deque>
#include <vector>

namespace {

std::deque<int>& typeahead() {
    static std::deque<int> keys;
    return keys;
}

void take_input(int timeout_ms) {
    std::vector<int> keys;
    term_read_keys(&keys, timeout_ms);
    typeahead().insert(typeahead().end(), keys.begin(), keys.end());
}

}  // namespace

bool con_headless() {
    // Asked once and kept, so the key source can't change partway through a process.
    static const bool headless = harness_active();
    return headless;
}

void con_refresh() {
    if (!con_headless()) term_render();
}

int con_getkey() {
    std::deque<int>& ta = typeahead();
    if (con_headless()) {
        if (!ta.empty()) {
            int k = ta.front();
            ta.pop_front();
            return k;
        }
        return headless_getkey(&ta);
    }
    term_render();
    while (ta.empty()) take_input(-1);
    int k = ta.front();
    ta.pop_front();
    return k;
}

bool con_keyready() {
    std::deque<int>& ta = typeahead();
    if (!ta.empty()) return true;
    if (con_headless()) {
        headless_poll(&ta);
    } else {
        term_render();
        take_input(0);
    }
    return !ta.empty();
}

int con_peekkey() {
    // The key stays queued, so the next con_getkey gives the same one.
    if (!con_keyready()) return -1;
    return typeahead().front();
}

void con_flushkeys() {
    typeahead().clear();
    if (con_headless())
        headless_flush();
    else if (term_is_open())
        term_discard_input();
}

void con_shutdown() {
    if (!con_headless()) term_close();
}
