// The emulated MS-DOS: drives and paths, handle files, directory search,
// attributes, disk space, memory, program start and the environment.
// Every call returns 0 or the DOS error code that DOS itself would give.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dosi {
struct Resolved;
}

enum DosError : int {
    DOS_OK = 0,
    DOS_EINVFN = 1,       // invalid function
    DOS_ENOENT = 2,       // file not found
    DOS_ENOPATH = 3,      // path not found (also: a name DOS does not allow)
    DOS_EMFILE = 4,       // too many open files
    DOS_EACCES = 5,       // access denied
    DOS_EBADF = 6,        // invalid handle
    DOS_ENOMEM = 8,       // insufficient memory
    DOS_EBADMEM = 9,      // invalid memory block
    DOS_EDRIVE = 15,      // invalid drive
    DOS_ECURDIR = 16,     // attempt to remove the current directory
    DOS_ENMFILE = 18,     // no more files
    DOS_EBADFMT = 11,     // invalid format (a file that cannot be run)
    DOS_EBADACC = 12,     // invalid access code
    DOS_ENOTSAME = 17,    // not the same device (rename across drives)
    DOS_ENOTREADY = 21,   // drive not ready (also: printer not ready or not selected)
    DOS_EPAPER = 28,      // printer out of paper
    DOS_EWRFAULT = 29,    // write fault (printer I/O error or failed output)
    DOS_EGENERAL = 31,    // general failure
    DOS_EEXIST = 80,      // file exists
};
// Device failures are 19 + the critical-error code (2 not ready, 9 out of
// paper, 10 write fault, 12 general failure).

// File attributes.
enum : uint16_t {
    DOS_A_RDONLY = 0x01,
    DOS_A_HIDDEN = 0x02,
    DOS_A_SYSTEM = 0x04,
    DOS_A_VOLUME = 0x08,
    DOS_A_DIR = 0x10,
    DOS_A_ARCH = 0x20,
};

// Open modes (the access byte DOS takes in AL; sharing bits are ignored).
enum : int { DOS_O_READ = 0, DOS_O_WRITE = 1, DOS_O_RDWR = 2 };

// Seek methods.
enum : int { DOS_SEEK_SET = 0, DOS_SEEK_CUR = 1, DOS_SEEK_END = 2 };

// ---- drives and paths ----
// Drive numbers: 0 = A:, 1 = B:, 2 = C: ... (dos_diskfree alone counts from 1).
// The drives come from the machine folder: X: is $KVR_ROOT/x unless
// KVR_DRIVE_X names another folder; Z: defaults to the running program's folder.
// The first call finds the current drive and directory from the host's
// current directory; a program started outside every drive says so and exits 99.
int dos_getdrive();                                   // current drive number
int dos_setdrive(int drive);                          // 0 or DOS_EDRIVE
int dos_getcwd(int drive, std::string* dir);          // DOS directory without drive and leading '\' ("KVRPOST")
int dos_chdir(const char* path);
int dos_mkdir(const char* path);
int dos_rmdir(const char* path);
// Turns a DOS path into the host path it names. Fails with the DOS code
// (3 for bad names, 15 invalid drive, 21 drive not ready).
int dos_hostpath(const char* path, std::string* host);
// Host folder of a drive (for starters and tools); empty when the drive does not exist.
std::string dos_drive_folder(int drive);
// Forgets the drives and current directories; the next call reads the
// settings and the host's current directory afresh (tests, starters).
void dos_reload();

