/*
 * Runs the console without a terminal: keys come from a script, time is virtual, and the screen is
 * written to files. The place in the script and the clock are kept in a run state shared by the
 * programs of a run, so one program goes on where another stopped. Directives run while a program
 * waits for a key; polls and flushes take nothing but @ahead keys. Any failure met on the way ends
 * the process with a report of the screen.
 */
#include "platform/console/headless.h"

#include "platform/console/clock.h"
#include "platform/console/cp437.h"
#include "platform/console/keyscript.h"
#include "platform/harness/harness_state.h"
#include "platform/harness/harness_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Script {
    // Set before loading starts, so a script that failed to load is not tried again.
    bool loaded = false;
    std::string path;
    std::string error;            // why the script cannot be used
    std::vector<ScriptItem> items;
    bool ahead = false;           // it holds @ahead keys: polls must look at the run state
};

std::string program_name() { return program_invocation_short_name; }

bool read_file(const std::string& path, std::string* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool write_file(const std::string& path, const std::string& text, bool append) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0) return false;
    size_t done = 0;
    // write may take only part of the text or be interrupted by a signal, so it is repeated until
    // all of it is out.
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    return close(fd) == 0;
}

std::string snaps_dir() {
    std::string dir = harness_snaps_dir();
    if (dir.empty()) {
        std::fprintf(stderr, "%s: KVR_KEYS is set but KVR_SNAPS names no folder for the run\n",
                     program_name().c_str());
        std::abort();
    }
    static bool made = false;
    if (!made) {
        made = true;
        // Creates only the last folder of the path. The result is not looked at; a folder that
        // could not be made shows when a file is written to it.
        mkdir(dir.c_str(), 0755);  // an existing folder is fine
    }
    return dir;
}

// Loads the script on first use and keeps it for the life of the process. Problems are stored in
// error and not raised here; check_usable reports them before keys are taken.
Script& script() {
    static Script s;
    if (s.loaded) return s;
    s.loaded = true;
    snaps_dir();
    // The first process of the run fixes the script's full path for the others,
    // which may run in other folders.
    harness_update([&](HarnessValues& v) {
        auto it = v.find("script");
        if (it != v.end()) {
            s.path = it->second;
            // False here, as in the other updates, goes with values that were left unchanged.
            return false;
        }
        const char* keys = std::getenv("KVR_KEYS");
        std::error_code ec;
        // A relative KVR_KEYS is resolved against the current folder of the first process that
        // gets here.
        s.path = std::filesystem::absolute(keys ? keys : "", ec).string();
        v["script"] = s.path;
        return true;
    });
    std::string text;
    if (!read_file(s.path, &text)) {
        s.error = "cannot read the key script " + s.path;
        return s;
    }
    std::string base = std::filesystem::path(s.path).parent_path().string();
    if (!keyscript_parse(text, base, &s.items, &s.error)) s.error = "key script " + s.path + ", " + s.error;
    for (const ScriptItem& item : s.items)
        if (item.kind == ScriptKind::Ahead) s.ahead = true;
    return s;
}

// The virtual clock as last read or written by this process. Only this
// process moves it while it runs, or a child it waits for (which forgets it).
struct ElapsedKept {
    bool known = false;
    std::string dir;   // the run folder it belongs to
    int64_t ms = 0;
};
// Saves reading the run state at every look at the clock.
ElapsedKept elapsed_kept;

// Call this with values just read or about to be stored, so that the copy agrees with the run
// state. A missing entry means no time has passed.
void keep_elapsed(const HarnessValues& v) {
    auto it = v.find("clock.ms");
    elapsed_kept.ms = it == v.end() ? 0 : std::atoll(it->second.c_str());
    elapsed_kept.dir = harness_snaps_dir();
    elapsed_kept.known = true;
}

// The index of the next script item to run; a run that has not stored one starts at 0.
int get_pos(const HarnessValues& v) {
    auto it = v.find("pos");
    return it == v.end() ? 0 : std::atoi(it->second.c_str());
}

std::string row_text(const ConScreen& s, int row) {
    uint8_t chars[CON_COLS];
    for (int c = 0; c < CON_COLS; ++c) chars[c] = s.cells[row][c].ch;
    return cp437_to_utf8(chars, CON_COLS);
}

std::string where(const ScriptItem& item) { return "key script line " + std::to_string(item.line); }

