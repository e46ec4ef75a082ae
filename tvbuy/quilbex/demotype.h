// The program's own object type, demo (24): a demographic target's name and
// the mask of the ratings cells that make it up; and the program's two type
// tables, the kit's rows with this one, handed to the kit.
#pragma once
#include "tvbuy/kit/wmbfile.h"

constexpr uint16_t QB_DEMO_SIZE = 8;

const WmbTypeName* qb_type_names();
const WmbHandlers* qb_type_handlers();
// Hands both tables to the kit.
void qb_use_types();
