#include "platform/console/mono.h"

MonoLook mono_look(uint8_t attr) {
    MonoLook l;
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    l.blink = (attr & 0x80) != 0;
    // Text in its background's colour is hidden (17 on a 17 background), and
    // so is the adapter's black and dark grey on black.
    if (fg == bg || (bg == 0 && (fg & 7) == 0)) {
        l.hidden = true;
        return l;
    }
    // Black text on any background, or any text on white: reverse video.
    l.reverse = bg == 7 || (fg & 7) == 0;
    l.underline = !l.reverse && (fg & 7) == 1;
    l.intense = (fg & 8) != 0;
    return l;
}
