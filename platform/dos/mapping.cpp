// Files through a shared mapping. The mapping is made larger than the file
// and moved with mremap as the file grows; bytes past the file's length are
// never touched, so a reader of the file sees what plain writes would give.
// A write that lengthens the file is the plain write: it sets the length
// where the write ends and takes the disk's blocks at once (a full disk gives
// a short count, never a fault), and costs a fifth of lengthening a mapped
// file and filling its new page.
//
// The length is asked of the host with a seek to the end of the mapping's
// own descriptor: the DOS handle reads and writes at positions of its own,
// so the descriptor's position is free, and the seek costs less than a stat.
#include "platform/dos/mapping.h"

#include "platform/dos/dos_internal.h"

#include <fcntl.h>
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

// ---- mappings ----

size_t pages_for(uint64_t n)
{
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    return static_cast<size_t>((n + page - 1) / page * page);
}

int plain_read(uint16_t handle, uint32_t offset, void* buf, uint32_t n, uint32_t* got)
{
    *got = 0;
    uint32_t pos = 0;
    if (const int rc = dos_lseek(handle, DOS_SEEK_SET, static_cast<int32_t>(offset), &pos))
        return rc;
    auto* p = static_cast<uint8_t*>(buf);
    while (n > 0) {
        const uint16_t part = static_cast<uint16_t>(std::min(n, kPiece));
        uint16_t done = 0;
        if (const int rc = dos_read(handle, p, part, &done))
            return rc;
        *got += done;
        if (done < part)
            break;
        p += part;
        n -= part;
    }
    return DOS_OK;
}

int plain_write(uint16_t handle, uint32_t offset, const void* buf, uint32_t n, uint32_t* written)
{
    *written = 0;
    uint32_t pos = 0;
    if (const int rc = dos_lseek(handle, DOS_SEEK_SET, static_cast<int32_t>(offset), &pos))
        return rc;
    const auto* p = static_cast<const uint8_t*>(buf);
    while (n > 0) {
        const uint16_t part = static_cast<uint16_t>(std::min(n, kPiece));
        uint16_t done = 0;
        if (const int rc = dos_write(handle, p, part, &done))
            return rc;
        *written += done;
        if (done < part)
            break;
        p += part;
        n -= part;
    }
    return DOS_OK;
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
    if (m->base && (m->stale || end > m->length) && !refresh(m))
        dos_unmap(m);
    if (!m->base)
        return plain_read(m->handle, offset, buf, n, got);
    const uint64_t have = offset < m->length ? std::min<uint64_t>(n, m->length - offset) : 0;
    std::memcpy(buf, m->base + offset, static_cast<size_t>(have));
    *got = static_cast<uint32_t>(have);
    return DOS_OK;
}

int dos_map_write(DosMap* m, uint32_t offset, const void* buf, uint32_t n, uint32_t* written)
{
    if (m->base && !m->writable)
        return DOS_EACCES;
    if (m->base && m->stale && !refresh(m))
        dos_unmap(m);
    const uint64_t end = static_cast<uint64_t>(offset) + n;
    if (m->base && end <= m->length && !dosi::disk_full(m->drive)) {
        std::memcpy(m->base + offset, buf, n);
        *written = n;
        return DOS_OK;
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
