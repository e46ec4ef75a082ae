#include "tvbuy/kit/kitmsg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/windraw.h"

namespace {

bool g_up = false;
constexpr int MSG_ROW = 24;

const WmbMessage* find(int n) {
    for (WmbDirectory* d : wk_directories())
        if (const WmbMessage* m = wmb_message(d, n)) return m;
    return nullptr;
}

void format(const WmbMessage* m, int n, char* out, size_t size, va_list ap) {
    if (!m) {
        std::snprintf(out, size, "Message %d", n);
        return;
    }
    // The texts are the program's own, built from its screen file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(out, size, m->text.text.c_str(), ap);
#pragma GCC diagnostic pop
}

}  // namespace


int wk_vmessage(int n, va_list ap) {
    const WmbMessage* m = find(n);
    char text[256];
    format(m, n, text, sizeof text, ap);
    uint8_t attr = m && m->rec[MSG_ATTR] ? m->rec[MSG_ATTR] : 0x70;
    uint8_t flags = m ? m->rec[MSG_FLAGS] : uint8_t(MSGF_WAIT);
    wk_write(MSG_ROW, 0, CON_COLS, text, attr);
    g_up = true;
    if (flags & MSGF_BEEP) con_tone(880, 2);
    int key = 0;
    if (flags & MSGF_WAIT) {
        key = wk_getkey();
        if (key == WK_CTRL_C) {
            con_shutdown();
            std::exit(255);
        }
    }
    if (flags & MSGF_END) {
        con_shutdown();
        std::exit(255);
    }
    if (flags & MSGF_REMOVE) wk_message_off();
    return key;
}

int wk_message(int n, ...) {
    va_list ap;
    va_start(ap, n);
    int k = wk_vmessage(n, ap);
    va_end(ap);
    return k;
}

bool wk_message_text(int n, char* out, size_t size, ...) {
    const WmbMessage* m = find(n);
    va_list ap;
    va_start(ap, size);
    format(m, n, out, size, ap);
    va_end(ap);
    return m != nullptr;
}

void wk_message_off() {
    if (g_up) wk_write(MSG_ROW, 0, CON_COLS, "", 7);
    g_up = false;
}

bool wk_message_up() { return g_up; }
