// DOS paths to host paths. Names are matched without regard to case, a new
// name is made in lower case, and the walk is kept inside the drive's folder:
// ".." stops at the root and a symbolic link counts only when it stays inside.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// 1 the entry exists (st filled), 0 it does not, -1 it is a link that leads
// out of the drive (or nowhere). *link tells a link that stays inside.
int entry_state(const std::string& path, const std::string& root, struct stat* st, bool* link = nullptr)
{
    if (link)
        *link = false;
    if (lstat(path.c_str(), st) != 0)
        return 0;
    if (!S_ISLNK(st->st_mode))
        return 1;
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf))
        return -1;
    const std::string target = buf;
    const bool inside = target == root ||
                        (target.compare(0, root.size(), root) == 0 &&
                         (root == "/" || target[root.size()] == '/'));
    if (!inside || stat(path.c_str(), st) != 0)
        return -1;
    if (link)
        *link = true;
    return 1;
}

// What a look-up in a folder found.
struct Found {
    int state = 0;           // as entry_state gives it
    std::string name;        // host name of the entry
    struct stat st {};
    bool link = false;
    int folder_error = 0;    // errno of a folder that could not be read
};

// Like dosi::lookup, but tells a blocked link (-1) from a missing name (0).
// The lower-case name is the one this layer gives what it makes, so it is
// tried first, then the name as asked for (the capitals of a file made
// elsewhere); only when neither is there is the folder read.
Found find_in(const std::string& dir, const std::string& name, const std::string& root)
{
    Found f;
    const std::string small = dosi::lower(name);
    for (const std::string* n : {&small, &name}) {
        if (n == &name && name == small)
            break;   // already looked for
        f.state = entry_state(dosi::host_join(dir, *n), root, &f.st, &f.link);
        if (f.state != 0) {
            f.name = *n;
            return f;
        }
    }
    std::vector<std::string> spellings;
    f.folder_error = dosi::folder_entries(dir, [&](const char* n) {
        if (dosi::iequal(n, name) && small != n && name != n)
            spellings.emplace_back(n);
    });
    if (f.folder_error)
        return f;
    for (const std::string& n : spellings) {
        f.state = entry_state(dosi::host_join(dir, n), root, &f.st, &f.link);
        if (f.state != 0) {
            f.name = n;
            return f;
        }
    }
    return f;
}

}  // namespace

namespace dosi {

std::string host_join(const std::string& dir, const std::string& name)
{
    return dir == "/" ? dir + name : dir + "/" + name;
}

std::string host_join(const std::string& dir, const std::vector<std::string>& parts)
{
    std::string host = dir;
    for (const auto& p : parts)
        host = host_join(host, p);
    return host;
}

bool entry_stat(const std::string& path, const std::string& root, struct stat* st)
{
    return entry_state(path, root, st) == 1;
}

int entry_check(const std::string& path, const std::string& root, struct stat* st)
{
    return entry_state(path, root, st);
}

bool lookup(const std::string& dir, const std::string& name, const std::string& root,
            std::string* found, struct stat* st)
{
    Found f = find_in(dir, name, root);
    if (f.state != 1)
        return false;
    *found = std::move(f.name);
    *st = f.st;
    return true;
}

int resolve(const char* path, bool wild, Resolved* r)
{
    *r = Resolved{};
    if (!path || !*path)
        return DOS_ENOPATH;
    std::string p = path;
    int drive;
    if (p.size() >= 2 && p[1] == ':') {
        const char c = p[0];
        if (c >= 'a' && c <= 'z')
            drive = c - 'a';
        else if (c >= 'A' && c <= 'Z')
            drive = c - 'A';
        else
            return DOS_EDRIVE;
        p = p.substr(2);
    } else {
        drive = current_drive();
    }
    r->drive = drive;
    if (const int rc = drive_root(drive, &r->root))
        return rc;

    const bool absolute = !p.empty() && (p[0] == '\\' || p[0] == '/');
    std::vector<std::string> parts;
    if (!absolute)
        parts = drive_cwd(drive);

    std::vector<std::string> comps;
    size_t start = 0;
    while (start <= p.size()) {
        size_t sep = p.find_first_of("\\/", start);
        if (sep == std::string::npos)
            sep = p.size();
        if (sep > start)
            comps.push_back(p.substr(start, sep - start));
        start = sep + 1;
    }

    std::string dir = host_join(r->root, parts);
    // The current directory itself may have gone. A path that stays below it
    // finds nothing then, and the first folder read tells; one that leaves
    // it through ".." is checked first.
    bool in_cwd = !parts.empty();
    if (in_cwd && std::find(comps.begin(), comps.end(), "..") != comps.end()) {
        struct stat st;
        if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return DOS_ENOPATH;
        in_cwd = false;
    }

    for (size_t i = 0; i < comps.size(); ++i) {
        const bool last = i + 1 == comps.size();
        const std::string& c = comps[i];
        if (c == ".")
            continue;
        if (c == "..") {
            in_cwd = false;
            if (parts.empty())
                return DOS_ENOPATH;
            parts.pop_back();
            dir = host_join(r->root, parts);
            continue;
        }
        std::string name;
        if (!dos_component(c, wild && last, &name))
            return DOS_ENOPATH;
        if (last && wild) {
            // A search pattern: the search reads the folder itself.
            r->dir = dir;
            r->name = upper(name);
            r->parts = parts;
            r->host = host_join(dir, r->name);
            return DOS_OK;
        }
        Found f = find_in(dir, name, r->root);
        if (in_cwd && (f.folder_error == ENOENT || f.folder_error == ENOTDIR))
            return DOS_ENOPATH;
        in_cwd = false;
        const int s = f.state;
        if (s < 0)
            return DOS_EACCES;
        if (!last) {
            if (s == 0 || !S_ISDIR(f.st.st_mode))
                return DOS_ENOPATH;
            parts.push_back(std::move(f.name));
            dir = host_join(dir, parts.back());
            continue;
        }
        r->dir = dir;
        r->name = s ? std::move(f.name) : lower(name);
        r->exists = s == 1;
        if (s) {
            r->st = f.st;
            r->link = f.link;
        }
        parts.push_back(r->name);
        r->parts = std::move(parts);
        r->host = host_join(dir, r->name);
        return DOS_OK;
    }

    // The path names a folder (".", "..", the root, or a trailing separator
    // after dots): it is the folder reached.
    r->host = dir;
    r->parts = parts;
    r->exists = stat(dir.c_str(), &r->st) == 0;
    if (parts.empty()) {
        r->dir = dir;
    } else {
        r->name = parts.back();
        r->dir = host_join(r->root, std::vector<std::string>(parts.begin(), parts.end() - 1));
    }
    return r->exists ? DOS_OK : DOS_ENOPATH;
}

int map_errno(int e, int missing)
{
    switch (e) {
    case 0:
        return DOS_OK;
    case ENOENT:
        return missing;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return DOS_ENOPATH;
    case EMFILE:
    case ENFILE:
        return DOS_EMFILE;
    case EBADF:
        return DOS_EBADF;
    case ENOMEM:
        return DOS_ENOMEM;
    case EEXIST:
        return DOS_EEXIST;
    case EXDEV:
        return DOS_ENOTSAME;
    case ENOEXEC:
        return DOS_EBADFMT;
    case EIO:
        return DOS_EGENERAL;
    default:
        return DOS_EACCES;
    }
}

}  // namespace dosi

int dos_hostpath(const char* path, std::string* host)
{
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    *host = r.host;
    return DOS_OK;
}
