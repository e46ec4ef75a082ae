// The interface module: finds the driver file, reads it, starts the driver
// with "I;" and hands it every command with its arguments.
#include "common/screen/qel.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/qel/qeldrv.h"
#include "common/screen/qelargs.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"

uint16_t qel_work = 5800;

namespace {

[[maybe_unused]] const char kVersion[] = "VERSION=QELDRV 1.4";
const char kDriverFile[] = "QEL.DRV";
constexpr size_t kPathBuffer = 65;

// Driver state: the block holding the driver file, 0 while not loaded.
void* g_block = nullptr;
uint16_t g_size = 0;

// Where the driver file is: its bare name when it is in the current directory,
// else the first PATH entry that holds it. Returns 0 or the DOS error of the
// last search that failed.
int qelfind(const char* name, char* path) {
    DosFind f;
    int rc = dos_findfirst(name, 0, &f);
    if (rc == 0) {
        std::snprintf(path, kPathBuffer, "%s", name);
        return 0;
    }
    const std::string pathvar = dos_path();   // the PATH of the DOS environment
    size_t start = 0;
    for (;;) {
        size_t semi = pathvar.find(';', start);
        std::string entry = pathvar.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        std::string candidate = entry + "\\" + name;
        if (candidate.size() < kPathBuffer) {
            int r = dos_findfirst(candidate.c_str(), 0, &f);
            if (r == 0) {
                std::snprintf(path, kPathBuffer, "%s", candidate.c_str());
                return 0;
            }
            rc = r;
        }
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return rc;
}

// The environment as a DOS environment block: strings, then an empty one.
const std::string& environment_block() {
    static std::string block;
    block.clear();
    for (const std::string& e : dos_environment()) {
        block += e;
        block += '\0';
    }
    block += '\0';
    return block;
}

int load_driver() {
    char path[kPathBuffer];
    int rc = qelfind(kDriverFile, path);
    if (rc) return -rc;
    uint16_t h;
    if ((rc = dos_open(path, DOS_O_READ, &h))) return -rc;
    uint32_t end = 0, pos = 0;
    if ((rc = dos_lseek(h, DOS_SEEK_END, 0, &end)) || (rc = dos_lseek(h, DOS_SEEK_SET, 0, &pos))) {
        dos_close(h);
        return -rc;
    }
    uint16_t size = static_cast<uint16_t>(end & 0xFFFF);
    uint16_t total = static_cast<uint16_t>(size + qel_work);
    void* block = nullptr;
    if ((rc = dos_allocmem(static_cast<uint16_t>(total / 16 + 1), &block))) {
        dos_close(h);
        return -rc;
    }
    uint16_t got = 0;
    rc = dos_read(h, block, total, &got);
    dos_close(h);
    if (rc) {
        dos_freemem(block);
        return -rc;
    }
    g_block = block;
    g_size = got < size ? got : size;
    return 0;
}

int call_driver(const char* command, const QelArg* args, size_t count) {
    qelargs_begin(command, args, count);
    int rc = qeldrv_entry(static_cast<const uint8_t*>(g_block), g_size, qelarg);
    qelargs_end();
    return rc;
}

}  // namespace

int qel_call(const char* command, const QelArg* args, size_t count) {
    if (!g_block) {
        int rc = load_driver();
        if (rc) return rc;
        uint16_t init = 2;
        const std::string& env = environment_block();
        const QelArg start[] = {QelArg(&init), QelArg(qel_work), QelArg(0), QelArg(0), QelArg(env.data())};
        rc = call_driver("I;", start, 5);
        if (rc) return rc;
    }
    return call_driver(command, args, count);
}

void qel_drivers_missing(int rc) {
    con_shutdown();
    std::printf("\n\nTHE DRIVERS ARE MISSING!!!!\nRc = %d.", rc);
    std::fflush(stdout);
    dos_exit(99);
}

void qel_test_reset() {
    if (g_block) dos_freemem(g_block);
    g_block = nullptr;
    g_size = 0;
    qeldrv_reset();
}
