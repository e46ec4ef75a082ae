// The PC console: one 80x25 cell screen, the keyboard, tones, the clock.
// Interactive runs draw it on the terminal; headless runs (KVR_KEYS) take
// keys from a script and keep snapshots instead.
#pragma once
#include <cstdint>

constexpr int CON_ROWS = 25;
constexpr int CON_COLS = 80;

struct ConCell {
    uint8_t ch = ' ';     // CP437 character
    uint8_t attr = 7;     // PC attribute: fg bits 0-3, bg bits 4-6, blink bit 7
};

// ---- screen ----
void con_put(int row, int col, uint8_t ch, uint8_t attr);       // out of range: ignored
void con_putattr(int row, int col, uint8_t attr);
void con_puttext(int row, int col, const char* text, uint8_t attr);  // clipped at column 79
ConCell con_get(int row, int col);
// BIOS scroll of a rectangle: lines > 0 up, < 0 down, 0 clears it; freed rows take attr.
void con_scroll(int r1, int c1, int r2, int c2, int lines, uint8_t attr);
void con_setcursor(int row, int col);
void con_getcursor(int* row, int* col);
// Cursor shape in scan lines (as the BIOS takes them); start > end or start & 0x20 hides it.
void con_cursorshape(int start, int end);
void con_getcursorshape(int* start, int* end);
void con_cursorvisible(bool on);
bool con_iscursorvisible();
// Shows what changed on the terminal (no-op headless). Key reads and waits do it themselves.
void con_refresh();
// Saves and restores the whole screen (pop-ups).
void con_save(ConCell (*cells)[CON_COLS]);
void con_restore(const ConCell (*cells)[CON_COLS]);

// ---- keyboard ----
// Key codes: ASCII, or 256 + the PC scan code (F10 = 324, Alt-F10 = 369, ...).
int con_getkey();           // waits for a key
bool con_keyready();        // a key is waiting (type-ahead or script @ahead)
int con_peekkey();          // the waiting key without taking it, or -1
void con_flushkeys();       // empties the type-ahead buffer

// ---- sound ----
void con_tone(int freq, int duration_ticks);   // duration in 1/18.2-second ticks

// ---- clock ----
struct ConDateTime {
    int year, month, day;      // 4-digit year
    int hour, minute, second, hundredths;
    int weekday;               // 0 = Sunday
};
ConDateTime con_now();
uint32_t con_ticks_since_midnight();   // 18.2 per second
void con_wait_ms(int ms);              // virtual clock headless: returns at once

// ---- mode ----
bool con_headless();
// Restores the terminal; called on every way out (exit, fatal end, signal).
void con_shutdown();
