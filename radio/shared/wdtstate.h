// The screen module's binding (inside radio/shared only).
#pragma once
#include "radio/shared/wdt.h"

WinStack& wdt_stack();
void wdt_to_main();
