// The spots and estimates files of a run, each read once and held in memory
// with its records decoded, and the key order of the temporary indexes built
// over them: the reports walk the held records, never the files again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03c/rpt.h"

struct HeldFile {
    bool est;                          // an estimates file
    int reclen;                        // bytes of fields a record
    std::vector<uint8_t> raw;          // every record's fields, in record order
    std::vector<uint8_t> deleted;      // 1: marked deleted
    std::vector<pbact_rec> act;        // decoded, of a spots file
    std::vector<pbest_rec> ests;       // decoded, of an estimates file
    std::vector<SpotNums> nums;        // the figures of each spots record
    int32_t count() const { return static_cast<int32_t>(deleted.size()); }
    const uint8_t* record(int32_t recno) const { return raw.data() + static_cast<size_t>(recno - 1) * reclen; }
};

// An index's records, copied in its entry order (the walks read them one
// after another); shared by the indexes of one file that order it alike.
// An index that mostly follows the file's record order reads the file's own
// records instead (the walk is as sequential without the copy).
struct HeldRecords {
    std::vector<pbact_rec> act;        // of a spots file
    std::vector<pbest_rec> ests;       // of an estimates file
    std::vector<SpotNums> nums;
};

// The records of an index's entries, in entry order: one after another from
// `first`, or, with `recnos`, the file's own records (from `first`) by the
// entries' record numbers.
template <typename Rec>
struct EntryRecords {
    const Rec* first = nullptr;
    size_t count = 0;
    const int32_t* recnos = nullptr;
    size_t size() const { return count; }
    const Rec& operator[](size_t i) const { return recnos ? first[recnos[i] - 1] : first[i]; }
};

// The entries of an index as the index holds them: ascending by key, then by
// record number.
struct HeldIndex {
    int keylen = 0;
    std::vector<char> keys;            // keylen bytes an entry
    std::vector<int32_t> recnos;
    std::vector<uint8_t> deleted;      // each entry's record marked deleted
    std::shared_ptr<const HeldFile> file;        // the file the entries are of
    std::shared_ptr<const HeldRecords> records;
    EntryRecords<pbact_rec> act;
    EntryRecords<pbest_rec> ests;
    EntryRecords<SpotNums> nums;
    // Each key's first entry, ascending: the key's bytes as a number that
    // orders as they do (the first byte highest), with the entry.
    std::vector<std::pair<uint64_t, size_t>> firsts;
    // Whether the entries' records are of an estimates file (est) or a spots file.
    bool holds(bool est) const { return (est ? ests.size() : act.size()) == recnos.size(); }
    // The first entry whose key is `key` (keylen bytes), or -1 when none is.
    long find(const char* key) const;
};

// A dbc handle opened through the registry under `name`, and closed.
void held_opened(const void* handle, const char* name);
void held_closed(const void* handle);
// The held records of an open spots or estimates file, read in record order
// at the first call for its name in the run; a failed read ends the program
// with `readfail`.
const HeldFile& held_file(dbcfile* data, bool est, const char* readfail);
// An index of `keylen` bytes (at most 8) over the held records: each record's key made by
// `make` (false: the record gets none), kept under the name of the index.
using HeldKeyFn = bool (*)(const void* ctx, const uint8_t* rec, char* key);
const HeldIndex& held_index_make(const char* name, const HeldFile& file, int keylen, HeldKeyFn make,
                                 const void* ctx);
// The index kept under `made` when it is over `file`, kept again under `name`
// with its own copy of the entries (the records shared), as held_index_make
// would make it over the same file with the same keys; null when `made` is
// not an index over `file`.
const HeldIndex* held_index_again(const char* name, const char* made, const HeldFile& file);
// Whether entries of these record numbers read the file's own records: most
// entries (seven in eight) follow the record just before them.
bool reads_in_place(const std::vector<int32_t>& recnos);
// Keys with their record numbers, given in record order, put in the index's
// order: ascending by key, the records of one key in the order given.
std::vector<std::pair<uint64_t, int32_t>> key_order(const std::vector<std::pair<uint64_t, int32_t>>& taken);
// The held entries of an open index, or null when it was not made this run.
const HeldIndex* held_index(const void* handle);
