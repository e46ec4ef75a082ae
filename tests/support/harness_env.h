// A headless console for tests that run the system's code in this process.
// The console takes its settings once per process, so they live in one folder
// per test process: DIR/keys, a key script whose keys answer fatal's wait and
// the printer message, with DIR itself for the snapshots. The folder is made
// before the tests start and removed when they end; machine_enter passes the
// settings on.
#pragma once
#include <string>
#include <vector>

// The folder of this process.
const std::string& harness_dir();
// "KVR_KEYS=DIR/keys" and "KVR_SNAPS=DIR", then `more`.
std::vector<std::string> harness_env(std::vector<std::string> more = {});
