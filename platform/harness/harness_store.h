// Locked read-modify-write of the run's shared state ($KVR_SNAPS/keys.state),
// for the console's script reader, which must take a key and move the
// position on in one step.
#pragma once
#include <functional>
#include <map>
#include <string>

using HarnessValues = std::map<std::string, std::string>;

// Runs fn on the current values under an exclusive lock and writes them back
// when fn returns true. False outside a headless run or when the file cannot
// be opened.
bool harness_update(const std::function<bool(HarnessValues&)>& fn);

// Every value, read once under a shared lock. False outside a headless run or
// when the file cannot be read.
bool harness_read(HarnessValues* values);

// The "key value" text form of the state file.
HarnessValues harness_parse(const std::string& text);
std::string harness_format(const HarnessValues& values);