// Runs a directive at a blocking read; an empty result, or why the run fails.
std::string run_directive(const ScriptItem& item, HarnessValues& v) {
    const ConScreen& s = con_screen();
    switch (item.kind) {
        case ScriptKind::Snap:
            if (!snapshot_write(snaps_dir(), item.name, s))
                return where(item) + ": cannot write the snapshot " + item.name + " in " + snaps_dir();
            return {};
        case ScriptKind::Expect: {
            uint8_t shown[CON_COLS];
            for (size_t i = 0; i < item.text.size(); ++i) shown[i] = s.cells[item.row][item.col + i].ch;
            // Compares PC codes and not glyphs, so code 0 and a space differ although both show as
            // a blank.
            if (std::memcmp(shown, item.text.data(), item.text.size()) == 0) return {};
            return where(item) + ": expected \"" +
                   cp437_to_utf8(reinterpret_cast<const uint8_t*>(item.text.data()), item.text.size()) +
                   "\" at row " + std::to_string(item.row) + " column " + std::to_string(item.col) +
                   ", the screen shows \"" + cp437_to_utf8(shown, item.text.size()) + "\"";
        }
        case ScriptKind::Disk:
            // Goes into the run state, which the update in headless_getkey stores, so later
            // programs of the run see it too.
            v["disk." + item.name] = item.text;
            return {};
        case ScriptKind::Printer:
            v["printer." + item.name] = std::to_string(item.status);
            return {};
        case ScriptKind::DiskFull:
            // An environment variable, so it reaches this process and the children it starts
            // afterwards, but not the parent.
            setenv("KVR_DISKFULL", item.name.c_str(), 1);
            return {};
        // headless_getkey handles these two itself and does not pass them on.
        case ScriptKind::Key:
        case ScriptKind::Ahead:
            break;
    }
    return {};
}

void check_usable(const Script& s) {
    if (!s.error.empty()) headless_fail(s.error);
}

// Moves the @ahead keys at the current place into typeahead (or drops them).
void take_ahead(std::deque<int>* typeahead) {
    Script& s = script();
    check_usable(s);
    // Spares programs that poll in a loop an update of the run state each time.
    if (!s.ahead) return;   // nothing could be taken
    harness_update([&](HarnessValues& v) {
        int pos = get_pos(v);
        int start = pos;
        // Stops at the first item of another kind, so a snapshot or check behind the @ahead keys
        // waits for the next blocking read.
        while (pos < static_cast<int>(s.items.size()) && s.items[pos].kind == ScriptKind::Ahead) {
            // headless_flush passes null: the keys are dropped, but the place still moves past
            // them.
            if (typeahead) typeahead->insert(typeahead->end(), s.items[pos].keys.begin(), s.items[pos].keys.end());
            ++pos;
        }
        if (pos == start) return false;
        v["pos"] = std::to_string(pos);
        return true;
    });
}

}  // namespace

// Runs script items until one yields a key. With a snapshot, a check and a key next in the script,
// one call does all three and leaves the place 3 items further on.
int headless_getkey(std::deque<int>* typeahead) {
    Script& s = script();
    check_usable(s);
    // Only noted during the update and raised after it: headless_fail does not return, so calling
    // it inside would cut the update short before the place is stored.
    std::string failure;
    int key = -1;
    bool ok = harness_update([&](HarnessValues& v) {
        int pos = get_pos(v);
        while (failure.empty() && key < 0) {
            if (pos >= static_cast<int>(s.items.size())) {
                failure = "the key script is used up while " + program_name() + " waits for a key";
                break;
            }
            const ScriptItem& item = s.items[pos++];
            if (item.kind == ScriptKind::Key) {
                key = item.key;
            } else if (item.kind == ScriptKind::Ahead) {
                // The keys join behind those already waiting and the oldest is handed out, so the
                // order of typing is kept.
                typeahead->insert(typeahead->end(), item.keys.begin(), item.keys.end());
                key = typeahead->front();
                typeahead->pop_front();
            } else {
                failure = run_directive(item, v);
            }
        }
        // Stored after a failure as well, with the failed item counted as done.
        v["pos"] = std::to_string(pos);
        keep_elapsed(v);
        return true;
    });
    if (!ok) headless_fail("cannot use the run state " + snaps_dir() + "/keys.state");
    if (!failure.empty()) headless_fail(failure);
    return key;
}

void headless_poll(std::deque<int>* typeahead) { take_ahead(typeahead); }

