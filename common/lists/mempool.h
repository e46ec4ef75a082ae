// The memory pool: a budget of 1-kilobyte blocks reserved from DOS at a
// program's start, from which the lists and the programs' buffers come.
//
// Charges are counted as the data would take on the PC (a list node costs
// 8 bytes plus its record), so a program holds as many records as it did there.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MEM_BLOCKSIZE = 1024;

// Reserves up to `blocks` blocks of 1,024 bytes, as many as DOS gives.
// 0, or -1 when not even one block is available. A second call replaces the
// first reservation; what is still allocated keeps counting against the new one.
int bldmem(int blocks);

// Memory from the pool, zero-filled; null when the pool cannot hold `bytes`
// more. Before bldmem has run there is no budget and only the host limits it.
void* memget(size_t bytes);
// The same with a charge other than the size (list nodes: their PC size).
void* memget_charged(size_t bytes, size_t charge);
// Gives memory back: 0, or -1 for a pointer that memget did not hand out
// (nothing is freed then). A null pointer is refused with -1 as well.
int memfree(void* block);
// A charge against the budget with no memory behind it (what a record kept
// elsewhere would take in the pool): false, nothing charged, when the pool
// cannot hold it, as memget_charged refuses it.
bool memcharge(size_t charge);
// Gives back a charge that memcharge took, as memfree gives back a block's.
void memuncharge(size_t charge);

// Bytes of the budget still free (0 without a pool) and blocks reserved.
size_t memleft();
int memblocks();

// Drops the reservation and the budget (end of a test). Memory still
// allocated stays valid and can still be freed.
void memreset();
