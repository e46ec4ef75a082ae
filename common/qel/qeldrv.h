// The screen driver QEL.DRV: panels, groups and fields on the console's
// cells, reached only through qel (common/qel.h), which hands it each command
// string and the caller's further arguments through the fetch callback.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/qel.h"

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
