// Drives and current directories. Each drive is a host folder; the current
// drive is the one whose folder holds the host's current directory (the
// deepest one when folders nest), and the rest of that path is its current
// directory. Other drives start at their root.
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Drive {
    bool resolved = false;            // root worked out (fixed drives, on first use)
    std::string root;                 // resolved host folder ("" = no drive); unused for A:, B:
    std::vector<std::string> cwd;     // current directory below the root
    std::string cwd_root;             // the folder the current directory belongs to
};

struct State {
    bool current = false;   // current drive found
    int drive = 2;
    Drive d[26];
};

State state;

std::string real(const std::string& path)
{
    if (path.empty())
        return "";
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf))
        return "";
    return buf;
}

bool is_diskette(int drive)
{
    return drive == 0 || drive == 1;
}

// The settings that name the fixed drives' folders, taken in one pass over
// the environment as getenv takes them (the first entry of each name).
struct DriveSettings {
    const char* drive[26] = {};   // KVR_DRIVE_x
    const char* root = nullptr;   // KVR_ROOT
};

DriveSettings drive_settings()
{
    DriveSettings s;
    bool seen[26] = {};
    bool seen_root = false;
    for (char** e = environ; e && *e; ++e) {
        const char* v = *e;
        if (std::strncmp(v, "KVR_", 4) != 0)
            continue;
        if (std::strncmp(v + 4, "DRIVE_", 6) == 0 && v[10] >= 'A' && v[10] <= 'Z' && v[11] == '=') {
            const int i = v[10] - 'A';
            if (!seen[i]) {
                seen[i] = true;
                s.drive[i] = v + 12;
            }
        } else if (std::strncmp(v + 4, "ROOT=", 5) == 0 && !seen_root) {
            seen_root = true;
            s.root = v + 9;
        }
    }
    return s;
}

// The folder a fixed drive is set to, as given ("" = none).
std::string fixed_folder(int drive, const DriveSettings& s)
{
    const char letter = static_cast<char>('A' + drive);
    if (const char* v = s.drive[drive]; v && *v)
        return v;
    if (letter == 'Z')
        return dosi::program_folder();
    if (s.root && *s.root)
        return std::string(s.root) + "/" + static_cast<char>('a' + drive);
    return "";
}

std::string fixed_folder(int drive)
{
    return fixed_folder(drive, drive_settings());
}

// A fixed drive's folder is resolved the first time the drive is used.
const std::string& fixed_root(int drive)
{
    Drive& d = state.d[drive];
    if (!d.resolved) {
        d.root = real(fixed_folder(drive));
        d.resolved = true;
    }
    return d.root;
}

// True when `path` is `root` or lies below it; the rest goes to `rest`.
bool below(const std::string& path, const std::string& root, std::string* rest)
{
    if (root.empty() || path.compare(0, root.size(), root) != 0)
        return false;
    if (path.size() == root.size()) {
        rest->clear();
        return true;
    }
    if (root == "/") {
        *rest = path.substr(1);
        return true;
    }
    if (path[root.size()] != '/')
        return false;
    *rest = path.substr(root.size() + 1);
    return true;
}

// The folders from the host current directory up to "/", deepest first,
// each with its device and inode.
struct Ancestor {
    std::string path;
    dev_t dev;
    ino_t ino;
};

std::vector<Ancestor> ancestors(const std::string& cwd)
{
    std::vector<Ancestor> up;
    std::string p = cwd;
    for (;;) {
        struct stat st;
        if (stat(p.c_str(), &st) == 0)
            up.push_back({p, st.st_dev, st.st_ino});
        if (p == "/" || p.empty())
            break;
        const size_t slash = p.rfind('/');
        p = slash == 0 ? "/" : p.substr(0, slash);
    }
    return up;
}

// The one-letter entries of the KVR_ROOT folder, read once: a drive's folder
// there that is not among them does not exist. `read` is false when the
// folder could not be listed.
struct RootLetters {
    bool read = false;
    std::string root;
    bool has[26] = {};
};

RootLetters root_letters(const char* root)
{
    RootLetters r;
    if (!root || !*root)
        return r;
    if (dosi::folder_entries(root, [&](const char* n) {
            if (n[0] >= 'a' && n[0] <= 'z' && n[1] == '\0')
                r.has[n[0] - 'a'] = true;
        }) != 0)
        return RootLetters{};
    r.root = root;
    r.read = true;
    return r;
}

// True when a fixed drive's folder is known to be missing from the listing.
bool missing(const RootLetters& letters, int drive, const std::string& folder)
{
    if (!letters.read || folder.size() != letters.root.size() + 2 ||
        folder.compare(0, letters.root.size(), letters.root) != 0 || folder[letters.root.size()] != '/')
        return false;
    const char letter = folder.back();
    return letter == static_cast<char>('a' + drive) && !letters.has[drive];
}

