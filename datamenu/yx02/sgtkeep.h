// What a SIGNAL-TRACE load changes in a dbc file that was there before it,
// kept so that a load that stops can put the file back byte for byte: its
// length, its header, the bytes past its records (the appends overwrite
// them) and each record the load changes in place, taken before the
// change. A read handle on the file keeps its bytes even after the file is
// renamed or removed.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FileKeep {
    bool open = false;
    uint16_t handle = 0;
    uint32_t length = 0;                 // at the start
    uint32_t reclen = 0;
    uint32_t first = 0;                  // offset of record 1
    uint32_t count = 0;                  // records at the start
    std::vector<uint8_t> head;           // from offset 0
    uint32_t tail_at = 0;
    std::vector<uint8_t> tail;           // from tail_at to the length
    std::map<int32_t, std::vector<uint8_t>> records;   // as they were, by number
};

// Takes the file as it is: 0 or the failing DOS code.
int keep_begin(FileKeep* k, const std::string& path);
// Before record recno is changed in place: 0 or the failing DOS code. A
// record past the records at the start, or one already kept, is left.
int keep_record(FileKeep* k, int32_t recno);
// Puts the file at path back as it was. in_place: path still names the
// kept file; otherwise path is written anew from the kept bytes. 0 or the
// first failing DOS code (the rest is still tried).
int keep_restore(FileKeep* k, const std::string& path, bool in_place);
// Lets the kept file go.
void keep_end(FileKeep* k);
