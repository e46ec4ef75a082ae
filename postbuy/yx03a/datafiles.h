// The ratings data files screen and the reading of the books' headers and
// station records, and the restore of missing books from backup diskettes.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// The book files of the schedule in book order (text nodes, DOS paths): per
// book ZRX and DNM, and with station totals TOT and SNM.
extern LLSTHEAD* pfiles;
// The stations the books hold data for, E records of RECE_LEN + 1 bytes.
extern LLSTHEAD* rptstns;
// Universe values of the book being read (header records B and C).
constexpr int CELL_TABLE = 22;
extern int32_t cells[CELL_TABLE];

// Files a book has in pfiles: 2, or 4 with station totals.
int files_per_book();

// Reads the D records' book dates and universes from the books' headers and
// rebuilds rptstns from their station records (of the TOT files with station
// totals).
void bldstns();
// Reads the header records of the book whose ZRX file is the current entry of
// pfiles into the first D record of that book not yet filled.
void rdbkhdr();
// Header record C into the cell table from `index` on (cells 11 to 19).
void rdcells(const uint8_t* record, int index);

// Restores the missing books (names such as "105NOV89.ZRX", text nodes) from
// the backup diskettes in the load drive. 0.
int readfil(LLSTHEAD* missing);
// The steps of the restore. askdisk: 0 when the wanted diskette is in the
// drive (0 A:, 1 B:), 99 to ask again (the go-on flag cleared when the user
// gave up). copybook: the current pair of files from the diskettes into the
// data path. undoload: closes the target and deletes the book's files that
// this restore wrote. rstmsg: a message with a box that waits for a key.
int16_t askdisk(int16_t drive);
void copybook();
void undoload();
void rstmsg(const char* text);