void headless_flush() { take_ahead(nullptr); }

void headless_tone(int freq, int duration_ticks) {
    write_file(snaps_dir() + "/tones", std::to_string(freq) + " " + std::to_string(duration_ticks) + "\n", true);
}

// The first process to ask fixes the start time from the settings, and later ones read it back, so
// the whole run shares one start even if the host's clock has moved on.
int64_t headless_base_seconds() {
    static bool known = false;
    static int64_t base = 0;
    if (known) return base;
    known = true;
    snaps_dir();
    std::string failure;
    harness_update([&](HarnessValues& v) {
        auto it = v.find("clock.base");
        if (it != v.end()) {
            base = std::atoll(it->second.c_str());
            return false;
        }
        int64_t set = 0;
        // A malformed setting leaves its message in failure, stores no base, and is raised below.
        if (!clock_apply_settings(clock_real_plain_ms(), &set, &failure)) return false;
        // Drops the milliseconds, so the virtual clock starts on a full second.
        base = set / 1000;
        v["clock.base"] = std::to_string(base);
        return true;
    });
    if (!failure.empty()) headless_fail(failure);
    return base;
}

int64_t headless_elapsed_ms() {
    const std::string dir = harness_snaps_dir();
    // The copy counts only for the run folder it was read from; another folder forces a fresh
    // read.
    if (elapsed_kept.known && elapsed_kept.dir == dir) return elapsed_kept.ms;
    HarnessValues v;
    // Nothing is kept after a failed read, so the next call tries again.
    if (!harness_read(&v)) return 0;
    keep_elapsed(v);
    return elapsed_kept.ms;
}

void headless_advance_ms(int64_t ms) {
    // Makes sure the start time is on record before any time is added to it.
    headless_base_seconds();
    harness_update([&](HarnessValues& v) {
        // Adds to the stored value, not to the kept copy, so time added by other processes is not
        // lost: 1500 stored and a wait of 250 give 1750.
        int64_t now = v.count("clock.ms") ? std::atoll(v["clock.ms"].c_str()) : 0;
        v["clock.ms"] = std::to_string(now + ms);
        keep_elapsed(v);
        return true;
    });
}

// To be called after a child has run, as it may have moved the clock; the next look reads the run
// state again.
void headless_clock_forget() { elapsed_kept.known = false; }

// Does not return. The terminal is restored first because abort runs no exit handlers or
// destructors that could do it later.
void headless_fail(const std::string& reason) {
    con_shutdown();
    std::string dir = harness_snaps_dir();
    std::string report = program_name() + ": " + reason + "\n" + snapshot_text(con_screen());
    std::fprintf(stderr, "%s: %s\n", program_name().c_str(), reason.c_str());
    // Appended: the first failure of a run stays on top.
    if (!dir.empty()) write_file(dir + "/FAILED", report, true);
    std::abort();
}

std::string snapshot_text(const ConScreen& s) {
    std::string out;
    for (int r = 0; r < CON_ROWS; ++r) {
        out += row_text(s, r);
        out += '\n';
    }
    // A last line such as "cursor 24 0 underline visible", with row and column counted from 0.
    out += "cursor " + std::to_string(s.cur_row) + " " + std::to_string(s.cur_col) + " " +
           (con_cursor_block(s) ? "block" : "underline") + " " + (con_cursor_shown(s) ? "visible" : "hidden") +
           "\n";
    return out;
}

std::string snapshot_attr(const ConScreen& s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Two hex digits and a space or line end for each cell, 25 * 80 * 3 = 6000 characters.
    out.reserve(CON_ROWS * CON_COLS * 3);
    for (int r = 0; r < CON_ROWS; ++r) {
        for (int c = 0; c < CON_COLS; ++c) {
            if (c) out += ' ';
            // The high digit holds the background and blink bits, the low one the foreground: 0x1F
            // is written as 1F.
            out += kHex[s.cells[r][c].attr >> 4];
            out += kHex[s.cells[r][c].attr & 15];
        }
        out += '\n';
    }
    return out;
}

// Replaces files of the same name. If the text file fails, the attribute file is not attempted.
bool snapshot_write(const std::string& dir, const std::string& name, const ConScreen& s) {
    return write_file(dir + "/" + name + ".txt", snapshot_text(s), false) &&
           write_file(dir + "/" + name + ".attr", snapshot_attr(s), false);
}
