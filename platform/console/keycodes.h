// Key codes as the PC keyboard gives them: ASCII, or 256 + the scan code for
// keys that arrive as a 0 byte followed by the scan code.
#pragma once

constexpr int CK_BACKSPACE = 8;
constexpr int CK_TAB = 9;
constexpr int CK_ENTER = 13;
constexpr int CK_ESC = 27;
constexpr int CK_SPACE = 32;
constexpr int CK_CTRL_C = 3;
constexpr int CK_CTRL_Z = 26;

constexpr int CK_EXT = 256;
constexpr int CK_CTRL_AT = CK_EXT + 0x03;     // Ctrl-@ / Ctrl-2: the NUL key
constexpr int CK_SHIFT_TAB = CK_EXT + 0x0F;
constexpr int CK_F1 = CK_EXT + 0x3B;          // F1..F10 = 315..324
constexpr int CK_F10 = CK_EXT + 0x44;
constexpr int CK_HOME = CK_EXT + 0x47;
constexpr int CK_UP = CK_EXT + 0x48;
constexpr int CK_PGUP = CK_EXT + 0x49;
constexpr int CK_LEFT = CK_EXT + 0x4B;
constexpr int CK_RIGHT = CK_EXT + 0x4D;
constexpr int CK_END = CK_EXT + 0x4F;
constexpr int CK_DOWN = CK_EXT + 0x50;
constexpr int CK_PGDN = CK_EXT + 0x51;
constexpr int CK_INS = CK_EXT + 0x52;
constexpr int CK_DEL = CK_EXT + 0x53;
constexpr int CK_ALT_F1 = CK_EXT + 0x68;      // Alt-F1..Alt-F10 = 360..369
constexpr int CK_ALT_F10 = CK_EXT + 0x71;
constexpr int CK_CTRL_LEFT = CK_EXT + 0x73;
constexpr int CK_CTRL_RIGHT = CK_EXT + 0x74;
constexpr int CK_CTRL_END = CK_EXT + 0x75;
constexpr int CK_CTRL_HOME = CK_EXT + 0x77;

// Alt with a letter ('a'..'z' or 'A'..'Z'); 0 for any other character.
int ck_alt_letter(int letter);
