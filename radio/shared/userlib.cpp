/*
 * Gives 1-based screen services and a directory search on top of the 0-based console and the DOS
 * layer. The screen functions clip or stop at the edge before they convert places, so callers may
 * pass areas that run off the screen. The search keeps its state in two file-level variables:
 * ul_findfirst starts it, ul_findnext and ul_foundname go on from it, and a new ul_findfirst
 * replaces it. The search's DOS codes pass through find_result on their way to the caller.
 */
#include "radio/shared/userlib.h"

#include "platform/console/console.h"
#include "platform/dos/dos.h"

#include <algorithm>

namespace {

constexpr uint8_t kBlankAttr = 7;

DosFind search;
// True while `search` holds a match; ul_findnext and ul_foundname test it first.
bool found = false;

bool inside(int row, int col) { return row >= 1 && row <= CON_ROWS && col >= 1 && col <= CON_COLS; }

// The rectangle clipped to the screen, 0-based; false when nothing is left.
bool clip(int* top, int* left, int* bottom, int* right)
{
    *top = std::max(*top, 1) - 1;
    *left = std::max(*left, 1) - 1;
    *bottom = std::min(*bottom, CON_ROWS) - 1;
    *right = std::min(*right, CON_COLS) - 1;
    // A rectangle wholly off the screen ends up with its edges crossed: rows 26 to 30 become 25 to
    // 24.
    return *top <= *bottom && *left <= *right;
}

void shift(int top, int left, int bottom, int right, int cols)
{
    if (cols <= 0 || !clip(&top, &left, &bottom, &right))
        return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            // Going from left to right, the source cell is still unwritten when it is read; a
            // source beyond the right edge gives a blank.
            const int from = c + cols;
            const ConCell cell = from <= right ? con_get(r, from) : ConCell{' ', kBlankAttr};
            con_put(r, c, cell.ch, cell.attr);
        }
}

void shift_right(int top, int left, int bottom, int right, int cols)
{
    if (cols <= 0 || !clip(&top, &left, &bottom, &right))
        return;
    for (int r = top; r <= bottom; ++r)
        for (int c = right; c >= left; --c) {
            // The loop runs from right to left here, or the cells to be copied would be
            // overwritten first.
            const int from = c - cols;
            const ConCell cell = from >= left ? con_get(r, from) : ConCell{' ', kBlankAttr};
            con_put(r, c, cell.ch, cell.attr);
        }
}

int find_result(int rc)
{
    switch (rc) {
    case DOS_OK: return 0;
    // Nothing found at first and no more matches are one result to the callers.
    case DOS_ENOENT:
    case DOS_ENMFILE: return UL_NOFILES;
    case DOS_ENOTREADY: return UL_NOTREADY;
    case DOS_ENOPATH:
    case DOS_EDRIVE: return UL_BADPATH;
    default: return rc;
    }
}

}  // namespace

void ul_printat(const std::string& text, int row, int col, int attr)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = col + static_cast<int>(i);
        // Stops at the first place off the screen, so a text starting left of column 1 is not
        // shown at all.
        if (!inside(row, c))
            break;
        con_put(row - 1, c - 1, static_cast<uint8_t>(text[i]), static_cast<uint8_t>(attr));
    }
}

void ul_scrollup(int top, int left, int bottom, int right, int lines)
{
    if (lines < 0 || !clip(&top, &left, &bottom, &right))
        return;
    con_scroll(top, left, bottom, right, lines, kBlankAttr);
}

void ul_scrolldown(int top, int left, int bottom, int right, int lines)
{
    if (lines < 0 || !clip(&top, &left, &bottom, &right))
        return;
    // The negated count asks for the other direction; 0 stays 0 and blanks the rectangle as in
    // ul_scrollup.
    con_scroll(top, left, bottom, right, -lines, kBlankAttr);
}

void ul_scrollleft(int top, int left, int bottom, int right, int cols) { shift(top, left, bottom, right, cols); }

void ul_scrollright(int top, int left, int bottom, int right, int cols)
{
    shift_right(top, left, bottom, right, cols);
}

void ul_saverow(std::string& buffer, int row, int col, int)
{
    const int cells = static_cast<int>(buffer.size() / 2);
    // For places past column 80 the buffer's bytes stay as they were.
    for (int i = 0; i < cells && inside(row, col + i); ++i) {
        const ConCell cell = con_get(row - 1, col - 1 + i);
        buffer[2 * i] = static_cast<char>(cell.ch);
        buffer[2 * i + 1] = static_cast<char>(cell.attr);
    }
}

void ul_restrow(const std::string& buffer, int row, int col, int)
{
    const int cells = static_cast<int>(buffer.size() / 2);
    for (int i = 0; i < cells && inside(row, col + i); ++i)
        con_put(row - 1, col - 1 + i, static_cast<uint8_t>(buffer[2 * i]), static_cast<uint8_t>(buffer[2 * i + 1]));
}

int ul_exists(const std::string& name)
{
    uint16_t attr = 0;
    if (name.empty())
        return DOS_ENOENT;
    const int rc = dos_getattr(name.c_str(), &attr);
    if (rc != DOS_OK)
        return rc;
    // A directory or volume label is reported as no file.
    return (attr & (DOS_A_DIR | DOS_A_VOLUME)) ? DOS_ENOENT : 0;
}

int ul_findfirst(const std::string& pattern)
{
    // Cleared first, so that an empty pattern also ends the earlier search.
    found = false;
    if (pattern.empty())
        return UL_NOSEARCH;
    const int rc = find_result(dos_findfirst(pattern.c_str(), 0, &search));
    found = rc == 0;
    return rc;
}

int ul_findnext()
{
    if (!found)
        return UL_NOFILES;
    const int rc = find_result(dos_findnext(&search));
    found = rc == 0;
    return rc;
}

std::string ul_foundname() { return found ? std::string(search.name) : std::string(); }

std::string ul_errtext(int code)
{
    switch (code) {
    case UL_BADTABLE: return "BAD TABLE";
    case UL_NOSEARCH: return "MISSING SEARCH STRING";
    case UL_NOTREADY: return "DRIVE NOT READY";
    case UL_BADPATH: return "INVALID PATH OR DRIVE";
    case UL_NOFILES: return "DIRECTORY EMPTY OR NO MATCHING FILES";
    default: return "OS ERROR:   ERROR CODE = " + std::to_string(code);
    }
}

bool FNEXIST(const std::string& name) { return ul_exists(name) == 0; }
