// Files through a shared mapping. The mapping is made larger than the file
// and moved with mremap as the file grows; bytes past the file's length are
// never touched, so a reader of the file sees what plain writes would give.
// A write that lengthens the file is the plain write: it sets the length
// where the write ends and takes the disk's blocks at once (a full disk gives
// a short count, never a fault), and costs a fifth of lengthening a mapped
// file and filling its new page.
//
// The length kept here can only be wrong when something else changed the
// file: DOS runs one program at a time, so that is a program started
// meanwhile or a cut made through this layer, both counted, or something
// outside the PC. Only then is the length asked of the host again (a seek to
// the end of the mapping's own descriptor: the DOS handle reads and writes at
// positions of its own, so the descriptor's position is free). A copy from or
// to a page that the file no longer has raises SIGBUS; the copies run under a
// guard that turns the signal into a failed copy, after which the length is
// asked again and the copy made anew.
#include "platform/dos/mapping.h"

#include "platform/dos/dos_internal.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr uint64_t kMaxPos = 0xffffffffULL;    // the largest DOS file position
constexpr uint64_t kMinCapacity = 1u << 20;    // address space taken at first
constexpr uint32_t kPiece = 32768;             // bytes of one plain read or write

// ---- the guard ----

// Volatile: the compiler sees no reader between setting it and clearing it
// around the copy, and would drop the store otherwise.
thread_local sigjmp_buf* volatile t_guard = nullptr;
struct sigaction g_previous;

void on_sigbus(int sig, siginfo_t* info, void* context)
{
    if (t_guard)
        siglongjmp(*t_guard, 1);
    // Not a guarded copy: whoever took the signal before takes it.
    if (g_previous.sa_flags & SA_SIGINFO) {
        g_previous.sa_sigaction(sig, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(sig);
        return;
    }
    signal(SIGBUS, SIG_DFL);
    raise(SIGBUS);
}

void install_guard()
{
    static bool installed = false;
    if (installed)
        return;
    struct sigaction sa {};
    sa.sa_sigaction = on_sigbus;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;   // left by a jump, the signal stays unblocked
    sigemptyset(&sa.sa_mask);
    sigaction(SIGBUS, &sa, &g_previous);
    installed = true;
}

// memcpy that returns false when a page of the mapping is gone.
bool guarded_copy(void* to, const void* from, size_t n)
{
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0)) {
        t_guard = nullptr;
        return false;
    }
    t_guard = &jump;
    std::memcpy(to, from, n);
    t_guard = nullptr;
    return true;
}

// ---- mappings ----

// What has happened that may change a file's length behind the mapping.
uint64_t changes()
{
    return static_cast<uint64_t>(dos_exec_count()) << 32 | dosi::length_cuts();
}

size_t pages_for(uint64_t n)
{
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    return static_cast<size_t>((n + page - 1) / page * page);
}

// Moves n bytes in the pieces that one DOS call takes; step(done, part,
// &moved) moves one piece. Stops at a short piece.
template <typename Step>
int in_pieces(uint32_t n, uint32_t* done, Step step)
{
    *done = 0;
    while (n > 0) {
        const uint16_t part = static_cast<uint16_t>(std::min(n, kPiece));
        uint16_t moved = 0;
        if (const int rc = step(*done, part, &moved))
            return rc;
        *done += moved;
        if (moved < part)
            break;
        n -= part;
    }
    return DOS_OK;
}

int plain_read(uint16_t handle, uint32_t offset, void* buf, uint32_t n, uint32_t* got)
{
    *got = 0;
    uint32_t pos = 0;
    if (const int rc = dos_lseek(handle, DOS_SEEK_SET, static_cast<int32_t>(offset), &pos))
        return rc;
    auto* p = static_cast<uint8_t*>(buf);
    return in_pieces(n, got, [&](uint32_t at, uint16_t part, uint16_t* moved) {
        return dos_read(handle, p + at, part, moved);
    });
}

int plain_write(uint16_t handle, uint32_t offset, const void* buf, uint32_t n, uint32_t* written)
{
    *written = 0;
    uint32_t pos = 0;
    if (const int rc = dos_lseek(handle, DOS_SEEK_SET, static_cast<int32_t>(offset), &pos))
        return rc;
    const auto* p = static_cast<const uint8_t*>(buf);
    return in_pieces(n, written, [&](uint32_t at, uint16_t part, uint16_t* moved) {
        return dos_write(handle, p + at, part, moved);
    });
}

