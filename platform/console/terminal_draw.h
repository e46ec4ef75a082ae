// The bytes that show the PC screen on a terminal: the terminal type's escape
// strings (terminfo) worked out once at the start, then for each refresh the
// cells that changed and the cursor, gathered for one write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console/console.h"

// How one attribute byte shows: the escape string that sets it from any
// state, the pen it leaves (attributes that show alike share a pen), and
// whether the character is hidden.
struct TermLook {
    char sgr[64] = {};
    uint8_t len = 0;
    int pen = 0;
    bool hidden = false;
};

struct TermMove {
    char seq[23] = {};
    uint8_t len = 0;   // 0: not worked out yet
};

struct TermDraw {
    // Parameterized strings of the terminal type; null where it has none.
    const char* cup = nullptr;
    const char* shape = nullptr;    // DECSCUSR (Ss), where the terminal knows it
    // Plain strings, delays taken out; empty where the terminal has none.
    std::string sgr0, clear, civis, cnorm, cvvis, rmam, smam, smcup, rmcup, reset_shape, beep_seq,
        insert_char;
    bool colours16 = false, colours8 = false, mono = false;
    bool corner_scrolls = false;    // the last cell of the last line scrolls the screen
    int rows = 0, cols = 0;         // the terminal's size
    // What the terminal is known to be in; -1 unknown.
    int at_row = -1, at_col = -1;
    int pen = -1;
    int cursor_kind = -1;           // 0 hidden, 1 line, 2 block
    std::string out;                // bytes not yet written
    char glyph[256][4] = {};
    uint8_t glyph_len[256] = {};
    TermLook looks[256];
    TermMove moves[CON_ROWS][CON_COLS];
};

// Reads the strings of the terminal that setupterm set up; mono shows the
// attributes in the monochrome adapter's forms (so does a terminal without colours).
void tdraw_load(TermDraw* d, bool mono);
// The terminal's state is unknown (another program had it): everything is sent anew.
void tdraw_forget(TermDraw* d);
// Blanks the whole terminal.
void tdraw_clear(TermDraw* d);
// Sends the cell at col of a row of cells.
void tdraw_cell(TermDraw* d, int row, int col, const ConCell* line);
// Sends n cells from col of a row of cells, as tdraw_cell one after another would.
void tdraw_cells(TermDraw* d, int row, int col, int n, const ConCell* line);
// Plain text at the start of a row, in the terminal's normal colours.
void tdraw_text(TermDraw* d, int row, const char* text, int n);
// Places the cursor and gives it its shape: kind 0 hidden, 1 line, 2 block;
// again sends the shape even when it did not change.
void tdraw_cursor(TermDraw* d, int row, int col, int kind, bool again);
// Writes what was gathered to fd in one piece.
void tdraw_flush(TermDraw* d, int fd);
// Writes all n bytes (async-signal-safe); gives up on an error.
void tdraw_write_all(int fd, const char* s, size_t n);
// The strings that give the terminal back: normal colours, the cursor shown, the
// screen of before, the cursor shape of the user's choice.
std::string tdraw_restore(const TermDraw& d);
