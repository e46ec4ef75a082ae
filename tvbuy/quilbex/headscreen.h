// The schedule header screen (status 1): its fields with their checks and
// what each change discards or recomputes, the form check and the rules on
// leaving.
#pragma once
#include "tvbuy/quilbex/header.h"
#include "tvbuy/quilbex/session.h"

enum : int {
    MSG_NO_DEMO_NAMED = 410, MSG_BOOK_UNREAD = 429, MSG_NEED_MARKET = 459, MSG_NEED_WEEKS = 460,
    MSG_NEED_BOOK = 461, MSG_NEED_DEMO = 462,
};

// Runs the screen over the session's header (created empty when there is
// none) and sets the status word: 0 or 2.
void header_screen(Session* s);

// The universes from the latest book of the market: -1 each after message
// 429 when it cannot be read; hundreds mode and the households universe
// with them.
void recompute_universes(Session* s);
// The form check: 0, or the message shown, with *field the index of the
// field in error (0 market, 1 weeks, 2 + slot a book, 9 the first demographic).
int header_check(const Header& h, int* field);
