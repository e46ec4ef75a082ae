// Chaining with a kept block: the block goes into an anonymous memory file
// that survives execv; its descriptor number travels in KVR_COMMON_FD.
// Layout: "KVRCHAIN", the kind tag (8 bytes, NUL-padded), version (16-bit)
// and size (32-bit), little-endian, then the block.
#include "platform/dos/chain.h"

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'K', 'V', 'R', 'C', 'H', 'A', 'I', 'N'};
// 8 + 8 + 2 + 4 bytes: the tag is at 8, the version at 16, the size at 18 and the block at 22.
constexpr size_t kHeader = 22;
constexpr const char* kVar = "KVR_COMMON_FD";

void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t get32(const uint8_t* p)
{
    // The bytes are widened before the shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A kind longer than 8 characters is cut, so two kinds that agree in their first 8 count as the
// same; null gives all zeros.
void kind_field(const char* kind, uint8_t out[8])
{
    std::memset(out, 0, 8);
    if (kind)
        std::memcpy(out, kind, strnlen(kind, 8));
}

// A single write may take only part of the data, so it goes on from where the last one stopped. A
// return of 0 counts as failure, which keeps the loop from running forever.
bool write_all(int fd, const void* data, size_t len)
{
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        const ssize_t n = write(fd, p, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

// Reads by position because the descriptor shares its file offset with the writer across execv,
// and the writes left that offset at the end of the file.
bool read_at(int fd, void* data, size_t len, off_t at)
{
    char* p = static_cast<char*>(data);
    while (len > 0) {
        const ssize_t n = pread(fd, p, len, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        len -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

bool find_program(const char* program, std::string* host, std::string* base)
{
    if (!program || !dosi::program_base(program, base))
        return false;
    const std::string folder = dosi::program_folder();
    std::string found;
    struct stat st;
    if (!dosi::lookup(folder, *base, "/", &found, &st))
        return false;
    // Any one of the three execute bits is enough here, so execv can still refuse the program.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0111) == 0)
        return false;
    *host = dosi::host_join(folder, found);
    return true;
}

}  // namespace

bool dos_chain_exists(const char* program)
{
    std::string host, base;
    return find_program(program, &host, &base);
}

namespace {

// Print jobs ended and stdio flushed, then the program in place of this one.
int start_in_place(const std::string& host, const std::string& base)
{
    for (int port = 0; port < 3; ++port)
        bios_printer_endjob(port);
    // execv drops this process's memory, and with it any stdio output not yet flushed.
    std::fflush(nullptr);
    std::string arg0 = dosi::lower(base);
    char* argv[] = {arg0.data(), nullptr};
    execv(host.c_str(), argv);
    // Reached only when execv failed; by then the print jobs have already been ended.
    return errno;
}

}  // namespace

int dos_chain_fresh(const char* program)
{
    std::string host, base;
    if (!find_program(program, &host, &base))
        return DOS_ENOENT;
    // A descriptor number left in the environment would be passed on to the started program, which
    // is meant to get no block.
    unsetenv(kVar);
    return dosi::map_errno(start_in_place(host, base), DOS_ENOENT);
}

// Does not return when the program starts. A program that is not found gives DOS_ENOENT before
// anything is created; a memory file that cannot be made or filled gives DOS_ENOMEM.
int dos_chain(const char* program, const char* kind, uint16_t version, const void* block,
              uint32_t size)
{
    std::string host, base;
    if (!find_program(program, &host, &base))
        return DOS_ENOENT;
    // Without the close-on-exec flag the descriptor stays open, under the same number, in the
    // program that execv starts.
    const int fd = memfd_create("kvr-common", 0);
    if (fd < 0)
        return DOS_ENOMEM;
    uint8_t head[kHeader];
    std::memcpy(head, kMagic, 8);
    kind_field(kind, head + 8);
    put16(head + 16, version);
    put32(head + 18, size);
    if (!write_all(fd, head, kHeader) || (size && !write_all(fd, block, size))) {
        close(fd);
        return DOS_ENOMEM;
    }
    setenv(kVar, std::to_string(fd).c_str(), 1);
    const int e = start_in_place(host, base);
    // The start failed and this program runs on, so the variable and the file are taken back.
    unsetenv(kVar);
    close(fd);
    return dosi::map_errno(e, DOS_ENOENT);
}

// Tells apart no block at all, a block that does not fit what the caller asked for, and a good
// one. A mismatch leaves *block as it was; a failed read empties it.
int dos_chain_receive(const char* kind, uint16_t version, uint32_t max_size,
                      std::vector<uint8_t>* block)
{
    struct stat st;
    const int fd = dosi::take_inherited_fd(kVar, &st);
    if (fd < 0)
        return CHAIN_NONE;
    uint8_t head[kHeader];
    if (st.st_size < static_cast<off_t>(kHeader) || !read_at(fd, head, kHeader, 0) ||
        std::memcmp(head, kMagic, 8) != 0)
        return CHAIN_NONE;   // not ours: left alone
    uint8_t want[8];
    kind_field(kind, want);
    const uint32_t size = get32(head + 18);
    int rc = CHAIN_OK;
    // The size is checked against max_size before any memory is taken for it. The file must match
    // exactly, so a block of 100 bytes needs a file of 122; the sum is 64-bit so that a huge size
    // cannot wrap round.
    if (std::memcmp(head + 8, want, 8) != 0 || get16(head + 16) != version || size > max_size ||
        static_cast<uint64_t>(st.st_size) != kHeader + static_cast<uint64_t>(size)) {
        rc = CHAIN_BAD;
    } else {
        block->assign(size, 0);
        if (size && !read_at(fd, block->data(), size, kHeader)) {
            block->clear();
            rc = CHAIN_BAD;
        }
    }
    close(fd);
    return rc;
}
