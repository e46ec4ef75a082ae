// The "More ..." marker of a pick or entry list: shown in the field MORE of
// the group MORE while items follow below the window.
#pragma once
#include "common/forms/entrylist.h"
#include "common/lists/llst.h"
#include "common/forms/picklist.h"

// A panel without the MORE field ends the program through fatal.
int nmore(LLSTHEAD* list, PQUE* handle);
int nmore(LLSTHEAD* list, MQUE* handle);
