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
    for (char** e = environ; e && *e; ++e) {
        if (std::strncmp(*e, "PATH=", 5) != 0)
            env.push_back(*e);
    }
    env.push_back("PATH=" + dos_path());
    return env;
}

namespace dosi {

// KVR_DISKFULL names drives as "X:", several separated by ';' or ','.
bool disk_full(int drive)
{
    const char* v = std::getenv("KVR_DISKFULL");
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
