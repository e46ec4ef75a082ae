// The automatic matching: the aired spots (A records) of one invoice paired
// with the ordered spots (E records) of its station, over two indexes of the
// match file that only this program makes and uses.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbworkrec.h"

constexpr int MX_KEYLEN = 30;   // RECTYPE STNCODE INVDATE(YYMMDD) FILMNUM DUR COST DAYS
extern const char* const MX_EXPR;

// The aired-spot and ordered-spot indexes, open between mtch_ndx and
// mtch_ndx_drop.
extern dbcindex* fpmx2;
extern dbcindex* fpmx3;

// Shows the number of aired spots still to test and returns it less 1; null
// (tests, benchmark) just counts down.
extern int16_t (*cntdn_show)(int16_t remaining);

// The key of an A or E record in the matching indexes.
void mx_key(const mtchrec& r, char key[MX_KEYLEN]);

// Builds work.px2 and work.px3 anew from the whole match file (fpmtch), in a
// folder of their own made for this run under the current directory; leaves
// both open.
void mtch_ndx();
// Closes both indexes and removes them with their folder.
void mtch_ndx_drop();

// Matches the invoice whose S record is record recnr of the match file.
void do_match(int32_t recnr);
// Reads and checks the S record, prepares the working values, scans the aired
// spots: 0 when the S record is to be updated, -1 to leave it.
int16_t first_key(int32_t recnr);
// The scan of one record type: 'A' over the aired spots, 'E' over the
// ordered spots for the aired spot in `buf`. 0, or -1 when the index cannot
// be positioned.
int16_t readthru(char type, dbcindex* index, mtchrec* buf);
// A julian date past the end of its year carried into the next.
void chkdate2(int32_t* julian);
