// Files of fixed records read by number through the DOS layer, for readers
// that seek rather than take the whole file in (the ratings books and their
// program names). The size is taken at the open; a record that does not lie
// whole inside the file is no record.
#pragma once
#include <cstddef>
#include <cstdint>

struct RecFile {
    bool open = false;
    uint16_t handle = 0;
    uint32_t size = 0;    // bytes
    uint32_t first = 0;   // bytes before record 0 (a header of another size)
    uint32_t rec = 0;     // record length
};

constexpr int RECFILE_ELAYOUT = 100;   // the size is not header + whole records

// Opens for binary reading: 0, a DOS error, or RECFILE_ELAYOUT (closed again)
// when the file is shorter than `min_records` or ends inside a record.
int recfile_open(const char* path, uint32_t first, uint32_t rec, uint32_t min_records,
                 RecFile* f);
uint32_t recfile_count(const RecFile& f);
// Record n into out (rec bytes): false when it lies past the end or the read fails.
bool recfile_read(RecFile* f, uint32_t n, uint8_t* out);
// The bytes at an offset; false unless all of them are there.
bool recfile_read_at(RecFile* f, uint32_t offset, uint32_t count, uint8_t* out);
void recfile_close(RecFile* f);
