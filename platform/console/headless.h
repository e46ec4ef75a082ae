// The headless side of the console: keys from the run's key script, the
// directives run where a program waits, snapshots, recorded tones, the
// virtual clock, and the failure that ends a run.
#pragma once
#include "platform/console/screen_state.h"

#include <cstdint>
#include <deque>
#include <string>

// A blocking key read: runs the directives met on the way, then gives the
// next script key (keys of an @ahead go to the type-ahead buffer, and the
// first of them is given). A used-up script fails the run.
int headless_getkey(std::deque<int>* typeahead);
// A poll: @ahead keys at the current place go to the type-ahead buffer.
void headless_poll(std::deque<int>* typeahead);
// A flush: @ahead keys at the current place are passed over.
void headless_flush();

void headless_tone(int freq, int duration_ticks);

// Milliseconds the virtual clock has run in this run; waits move it on.
int64_t headless_elapsed_ms();
void headless_advance_ms(int64_t ms);
// Drops this process's copy of the virtual clock: another process of the run
// (a child it waited for) may have moved it.
void headless_clock_forget();
// The run's start in seconds of a plain calendar (no time zone), fixed at first use.
int64_t headless_base_seconds();

// Restores the terminal, leaves the reason in $KVR_SNAPS/FAILED and aborts.
[[noreturn]] void headless_fail(const std::string& reason);

// Snapshot files: NAME.txt (25 rows as UTF-8, then "cursor ROW COL SHAPE
// VISIBLE") and NAME.attr (25 rows of 80 hex attributes).
std::string snapshot_text(const ConScreen& s);
std::string snapshot_attr(const ConScreen& s);
bool snapshot_write(const std::string& dir, const std::string& name, const ConScreen& s);
