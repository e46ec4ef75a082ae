// Drawing the kit's windows into the console's cell buffer.
#pragma once
#include "tvbuy/kit/wmbfile.h"

// Copies a window's cell image to its place (row +4, column +6, 0-based);
// cells outside the screen are left out.
void wk_draw_window(const WmbObject& win);
// Writes text at a row and column padded or cut to width, in one attribute.
void wk_write(int row, int col, int width, const char* text, uint8_t attr);
