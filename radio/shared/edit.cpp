/*
 * Runs one-line field editing on the console. Two loops do the work, edit_line for text and
 * edit_number for masked numbers: each redraws the field, places the cursor, reads a key and
 * changes a working copy until `result` is no longer 0. The copy goes back to the caller unless
 * Esc ended the editing. Both loops ask ending_scan which extended keys end a field, and both show
 * insert or calculator mode with InsSign. `option` carries bits in and the ending key out, so
 * callers have to set it again before each call.
 */
#include "radio/shared/edit.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/dos/dos.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Scan codes as the callers see them.
enum : int {
    SC_F1 = 59, SC_F2 = 60, SC_F5 = 63, SC_F10 = 68, SC_HOME = 71, SC_UP = 72, SC_PGUP = 73, SC_LEFT = 75,
    SC_RIGHT = 77, SC_END = 79, SC_DOWN = 80, SC_PGDN = 81, SC_INS = 82, SC_DEL = 83, SC_SHIFTTAB = 15,
    SC_CTRLHOME = 119, SC_ALTF10 = 113,
};

// The "Ins" sign on row 1, in a window of its own (or written straight
// there and blanked again, in the cost grid's variant).
struct InsSign {
    bool on = false;
    bool bare = false;
    void show()
    {
        // A second call while the sign is on does nothing, so no second window is opened that
        // hide() would leave behind.
        if (on)
            return;
        if (!bare)
            OPENWIN(0, 1, 78, 1, 80, 0, 0);
        ul_printat("Ins", 1, 78, 7);
        on = true;
    }
    // Undoes what show() did, by blanks in the bare variant and by closing the window otherwise,
    // so `bare` must not change while the sign is on. It does nothing when the sign is off, which
    // lets the editors call it at their end in either state.
    void hide()
    {
        if (on && bare)
            ul_printat("   ", 1, 78, 7);
        else if (on)
            CLOSEWIN();
        on = false;
    }
};

// An extended key that ends the editing by the option bits; 0 when it does not.
int ending_scan(int scan, int option)
{
    // Left, Right, Ins and Del give 0 here, because the editors handle these keys themselves. Up,
    // Down, Shift+Tab, F10, Home and End end the editing whatever the bits are.
    switch (scan) {
    case SC_PGUP:
    case SC_PGDN: return (option & ED_PAGES) ? scan : 0;
    case SC_F1: return (option & ED_F1) ? scan : 0;
    case SC_CTRLHOME: return (option & ED_CTRLHOME) ? scan : 0;
    case SC_UP:
    case SC_DOWN:
    case SC_SHIFTTAB:
    case SC_F10:
    case SC_HOME:
    case SC_END: return scan;
    // F2 to F5 are the consecutive codes 60 to 63, so one range test covers the four.
    default: return scan >= SC_F2 && scan <= SC_F5 && (option & ED_F2F5) ? scan : 0;
    }
}

void place_cursor(int row, int column)
{
    con_cursorshape(3, 5);
    // Rows and columns count from 1 in this code and from 0 in the console call.
    con_setcursor(row - 1, column - 1);
    con_cursorvisible(true);
}

