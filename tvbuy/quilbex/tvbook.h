// The ratings book files of a market and book: opening them, the header and
// station index, the quarter-hour record search and the program names.
#pragma once
#include <cstdint>
#include <string>

#include "formats/book.h"
#include "formats/recfile.h"

constexpr int MSG_NAME_NUMBER = 455;
constexpr int MSG_NO_NAMES = 457;
constexpr int MSG_NO_TOTALS = 458;
constexpr int MSG_BAD_FILE = 473;
constexpr int MSG_BOOK_FORMAT = 476;
constexpr int BOOK_HEAD_BYTES = 3 * int(BOOK_REC);
constexpr uint8_t BOOK_FORMAT_MARK = '2';
constexpr int BOOK_NONE = -1;   // an empty book slot

struct TvBookFile {
    RecFile f;
    std::string name;   // the DOS name it was opened by
};

// Opens the ratings book file (BOOK_AREA), the program names file
// (BOOK_NAMES) or the station totals file (BOOK_TOTALS) of a book of a
// market for binary reading. 0; BOOK_NONE for no book; else the DOS error,
// after message 457 (names) or 458 (totals) with the name; or
// RECFILE_ELAYOUT after message 473 with the name for a file that is not of
// header and whole records.
int open_book(int market, int index, BookFileKind kind, TvBookFile* f);
void close_book(TvBookFile* f);

struct BookIndexEntry {
    uint32_t slot[BOOK_SLOTS] = {};   // first record of day slot 0-7, and the end of slot 7
    uint32_t code = 0;
};

struct BookHead {
    uint8_t header[BOOK_HEAD_BYTES] = {};
    int count = 0;
    BookIndexEntry index[BOOK_MAX_STATIONS];
    char names[BOOK_MAX_STATIONS][6] = {};   // five characters each
    char text[BOOK_MAX_STATIONS][6] = {};    // the five characters at +10
};

// Audiences held in hundreds (header A byte 6 is 2).
inline bool book_hundreds(const BookHead& h) { return h.header[6] == 2; }

// The 204 header bytes (message 476 with the byte found and '2' when the
// format mark is another; reading goes on), then the 'X' records, at most
// 30, up to the first other record or a station named "EOF". 0, or
// MSG_BAD_FILE after message 473 when the records are not A, B and C.
int read_book_head(TvBookFile* f, BookHead* h);

// Where a search stands: the record found and the end of its day slot.
struct QhPos {
    uint32_t rec = 0;
    uint32_t end = 0;
};

// The record of a station, day slot (0 Monday .. 4 Friday, 5 Saturday,
// 6 Sunday, 7 Monday to Friday) and start quarter hour: read from the slot's
// first record f at f + q - k (k = 38 on weekdays; 1, or 4 on Saturday and
// Sunday after code 3) forward to the end of the slot until the code is q.
// false (with the trace) when there is none.
bool find_qh(TvBookFile* f, const BookHead& h, int station, int day, int qh, QhPos* pos,
             uint8_t rec[BOOK_REC]);
// The record after pos while it lies before the end and its code is below end_code.
bool next_qh(TvBookFile* f, QhPos* pos, int end_code, uint8_t rec[BOOK_REC]);

// The program name of a record: entry n (the low 12 bits of +4) of the
// names file. 0 with the 14 characters in name; MSG_NAME_NUMBER after message
// 455 with n and the stored number when they differ; BOOK_NONE when the
// entry lies past the end.
int program_name(TvBookFile* names, const uint8_t rec[BOOK_REC], char name[15]);
