// Handle files. Twenty handles per program as DOS keeps them, the first five
// standard: 0 input, 1 output, 2 error output (the console), 3 AUX (swallows
// everything here), 4 PRN. The read-only attribute is enforced here, since
// the host lets root write anything.
//
// Each file handle keeps its position here and reads and writes at it with
// pread/pwrite, one host call per DOS call; the end of the file is asked of
// the host at each seek from the end, so that writes through other handles or
// other programs count. Host files that cannot seek (pipes, devices) use the
// descriptor's own position.
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

enum Kind { FREE, FILE_, CON, NUL, PRN };

struct Handle {
    Kind kind = FREE;
    int fd = -1;         // host descriptor of a file or the console
    int access = 0;      // DOS_O_READ, DOS_O_WRITE or DOS_O_RDWR
    int drive = 0;       // drive of a file
    int port = 0;        // printer port of PRN
    bool stream = false; // a file that cannot seek: the descriptor keeps the position
    off_t pos = 0;       // position of a file that can
    bool written = false; // created or written: dated by the PC's clock when closed
};

constexpr int kHandles = 20;
// Files cut short or emptied by this program so far (see dosi::length_cuts).
uint32_t cuts = 0;
// A DOS file position is 32 bits: no file grows past this.
constexpr off_t kMaxPos = 0xffffffffLL;
Handle table[kHandles];
bool standard = false;

Handle* handles()
{
    if (!standard) {
        table[0] = {CON, 0, DOS_O_RDWR, 0, 0};
        table[1] = {CON, 1, DOS_O_RDWR, 0, 0};
        table[2] = {CON, 2, DOS_O_RDWR, 0, 0};
        table[3] = {NUL, -1, DOS_O_RDWR, 0, 0};
        table[4] = {PRN, -1, DOS_O_RDWR, 0, 0};
        standard = true;
    }
    return table;
}

Handle* get(uint16_t h)
{
    if (h >= kHandles)
        return nullptr;
    Handle* t = handles();
    return t[h].kind == FREE ? nullptr : &t[h];
}

int alloc(const Handle& value, uint16_t* handle)
{
    Handle* t = handles();
    for (int i = 0; i < kHandles; ++i) {
        if (t[i].kind == FREE) {
            t[i] = value;
            *handle = static_cast<uint16_t>(i);
            return DOS_OK;
        }
    }
    return DOS_EMFILE;
}

// Dates a file by the PC's clock, as DOS does when it closes a file it wrote.
void stamp(int fd)
{
    const time_t t = dosi::pc_clock_time();
    const timespec times[2] = {{t, 0}, {t, 0}};
    futimens(fd, times);
}

bool free_slot()
{
    Handle* t = handles();
    for (int i = 0; i < kHandles; ++i) {
        if (t[i].kind == FREE)
            return true;
    }
    return false;
}

// The device a name stands for, in any folder and with any extension:
// -1 none, else the kind; *port for the printers.
int device_of(const char* path, int* port)
{
    std::string name = path ? path : "";
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    const size_t sep = name.find_last_of("\\/:");
    if (sep != std::string::npos)
        name = name.substr(sep + 1);
    name = dosi::upper(name.substr(0, name.find('.')));
    *port = 0;
    if (name == "PRN" || name == "LPT1")
        return PRN;
    if (name == "LPT2" || name == "LPT3") {
        *port = name[3] - '1';
        return PRN;
    }
    if (name == "CON")
        return CON;
    if (name == "NUL")
        return NUL;
    return -1;
}

int open_device(int kind, int port, int access, uint16_t* handle)
{
    Handle h;
    h.kind = static_cast<Kind>(kind);
    h.fd = kind == CON ? (access == DOS_O_READ ? 0 : 1) : -1;
    h.access = access;
    h.port = port;
    return alloc(h, handle);
}

int open_file(const dosi::Resolved& r, int flags, int access, uint16_t* handle)
{
    if (!free_slot())
        return DOS_EMFILE;
    // The look-up has just seen the entry: what it is comes from there. An
    // entry that was no link is opened only if it still is none.
    const int nofollow = r.exists && !r.link ? O_NOFOLLOW : 0;
    const int fd = open(r.host.c_str(), flags | nofollow | O_CLOEXEC, 0666);
    if (fd < 0)
        return dosi::map_errno(errno, r.exists ? DOS_ENOENT : DOS_ENOPATH);
    Handle h;
    h.kind = FILE_;
    h.fd = fd;
    h.access = access;
    h.drive = r.drive;
    // A name made here (exclusively) is a regular file.
    h.stream = r.exists && !S_ISREG(r.st.st_mode);
    return alloc(h, handle);
}

