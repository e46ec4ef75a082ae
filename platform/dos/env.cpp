// The environment as the programs see it: the host's, with PATH being the
// DOS path of KVR_PATH (default "Z:\"). The host PATH is never read as DOS
// paths. Also the settings the layer itself reads.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

std::string dos_path()
{
    const char* v = std::getenv("KVR_PATH");
    return v ? v : "Z:\\";
}

std::string dos_getenv(const char* name)
{
    if (!name)
        return "";
    if (dosi::upper(name) == "PATH")
        return dos_path();
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> dos_environment()
{
    std::vector<std::string> env;
    size_t count = 1;
    for (char** e = environ; e && *e; ++e)
        ++count;
    env.reserve(count);
    for (char** e = environ; e && *e; ++e) {
        if (std::strncmp(*e, "PATH=", 5) != 0)
            env.push_back(*e);
    }
    env.push_back("PATH=" + dos_path());
    return env;
}

namespace dosi {

// KVR_DISKFULL names drives as "X:", several separated by ';' or ','.
namespace {

// KVR_DISKFULL's entry of the environment, looked for again only when the
// environment may have changed since: a variable set anew goes at its end
// (another count or last entry), one set again gets a new entry, a removed
// one shortens it, and a new environment is another array.
const char* diskfull_setting()
{
    constexpr char kName[] = "KVR_DISKFULL=";
    constexpr size_t kLen = sizeof kName - 1;
    constexpr size_t kNone = static_cast<size_t>(-1);
    thread_local char** seen_env = nullptr;
    thread_local size_t seen_count = 0;
    thread_local const char* seen_last = nullptr;
    thread_local size_t at = kNone;
    thread_local const char* entry = nullptr;
    char** env = environ;
    if (!env) {
        seen_env = nullptr;
        return nullptr;
    }
    const bool same = env == seen_env && env[seen_count] == nullptr &&
                      (seen_count == 0 || env[seen_count - 1] == seen_last) && (at == kNone || env[at] == entry);
    if (!same) {
        seen_env = env;
        at = kNone;
        entry = nullptr;
        size_t n = 0;
        for (; env[n]; ++n) {
            if (at == kNone && std::strncmp(env[n], kName, kLen) == 0) {
                at = n;
                entry = env[n];
            }
        }
        seen_count = n;
        seen_last = n > 0 ? env[n - 1] : nullptr;
    }
    return entry ? entry + kLen : nullptr;
}

}  // namespace

bool disk_full(int drive)
{
    const char* v = diskfull_setting();
    if (!v)
        return false;
    for (const char* p = v; p[0] && p[1]; ++p) {
        if (p[1] == ':' && (p == v || p[-1] == ';' || p[-1] == ',' || p[-1] == ' ')) {
            const char c = p[0];
            const int d = c >= 'a' && c <= 'z' ? c - 'a' : c >= 'A' && c <= 'Z' ? c - 'A' : -1;
            if (d == drive)
                return true;
        }
    }
    return false;
}

int take_inherited_fd(const char* var, struct stat* st)
{
    const char* v = std::getenv(var);
    if (!v)
        return -1;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    const bool number = end != v && *end == '\0' && n >= 0 && n <= 1 << 20;
    unsetenv(var);
    if (!number)
        return -1;
    const int fd = static_cast<int>(n);
    if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode))
        return -1;
    return fd;
}

}  // namespace dosi