// The text editor of EDITTEXT and of EDITNUM's text fields.
int edit_line(std::string& text, int row, int column, int colour, const std::string& ending, int option,
              const std::function<bool(char)>& acceptable)
{
    // Editing works on a copy, so Esc can leave the caller's text as it was.
    std::string w = text;
    // The width is the length of the incoming text, and every edit below keeps `w` at that length.
    // A caller must therefore pad the text to the field's width first.
    const int n = static_cast<int>(w.size());
    // Counts from 1. Typing in the last place may move it to n + 1, where further characters are
    // ignored but Backspace still works.
    int p = 1;
    bool first_clears = (option & ED_FIRSTCLEARS) != 0;
    bool insert = false;
    InsSign ins;
    ins.bare = (option & ED_INSFIRST) != 0;
    bool first_key = true;
    int result = 0;
    while (result == 0) {
        ul_printat(w, row, column, colour);
        if (n > 0)
            place_cursor(row, column + p - 1);
        const int k = con_getkey();
        const bool on_first = first_key;
        first_key = false;
        if (k == CK_EXT + SC_INS && on_first && p == 1 && (option & ED_INSFIRST)) {
            result = SC_INS;
        } else if (k == CK_ESC || k == CK_ENTER || k == CK_TAB) {
            result = k;
        } else if (k == CK_BACKSPACE) {
            if (p > 1) {
                // Takes out the character left of the cursor and adds a blank at the end, which
                // keeps the width: "ABC " with p = 3 becomes "AC  " with p = 2.
                w.erase(static_cast<size_t>(p - 2), 1);
                w += ' ';
                --p;
            }
        } else if (k < CK_EXT) {
            const char c = static_cast<char>(k);
            if (p > n || !acceptable(c))
                continue;
            if (insert) {
                // Inserting pushes the rest to the right, and the resize drops the character that
                // leaves the field.
                w.insert(static_cast<size_t>(p - 1), 1, c);
                w.resize(static_cast<size_t>(n));
            } else if (p == 1 && first_clears) {
                w = std::string(1, c) + std::string(static_cast<size_t>(n - 1), ' ');
                first_clears = false;
            } else {
                w[static_cast<size_t>(p - 1)] = c;
            }
            // The character is already stored at this point, so an ending character is part of the
            // returned text.
            if ((p == n && (option & ED_LASTENDS)) || ending.find(c) != std::string::npos)
                result = ED_TYPED;
            else
                ++p;
        } else {
            const int scan = k - CK_EXT;
            if (const int end = ending_scan(scan, option)) {
                result = end;
            } else if (scan == SC_RIGHT) {
                // Right ends the editing at the last place instead of moving past it; only typing
                // can bring p to n + 1.
                if (p >= n)
                    result = SC_RIGHT;
                else
                    ++p;
            } else if (scan == SC_LEFT) {
                if (p == 1)
                    result = SC_LEFT;
                else
                    --p;
            } else if (scan == SC_DEL) {
                if (p <= n) {
                    w.erase(static_cast<size_t>(p - 1), 1);
                    w += ' ';
                }
            } else if (scan == SC_INS) {
                insert = !insert;
                if (insert)
                    ins.show();
                else
                    ins.hide();
            } else if (scan == SC_ALTF10) {
                // `result` stays 0, so the editing goes on if QUITASK returns.
                QUITASK();
            }
        }
    }
    ul_printat(w, row, column, colour);
    con_cursorvisible(false);
    ins.hide();
    if (result != CK_ESC)
        text = w;
    return result;
}

// ---- number fields ----

struct NumField {
    int n = 0;          // width
    int decimals = 1;   // the point and the places after it; 1 = a whole number
    std::string mask;
    std::string shown;

    // The point's 0-based place, or -1 for a whole number. With n = 6 and decimals = 3 the point
    // is at 3, with 2 places after it and 3 before it.
    int point() const { return decimals >= 2 ? n - decimals : -1; }
    int places() const { return decimals >= 2 ? decimals - 1 : 0; }
    int whole_places() const { return decimals >= 2 ? n - decimals : n; }
    void lay_out(double v) { shown = FNMASK(v, mask); }
    int first_digit() const
    {
        const size_t f = shown.find_first_not_of(' ');
        // A field of blanks counts its last place as the first digit, so the cursor starts at the
        // right edge.
        return f == std::string::npos ? n - 1 : static_cast<int>(f);
    }
};

// VAL of the shown text: its digits and point, blanks passed over.
double val(const std::string& s)
{
    // Characters other than digits, point and minus are dropped, so "1 234.5" gives 1234.5. Text
    // without a digit to read, such as a lone point, gives 0.
    std::string t;
    for (char c : s)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            t += c;
    return t.empty() || t == "." || t == "-" ? 0.0 : std::atof(t.c_str());
}

// The run time's three free-memory figures.
void show_memory()
{
    // DOS counts memory in paragraphs of 16 bytes.
    const uint32_t bytes = dos_maxalloc_paragraphs() * 16u;
    char line[64];
    std::snprintf(line, sizeof line, "%u %u %u", bytes, bytes / 2, bytes / 4);
    ul_printat(line, 1, 1, 3);
}