int create(const char* path, uint16_t attr, bool fresh, uint16_t* handle)
{
    if (attr & (DOS_A_DIR | DOS_A_VOLUME))
        return DOS_EACCES;
    int port;
    if (const int kind = device_of(path, &port); kind >= 0)
        return open_device(kind, port, DOS_O_RDWR, handle);
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    if (r.exists) {
        if (fresh)
            return DOS_EEXIST;
        if (S_ISDIR(r.st.st_mode) || dosi::is_readonly(r.st))
            return DOS_EACCES;
    }
    // A new name is made exclusively, so that nothing on disk can redirect it.
    const int flags = O_RDWR | O_CREAT | (r.exists ? O_TRUNC : O_EXCL);
    uint16_t h;
    if (const int rc = open_file(r, flags, DOS_O_RDWR, &h))
        return rc;
    cuts += r.exists ? 1 : 0;
    if (attr & DOS_A_RDONLY) {
        struct stat st;
        if (fstat(table[h].fd, &st) == 0)
            fchmod(table[h].fd, st.st_mode & ~0222);
    }
    table[h].written = true;
    *handle = h;
    return DOS_OK;
}

}  // namespace

bool dos_is_device_name(const char* name)
{
    int port;
    return device_of(name, &port) >= 0;
}

int dos_open(const char* path, int mode, uint16_t* handle)
{
    const int access = mode & 7;
    if (access > DOS_O_RDWR)
        return DOS_EBADACC;
    int port;
    if (const int kind = device_of(path, &port); kind >= 0)
        return open_device(kind, port, access, handle);
    dosi::Resolved r;
    if (const int rc = dosi::resolve(path, false, &r))
        return rc;
    if (!r.exists)
        return DOS_ENOENT;
    if (S_ISDIR(r.st.st_mode))
        return DOS_EACCES;
    if (access != DOS_O_READ && dosi::is_readonly(r.st))
        return DOS_EACCES;
    const int flags = access == DOS_O_READ ? O_RDONLY : access == DOS_O_WRITE ? O_WRONLY : O_RDWR;
    return open_file(r, flags, access, handle);
}

int dos_creat(const char* path, uint16_t attr, uint16_t* handle)
{
    return create(path, attr, false, handle);
}

int dos_creatnew(const char* path, uint16_t attr, uint16_t* handle)
{
    return create(path, attr, true, handle);
}

