// BIOS video mode: colour text unless the PC is set up with a monochrome card.
#include "platform/bios/bios.h"

#include <cstdlib>
#include <cstring>

int bios_videomode()
{
    const char* v = std::getenv("KVR_VIDEO");
    if (v && strcasecmp(v, "mono") == 0)
        return 7;
    return 3;
}
