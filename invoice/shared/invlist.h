// The list of matched invoices that the report programs build from the
// match file, and the page head of the station summary and GRP analysis
// printouts.
//
// A row, 58 bytes, blank-filled: call letters at 1-5, the first and last
// dates as MM/DD/YY with " - " between at 14-32, "Processed" at 41-49, the
// toggle mark at 51, the S record's number as decimal text at 52-56 and a
// NUL at 57. The list is keyed over bytes 1-49, ascending.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/lists/llst.h"

constexpr int INV_ROW = 58;
constexpr int INV_KEYOFF = 1;
constexpr int INV_KEYLEN = 49;
constexpr int INV_MARK = 51;       // 't' when chosen
constexpr int INV_RECNR = 52;

extern LLSTHEAD* invhead;          // the invoice list
extern int16_t inv_rows;           // its rows, counted while it is built

// The page number and the line count of the printout being printed.
extern int16_t rpt_page;
extern int16_t rpt_lines;

// Builds the invoice list from work.pmx and work.pbm (open in fpmtchx and
// fpmtch): one row per live S record with DEG_MTCH 1. Failures are fatal.
void bld_list();
// bld_list, and the list's cursor before its first row.
void inv_list();
// The call letters of the station `stncode` (5 bytes) into bytes 1-5 of
// the row, the first blank among them replaced by the station's mark;
// blanks when the station is not in stnhead.
void call_let(const char* stncode, char* row);

// Logs the message with the dbc error code and ends the program through fatal.
[[noreturn]] void dbc_fatal(const char* message);
// A text field of n characters (digits, blanks) as a number.
int32_t text_number(const char* text, size_t n);
// The YYMMDD of an MMDDYY date (6 characters each).
void mdy_to_ymd(const char* mmddyy, char* yymmdd);

// Prints the page head, 14 lines of `len` bytes (the columns, CR, LF) from
// the caller's buffer of len + 1 bytes; kind 'p' the GRP analysis, 's' the
// station summary. 0; -1 for another kind (nothing printed); 1 when a line
// could not be written (the rest is not written).
int16_t ssum_hdg(char* line, int16_t len, char kind);
