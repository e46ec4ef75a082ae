// How a monochrome screen (KVR_VIDEO=mono) shows a PC attribute byte: the
// monochrome adapter's forms (normal, intense, underline, reverse, hidden),
// given to the colour attributes the panels use as well.
#pragma once
#include <cstdint>

struct MonoLook {
    bool hidden = false;      // nothing shows: the cell is drawn blank
    bool reverse = false;     // dark on light: the highlight bars
    bool underline = false;   // blue text, as the adapter shows foreground 1
    bool intense = false;
    bool blink = false;
};

MonoLook mono_look(uint8_t attr);
