// A probe program for the tests of chaining and lent memory.
//   dosprobe send TARGET SIZE KIND VERSION   chain to TARGET with a SIZE-byte block
//   dosprobe exists NAME                     print whether the program folder holds NAME
//   dosprobe files NEW OLD                   write the file NEW, read OLD and close both
//   dosprobe                                 (after a chain) report on the block received
//   lendkid OFFSET                           copy the lent block in, check it, write back
#include "platform/dos/chain.h"
#include "platform/dos/dos.h"
#include "platform/dos/lend.h"
#include "platform/dos/mapping.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint8_t pattern(size_t i)
{
    return static_cast<uint8_t>(i * 7 + 3);
}

int send(const char* target, uint32_t size, const char* kind, uint16_t version)
{
    std::vector<uint8_t> block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = pattern(i);
    const uint32_t pid = static_cast<uint32_t>(getpid());
    if (size >= 4)
        std::memcpy(block.data(), &pid, 4);
    const int rc = dos_chain(target, kind, version, block.data(), size);
    std::printf("chain failed rc=%d\n", rc);
    return 3;
}

int receive()
{
    const char* v = std::getenv("KVR_COMMON_FD");
    const int fd = v ? std::atoi(v) : -1;
    std::vector<uint8_t> block;
    const int rc = dos_chain_receive("PROBE", 1, 65536, &block);
    bool same_pid = false, pattern_ok = block.size() >= 4;
    if (block.size() >= 4) {
        uint32_t pid;
        std::memcpy(&pid, block.data(), 4);
        same_pid = pid == static_cast<uint32_t>(getpid());
        for (size_t i = 4; i < block.size(); ++i)
            pattern_ok = pattern_ok && block[i] == pattern(i);
    }
    const bool var_gone = std::getenv("KVR_COMMON_FD") == nullptr;
    const bool fd_closed = fd < 0 || fcntl(fd, F_GETFD) == -1;
    std::printf("receive rc=%d size=%zu same_pid=%d pattern=%d var_gone=%d fd_closed=%d\n", rc,
                block.size(), same_pid, pattern_ok, var_gone, fd_closed);
    return 0;
}

// The lent block: 241 bytes, byte i = i ^ 0x5a as the parent wrote it. The
// child answers with 120 in the first word and the bytes 2.. reversed.
int lend_child(const char* arg)
{
    const char* v = std::getenv("KVR_LENT_FD");
    const int fd = v ? std::atoi(v) : -1;
    DosLent lent;
    uint32_t offset = 0;
    const int rc = dos_lend_attach(arg, 241, &lent, &offset);
    if (rc != LEND_OK)
        return 20 + rc;
    if (std::getenv("KVR_LENT_FD") || (fd >= 0 && fcntl(fd, F_GETFD) != -1))
        return 30;
    uint8_t block[241];
    if (dos_lend_get(lent, offset, block, sizeof block) != 0)
        return 31;
    for (size_t i = 0; i < sizeof block; ++i) {
        if (block[i] != static_cast<uint8_t>(i ^ 0x5a))
            return 32;
    }
    if (dos_lend_put(lent, lent.size - 10, block, 11) == 0)
        return 33;   // a write past the end must be refused
    uint8_t answer[241];
    answer[0] = 120;
    answer[1] = 0;
    for (size_t i = 2; i < sizeof answer; ++i)
        answer[i] = block[sizeof block + 1 - i];
    if (dos_lend_put(lent, offset, answer, sizeof answer) != 0)
        return 34;
    dos_lend_release(&lent);
    return 0;
}

int files(const char* fresh, const char* old, const char* mapped)
{
    uint16_t h;
    uint16_t n = 0;
    char buf[16];
    if (dos_creat(fresh, 0, &h) != 0 || dos_write(h, "written", 7, &n) != 0 || dos_close(h) != 0)
        return 40;
    if (dos_open(old, DOS_O_RDWR, &h) != 0 || dos_read(h, buf, sizeof buf, &n) != 0 || dos_close(h) != 0)
        return 41;
    if (mapped) {
        // changed in place through a mapping, never through dos_write
        DosMap m;
        uint32_t done = 0;
        if (dos_open(mapped, DOS_O_RDWR, &h) != 0 || dos_map(h, &m) != 0)
            return 42;
        const bool ok = dos_map_write(&m, 0, "ab", 2, &done) == 0 && done == 2 && m.base != nullptr;
        dos_unmap(&m);
        if (!ok || dos_close(h) != 0)
            return 43;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string self = argv[0];
    if (const size_t slash = self.rfind('/'); slash != std::string::npos)
        self = self.substr(slash + 1);
    if (self == "lendkid")
        return lend_child(argc > 1 ? argv[1] : nullptr);
    if (argc == 6 && std::strcmp(argv[1], "send") == 0)
        return send(argv[2], static_cast<uint32_t>(std::atol(argv[3])), argv[4],
                    static_cast<uint16_t>(std::atoi(argv[5])));
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "files") == 0)
        return files(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (argc == 3 && std::strcmp(argv[1], "exists") == 0) {
        std::printf("exists=%d\n", dos_chain_exists(argv[2]) ? 1 : 0);
        return 0;
    }
    return receive();
}
