// Memory a waiting parent lends to its child: one shared memory file that the
// child inherits, its descriptor named by KVR_LENT_FD. The file starts with a
// magic word and its size; the parent lays its data out after that header and
// gives the child one decimal argument, the offset of its main block. The
// child checks what it receives, copies in, and writes back what it must.
#pragma once
#include <cstdint>

#include "platform/dos/dos.h"

struct DosLent {
    int fd = -1;               // the parent's descriptor (-1 in the child)
    uint8_t* base = nullptr;   // the whole file, header included
    uint32_t size = 0;         // bytes of the whole file
};

// Bytes of the header; the callers' offsets start here.
constexpr uint32_t DOS_LENT_HEADER = 16;

// Results of dos_lend_attach.
enum : int {
    LEND_OK = 0,
    LEND_NONE = 1,   // no lent memory (no variable, or no such descriptor)
    LEND_BAD = 2,    // a bad argument, magic word or size
};

// Parent: a zero-filled file of `size` bytes (header included). 0 or 8.
int dos_lend_create(uint32_t size, DosLent* lent);
// Parent: starts `program` (searched as dos_exec searches) with the decimal
// offset as its one argument and the file inherited, and waits. 0 or a DOS code.
int dos_lend_exec(const DosLent& lent, uint32_t offset, const char* program,
                  DosExecResult* result);
// Child: checks the argument (decimal digits, no sign, no leading zeros), the
// descriptor, the magic word and the size, and that block_size bytes at the
// offset lie after the header and inside the file; then maps the file, unsets
// the variable and closes the descriptor. Nothing is mapped unless LEND_OK.
int dos_lend_attach(const char* arg, uint32_t block_size, DosLent* lent, uint32_t* offset);
// Both sides: copy bytes out of and into the file. 0, or 9 when the range
// does not lie inside the file.
int dos_lend_get(const DosLent& lent, uint32_t offset, void* buf, uint32_t len);
int dos_lend_put(const DosLent& lent, uint32_t offset, const void* buf, uint32_t len);
// Unmaps the file and closes the descriptor.
void dos_lend_release(DosLent* lent);
