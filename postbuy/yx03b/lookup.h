// Finding a spot's records in the ratings books: the book files of a flight
// month, their station indexes, the reported range of each day, the moves to
// a station, day and quarter hour, the record conversion, the program names,
// the spot's quarter hour and its survey week.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "postbuy/shared/bookid.h"
#include "postbuy/shared/pbrec.h"

constexpr int BK_REC = 68;           // bytes of a book record
constexpr int BK_CELLS = 22;         // cells of a quarter-hour record
constexpr int BK_UNIVS = 20;         // universe cells of the header
constexpr int BK_SLOTS = 9;          // record numbers of a station index record
constexpr int BK_DAYS = 8;           // day codes 2 (Monday) .. 9 (Monday-to-Friday)
constexpr int PGM_LEN = 14;          // a program name
constexpr int KEY_LEN = 14;          // key copy: BKMNTH, STNCODE, DAYCODE, QHCODE
constexpr int KEY_STN = 6, KEY_DAY = 11, KEY_QH = 12;

// A station of a book file's index: a node of the file's station list.
struct stnnode {
    uint32_t code;
    char name[6];               // five characters and a NUL
    char mark;
    char calls[5];
    char spare;
    uint32_t slot[BK_SLOTS];    // first record of day codes 2..9, then the end of 9
};

// A quarter-hour record as getrtg converts it.
struct cellrec {
    uint16_t pgm;               // program index
    uint16_t weeks;             // week bits, week 1 = 8 .. week 4 = 1
    uint32_t cell[BK_CELLS];
    uint8_t qh, kind, weight;
    uint8_t lownib;             // low nibble of the week byte (kept, not used)
};

// Where a held data file stood after the day's start was sought and the file
// advanced to a quarter hour: the key's station and day code, the target,
// and the record, its quarter hour and the position behind it.
struct qhmark {
    bool valid = false;
    uint32_t serial = 0;        // bk_serial of the file
    char at[6] = {};
    int target = 0;
    uint8_t rec[BK_REC] = {};
    int lastqh = 0;
    int32_t pos = 0;
};

// One open data file of a book (market area or station total).
struct bookfile {
    int16_t fh = -1;            // -1 when closed
    LLSTHEAD* list = nullptr;   // its station index
    uint8_t rec[BK_REC] = {};   // the record last read
    cellrec cell = {};          // the record last converted
    int lastqh = 0;             // quarter-hour code of the record last read
    bool found = false;         // the spot's station is in this file's index
    qhmark mark;                // the last move to a day's quarter hour
};

// The book of the flight month being worked on.
extern bookfile fdata;          // market-area file (.zrx)
extern bookfile ftot;           // station-total file (.tot), when used
extern int16_t fnames;          // program names file (.dnm), -1 when closed
extern uint32_t univcell[BK_UNIVS];
extern uint32_t wkstart[4];     // julian dates of the starts of survey weeks 1-4
extern int16_t rng[BK_DAYS][2]; // first and last reported quarter hour of day codes 2..9
extern char curbook[7];         // book month of the open book, from bldmonth

// The spot being looked up.
struct spotlook {
    char key[KEY_LEN];          // key copy: day code and quarter hour may be replaced
    int qh;                     // target quarter hour (after adj_qh and the range rules)
    int count;                  // quarter hours to average, 1 or 2
    int origqh;                 // the quarter-hour code stored with the spot
};
extern spotlook look;

// Opens the book files named by a flight month's D record: the market-area
// and program names files, and with nfiles 4 the station-total file. Fills
// the universes, week starts, station lists and range table. 0; 3 the book id
// is not a book id; 4 the market-area file, 5 the names file, 6 the
// station-total file could not be read (each logged). What was opened stays
// open for close_book.
int fileload(int nfiles, const pbrecd& flight);
// Closes the book files and their station lists (results logged, not fatal).
void close_book();

// Opens a book file and reads its header: week starts and universes (the
// market-area file only) and the station index into a new list (none for the
// program names file). 0; 1 open failure; 2 read error; 3 list creation error.
int hdr_file(const char* name, bookfile* f, bool with_list);
// Fills the range table from a data file. 0; 1 station 5000 not found; 2 read
// error; 3 seek error; 4 position mismatch.
int day_bounds(bookfile* f);
// Book month (MM19YY) of a book file name: the month letters and the two
// year digits before the extension. 0; 1 no '.'; 2 month letters unknown.
int bldmonth(const char* name, char month[7]);
// Positions a data file at the first record of the key's station and day.
// 0; 1 list error; 2 station not in the list; 3, 4 seek error; 5 position mismatch.
int seek_stn(bookfile* f, const char key[KEY_LEN]);
// Reads the record at the file's position into its buffer. 0, or the read's
// failure (-1 at the end of the file or a short record).
int rdrec(bookfile* f);
// Moves forward to the first record whose code is not below the target.
// 0; 1 seek error; 2 read error.
int advance(bookfile* f, int target);
// Back to the day's start, then forward to the target. 0; 1 seek error; 2 read
// or advance error.
int retreat(bookfile* f, int target);
// The moves of retreat: the key's station and day sought, its first record
// read, then forward to the target. 0; else the step that failed, 1 seek_stn
// (its result in *rc), 2 the read (its result in *rc), 3 advance. In a held
// file a move to the station, day and target of the last one lands where it
// landed without reading.
int day_qh(bookfile* f, int target, int* rc);
// Converts a record. 0.
int getrtg(cellrec* out, const uint8_t* rec);
// The name of a program index (15 bytes with the NUL). 0; 1 negative index;
// 2 seek error; 3 read error; 4 empty entry; -1 entry past the end or bad.
int getpgm(int16_t fh, int index, char name[PGM_LEN + 1]);
// The quarter hour of a clock text ("09:31p") and the count of quarter hours
// to average. 0; 1 the text is not a time; 2 no ':' or '.' in it.
int adj_qh(const char* clock, int* qh, int* count);
// The reported-range rules on `look`: 1 reported (the target, count and day
// code may change), 0 not reported.
int qh_range();
// Survey week (1-4) of a julian date. 0; 1 outside the book's four weeks.
int spotfall(int32_t date, const uint32_t starts[4], int* week);
