// What the files of the DOS layer share among themselves.
#pragma once
#include "platform/console/console.h"
#include "platform/dos/dos.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace dosi {

// ---- names ----
// True for a character DOS allows in a file name.
bool name_char_ok(unsigned char c);
// Checks one path component and cuts it to 8.3 as DOS does. With `wild`,
// '?' and '*' are allowed. False for a name DOS refuses.
bool dos_component(const std::string& in, bool wild, std::string* out);
// True when a host file name is a valid 8.3 DOS name (as it is, no cutting).
bool host_name_is_83(const std::string& name);
std::string upper(std::string s);
std::string lower(std::string s);
bool iequal(const std::string& a, const std::string& b);
// The same for a host name read from a folder.
bool iequal(const char* a, const std::string& b);

// ---- drives ----
// Host folder of a drive (resolved), or the DOS error that naming it gives
// (15 no such drive, 21 diskette drive not ready).
int drive_root(int drive, std::string* root);
int current_drive();
// The current directory of a drive as host-relative components.
std::vector<std::string> drive_cwd(int drive);
// Host folder that holds the running program.
std::string program_folder();

// ---- paths ----
// A host path one name below `dir`, and one several components below it.
std::string host_join(const std::string& dir, const std::string& name);
std::string host_join(const std::string& dir, const std::vector<std::string>& parts);
struct Resolved {
    int drive = 0;
    std::string root;      // the drive's host folder
    std::string host;      // host path of the whole name
    std::string dir;       // host path of the folder that holds the last component
    std::string name;      // last component as found on disk, or lower case when new
    std::vector<std::string> parts;   // components below the root (host names)
    bool exists = false;
    bool link = false;     // the entry is a symbolic link (st is its target's)
    struct stat st {};     // of the entry when it exists
};
// Resolves a DOS path. The folders on the way must exist (else 3); the last
// component need not. With `wild` the last component is a search pattern,
// which may hold wildcards: it is kept as given (upper case) in `name` and
// not looked up.
int resolve(const char* path, bool wild, Resolved* r);
// Looks a name up in a host folder without regard to case: the name in lower
// case, as this layer makes names, then as asked for, then the folder's other
// spellings in the folder's order. True and the entry's host name and stat when found and it
// stays within `root`.
bool lookup(const std::string& dir, const std::string& name, const std::string& root,
            std::string* found, struct stat* st);
// Stat of an entry, following a symbolic link only when it stays within root.
bool entry_stat(const std::string& path, const std::string& root, struct stat* st);
// The same as 1 (st filled), 0 no such entry, -1 a link leading out of the drive.
int entry_check(const std::string& path, const std::string& root, struct stat* st);

// Calls each(name) for every entry of a host folder, "." and ".." included.
// 0, or the errno of the folder that could not be read.
int folder_entries(const std::string& dir, const std::function<void(const char*)>& each);

// ---- errors, dates ----
int map_errno(int e, int missing = 2);
void pack_datetime(time_t t, uint16_t* date, uint16_t* time);
// The emulated PC's date and time (KVR_TODAY, KVR_TIME, the virtual clock of
// a headless run) as a host time stamp in local time: what DOS dates the
// files it writes by.
time_t pc_clock_time();
// The host time of a local date and time (as mktime gives it).
time_t local_time_of(const ConDateTime& t);
// True when the drive is named by KVR_DISKFULL.
bool disk_full(int drive);
bool is_readonly(const struct stat& st);

// ---- disk space ----
// The free-space record DOS would give for a disk of this size.
void diskfree_from(uint64_t total_bytes, uint64_t free_bytes, DosDiskFree* out);

// ---- memory ----
// Paragraphs still free of the budget.
uint32_t memory_free_paragraphs();
void memory_reload();

// ---- handles ----
// The host descriptor, drive and access of a handle open on a regular file;
// false for devices, files that cannot seek and handles not in use.
bool handle_file(uint16_t handle, int* fd, int* drive, int* access);
// How many times this program has cut a file short or emptied it (a create
// over an existing file, a write of 0 bytes): a change tells that a file
// may have lost its end.
uint32_t length_cuts();
// A write that reached the file other than through dos_write (a mapping): the
// file is dated by the PC's clock when the handle closes.
void handle_written(uint16_t handle);

// ---- descriptors handed to a program ----
// Takes the descriptor that environment variable `var` names and unsets the
// variable: the descriptor, with *st filled, or -1 when the variable is
// absent or malformed or names no open regular file (left alone then).
int take_inherited_fd(const char* var, struct stat* st);

// ---- program start ----
// Starts a host executable with argv and extra environment entries, keeping
// the descriptors in `keep` open in the child, and waits. 0 or a DOS code.
int spawn_wait(const std::string& host, const std::vector<std::string>& argv,
               const std::vector<std::string>& extra_env, const std::vector<int>& keep,
               int* exit_code, bool* abnormal, int* signal);
// Drops a .COM or .EXE extension; false for any other extension or a bad name.
bool program_base(const std::string& name, std::string* base);

}  // namespace dosi
