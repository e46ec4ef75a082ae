// The dbc files: data files of fixed-length records (dBASE III layout), their
// B-tree key index files and their memo files.
//
// Every routine returns a 16-bit result: 0 success, 1 failure (the place is in
// _dbcerr), and further codes per routine (below). A failure stores its number
// in _dbcerr; success leaves _dbcerr as it was. Handles are addresses of slots
// in static tables of 10 per kind, valid while the file is open.
//
//   dbcfield f[2] = {{"STNCODE", 'C', 5, 0}, {"COST", 'C', 7, 0}};
//   dbcreate("\\kvrpost\\work.pbe", 2, f);
//   dbcfile* h;  dbopen("\\kvrpost\\work.pbe", &h);
//   dbputr(h, 1, "WABC 0001234");        // 12 bytes of field data, no flag byte
//   dbclose(h);                          // writes back, updates count and date
#pragma once
#include <cstddef>
#include <cstdint>

// The error word shared by the whole dbc layer.
extern int16_t _dbcerr;

// Results shared by the three kinds of files.
enum : int16_t {
    DBC_OK = 0,
    DBC_FAIL = 1,       // see _dbcerr
    DBC_BADFILE = 2,    // not a valid data file
    DBC_RANGE = 3,      // record number out of range (index: not positive)
    DBC_WRITE = 4,      // a write came up short (disk full)
    DBC_BADINDEX = 5,   // not a valid index header
    DBC_BADEXPR = 6,    // key expression empty or too long
    DBC_NOTFOUND = 7,   // index empty, or the key is not there
    DBC_GREATER = 8,    // no equal key; positioned on the next greater one
    DBC_END = 9,        // after the last key
    DBC_NORECORD = 10,  // the key's record number is outside the data file
    DBC_NOCURRENT = 11, // no current key (before the first)
};

// ---- data files ----

constexpr int DBC_SLOTS = 10;       // open files of each kind
constexpr int DBC_MAXFIELDS = 128;
constexpr int DBC_MAXDATA = 4000;   // sum of the field lengths

// A field descriptor as callers pass it to dbcreate and as dbopen builds it.
struct dbcfield {
    char name[11];      // at most 10 characters, NUL-terminated
    char type;          // 'C' text, 'N' number, 'D' date, 'L' logical, 'M' memo
    uint8_t length;     // taken from the type for L (1), D (8) and M (10)
    uint8_t decimals;   // 'N' only
};

// Record buffer states.
enum : uint8_t {
    DBC_FREE = 0,
    DBC_CLEAN = 1,      // open, buffer clean
    DBC_APPEND = 2,     // buffer holds records to append
    DBC_INSERT = 4,     // buffer holds records to insert
    DBC_CHANGE = 8,     // buffer holds changed records
};

// The handle of an open data file (one slot of the table).
struct dbcfile {
    uint16_t descriptor;    // DOS file handle
    uint8_t state;          // DBC_FREE .. DBC_CHANGE
    uint32_t count;         // records on disk (buffered appends and inserts not included)
    uint16_t changed;       // set by every write-back; dbclose then rewrites date and count
    uint16_t reclen;        // record length, flag byte included
    uint16_t bufsize;       // size of the record buffer
    uint8_t* buffer;        // the record buffer (null until first needed)
    uint16_t perbuf;        // records per buffer: (bufsize - 1) / reclen
    uint32_t first;         // number of the first record in the buffer
    uint16_t inbuf;         // records in the buffer
    uint8_t month, day, year;   // date of the last change as read at open (year - 1900)
    uint8_t fields;         // number of fields
    dbcfield* fieldtab;     // one per field
    uint16_t hdrlen;        // header length
};

// Creates or truncates a data file with the given fields; the count is 0 and
// the date today's. Results 0, 1, 4.
int16_t dbcreate(const char* name, uint8_t nfields, const dbcfield* fields);
// Opens an existing data file. Results 0, 1, 2 (not a data file).
int16_t dbopen(const char* name, dbcfile** handle);
// dbopen, and refuses with 2 (_dbcerr 206) a file whose fields are not these
// (count, names, types, lengths), which is closed again untouched.
int16_t dbopen_as(const char* name, dbcfile** handle, uint8_t nfields, const dbcfield* fields);
// Writes the buffer back, rewrites count and date when records were written,
// closes and frees the slot (in every case). Results 0, 1, 4.
int16_t dbclose(dbcfile* handle);
// Copies the record's reclen - 1 bytes of fields (no flag byte, no NUL) and
// sets *deleted to 1 when it is marked deleted, else 0. Results 0, 1, 3, 4.
int16_t dbgetr(dbcfile* handle, int32_t recno, void* record, uint8_t* deleted);
// recno = records + 1 appends; a smaller number inserts before that record.
// record is reclen - 1 bytes of fields. Results 0, 1, 3, 4.
int16_t dbputr(dbcfile* handle, int32_t recno, const void* record);
// Overwrites the record's fields and clears its deleted mark. Results 0, 1, 3, 4.
int16_t dbupdr(dbcfile* handle, int32_t recno, const void* record);
// Marks the record deleted / live again. Results 0, 1, 3, 4.
int16_t dbdelete(dbcfile* handle, int32_t recno);
int16_t dbrecall(dbcfile* handle, int32_t recno);
// Number of records, those still in the buffer included. Results 0, 1.
int16_t dbsize(dbcfile* handle, int32_t* count);
// Writes the record buffer back now. Results 0, 1, 4.
int16_t dbflush(dbcfile* handle);

// ---- index files ----

