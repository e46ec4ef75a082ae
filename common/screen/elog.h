// Error log, fatal exit and end of job.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int CURR_RTN_LEN = 35;
extern char curr_rtn[CURR_RTN_LEN];   // name and version of the routine entered last
extern int16_t curr_state;            // the program's state word (logged unsigned)

// Recreates \kvr_elog.$$$ with the message, then curr_rtn, state and code. Returns 0.
int debuglog(const char* message, int16_t code);
// Shows curr_rtn, state and code on the error panel, waits for a key, runs the
// program's end-of-job routine and ends with exit code 99.
[[noreturn]] void fatal(int16_t code);
// The usual end of a failing call: debuglog with the message and the code,
// then fatal with the same code.
[[noreturn]] void log_fatal(const char* message, int code);
// Ends the program with an exit code (cursor on, screen cleared, normal cursor).
[[noreturn]] void kvrexit(int code);
// Shows a developer's message with a value on line 25 and waits for a key.
int debugmsg(const char* message, int16_t value);
// Copies a routine's version text into curr_rtn.
void set_rtn(const char* text);
// set_rtn of a text known when compiling: the text and its NUL in one
// fixed-length copy, for routines named many times a record.
template <size_t N>
inline void enter_rtn(const char (&text)[N]) {
    static_assert(N >= 1 && N <= CURR_RTN_LEN, "a routine name fits curr_rtn with its NUL");
    std::memcpy(curr_rtn, text, N);
}

// The end-of-job routine that fatal calls; eoj_pr unless the program installs another.
using EojRoutine = int (*)(int16_t code);
void set_eoj(EojRoutine routine);
// Closes the post-buy files and deletes the post-buy work files.
int eoj_pr(int16_t code);

// Files that eoj_pr closes (the post-buy file's descriptors, the estimates and
// spots work files and their indexes) are registered with it by their owners:
// a routine that closes them, called in slot order (then cleared). A null
// routine clears a slot.
enum EojSlot : int { EOJ_PBFILE = 0, EOJ_ESTIMATES = 1, EOJ_SPOTS = 2, EOJ_SLOTS = 8 };
using EojCloser = void (*)(void* context);
void eoj_register(int slot, EojCloser closer, void* context);