// ---- handle files ----
int dos_open(const char* path, int mode, uint16_t* handle);
int dos_creat(const char* path, uint16_t attr, uint16_t* handle);   // create or truncate
int dos_creatnew(const char* path, uint16_t attr, uint16_t* handle); // fails (80) when it exists
int dos_read(uint16_t handle, void* buf, uint16_t count, uint16_t* got);
// A full disk (KVR_DISKFULL=X: names the drive) gives 0 with *written short.
// A count of 0 sets the file's length to the current position, as DOS does.
int dos_write(uint16_t handle, const void* buf, uint16_t count, uint16_t* written);
int dos_close(uint16_t handle);
int dos_lseek(uint16_t handle, int method, int32_t offset, uint32_t* pos);
int dos_commit(uint16_t handle);                      // flush to disk
int dos_delete(const char* path);
int dos_rename(const char* from, const char* to);
// A rename that replaces an existing file `to` (not read-only) in one step,
// so that no moment is left without it. Otherwise as dos_rename.
int dos_replace(const char* from, const char* to);
int dos_getattr(const char* path, uint16_t* attr);
int dos_setattr(const char* path, uint16_t attr);
// Packed date and time of an open file.
int dos_getftime(uint16_t handle, uint16_t* date, uint16_t* time);
// Device handles: "PRN", "LPT1".."LPT3" (printer), "CON", "NUL" are devices, not files.
bool dos_is_device_name(const char* name);

// ---- directory search ----
struct DosFind {
    uint8_t attr = 0;       // attribute of the entry found
    uint16_t time = 0;      // packed DOS time
    uint16_t date = 0;      // packed DOS date
    uint32_t size = 0;
    char name[13] = {};     // 8.3 name in upper case, NUL-terminated
    // search state (private to the layer)
    std::vector<std::string> pending;
    std::string hostdir;
    std::string pattern;
    uint16_t want = 0;
    std::shared_ptr<const dosi::Resolved> rest;   // folder not read yet
};
int dos_findfirst(const char* pattern, uint16_t attr, DosFind* f);  // 0, 2, 3 or 18
int dos_findnext(DosFind* f);                                       // 0 or 18
// True when an 8.3 name matches a DOS wildcard pattern ('?' and '*').
bool dos_wildmatch(const char* pattern, const char* name);

// ---- disk space ----
struct DosDiskFree {
    uint16_t sectors_per_cluster = 0;
    uint16_t free_clusters = 0;
    uint16_t bytes_per_sector = 0;
    uint16_t total_clusters = 0;
};
int dos_diskfree(int drive, DosDiskFree* df);   // drive: 0 = current, 1 = A: ...
uint32_t dos_diskfree_bytes(const DosDiskFree& df);

// ---- memory ----
// The conventional memory that DOS hands out, in 16-byte paragraphs.
int dos_allocmem(uint16_t paragraphs, void** block);  // 0, or 8 with nothing allocated
int dos_freemem(void* block);
uint32_t dos_maxalloc_paragraphs();                   // largest block DOS could give now

// ---- environment ----
// The program's environment as DOS shows it ("PATH=" is the DOS path of KVR_PATH).
std::string dos_getenv(const char* name);             // empty when absent
std::vector<std::string> dos_environment();           // "NAME=value" strings
std::string dos_path();                               // the DOS PATH (default "Z:\")

// ---- program start ----
struct DosExecResult {
    int exit_code = 0;   // the program's exit code
    bool abnormal = false;  // ended by a signal (the harness's abort included)
    int signal = 0;
};
// Loads and runs a program and waits for it. `program` is a DOS name or path;
// a bare name is searched in the current directory, then along the DOS PATH.
// The child gets argv[0] = `program` and then `args`, no shell, the current
// directory, and what is left of the memory budget as its KVR_MEMORY.
// 0 (result filled), 2 when no such program, or another DOS code.
int dos_exec(const char* program, const std::vector<std::string>& args, DosExecResult* result);
// Routines run just before a child starts and after it ended (the console
// gives the terminal to the child and takes it back); null for none.
void dos_set_exec_hooks(void (*before)(), void (*after)());
// How many child programs have ended so far in this process (any way of
// starting them); a change tells that files may have been changed meanwhile.
uint32_t dos_exec_count();
// Finds the host executable of a DOS program name as dos_exec would.
int dos_findprogram(const char* program, std::string* host);
// Ends the process with an exit code (print jobs are ended first).
[[noreturn]] void dos_exit(int code);
