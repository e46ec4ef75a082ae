// The spots of the invoices typed on the spot entry screen: the index
// work.pax over work.pbs, loading one invoice into the grid's list and
// saving the grid's changed lines back.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03a/spotline.h"

// The invoice header as typed (NUL-terminated).
extern char hdr_station[6];
extern char hdr_date1[9];      // mm/dd/yy
extern char hdr_date2[9];
extern char hdr_invoice[10];
extern char hdr_contract[10];

extern LLSTHEAD* scn_data;     // the grid's lines (SPOTLINE_LEN bytes each)
extern uint8_t fwd_line[SPOTLINE_LEN];   // the model of the next new line
extern int16_t hdr_changed;    // 0 nothing, 2 dates or numbers, 3 station
extern int16_t seq_base;       // highest SPOTSEQ of an invoice added to

// Rebuilds work.pax from work.pbs (opening work.pbs when it is not open):
// one key per record in record order, deleted records included.
void pb09_idx();
// Closes work.pax.
void pb09_idx_close();

// An mm/dd/yy text as MMDDYY and back.
void mdy_strip(const char* date, char* mmddyy);
void mdy_slash(const char* mmddyy, char* date);

// Calls one visitor per key of the invoice (station code, MMDDYY dates),
// in key order, with the record read. Returns the number of keys.
using InvVisit = void (*)(int32_t recno, pbact_rec* r, uint8_t deleted, void* data);
int inv_walk(const char* code, const char* d1, const char* d2, InvVisit visit, void* data);

// Empties scn_data and the carry-forward line; with load, fills scn_data
// with the live spots of the header's invoice and takes its invoice and
// contract numbers.
void pb09load(bool load);

// Writes the changed lines of scn_data to work.pbs and work.pax. 0; 2 when
// the list is empty.
int16_t pb09sav();

// The book month of an air date (MMDDYY) as pb09sav writes it.
void spot_bkmnth(const char* mmddyy, char out[6]);

// Marks the spot deleted (NEWVAL 1); its key stays.
void del_dbc(int32_t recno);
// Every live record of the invoice marked deleted (NEWVAL 1).
void inv_delete(const char* code, const char* d1, const char* d2);
// The highest SPOTSEQ the invoice holds, deleted spots included (0: none);
// *live is set when a live spot is there.
int16_t inv_maxseq(const char* code, const char* d1, const char* d2, bool* live);
// 1 when a live spot has an override indicator.
int16_t any_ovr();
