#include "platform/console/tones.h"

#include "platform/console/console.h"
#include "platform/console/headless.h"
#include "platform/console/terminal.h"

#include <cstdlib>
#include <strings.h>

bool tone_rings(int freq) {
    if (freq <= 0) return false;
    const char* sound = std::getenv("KVR_SOUND");
    return !(sound && strcasecmp(sound, "off") == 0);
}

int tone_ms(int duration_ticks) { return duration_ticks <= 0 ? 0 : duration_ticks * 10000 / 182; }

void con_tone(int freq, int duration_ticks) {
    if (freq <= 0) {
        // A pause holds what the screen shows; with no screen yet there is nothing to hold.
        if (con_headless() || term_is_open()) con_wait_ms(tone_ms(duration_ticks));
        return;
    }
    if (con_headless()) {
        headless_tone(freq, duration_ticks);
        return;
    }
    if (tone_rings(freq)) term_bell();
}