// Edits a number in one of two modes. Normally a digit replaces the one under the cursor; in
// calculator mode digits are gathered in `whole` and `frac` as on a pocket calculator. Either way
// the result is turned into a value and laid out through the mask again, so `shown` keeps its
// form. A nonzero `first` is treated as the first key, before the console is read.
int edit_number(std::string& value, int row, int column, int colour, int decimals, int option, int first = 0)
{
    NumField f;
    f.n = static_cast<int>(value.size());
    f.decimals = decimals;
    // For a width of 6 and decimals = 3 this gives "###.##"; decimals counts the point as well as
    // the places after it.
    f.mask = decimals == 1 ? std::string(static_cast<size_t>(f.n), '#')
                           : std::string(static_cast<size_t>(f.n - decimals), '#') + "." +
                                 std::string(static_cast<size_t>(decimals - 1), '#');
    f.lay_out(val(value));
    int p = f.first_digit();   // 0-based place in the field
    bool first_key = true;
    bool calculator = false;
    std::string whole, frac;   // calculator mode's digits
    bool in_frac = false;
    InsSign ins;
    ins.bare = (option & ED_INSFIRST) != 0;
    const int last = f.n - 1;

    // The next place to the right, stepping over the point and stopping at the last place. With
    // the point at 3 and last = 5, place 2 leads to 4 and place 5 stays 5.
    auto right_of = [&](int at) {
        int q = at + 1;
        if (q == f.point())
            ++q;
        return q > last ? last : q;
    };
    // Splits the current value, or zero when `cleared`, into the digit strings: 12.50 gives whole
    // "12" and frac "50". A whole part of "0" is emptied so that the first digit typed takes its
    // place.
    auto start_calculator = [&](bool cleared) {
        calculator = true;
        in_frac = false;
        const double v = cleared ? 0.0 : val(f.shown);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", f.places(), v);
        std::string s = buf;
        const size_t dot = s.find('.');
        whole = s.substr(0, dot);
        frac = dot == std::string::npos ? "" : s.substr(dot + 1);
        if (whole == "0")
            whole.clear();
        ins.show();
    };
    auto calculator_value = [&]() {
        std::string s = (whole.empty() ? "0" : whole) + "." + frac;
        return std::atof(s.c_str());
    };
    auto end_calculator = [&]() {
        calculator = false;
        ins.hide();
    };

    int result = 0;
    while (result == 0) {
        ul_printat(f.shown, row, column, colour);
        place_cursor(row, column + p);
        // The caller's key is used once; exchange sets it to 0, so the next turn reads the
        // console.
        const int k = first != 0 ? std::exchange(first, 0) : con_getkey();
        const bool on_first = first_key;
        first_key = false;
        if (k == CK_EXT + SC_INS && on_first && p == f.first_digit() && (option & ED_INSFIRST)) {
            result = SC_INS;
        } else if (k == CK_ESC || k == CK_ENTER || k == CK_TAB) {
            result = k;
        } else if (k == CK_CTRL_Z) {
            show_memory();
        } else if (k == CK_BACKSPACE || k == CK_EXT + SC_DEL) {
            // Deleting changes `shown` directly, which would leave the gathered digits out of
            // date, so calculator mode ends first.
            if (calculator)
                end_calculator();
            int at = k == CK_BACKSPACE ? p - 1 : p;
            // The point itself can't be deleted, so the digit before it is taken. In " 12.50" with
            // p = 4, Backspace passes the point at 3 and turns the 2 into 0, giving 10.50.
            if (at == f.point())
                --at;
            if (at >= 0 && at <= last && f.shown[static_cast<size_t>(at)] != ' ') {
                f.shown[static_cast<size_t>(at)] = '0';
                f.lay_out(val(f.shown));
            }
            // The cursor follows only while that place is still within the digits, since the new
            // layout may begin further right.
            if (k == CK_BACKSPACE && at >= f.first_digit())
                p = at;
        } else if (k >= '0' && k <= '9') {
            const char c = static_cast<char>(k);
            // With ED_FIRSTCLEARS a digit as the very first key starts a new number, so 5 typed
            // over 12 gives 5.
            if (!calculator && on_first && (option & ED_FIRSTCLEARS) && p == f.first_digit())
                start_calculator(true);
            if (calculator) {
                if (!in_frac) {
                    // Digits beyond the places before the point are dropped, and so is a leading
                    // zero, which would use up a place.
                    if (static_cast<int>(whole.size()) < f.whole_places() && !(whole.empty() && c == '0'))
                        whole += c;
                    f.lay_out(calculator_value());
                    p = f.point() >= 0 ? f.point() - 1 : last;
                } else {
                    if (static_cast<int>(frac.size()) < f.places())
                        frac += c;
                    f.lay_out(calculator_value());
                    // The cursor stands on the digit just typed: with the point at 3, the first
                    // decimal is at 4 and the second at 5.
                    p = f.point() + static_cast<int>(frac.size());
                }
                if ((p == last && (option & ED_LASTENDS)))
                    result = ED_TYPED;
            } else {
                // Noted before the cursor moves. right_of stops at the last place, so a test made
                // afterwards would already be true when the digit before it was typed.
                const bool at_end = p == last;
                f.shown[static_cast<size_t>(p)] = c;
                f.lay_out(val(f.shown));
                if (at_end && (option & ED_LASTENDS))
                    result = ED_TYPED;
                p = right_of(p);
            }
        } else if (k == '.') {
            if (f.point() < 0)
                continue;
            if (calculator) {
                // In calculator mode the point starts the decimals afresh: 12.50 becomes 12 and
                // waits for new places.
                in_frac = true;
                frac.clear();
                f.lay_out(calculator_value());
            }
            p = f.point() + 1;
        } else if (k >= CK_EXT) {
            const int scan = k - CK_EXT;
            if (const int end = ending_scan(scan, option)) {
                result = end;
            } else if (scan == SC_RIGHT) {
                if (calculator)
                    end_calculator();
                if (p >= last)
                    result = SC_RIGHT;
                else
                    p = right_of(p);
            } else if (scan == SC_LEFT) {
                if (calculator)
                    end_calculator();
                // At the first digit Left ends the editing, so the cursor does not enter the
                // blanks before the number.
                if (p <= f.first_digit()) {
                    result = SC_LEFT;
                } else {
                    --p;
                    if (p == f.point())
                        --p;
                }
            } else if (scan == SC_INS) {
                // Ins switches calculator mode on and off, starting from the value now shown
                // rather than from zero.
                if (calculator)
                    end_calculator();
                else
                    start_calculator(false);
            } else if (scan == SC_ALTF10) {
                QUITASK();
            }
        }
    }
    ul_printat(f.shown, row, column, colour);
    con_cursorvisible(false);
    ins.hide();
    // The caller receives the laid-out text, in the mask's form, and not the digits as typed.
    if (result != CK_ESC)
        value = f.shown;
    return result;
}

}  // namespace

