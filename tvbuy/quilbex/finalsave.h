// The final save: the post-buy export <name>.pb and the buy file <name>.buy
// with its buy code, as the options ask.
#pragma once
#include <cstdint>

#include "tvbuy/quilbex/options.h"

constexpr int MSG_NEW_REVISION = 490, MSG_NOTHING_WRITTEN = 491, MSG_CANT_CREATE = 492, MSG_BUY_SAVED = 519;

struct Session;

// The code after `code`: 999999 is followed by 1.
uint32_t next_buycode(uint32_t code);
// Gives the session a buy code: a new revision of the one it has when
// `revise`, else the options' next code (which moves on) with revision 1.
// true when the options' code moved on (the options file is to be written).
bool assign_buycode(Session* s, Options* o, bool revise);
