// Keys, cursor shape and the screen clear.
#pragma once
#include <cstdint>

// Key codes: ASCII, or 256 + the scan code of a key that DOS gives as a 0 byte
// followed by a second byte.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_SHIFT_TAB = 271;
constexpr int KEY_ALT_I = 279;
constexpr int KEY_ALT_D = 288;
constexpr int KEY_F1 = 315;
constexpr int KEY_F9 = 323;
constexpr int KEY_F10 = 324;
constexpr int KEY_HOME = 327;
constexpr int KEY_UP = 328;
constexpr int KEY_PGUP = 329;
constexpr int KEY_LEFT = 331;
constexpr int KEY_RIGHT = 333;
constexpr int KEY_END = 335;
constexpr int KEY_DOWN = 336;
constexpr int KEY_PGDN = 337;
constexpr int KEY_INS = 338;
constexpr int KEY_DEL = 339;
constexpr int KEY_ALT_F10 = 369;
constexpr int KEY_CTRL_END = 373;

// Waits for one key, without echo.
int rdcon();
// Empties the type-ahead buffer, then waits for one key.
int cl_rdcon();
// Clears the whole screen (attribute 7) and puts the cursor at row 0, column 0. Returns 0.
int clrscn();
// 1: block cursor; any other value: underline. Returns 0.
int cursize(int16_t shape);
// Code 0: reselects the current field, underline cursor, empty bottom line.
// Otherwise: the edit cursor on character `position` of the current field,
// block cursor and the error tone. Returns `code`.
int placecur(int16_t code, int16_t position);
