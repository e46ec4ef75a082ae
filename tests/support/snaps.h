// Key scripts and what a headless run leaves behind: snapshots of the
// screen, the FAILED report, the recorded tones.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A headless run's folder: DIR/keys (the script) and DIR/snaps (KVR_SNAPS).
struct KeyRun {
    std::string dir;
    std::string script;   // DIR/keys
    std::string snaps;    // DIR/snaps
    // "KVR_KEYS=..." and "KVR_SNAPS=..." for the programs of the run.
    std::vector<std::string> env() const;
};

// Writes the script and an empty snaps folder under dir (made as needed, an
// earlier run's snapshots removed). False on failure.
bool keyrun_make(const std::string& dir, const std::string& script, KeyRun* run);

struct Snapshot {
    std::vector<std::string> rows;            // 25 rows, UTF-8, 80 characters each
    std::vector<std::vector<uint8_t>> attrs;  // 25 x 80
    int cursor_row = 0, cursor_col = 0;
    bool cursor_block = false;
    bool cursor_visible = false;
};

// Reads NAME.txt and NAME.attr of a snaps folder; false when missing or malformed.
bool snap_read(const std::string& snaps_dir, const std::string& name, Snapshot* snap);
// The characters of a row from a column on (UTF-8), len characters or to the end.
std::string snap_text(const Snapshot& snap, int row, int col = 0, int len = -1);
// A row without its trailing blanks.
std::string snap_row(const Snapshot& snap, int row);
uint8_t snap_attr(const Snapshot& snap, int row, int col);

// The FAILED report of a run, empty when the run did not fail.
std::string run_failed(const std::string& snaps_dir);
// Recorded tones: (frequency, duration in ticks), in order.
std::vector<std::pair<int, int>> run_tones(const std::string& snaps_dir);
// The radio programs' messages of a run, in order.
std::vector<std::string> run_messages(const std::string& snaps_dir);
