// A file of an open handle seen through a shared mapping: reads and writes at
// an offset are copies out of and into the file's pages, so every handle and
// every program on the file sees each change at once, and no call is made
// for them. A write that ends past the end of the file is the plain write
// through the handle, which sets its length to exactly where the write ends.
//
// Where no mapping can be made, or while the handle's drive is full
// (KVR_DISKFULL), reads and writes go through the handle: a seek, then a
// plain read or write.
//
// The file's length is kept here. It is asked of the host again when a read
// reaches past it, after a program was started or a file was cut short
// through this layer, when a page of the mapping turns out to be gone, and
// at the next access after dos_map_recheck: call that where the bytes read
// look like the zeros past the end of a file that something outside the PC
// has cut short.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos/dos.h"

struct DosMap {
    uint16_t handle = 0;     // the DOS handle the file is open on
    int fd = -1;             // own host descriptor of the file; -1 without a mapping
    int drive = 0;
    bool writable = false;   // the handle may write
    bool stale = true;       // ask the host for the length before the next access
    uint64_t seen = 0;       // programs started and files cut when it was last asked
    uint8_t* base = nullptr;
    size_t capacity = 0;     // bytes mapped (pages past the length are never touched)
    uint64_t length = 0;     // the file's length as last known
};

// Maps the file open on `handle`. 0 mapped; otherwise the DOS code of the
// failure, and *m then reads and writes through the handle.
int dos_map(uint16_t handle, DosMap* m);
// The file may have changed: its length is asked of the host at the next access.
void dos_map_recheck(DosMap* m);
// The file's length now. 0 or a DOS code.
int dos_map_size(DosMap* m, uint32_t* size);
// Reads up to n bytes at offset; *got falls short at the end of the file. 0 or a DOS code.
int dos_map_read(DosMap* m, uint32_t offset, void* buf, uint32_t n, uint32_t* got);
// Writes n bytes at offset; *written falls short on a full disk and where the
// write would pass the largest DOS position. 0 or a DOS code.
int dos_map_write(DosMap* m, uint32_t offset, const void* buf, uint32_t n, uint32_t* written);
// Gives the mapping up (the handle stays open).
void dos_unmap(DosMap* m);
