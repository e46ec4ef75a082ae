// Book files held in memory: a book file is read whole when it is opened and
// every read of it is served from those bytes, at the handle's position, with
// the results a read of the file gives (a short read at the end, -1 past it).
// Seeks stay with the DOS handle. A handle whose file could not be read whole
// is read from the file as before.
#pragma once
#include <cstdint>
#include <vector>

// Opens a book file for reading and takes in its bytes. osopen's result.
int bk_open(const char* name, int16_t* fh);
// osread's results for the handle.
int bk_read(int16_t fh, void* buffer, uint16_t count, uint16_t* got);
// The bytes of a held file; null when the handle's file is not held.
const std::vector<uint8_t>* bk_bytes(int16_t fh);
// A number of its own for each file taken in, 0 when the handle's file is
// not held: what was found in a held file holds while the number is the same.
uint32_t bk_serial(int16_t fh);
// Drops the bytes and closes the handle. osclose's result.
int bk_close(int16_t fh);
