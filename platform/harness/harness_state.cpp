#include "platform/harness/harness_state.h"
#include "platform/harness/harness_store.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string state_path() {
    std::string dir = harness_snaps_dir();
    if (dir.empty()) return {};
    return dir + "/keys.state";
}

// Read from the start under the caller's lock: no one writes meanwhile, so a
// read that comes short has reached the end.
bool read_all(int fd, std::string* out) {
    out->clear();
    char buf[4096];
    for (;;) {
        ssize_t n = pread(fd, buf, sizeof buf, static_cast<off_t>(out->size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out->append(buf, static_cast<size_t>(n));
        if (static_cast<size_t>(n) < sizeof buf) return true;
    }
}

// Written over from the start, then cut to its length (under the caller's
// lock): a cut to 0 first would make the file system flush it to disk.
bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

// Opens and locks the state file; -1 on failure.
int open_locked(int lock) {
    std::string path = state_path();
    if (path.empty()) return -1;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    while (flock(fd, lock) != 0) {
        if (errno != EINTR) {
            close(fd);
            return -1;
        }
    }
    return fd;
}

}  // namespace

bool harness_active() {
    const char* keys = std::getenv("KVR_KEYS");
    return keys != nullptr && *keys != '\0';
}

std::string harness_snaps_dir() {
    if (!harness_active()) return {};
    const char* dir = std::getenv("KVR_SNAPS");
    if (!dir || !*dir) return {};
    if (dir[0] != '/') {
        // Programs of the run change folders: they all get the full path.
        std::error_code ec;
        std::string full = std::filesystem::absolute(dir, ec).string();
        if (ec) return dir;
        setenv("KVR_SNAPS", full.c_str(), 1);
        return full;
    }
    return dir;
}

HarnessValues harness_parse(const std::string& text) {
    HarnessValues values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The value is everything after the first space, so folder names may hold spaces.
        size_t sp = line.find(' ');
        if (sp == std::string::npos)
            values[line] = "";
        else
            values[line.substr(0, sp)] = line.substr(sp + 1);
    }
    return values;
}

std::string harness_format(const HarnessValues& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += key;
        text += ' ';
        text += value;
        text += '\n';
    }
    return text;
}

bool harness_update(const std::function<bool(HarnessValues&)>& fn) {
    int fd = open_locked(LOCK_EX);
    if (fd < 0) return false;
    std::string text;
    bool ok = read_all(fd, &text);
    if (ok) {
        HarnessValues values = harness_parse(text);
        if (fn(values)) ok = write_all(fd, harness_format(values));
    }
    close(fd);  // drops the lock
    return ok;
}

bool harness_read(HarnessValues* values) {
    int fd = open_locked(LOCK_SH);
    if (fd < 0) return false;
    std::string text;
    bool ok = read_all(fd, &text);
    close(fd);
    if (!ok) return false;
    *values = harness_parse(text);
    return true;
}

bool harness_get(const char* key, std::string* value) {
    HarnessValues values;
    if (!harness_read(&values)) return false;
    auto it = values.find(key);
    if (it == values.end()) return false;
    if (value) *value = it->second;
    return true;
}

bool harness_set(const char* key, const std::string& value) {
    if (value.find('\n') != std::string::npos) return false;
    return harness_update([&](HarnessValues& values) {
        values[key] = value;
        return true;
    });
}