constexpr int DBC_BLOCK = 512;
constexpr int DBC_MAXKEY = 100;
constexpr int DBC_MAXEXPR = 449;
constexpr int DBC_LEVELS = 32;

// Path level flags.
enum : uint8_t {
    DBC_LV_LOADED = 0x01,
    DBC_LV_CHANGED = 0x1e,
    DBC_LV_AFTER = 0x40,    // after the last key
    DBC_LV_BEFORE = 0x80,   // before the first key (kept on the top level)
};

// One level of the path from the root to the current leaf.
struct dbcilevel {
    uint32_t block;     // block number held in buf
    uint8_t pos;        // entry position, 1-based
    uint8_t* buf;       // 512 bytes (null until used)
    uint8_t flags;      // DBC_LV_*
};

// Index states.
enum : uint8_t { DBC_IX_FREE = 0, DBC_IX_OPEN = 1, DBC_IX_ADDED = 6 };

// The handle of an open index (one slot of the table).
struct dbcindex {
    uint16_t descriptor;    // DOS file handle
    uint8_t state;          // DBC_IX_*
    uint32_t root0;         // root block as read at open
    uint32_t nextfree0;     // next free block as read at open
    uint32_t root;          // current root block
    uint32_t nextfree;      // current next free block
    uint8_t keylen;
    uint8_t entrylen;       // keylen + 8 (more where other writers pad entries)
    uint8_t perblock;       // keys per block: 504 / entrylen
    uint8_t numeric;        // 0 text keys, 1 number or date keys (doubles)
    dbcilevel path[DBC_LEVELS];
    dbcilevel* level;       // the level being worked on
    dbcilevel* cursor;      // the level whose entry is the current key
    dbcilevel* deepest;     // the deepest level in use
};

// Creates or truncates an index: header and an empty root. type is 'C', 'N'
// or 'D' (lower case accepted); keylen is used for 'C', 8 for the others.
// Results 0, 1, 4, 6 (expression empty or 450 characters or more).
int16_t dbicreate(const char* name, const char* expr, uint8_t keylen, char type);
// Opens an index; the position is before the first key. Results 0, 1, 5.
int16_t dbiopen(const char* name, dbcindex** handle);
// Writes back changed blocks and the header's root and next free block when
// they changed; closes and frees the slot. Results 0, 1, 4.
int16_t dbiclose(dbcindex* handle);
// Writes back every changed block held in memory. Results 0, 1, 4.
int16_t dbiflush(dbcindex* handle);
// Keys are keylen bytes: text padded by the caller, numbers as a double.
// Adds the pair (nothing when it is there already). Results 0, 1, 3, 4.
int16_t dbakey(dbcindex* handle, const void* key, int32_t recno);
// Adds n pairs one after another as dbakey adds each: the keys `stride` bytes
// apart from `keys`, with their record numbers. Stops at the first that
// fails and gives its result; *added: the pairs added before it (all on 0).
int16_t dbakeys(dbcindex* handle, const void* keys, size_t stride, const int32_t* recnos, size_t n,
                size_t* added);
// Deletes the pair; the position becomes before the first key. Results 0, 1, 4, 7.
int16_t dbdkey(dbcindex* handle, const void* key, int32_t recno);
// Positions at the first entry equal to or greater than key and stores its
// record number. Results 0 equal, 8 greater, 9 none (after the last), 7 empty, 1, 4.
int16_t dbtkey(dbcindex* handle, const void* key, int32_t* recno);
// Moves to the next entry (the first one from before the first key) and
// returns its key (keylen bytes, no NUL) and record number. Results 0, 7, 9, 1, 4.
int16_t dbnkey(dbcindex* handle, void* key, int32_t* recno);
// Returns the current entry without moving. Results 0, 9, 11, 1.
int16_t dbckey(dbcindex* handle, void* key, int32_t* recno);
// Positions before the first key. Results 0, 1.
int16_t dbrewind(dbcindex* handle);
// dbnkey, then dbgetr of that record. Results 0, 9 end, 10, 4, 1.
int16_t dbgetnr(dbcfile* data, dbcindex* index, void* record, uint8_t* deleted);
// dbtkey, then dbgetr of that record. Results 0, 7 no equal key, 10, 4, 1.
int16_t dbgetrk(dbcfile* data, dbcindex* index, const void* key, void* record, uint8_t* deleted);

// ---- memo files ----

constexpr int DBC_MEMOTEXT = 5000;  // characters of a text, line breaks included
constexpr int DBC_MEMOLINE = 66;    // characters of a line before a break is inserted
constexpr int DBC_MEMOFIELD = 10;   // the memo field of a record

// The handle of an open memo file (one slot of the table).
struct dbcmemo {
    uint16_t descriptor;    // DOS file handle
    uint8_t state;          // 0 free, 1 open
    uint32_t nextfree0;     // next free block as read at open
    uint32_t nextfree;      // next free block now
};

// Creates or truncates a memo file (next free block 1). Results 0, 1, 4.
int16_t dbmcreate(const char* name);
// Opens a memo file. Results 0, 1.
int16_t dbmopen(const char* name, dbcmemo** handle);
// Writes the next free block back when it changed; closes; frees the slot. Results 0, 1, 4.
int16_t dbmclose(dbcmemo* handle);
// Reads the text whose first block the 10-character field names into text
// (DBC_MEMOTEXT + 1 bytes), NUL-terminated, line breaks as CR LF. Results 0, 1.
int16_t dbmread(dbcmemo* handle, const char* field, char* text);
// Appends a NUL-terminated text and stores its block number in the 10-character
// field (blanks when nothing was stored). Results 0, 1, 4.
int16_t dbmwrite(dbcmemo* handle, const char* text, char* field);