// True when drive i's folder may hold the host current directory: only when
// its folder is one of the folders above it (by device and inode), so that
// only that drive's folder is resolved now; the others wait for their first
// use.
bool may_hold_cwd(int drive, const std::vector<Ancestor>& up, const RootLetters& letters,
                  const DriveSettings& settings, const std::string disks[2])
{
    if (!is_diskette(drive) && state.d[drive].resolved)
        return true;
    const std::string folder = is_diskette(drive) ? disks[drive] : fixed_folder(drive, settings);
    if (folder.empty() || (!is_diskette(drive) && missing(letters, drive, folder)))
        return false;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return false;
    for (const Ancestor& a : up)
        if (a.dev == st.st_dev && a.ino == st.st_ino)
            return true;
    return false;
}

void find_current()
{
    if (state.current)
        return;
    const std::string cwd = real(".");
    const std::vector<Ancestor> up = ancestors(cwd);
    const DriveSettings settings = drive_settings();
    const RootLetters letters = root_letters(settings.root);
    std::string disks[2];
    bios_disk_folders(disks);
    int best = -1;
    size_t best_len = 0;
    std::string best_rest;
    for (int i = 0; i < 26; ++i) {
        std::string root;
        if (!may_hold_cwd(i, up, letters, settings, disks) || dosi::drive_root(i, &root) != 0)
            continue;
        std::string rest;
        if (below(cwd, root, &rest) && (best < 0 || root.size() > best_len)) {
            best = i;
            best_len = root.size();
            best_rest = rest;
        }
    }
    if (best < 0) {
        std::fprintf(stderr,
                     "The current directory %s is on no drive of the emulated PC "
                     "(set KVR_ROOT or KVR_DRIVE_x).\n",
                     cwd.c_str());
        std::exit(99);
    }
    state.drive = best;
    Drive& d = state.d[best];
    d.cwd.clear();
    size_t start = 0;
    while (start < best_rest.size()) {
        size_t slash = best_rest.find('/', start);
        if (slash == std::string::npos)
            slash = best_rest.size();
        if (slash > start)
            d.cwd.push_back(best_rest.substr(start, slash - start));
        start = slash + 1;
    }
    dosi::drive_root(best, &d.cwd_root);
    state.current = true;
}

}  // namespace

namespace dosi {

std::string program_folder()
{
    std::string exe = real("/proc/self/exe");
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

int drive_root(int drive, std::string* root)
{
    if (drive < 0 || drive >= 26)
        return DOS_EDRIVE;
    if (is_diskette(drive)) {
        const std::string folder = bios_disk_folder(drive);
        if (folder.empty())
            return DOS_EDRIVE;
        *root = real(folder);
        return root->empty() || bios_disk_readsector1(drive) != 0 ? DOS_ENOTREADY : DOS_OK;
    }
    const std::string& fixed = fixed_root(drive);
    if (fixed.empty())
        return DOS_EDRIVE;
    *root = fixed;
    return DOS_OK;
}

int current_drive()
{
    find_current();
    return state.drive;
}

std::vector<std::string> drive_cwd(int drive)
{
    find_current();
    Drive& d = state.d[drive];
    std::string root;
    if (drive_root(drive, &root) != 0 || root != d.cwd_root) {
        // A diskette was changed (or the drive is new to us): start at the root.
        d.cwd.clear();
        d.cwd_root = root;
    }
    return d.cwd;
}

}  // namespace dosi

int dos_getdrive()
{
    return dosi::current_drive();
}

int dos_setdrive(int drive)
{
    find_current();
    std::string root;
    if (const int rc = dosi::drive_root(drive, &root))
        return rc;
    const std::vector<std::string> cwd = dosi::drive_cwd(drive);
    if (chdir(dosi::host_join(root, cwd).c_str()) != 0) {
        // Its current directory went away: fall back to the root.
        if (chdir(root.c_str()) != 0)
            return DOS_ENOPATH;
        state.d[drive].cwd.clear();
    }
    state.drive = drive;
    return DOS_OK;
}

int dos_getcwd(int drive, std::string* dir)
{
    find_current();
    std::string root;
    if (const int rc = dosi::drive_root(drive, &root))
        return rc;
    std::string text;
    for (const auto& p : dosi::drive_cwd(drive))
        text += (text.empty() ? "" : "\\") + dosi::upper(p);
    *dir = text;
    return DOS_OK;
}

int dos_chdir(const char* path)
{
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    if (!r.exists || !S_ISDIR(r.st.st_mode))
        return DOS_ENOPATH;
    if (r.drive == dosi::current_drive() && chdir(r.host.c_str()) != 0)
        return DOS_ENOPATH;
    Drive& d = state.d[r.drive];
    d.cwd = r.parts;
    d.cwd_root = r.root;
    return DOS_OK;
}

std::string dos_drive_folder(int drive)
{
    std::string root;
    if (dosi::drive_root(drive, &root) == DOS_EDRIVE)
        return "";
    if (root.empty() && (drive == 0 || drive == 1))
        return bios_disk_folder(drive);
    return root;
}

void dos_reload()
{
    state = State{};
    dosi::memory_reload();
}