int RANGECHK(char c, int mode, const std::string& allowed, char low, char high)
{
    // -1 means yes and 0 means no. With the set "AB", mode -1 refuses A and accepts C, while the
    // other modes accept A and refuse C; low and high count only when the set is empty and the
    // mode is not -1.
    const bool in_set = allowed.find(c) != std::string::npos;
    if (mode == -1)
        return in_set ? 0 : -1;
    if (!allowed.empty())
        return in_set ? -1 : 0;
    return c >= low && c <= high ? -1 : 0;
}

void EDITTEXT(std::string& text, int row, int column, int colour, char low, char high, const std::string& allowed,
              const std::string& ending, int& option)
{
    // The option bits are read before the ending key is stored over them.
    option = edit_line(text, row, column, colour, ending, option, [&](char c) {
        if (!allowed.empty())
            return allowed.find(c) != std::string::npos;
        return c >= low && c <= high;
    });
}

void EDITNUM(const std::string& label, int label_colour, std::string& value, int row, int column, int colour,
             int decimals, char low, char high, const std::string& allowed, int& option)
{
    ul_printat(label, row, column, label_colour);
    const int field = column + static_cast<int>(label.size());
    // A text field has decimals 0 or below, and the same number then serves as RANGECHK's mode, so
    // -1 makes `allowed` a list of refused characters. Number fields pass over low, high and
    // allowed.
    if (decimals <= 0) {
        option = edit_line(value, row, field, colour, "", option,
                           [&](char c) { return RANGECHK(c, decimals, allowed, low, high) == -1; });
        return;
    }
    option = edit_number(value, row, field, colour, decimals, option);
}

void editnum_key(int key, std::string& value, int row, int column, int colour, int decimals, int& option)
{
    option = edit_number(value, row, column, colour, decimals, option, key);
}
