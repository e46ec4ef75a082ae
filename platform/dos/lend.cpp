// Memory lent to a child: a shared memory file, mapped by both sides.
// Header: "KVRLENT" and a NUL, the file's size (32-bit little-endian), 4 bytes
// kept free.
#include "platform/dos/lend.h"

#include "platform/dos/dos_internal.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char kMagic[8] = {'K', 'V', 'R', 'L', 'E', 'N', 'T', 0};
constexpr const char* kVar = "KVR_LENT_FD";

uint32_t get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool inside(const DosLent& lent, uint32_t offset, uint32_t len)
{
    // The sum is made in 64 bits: offset 0xfffffff0 plus 16 would wrap to 0 in 32 bits and pass. A
    // DosLent with no mapping is refused for any range, even an empty one.
    return lent.base && static_cast<uint64_t>(offset) + len <= lent.size;
}

// A decimal number with no sign and no leading zeros.
bool parse_offset(const char* arg, uint32_t* value)
{
    if (!arg || !*arg || (arg[0] == '0' && arg[1]))
        return false;
    uint64_t v = 0;
    for (const char* p = arg; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        // Tested after each digit, so v cannot grow far enough to wrap its 64 bits. Without it
        // "4294967312", which is 2^32 + 16, would be cut to the valid offset 16.
        if (v > 0xffffffffu)
            return false;
    }
    *value = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

int dos_lend_create(uint32_t size, DosLent* lent)
{
    *lent = DosLent{};
    if (size < DOS_LENT_HEADER)
        return DOS_ENOMEM;
    const int fd = memfd_create("kvr-lent", MFD_CLOEXEC);
    if (fd < 0)
        return DOS_ENOMEM;
    // A new memory file is empty; this gives it its length, filled with zeros. Touching mapped
    // pages beyond the end of a file raises SIGBUS.
    if (ftruncate(fd, size) != 0) {
        close(fd);
        return DOS_ENOMEM;
    }
    // MAP_SHARED lets each side see the other's writes; a private mapping would keep the child's
    // answer from the parent.
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        close(fd);
        return DOS_ENOMEM;
    }
    uint8_t* base = static_cast<uint8_t*>(p);
    std::memcpy(base, kMagic, 8);
    // Lowest byte first, as get32 reads it: 4096 is stored as 0, 16, 0, 0.
    for (int i = 0; i < 4; ++i)
        base[8 + i] = static_cast<uint8_t>(size >> (8 * i));
    lent->fd = fd;
    lent->base = base;
    lent->size = size;
    return DOS_OK;
}

int dos_lend_exec(const DosLent& lent, uint32_t offset, const char* program,
                  DosExecResult* result)
{
    // An attached child holds fd -1, so it cannot lend the memory on from its own DosLent.
    if (lent.fd < 0)
        return DOS_EBADMEM;
    std::string host;
    if (const int rc = dos_findprogram(program, &host))
        return rc;
    // Filled apart from *result, which stays as it was when the start fails.
    DosExecResult r;
    const int rc = dosi::spawn_wait(host, {program, std::to_string(offset)},
                                    {std::string(kVar) + "=" + std::to_string(lent.fd)}, {lent.fd},
                                    &r.exit_code, &r.abnormal, &r.signal);
    if (rc == DOS_OK)
        *result = r;
    return rc;
}

int dos_lend_attach(const char* arg, uint32_t block_size, DosLent* lent, uint32_t* offset)
{
    *lent = DosLent{};
    struct stat st;
    const int fd = dosi::take_inherited_fd(kVar, &st);
    if (fd < 0)
        return LEND_NONE;
    uint8_t head[DOS_LENT_HEADER];
    // pread leaves the file position alone, which matters if the descriptor turns out to belong to
    // something else; for the same reason this return does not close it.
    if (st.st_size < static_cast<off_t>(DOS_LENT_HEADER) ||
        pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, kMagic, 8) != 0)
        return LEND_BAD;   // not ours: left alone
    const uint32_t size = get32(head + 8);
    uint32_t at = 0;
    int rc = LEND_OK;
    // The order counts: parse_offset must set `at` before the range tests read it.
    if (static_cast<uint64_t>(st.st_size) != size || !parse_offset(arg, &at) ||
        at < DOS_LENT_HEADER || static_cast<uint64_t>(at) + block_size > size) {
        rc = LEND_BAD;
    } else {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            rc = LEND_BAD;
        } else {
            lent->base = static_cast<uint8_t*>(p);
            lent->size = size;
            *offset = at;
        }
    }
    // A mapping outlives its descriptor, so the child keeps the memory while lent->fd stays -1.
    close(fd);
    return rc;
}

int dos_lend_get(const DosLent& lent, uint32_t offset, void* buf, uint32_t len)
{
    if (!inside(lent, offset, len))
        return DOS_EBADMEM;
    std::memcpy(buf, lent.base + offset, len);
    return DOS_OK;
}

int dos_lend_put(const DosLent& lent, uint32_t offset, const void* buf, uint32_t len)
{
    if (!inside(lent, offset, len))
        return DOS_EBADMEM;
    std::memcpy(lent.base + offset, buf, len);
    return DOS_OK;
}

// Serves both sides, since a child has a mapping but no descriptor. The reset at the end makes a
// second call harmless.
void dos_lend_release(DosLent* lent)
{
    if (lent->base)
        munmap(lent->base, lent->size);
    if (lent->fd >= 0)
        close(lent->fd);
    *lent = DosLent{};
}
