// Messages by number from the open screen files' message tables, shown on
// the bottom line.
#pragma once
#include <cstdarg>

#include "tvbuy/kit/wmbfile.h"

// Shows message n with printf arguments on row 25 in its attribute; beeps
// when flagged; with the wait flag returns the key (kit codes), else 0.
// Ctrl-C at the key ends the program with exit code 255, as does a message
// flagged to end it. A number no table holds shows "Message %d".
int wk_message(int n, ...);
int wk_vmessage(int n, va_list ap);
// The text of message n formatted, without showing it.
bool wk_message_text(int n, char* out, size_t size, ...);
// Clears the bottom line when a message is up.
void wk_message_off();
bool wk_message_up();
