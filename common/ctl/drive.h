// Diskette readiness through the BIOS disk service, and the DOS file search.
#pragma once
#include <cstddef>

// Resets the disk system and reads sector 1 of the drive (0 A:, 1 B:):
// 0 when it could be read, 1 when not.
int chkdrive(int drive);

// The 43-byte find data of the DOS search, as FMATCH copies it out.
constexpr size_t FIND_LEN = 43;
constexpr size_t FIND_ATTR = 21;   // attribute byte
constexpr size_t FIND_TIME = 22;   // packed time, 16-bit
constexpr size_t FIND_DATE = 24;   // packed date, 16-bit
constexpr size_t FIND_SIZE = 26;   // 32-bit size
constexpr size_t FIND_NAME = 30;   // name, 13 bytes with its NUL

// With `next` 0 starts a search for the name (wildcards '?' and '*' allowed)
// with the attribute; otherwise continues the last one. 1 when a file
// matches (its find data in `find`, FIND_LEN bytes), 0 when none does.
int FMATCH(const char* name, int attr, int next, char* find);
