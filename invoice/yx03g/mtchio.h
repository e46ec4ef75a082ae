// Records of the open match file (fpmtch) by number, and the date text of a
// julian date, as the screens and printouts of yx03g use them.
#pragma once
#include <cstdint>

#include "postbuy/shared/pbworkrec.h"

// A failure is logged with `failure` and _dbcerr and ends the program.
mtchrec read_match(int32_t recno, const char* failure, uint8_t* deleted = nullptr);
void write_match(int32_t recno, const mtchrec& m, const char* failure);
// MM/DD/YY and a NUL (9 bytes).
void mdy_of_julian(int32_t julian, char* out);
