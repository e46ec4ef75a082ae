// Directory entries: make and remove folders, delete, rename, attributes.
// Of the attributes only read-only (kept in the host's write bits) and the
// directory bit exist on the host; hidden, system and archive are not kept.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace dosi {

// Any write bit at all makes a file writable: mode 0200 is not read-only, 0444 is. Folders and
// other special entries are never read-only here, whatever their mode.
bool is_readonly(const struct stat& st)
{
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace dosi

int dos_mkdir(const char* path)
{
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    // An entry of either kind, file or folder, already holding the name refuses the call.
    if (r.exists || r.name.empty())
        return DOS_EACCES;
    if (mkdir(r.host.c_str(), 0777) != 0)
        return dosi::map_errno(errno, DOS_ENOPATH);
    return DOS_OK;
}

int dos_rmdir(const char* path)
{
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    // A plain file gives the same "path not found" as a missing name.
    if (!r.exists || !S_ISDIR(r.st.st_mode))
        return DOS_ENOPATH;
    if (r.parts.empty())
        return DOS_EACCES;   // the root
    // Compared with the current directory of the path's own drive, which need not be the current
    // drive. The host itself would let an empty current directory go.
    if (dosi::drive_cwd(r.drive) == r.parts)
        return DOS_ECURDIR;
    if (rmdir(r.host.c_str()) != 0)
        return dosi::map_errno(errno, DOS_ENOPATH);
    return DOS_OK;
}

int dos_delete(const char* path)
{
    // Asked before the look-up, so that PRN or NUL.TXT is refused whether or not such a file is on
    // disk.
    if (dos_is_device_name(path))
        return DOS_EACCES;
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    if (!r.exists)
        return DOS_ENOENT;
    // The host's unlink asks for write permission on the folder, not the file, so without this
    // test a read-only file would be deleted.
    if (!S_ISREG(r.st.st_mode) || dosi::is_readonly(r.st))
        return DOS_EACCES;
    if (unlink(r.host.c_str()) != 0)
        return dosi::map_errno(errno, DOS_ENOENT);
    return DOS_OK;
}

int dos_rename(const char* from, const char* to)
{
    dosi::Resolved a;
    if (const int rc = dosi::resolve(from, false, &a))
        return rc;
    if (!a.exists)
        return DOS_ENOENT;
    if (a.parts.empty())
        return DOS_EACCES;
    dosi::Resolved b;
    if (const int rc = dosi::resolve(to, false, &b))
        return rc;
    if (a.drive != b.drive)
        return DOS_ENOTSAME;
    if (b.exists) {
        // Only a change of case of the same entry may land on an existing name.
        if (b.host != a.host)
            return DOS_EACCES;
        // Both names led to the same host path, so nothing is renamed and the host's spelling
        // stays.
        return DOS_OK;
    }
    if (b.name.empty())
        return DOS_EACCES;
    if (S_ISDIR(a.st.st_mode)) {
        // A folder may not move into itself.
        const std::string prefix = a.host + "/";
        if (b.host.compare(0, prefix.size(), prefix) == 0)
            return DOS_EACCES;
    }
    if (std::rename(a.host.c_str(), b.host.c_str()) != 0)
        return dosi::map_errno(errno, DOS_ENOPATH);
    return DOS_OK;
}

// A rename that may land on an existing file. If the target is missing, dos_rename does the work
// with its own checks.
int dos_replace(const char* from, const char* to)
{
    dosi::Resolved b;
    if (const int rc = dosi::resolve(to, false, &b))
        return rc;
    if (!b.exists)
        return dos_rename(from, to);
    dosi::Resolved a;
    if (const int rc = dosi::resolve(from, false, &a))
        return rc;
    if (!a.exists)
        return DOS_ENOENT;
    if (a.drive != b.drive)
        return DOS_ENOTSAME;
    // Only the target's read-only bit counts; a read-only source may replace it.
    if (!S_ISREG(a.st.st_mode) || !S_ISREG(b.st.st_mode) || dosi::is_readonly(b.st))
        return DOS_EACCES;
    // The host's rename swaps the target in one step, so its name is never missing in between.
    if (std::rename(a.host.c_str(), b.host.c_str()) != 0)
        return dosi::map_errno(errno, DOS_ENOPATH);
    return DOS_OK;
}

int dos_getattr(const char* path, uint16_t* attr)
{
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    if (!r.exists)
        return DOS_ENOENT;
    uint16_t a = 0;
    if (S_ISDIR(r.st.st_mode))
        a |= DOS_A_DIR;
    if (dosi::is_readonly(r.st))
        a |= DOS_A_RDONLY;
    *attr = a;
    return DOS_OK;
}

int dos_setattr(const char* path, uint16_t attr)
{
    if (attr & (DOS_A_DIR | DOS_A_VOLUME))
        return DOS_EACCES;
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    if (!r.exists)
        return DOS_ENOENT;
    if (!S_ISREG(r.st.st_mode))
        return DOS_OK;   // folders keep no attributes here
    // Setting read-only turns 0664 into 0444; clearing it gives 0644, since only the owner's write
    // bit comes back. A file already writable keeps its mode when the bit is clear.
    mode_t mode = r.st.st_mode & 07777;
    if (attr & DOS_A_RDONLY)
        mode &= ~0222;
    else if (dosi::is_readonly(r.st))
        mode |= 0200;
    if (chmod(r.host.c_str(), mode) != 0)
        return dosi::map_errno(errno, DOS_ENOENT);
    return DOS_OK;
}
