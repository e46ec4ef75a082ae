/*
 * Writes and reads whole files on the host disk. Both writers end in the one that takes bytes: it
 * makes the folders, removes the old file, writes the new one and closes it. Time stamp and mode
 * come after the close, because flushing later would set a new modification time. host_read()
 * gives the same empty vector for a file it cannot open as for an empty one.
 */
#include "tools/sampledata/hostfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// 1 November 1989, 9:00, local time.
timespec stamp() {
    struct tm t = {};
    t.tm_year = 89;
    // Months count from 0, so 10 is November.
    t.tm_mon = 10;
    t.tm_mday = 1;
    t.tm_hour = 9;
    t.tm_isdst = -1;
    timespec ts = {mktime(&t), 0};
    return ts;
}

}  // namespace

bool host_mkdirs(const std::string& dir) {
    // Cuts the path at each slash and at its end: "a/b" makes "a", then "a/b". Starting at 1 skips
    // the empty name before a leading slash.
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        std::string part = dir.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            fprintf(stderr, "sampledata: cannot make %s: %s\n", part.c_str(), strerror(errno));
            return false;
        }
    }
    return true;
}

bool host_write(const std::string& path, const std::vector<uint8_t>& bytes, bool readonly) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && !host_mkdirs(path.substr(0, slash))) return false;
    unlink(path.c_str());   // a read-only file from an earlier run
    FILE* f = fopen(path.c_str(), "wb");
    bool ok = f && (bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    if (f && fclose(f) != 0) ok = false;
    if (ok) {
        timespec times[2] = {stamp(), stamp()};
        ok = utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 &&
             chmod(path.c_str(), readonly ? 0444 : 0644) == 0;
    }
    if (!ok) fprintf(stderr, "sampledata: cannot write %s: %s\n", path.c_str(), strerror(errno));
    return ok;
}

bool host_write(const std::string& path, const std::string& text, bool readonly) {
    return host_write(path, std::vector<uint8_t>(text.begin(), text.end()), readonly);
}

std::vector<uint8_t> host_read(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    return bytes;
}
