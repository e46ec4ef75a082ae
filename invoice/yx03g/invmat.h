// The invoice matching program: its main routine, the state machine over the
// screen handlers, and the values they share.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Program-wide values of the state machine.
extern int16_t row;           // transition table row set by the handler that ran
extern int16_t result;        // the handler's own state number
extern int16_t came_from;
extern char choice[81];       // field name of the last pop-up choice
extern int16_t key;
extern int16_t to_match;      // chosen invoices not yet matched

// The invoice list of the pick list (rows of INV_ROW bytes).
constexpr int INV_ROW = 58;
constexpr int INV_MARK = 51;
constexpr int INV_DONE = 41;
constexpr int INV_RECNR = 52;
extern LLSTHEAD* inv_lst;

// The next state for a row and a handler's result: 999 where the table has
// no transition.
int16_t next_state(int16_t row, int16_t result);
// The program: start-up, the loop over the handlers, the end.
void invmat();

// The invoice list anew from work.pmx and the match file.
void bld_list();
// The call letters of the station of the key in hand into the row being built.
void call_let();

// The handlers.
int16_t toggle();
int16_t countdwn();
int16_t not_mat();
