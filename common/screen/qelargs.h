// The argument hand-out of one qel call: the command pointer, then the
// caller's arguments, each fetched by the driver through qelarg.
#pragma once
#include <cstddef>

#include "common/screen/qel.h"
#include "common/qel/qeldrv.h"

// Starts a call: a number counts 2 bytes of the list, a pointer 4 (the command
// pointer included).
void qelargs_begin(const char* command, const QelArg* args, size_t count);
void qelargs_end();

// The fetch callback (request 0 number, 1 and 2 pointer, 3 store `value`
// through the next argument). A request that needs more bytes than remain,
// or that does not match the kind of the next argument, fails and consumes
// nothing; every later request of the call then fails as well. Any other
// request number fails by itself.
QelValue qelarg(int request, void* value);
