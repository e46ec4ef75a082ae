// Tones: the PC speaker becomes the terminal bell, and a tone of frequency 0
// is a pause of its duration.
#pragma once

// Whether a tone of the frequency rings: not a pause, and KVR_SOUND is not
// "off" (in any case).
bool tone_rings(int freq);
// A duration in 1/18.2-second ticks as milliseconds.
int tone_ms(int duration_ticks);
