// Where the audience engine gets its rating records: the survey's rating
// file, read record by record, or records held in memory. Either way each
// record handed out is counted, so a pass can be held to reading each once.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/radiosurvey.h"

struct RecordSource {
    const RtgFile* memory = nullptr;   // records in memory, or
    uint16_t handle = 0;               // the open rating file
    bool open = false;
    size_t reclen = 0;
    int records = 0;
    std::vector<uint8_t> buffer;
    std::map<int, int> reads;          // record number -> times read
};

RecordSource source_memory(const RtgFile& f);
// Opens a survey's rating file of `stations` stations: 0, a DOS code, or
// SURVEY_DAMAGED when its size is not whole records.
int source_open(RecordSource* s, const char* path, int stations);
void source_close(RecordSource* s);
// Record n (1..records), valid until the next read; null when it is not there.
const uint8_t* source_read(RecordSource* s, int n);
