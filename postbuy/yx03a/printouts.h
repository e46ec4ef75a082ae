// The printouts of the set-up screens: the spot overrides and the dayparts.
// Each opens the printer "prn", sends client.ctl's set-up codes, prints its
// pages and closes the printer. The caller has found the printer ready.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Results: 0; 1 the printer could not be opened, 2 set_prn failed, 3 the
// list could not be rewound, 4 a row could not be read, 5 a write or the
// heading failed, 6 a form feed failed; otherwise the close's failure.
enum : int16_t {
    PRT_OPEN = 1, PRT_SETUP = 2, PRT_REWIND = 3, PRT_FETCH = 4, PRT_WRITE = 5, PRT_FF = 6,
};

// The rows of the overrides screen (OV_ROW bytes each); `shown` demographics
// (1 to 3) with their codes in screen order.
int16_t ov_prn(LLSTHEAD* rows, int16_t shown, const char codes[3][7]);
// The dayparts of dpthead.
int16_t dp_prn();