// Makes the mapping cover `end` bytes; false when it cannot grow.
bool cover(DosMap* m, uint64_t end)
{
    if (end <= m->capacity)
        return true;
    const size_t want = pages_for(std::max<uint64_t>(end, 2 * static_cast<uint64_t>(m->capacity)));
    void* p = mremap(m->base, m->capacity, want, MREMAP_MAYMOVE);
    if (p == MAP_FAILED)
        return false;
    m->base = static_cast<uint8_t*>(p);
    m->capacity = want;
    return true;
}

// Asks the host for the file's length. False when the mapping cannot go on.
bool refresh(DosMap* m)
{
    const off_t end = lseek(m->fd, 0, SEEK_END);
    if (end < 0 || !cover(m, static_cast<uint64_t>(end)))
        return false;
    m->length = static_cast<uint64_t>(end);
    m->stale = false;
    m->seen = changes();
    return true;
}

}  // namespace

int dos_map(uint16_t handle, DosMap* m)
{
    *m = DosMap{};
    m->handle = handle;
    int fd = -1, access = 0;
    if (!dosi::handle_file(handle, &fd, &m->drive, &access))
        return DOS_EBADF;
    m->writable = access != DOS_O_READ;
    // A descriptor of its own, so that the mapping does not depend on the handle's.
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return dosi::map_errno(errno, DOS_EMFILE);
    struct stat st;
    if (fstat(own, &st) != 0) {
        close(own);
        return DOS_EACCES;
    }
    const size_t capacity = pages_for(std::max<uint64_t>(static_cast<uint64_t>(st.st_size), kMinCapacity));
    const int prot = PROT_READ | (m->writable ? PROT_WRITE : 0);
    void* p = mmap(nullptr, capacity, prot, MAP_SHARED, own, 0);
    if (p == MAP_FAILED) {
        const int e = errno;
        close(own);
        return dosi::map_errno(e, DOS_ENOMEM);
    }
    m->fd = own;
    m->base = static_cast<uint8_t*>(p);
    m->capacity = capacity;
    m->length = static_cast<uint64_t>(st.st_size);
    m->stale = false;
    m->seen = changes();
    install_guard();
    return DOS_OK;
}

void dos_map_recheck(DosMap* m)
{
    m->stale = true;
}

int dos_map_size(DosMap* m, uint32_t* size)
{
    if (m->base && !refresh(m))
        dos_unmap(m);
    if (!m->base)
        return dos_lseek(m->handle, DOS_SEEK_END, 0, size);
    *size = static_cast<uint32_t>(std::min(m->length, kMaxPos));
    return DOS_OK;
}

int dos_map_read(DosMap* m, uint32_t offset, void* buf, uint32_t n, uint32_t* got)
{
    // Past the length known, the file may have grown meanwhile.
    const uint64_t end = static_cast<uint64_t>(offset) + n;
    for (int tries = 0; m->base && tries < 2; ++tries) {
        if ((m->stale || m->seen != changes() || end > m->length) && !refresh(m))
            break;
        const uint64_t have = offset < m->length ? std::min<uint64_t>(n, m->length - offset) : 0;
        if (guarded_copy(buf, m->base + offset, static_cast<size_t>(have))) {
            *got = static_cast<uint32_t>(have);
            return DOS_OK;
        }
        m->stale = true;   // the file was cut short
    }
    dos_unmap(m);
    return plain_read(m->handle, offset, buf, n, got);
}

int dos_map_write(DosMap* m, uint32_t offset, const void* buf, uint32_t n, uint32_t* written)
{
    if (m->base && !m->writable)
        return DOS_EACCES;
    const uint64_t end = static_cast<uint64_t>(offset) + n;
    for (int tries = 0; m->base && tries < 2 && !dosi::disk_full(m->drive); ++tries) {
        if ((m->stale || m->seen != changes()) && !refresh(m)) {
            dos_unmap(m);
            break;
        }
        if (end > m->length)
            break;   // the plain write lengthens the file
        if (guarded_copy(m->base + offset, buf, n)) {
            dosi::handle_written(m->handle);
            *written = n;
            return DOS_OK;
        }
        m->stale = true;   // the file was cut short
    }
    const int rc = plain_write(m->handle, offset, buf, n, written);
    const uint64_t reached = static_cast<uint64_t>(offset) + *written;
    if (m->base && rc == DOS_OK && reached > m->length) {
        if (cover(m, reached))
            m->length = reached;
        else
            dos_unmap(m);
    }
    return rc;
}

void dos_unmap(DosMap* m)
{
    if (m->base)
        munmap(m->base, m->capacity);
    if (m->fd >= 0)
        close(m->fd);
    const uint16_t handle = m->handle;
    *m = DosMap{};
    m->handle = handle;
}
