// Seeds of the fuzz targets that read what the sample PC holds only while a
// program runs: a link record, the lent memory of a mail block, a dbc index
// with interior blocks and a memo file, written beside the saved schedules
// in \kvrpost\ as fuzzlink.$$$, fuzzmail.blk (the block's offset as two
// bytes, then the memory), fuzzkeys.ndx and fuzzmemo.dbt (the memo field,
// then the file).
#pragma once
#include <string>

// 0, or 1 after a message on stderr. The saved schedules must be there.
int write_fuzz_seeds(const std::string& machine_root);
