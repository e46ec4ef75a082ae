// Upkeep of the match file: the aired spots (A records) and one invoice record
// (S) per invoice kept in step with the spots work file. Works on the open
// handles pbact (work.pbs), fpmtch (work.pbm) and fpmtchx (work.pmx) and on
// mtchbuf. Every failure is logged and ends the program through fatal.
#pragma once
#include <cstdint>

#include "postbuy/shared/pbworkrec.h"

// The spot record being worked on.
extern pbact_rec actrec;

// First start: an A record for every live spot and an S record for every
// invoice; H "0000" becomes "0002". 1 when built, 0 when built already.
int16_t pbm_cre();
// The S records over the A keys of the index, in key order.
void stat_rec();
// Applies what spot entry marked in NEWVAL since the last run.
void pbm_updt();

// One spot each (the one in actrec, record number `spotnr`); `count` is the
// number of records of work.pbm and grows with every record appended.
void add_rec(int32_t* count, int32_t spotnr);
void cng_rec(int32_t* count, int32_t spotnr);
void del_rec();

// Record number of the S record of the spot's invoice (of its former invoice
// when get_arec noted a move), read into mtchbuf; 0 when there is none.
int32_t get_srec();
// Un-pairs the E record whose key is in the key buffer.
void get_erec();
// Reads the spot's A record into mtchbuf and notes whether its invoice changed.
void get_arec();
// The spot's A record in mtchbuf.
void bld_arec(int32_t spotnr);
// Rewrites mtchbuf at recno.
void upd_mrec(int32_t recno);
// H back to "0002" when no matched invoice (S with DEG_MTCH 1) is left.
void upd_hrec();
// The julian date of an MMDDYY text.
int32_t spot_julian(const char* mmddyy);
// Builds work.pmx anew over records 1..count (deleted records included).
void bld_index(int32_t count);
