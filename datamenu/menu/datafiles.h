// The screens that show what data the PC holds: the market names views and
// the lists and deletions of the television, radio and SIGNAL-TRACE files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/lists/llst.h"

constexpr int KEY_F5 = 319;

// Colours of the toggle lists that zap_fil sets: not marked, marked, current,
// current and marked.
extern int16_t toggle_colours[4];

// The drive of the data path ("C:"), "" when the path has none.
std::string data_drive();
// More than one kind of data present: F5 asks for another.
bool other_kinds();
// The extra exit keys of a list: F5 when other kinds are present (0-ended).
const int16_t* f5_keys();

// The error tone, the text in red on line 25, a key, the line cleared.
void tell(const char* text);

// The Delete question on line 25: 0 no, 1 yes, 2 Alt-F10 confirmed inside it.
int16_t ask_delete();
// The rows of a list marked at a column (null list: none).
int marked_rows(LLSTHEAD* list, int mark);

// True for a file name DOS takes as it is: 1-8 characters, a dot and 0-3
// characters, none of them one DOS refuses.
bool name83_ok(const char* name);

// Deletes a file, its attribute set back to normal first: 0, also when it
// was not there, or the DOS error.
int zap_file(const std::string& path);

// A whole text file opened for reading line by line.
struct TxtFile {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};
// 0, or 33 after logging the failed open.
int16_t TXT_OPEN(TxtFile* stream, const char* name, const char* mode);
// The next line without its line end, at most `limit` characters.
bool txt_line(TxtFile* stream, size_t limit, std::string* line);

// ---- market names (state 7) ----
void tv_nam(int16_t kind);
void radio_nam(int16_t kind);
// 0, 2 the file cannot be opened, 3 the list cannot be created, 4 a row
// cannot be added.
int16_t readzrx(const char* path, LLSTHEAD** head);

// ---- television books ----
int16_t disp_pdd();
int16_t zap_pdd();
int16_t bld_llst(LLSTHEAD** head, char kind, int16_t* count);
int16_t getfiles(const char* pattern, LLSTHEAD** head, int16_t* count);
int16_t bld_rec(LLSTHEAD* markets, LLSTHEAD* files, LLSTHEAD** rows, int16_t* count);
int16_t read_mkt(LLSTHEAD** head);

// The television kind being shown: its extensions and its folder.
struct TvKind {
    const char* name;          // "KVR" or "ARB"
    const char* book;          // ratings book, its names and averages
    const char* book_names;
    const char* book_avg;
    const char* totals;        // station totals, their names and averages
    const char* totals_names;
    const char* totals_avg;
    const char* market_file;   // the market list, in the folder
    std::string dir;           // data path, "ARB\" added for ARB
};
extern TvKind tv_kind;
// Chooses the kind by `datatype`.
void tv_choose(bool arb);

// File entries and display rows.
constexpr int TV_ENTRY_LEN = 45;
constexpr int TV_ROW_LEN = 51;
constexpr int TV_ROW_SEP = 37;     // the separator before the file name
constexpr int TV_ROW_MARK = 50;
constexpr char TV_SEPARATOR = 11;

// Deletes the book of a row: the file, then its names and its averages, each
// set to normal first. 0, or the DOS error of the first file that stayed,
// named in *failed; *gone tells whether the book itself went.
int zap_book(const char* row, char kind, std::string* failed, bool* gone);

// ---- radio surveys ----
int16_t disp_rad();
int16_t zap_rad();
constexpr int RAD_ROW_LEN = 90;    // shown text, file name and mark
constexpr int RAD_ROW_FILE = 77;
constexpr int RAD_ROW_MARK = 89;
// Completes a row from the survey control file: 0, or 1 when the file is
// malformed (reported, the row not added).
int16_t ld_radio(const char* path, char key, int16_t kind, char* row, LLSTHEAD* list);
// Deletes a survey's control file, then its companions, each set to normal
// first: 0, or the DOS error of the first file that stayed, named in
// *failed; *gone tells whether the control file went.
int zap_it(const char* path, std::string* failed, bool* gone);
// The book status of a key letter, "" for one outside the table.
const char* book_status(char key);

// ---- SIGNAL-TRACE product sets ----
int16_t disp_sgt();
int16_t zap_sgt();
// ll_pib records: market name (27), MKT (4), MMYY (5), PIB (5), HDRREC (6).
constexpr int SGT_PIB_LEN = 47;
// ll_choice rows: the shown text (0-74), then MKT, MMYY, PIB and HDRREC and
// the mark, blanks between them, so that the mark lies inside the row's text.
constexpr int SGT_ROW_SIZE = 98;
constexpr int SGT_ROW_MKT = 76;
constexpr int SGT_ROW_MMYY = 80;
constexpr int SGT_ROW_PIB = 85;
constexpr int SGT_ROW_HDRREC = 90;
constexpr int SGT_ROW_MARK = 96;
// The drive's \kvrsgt\, and the key of a row (MKT, MMYY, PIB).
std::string sgt_dir();
std::string sgt_row_key(const char* row);
// 1 when pib.idx holds a live entry, else 0 (no index, or none live).
int16_t rd_pib(LLSTHEAD* ll_pib);
// A row for each entry that points at a live header of its data file.
int16_t mk_desc(LLSTHEAD* ll_choice, LLSTHEAD* ll_pib);
struct dbcfile;
// Flags the product set of a row: its header in the open data file and its
// entry in the open index.
void zap_pib(const std::string& name, dbcfile* data, dbcfile* idx, const char* row);
// Compacts a data file (and closes it), moving HDRREC of the sets that move
// in the index and in the rows; a file left empty is removed.
void pack_sgt(const std::string& name, dbcfile* data, dbcfile* idx, LLSTHEAD* ll_choice);
// Compacts pib.idx (and closes it); an index left empty is removed.
void pack_idx(dbcfile* idx);
