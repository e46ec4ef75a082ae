// The import of a buy file of the television buying program into a new
// schedule: header, stations, dayparts, the spot lines of spts_wk.tmp, the
// estimates work file with its station totals, the match file with its
// ordered spots and an empty spots work file with its index.
#pragma once
#include <cstdint>

#include "common/forms/form.h"
#include "formats/buyfile.h"

// Reads the buy file at `path` and imports it into the header form's buffers,
// the records, the lists and the work files. 1 after a complete import; 0
// when the file is refused: the message naming the file and its fault has
// been shown and nothing has changed.
int16_t readqv2(FLDDEF** table, const char* path);

// Why the import cannot take a decoded buy: null when it can.
const char* buy_fault(const BuyFile& buy);
