// State of a headless key-script run, shared by every process of the run
// through $KVR_SNAPS/keys.state (a text file of "key value" lines, locked
// with flock while read or written).
//
// Keys in use:
//   pos            index of the next script line/key to hand out
//   disk.A         host folder mounted as diskette A: (@disk A: FOLDER), likewise disk.B
//   printer.LPT1   status byte of a port (@printer LPT1 STATUS), likewise LPT2, LPT3
#pragma once
#include <string>

// True when KVR_KEYS is set (a headless run).
bool harness_active();
// $KVR_SNAPS, or empty outside a headless run.
std::string harness_snaps_dir();
// Reads a value; false when absent or outside a headless run.
bool harness_get(const char* key, std::string* value);
// Writes a value (under the lock); false outside a headless run.
bool harness_set(const char* key, const std::string& value);
