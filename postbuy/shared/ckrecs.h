// Whether the estimates work file holds any figure.
#pragma once
#include <cstdint>

// 1 when no live record of the open estimates work file (pbest) holds a
// figure in its fields from NOSPOTS to CPM3, else 0. Blanks, '0', NUL and the
// "-1" marks are no figure. A read failure ends the program through fatal.
int16_t ck_recs();
