// Drawing the kit's windows into the console's cell buffer, through the
// colours of the screen object in use.
#pragma once
#include "tvbuy/kit/wmbfile.h"

// Offset of the screen object's mode: 1 maps the colours to monochrome.
enum : int { SCR_MODE = 4 };
enum : uint16_t { SCR_COLOUR = 0, SCR_MONO = 1 };

// The screen object chosen at start-up (null: colours as they are).
void wk_use_screen(const WmbObject* screen);
// An attribute as the screen in use shows it: on a monochrome screen a
// coloured background is reverse (0x70), a bright foreground intense (0x0F),
// anything else normal (0x07); blink is kept.
uint8_t wk_attr(uint8_t attr);

// Copies a window's cell image to its place (row +4, column +6, 0-based);
// cells outside the screen are left out.
void wk_draw_window(const WmbObject& win);
// Writes text at a row and column padded or cut to width, in one attribute.
void wk_write(int row, int col, int width, const char* text, uint8_t attr);
