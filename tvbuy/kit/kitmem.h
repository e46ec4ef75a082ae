// The kit's tagged memory: every block is asked for and given back by the
// name of the routine that wants it, out of the emulated PC's memory.
#pragma once
#include <cstddef>
#include <string>

// count x size bytes, zero-filled. A count or size of 0: kit message 35 and
// null. No memory: kit message 36; Enter gives null, any other key prints
// "\nMemory error %d %d\n" (count, size) and ends with exit code 1.
void* wk_alloc(size_t count, size_t size, const char* tag);
void wk_release(void* block, const char* tag);
// A copy of the text in tagged memory (null as wk_alloc gives it).
char* wk_strdup(const char* text, const char* tag);
// Blocks given out and not yet back.
size_t wk_blocks_out();
