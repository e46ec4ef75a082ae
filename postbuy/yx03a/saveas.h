// The save as screen's name check.
#pragma once
#include <cstdint>

#include "common/forms/form.h"

// The check of the name field BX1: 0 accept, 1 refuse (with its message).
int16_t pb17chk(FLDDEF** table, int16_t index);
