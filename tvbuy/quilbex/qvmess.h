// The program's message table "qv_mess" (messages 401 to 523) of its
// screen file, added to the kit's tables at start-up.
#pragma once
#include "tvbuy/kit/wmbfile.h"

constexpr const char* QV_MESS = "qv_mess";

// Finds the table in the screen file and adds it; false when it is not there.
bool add_program_messages(WmbDirectory* prog);
