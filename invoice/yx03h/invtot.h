// The invoice totals: for each chosen matched invoice the spots ordered,
// invoiced, matched, approved, not aired, unordered, not approved and
// unresolved with their dollars, and the approved gross, the commission and
// the net.
#pragma once
#include <cstdint>

// Counts and dollars in types that hold any sum of the match file.
struct Tally {
    long n = 0;
    long dol = 0;
    void add(long cost) {
        ++n;
        dol += cost;
    }
};

struct InvTotals {
    Tally ordered, invoiced, matched, manual, not_aired, unordered, not_approved, unresolved, approved;
    int16_t pcnt = 15;
    long commission = 0;
    long net = 0;
};

extern InvTotals itot;

// The program's main routine.
void main_h();
// State 0: the choice of invoices. 0; the row of the state table is set.
int16_t toggle();
// State 1: the totals screen. 1.
int16_t invtot();
// The next invoice's S record into mtchbuf: 0, or 7 when the list has no
// further chosen invoice and `next_invoice` (NXTINV) asked for one.
int16_t get_inv(bool next_invoice);
// The invoice's A ('A') or E ('E') records into itot.
void cal_tot(char type);
// Commission and net from the gross and the percentage.
void cal_net();
// Prints the totals of the invoice: 1 when the printer could not be
// opened, else 0 (a failure in mid-print has been reported).
int16_t prt_itot();
// 1 when every live S record has DEG_MTCH 1, else 0.
int16_t ck_inv();
// The Monday on or before a YYMMDD date, as YYMMDD.
void mon_of_wk(const char* yymmdd, char* monday);

extern int16_t act_row;            // the row of the state table the screen chose
extern char entry_calls[6];        // the current invoice's call letters
extern char entry_dates[20];       // and its dates text