int dos_read(uint16_t handle, void* buf, uint16_t count, uint16_t* got)
{
    Handle* h = get(handle);
    if (!h)
        return DOS_EBADF;
    if (h->access == DOS_O_WRITE)
        return DOS_EACCES;
    if (h->kind == NUL || h->kind == PRN || count == 0) {
        *got = 0;
        return DOS_OK;
    }
    const int fd = h->kind == CON ? 0 : h->fd;
    const bool positioned = h->kind == FILE_ && !h->stream;
    size_t done = 0;
    char* p = static_cast<char*>(buf);
    while (done < count) {
        const ssize_t n = positioned ? pread(fd, p + done, count - done, h->pos + static_cast<off_t>(done))
                                     : read(fd, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (done > 0)
                break;
            return dosi::map_errno(errno, DOS_EACCES);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
        if (h->kind == CON)
            break;   // the console gives one line at a time
        if (positioned && done < count)
            break;   // a regular file gives less only at its end
    }
    if (positioned)
        h->pos += static_cast<off_t>(done);
    *got = static_cast<uint16_t>(done);
    return DOS_OK;
}

int dos_write(uint16_t handle, const void* buf, uint16_t count, uint16_t* written)
{
    Handle* h = get(handle);
    if (!h)
        return DOS_EBADF;
    if (h->access == DOS_O_READ)
        return DOS_EACCES;
    switch (h->kind) {
    case NUL:
        *written = count;
        return DOS_OK;
    case PRN:
        if (count > 0) {
            if (const int rc = bios_printer_write(h->port, buf, count))
                return rc;
        }
        *written = count;
        return DOS_OK;
    case FILE_:
        if (count == 0) {
            const off_t pos = h->stream ? lseek(h->fd, 0, SEEK_CUR) : h->pos;
            if (pos < 0 || ftruncate(h->fd, pos) != 0)
                return dosi::map_errno(errno, DOS_EACCES);
            h->written = true;
            ++cuts;
            *written = 0;
            return DOS_OK;
        }
        if (dosi::disk_full(h->drive)) {
            *written = 0;
            return DOS_OK;
        }
        break;
    default:
        break;
    }
    const bool positioned = h->kind == FILE_ && !h->stream;
    const char* p = static_cast<const char*>(buf);
    size_t done = 0;
    size_t fits = count;
    if (positioned && h->pos + static_cast<off_t>(count) > kMaxPos)
        fits = static_cast<size_t>(kMaxPos - h->pos);   // the rest comes up short, as on a full disk
    while (done < fits) {
        const ssize_t n = positioned ? pwrite(h->fd, p + done, fits - done, h->pos + static_cast<off_t>(done))
                                     : write(h->fd, p + done, fits - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (errno == ENOSPC || done > 0)
                break;   // the disk is full: a short count, as DOS gives it
            return dosi::map_errno(errno, DOS_EACCES);
        }
        done += static_cast<size_t>(n);
    }
    if (positioned)
        h->pos += static_cast<off_t>(done);
    if (h->kind == FILE_ && done > 0)
        h->written = true;
    *written = static_cast<uint16_t>(done);
    return DOS_OK;
}

int dos_close(uint16_t handle)
{
    Handle* h = get(handle);
    if (!h)
        return DOS_EBADF;
    const Handle was = *h;
    *h = Handle{};
    if (was.kind == FILE_) {
        if (was.written && !was.stream)
            stamp(was.fd);
        if (close(was.fd) != 0 && errno != EINTR)
            return dosi::map_errno(errno, DOS_EACCES);
        return DOS_OK;
    }
    if (was.kind == PRN) {
        for (int i = 0; i < kHandles; ++i) {
            if (table[i].kind == PRN && table[i].port == was.port)
                return DOS_OK;   // the job goes on through another handle
        }
        return bios_printer_endjob(was.port);
    }
    return DOS_OK;
}

int dos_lseek(uint16_t handle, int method, int32_t offset, uint32_t* pos)
{
    Handle* h = get(handle);
    if (!h)
        return DOS_EBADF;
    if (method < DOS_SEEK_SET || method > DOS_SEEK_END)
        return DOS_EINVFN;
    if (h->kind != FILE_) {
        *pos = 0;
        return DOS_OK;
    }
    // From the start the offset counts unsigned, from elsewhere signed.
    const off_t by = method == DOS_SEEK_SET ? static_cast<off_t>(static_cast<uint32_t>(offset)) : offset;
    if (h->stream) {
        const int whence = method == DOS_SEEK_SET ? SEEK_SET : method == DOS_SEEK_CUR ? SEEK_CUR : SEEK_END;
        const off_t where = lseek(h->fd, by, whence);
        if (where < 0)
            return DOS_EINVFN;
        *pos = static_cast<uint32_t>(where);
        return DOS_OK;
    }
    off_t from = 0;
    if (method == DOS_SEEK_CUR) {
        from = h->pos;
    } else if (method == DOS_SEEK_END) {
        struct stat st;
        if (fstat(h->fd, &st) != 0)
            return DOS_EINVFN;
        from = st.st_size;
    }
    const off_t where = from + by;
    if (where < 0 || where > kMaxPos)
        return DOS_EINVFN;   // before the start or past what 32 bits hold: the position stays
    h->pos = where;
    *pos = static_cast<uint32_t>(where);
    return DOS_OK;
}

int dos_commit(uint16_t handle)
{
    Handle* h = get(handle);
    if (!h)
        return DOS_EBADF;
    if (h->kind == FILE_ && fsync(h->fd) != 0)
        return dosi::map_errno(errno, DOS_EACCES);
    return DOS_OK;
}

int dos_getftime(uint16_t handle, uint16_t* date, uint16_t* time)
{
    Handle* h = get(handle);
    if (!h)
        return DOS_EBADF;
    struct stat st;
    if (h->kind == FILE_ && !h->written && fstat(h->fd, &st) == 0)
        dosi::pack_datetime(st.st_mtime, date, time);
    else
        dosi::pack_datetime(dosi::pc_clock_time(), date, time);
    return DOS_OK;
}

bool dosi::handle_file(uint16_t handle, int* fd, int* drive, int* access)
{
    Handle* h = get(handle);
    if (!h || h->kind != FILE_ || h->stream)
        return false;
    *fd = h->fd;
    *drive = h->drive;
    *access = h->access;
    return true;
}

uint32_t dosi::length_cuts()
{
    return cuts;
}

void dosi::handle_written(uint16_t handle)
{
    if (Handle* h = get(handle))
        h->written = true;
}
