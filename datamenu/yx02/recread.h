// The records of an open dbc data file read in order, many at a time through
// a handle of their own (or one lent to them, on the same file); from a short
// read or a record asked out of order on through dbgetr, so that every result
// is dbgetr's.
#pragma once
#include <cstdint>
#include <string>

#include "common/dbc/dbc.h"

class RecordReader {
public:
    // h: the file open through dbc (nothing buffered for writing); path: its name.
    RecordReader(dbcfile* h, const std::string& path);
    // The same through a DOS read handle on the file, which stays open.
    RecordReader(dbcfile* h, uint16_t handle);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    // As dbgetr(h, recno, record, deleted).
    int16_t get(int32_t recno, void* record, uint8_t* deleted);
    // As get, giving only the record's first byte.
    int16_t peek(int32_t recno, char* first, uint8_t* deleted);
    // As get, pointing *record at the record's bytes instead of copying
    // them; they stay there until the next call.
    int16_t view(int32_t recno, const char** record, uint8_t* deleted);

private:
    void start();
    bool fill(uint32_t recno);
    const uint8_t* slot(int32_t recno);
    dbcfile* h_;
    uint16_t handle_ = 0;
    bool own_ = false;                 // handle_ is closed with the reader
    uint32_t at_ = 0;                  // file offset of the next block
    bool fast_ = false;
    uint32_t count_ = 0;
    uint32_t first_ = 1, inbuf_ = 0;   // records first_.. in the block
    uint8_t* block_ = nullptr;
    uint32_t perblock_ = 0;
    char* spare_ = nullptr;            // dbgetr's copy for view
};
