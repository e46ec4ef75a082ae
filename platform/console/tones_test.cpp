/*
 * Checks which tones ring under each KVR_SOUND setting, and how ticks turn into milliseconds.
 */
#include "platform/console/tones.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Case {
    const char* sound;   // KVR_SOUND, or null when unset
    int freq;
    bool rings;
};

TEST(Tones, RingUnlessAPauseOrSoundIsOff) {
    // "offish" rings because the whole value must match, not just its start.
    const Case cases[] = {
        {nullptr, 200, true}, {"on", 500, true},  {"off", 200, false}, {"OFF", 200, false},
        {"Off", 800, false},  {nullptr, 0, false}, {"on", 0, false},    {"offish", 200, true},
    };
    for (const Case& c : cases) {
        if (c.sound) setenv("KVR_SOUND", c.sound, 1);
        else unsetenv("KVR_SOUND");
        EXPECT_EQ(tone_rings(c.freq), c.rings) << (c.sound ? c.sound : "(unset)") << " " << c.freq;
    }
    // Leaves no setting behind for later tests in the process.
    unsetenv("KVR_SOUND");
}

TEST(Tones, TicksBecomeMilliseconds) {
    EXPECT_EQ(tone_ms(0), 0);
    EXPECT_EQ(tone_ms(-3), 0);
    EXPECT_EQ(tone_ms(182), 10000);
    // 10 * 10000 / 182 is 549.45, cut to 549.
    EXPECT_EQ(tone_ms(10), 549);
}

}  // namespace
