// The screen driver QEL.DRV: panels, groups and fields on the console's
// cells, reached only through qel (common/qel.h), which hands it each command
// string and the caller's further arguments through the fetch callback.
//
// What callers can rely on beyond the command table:
// - A string's commands run in order; the first failure ends it and is the
//   result. Verbs, names and mode letters ignore case (an exact name first).
// - FS moves: H first, E last, N next, P previous (field order), U D L R to
//   the nearest field of the same column or row. At an edge a move fails,
//   unless the group's mode wraps it: W for N and P, U for U and D, H for L
//   and R. A failed FS leaves the selection as it was. Hidden (FK) fields are
//   passed over; a qualified FS makes the field's group and panel current.
// - FP, FV, FO, FA with a qualified name do not change the current field.
//   FP and FO change what a field shows, never the caller's buffer; the next
//   command that repaints the field from its binding shows the buffer again.
// - A field bound by EX or FX shows the buffer up to its NUL; typing (EI, ED,
//   EK) writes through at once. "EX*;" binds read-only at the field's width.
//   A binding length beyond a buffer whose size the caller gave is cut to it.
// - Mode A paints the group's current field in the highlight (GH) when a
//   command selects or repaints it; FV paints the stored attribute at once.
// - FC gives two counts of the fields whose names begin with the prefix:
//   the rows they lie on, and how many there are.
// - FL goes to the next field (cyclic, itself last) whose text begins with
//   the key, case ignored, leading blanks passed over.
// - EC shows the hardware cursor at the edit cursor ("M-c;" hides it again):
//   a field being edited shows where the next character goes.
// - EM r: typing replaces the character at the cursor without moving on.
// - A group's tone (GR bytes 38-41) is 200,2 unless its definition has GT.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/screen/qel.h"

// One value handed out by the fetch callback.
struct QelValue {
    bool ok = false;              // false: no such argument (the call's list is used up)
    QelArg::Kind kind = QelArg::NUMBER;
    uint16_t number = 0;
    void* ptr = nullptr;
    size_t size = 0;              // bytes behind ptr, 0 when not known
    bool writable = false;
};

// Requests: 0 the next 16-bit number, 1 and 2 the next pointer, 3 store
// `value` into the pointer variable that the next argument points to.
using QelFetch = QelValue (*)(int request, void* value);

// Results of failed commands (always positive).
enum QelDrvResult : int {
    QEL_OK = 0,
    QEL_ESYNTAX = 1,     // unknown verb, bad operand
    QEL_ENOTFOUND = 2,   // no such panel, group or field
    QEL_EEDGE = 3,       // a move or cursor step at an edge
    QEL_EARG = 4,        // an argument the caller did not give
    QEL_ELOAD = 5,       // panel file missing or not readable
    QEL_EFULL = 6,       // typing into a full or read-only field, nothing to delete
    QEL_EINIT = 7,       // not started, or "I;" refused
    QEL_ENOCUR = 8,      // no current panel, group or field
    QEL_EBADDEF = 9,     // a panel definition that does not parse
    QEL_EBUFFER = 10,    // an output buffer too small
    QEL_ESETTING = 11,   // a setting of the driver file it does not know
};

// The driver's entry: `image` is the driver file as the interface read it.
// The first command of a process must be "I;".
int qeldrv_entry(const uint8_t* image, size_t image_size, QelFetch fetch);

// Forgets every panel and the start-up (tests).
void qeldrv_reset();

// Trace hooks (common/qel/trace.cpp).
bool qeltrace_wanted();
void qeltrace_record(const std::string& command, const std::string& line);
// A text quoted as the trace shows it.
std::string qeltrace_quote(const char* text, size_t len);
