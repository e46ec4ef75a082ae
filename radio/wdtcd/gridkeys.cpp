// The grid's keys and the time entry of a typed row.
#include <cctype>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/dptext.h"
#include "radio/shared/edit.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcd/wdtcd.h"

namespace {

// Must equal the text grid_empty gives typed rows, since a row without a time is recognised by
// comparing with it.
constexpr const char* kEmptyText = "    -     ";

// Turns the option EDITTEXT ends with into a key code comparable with the CK_ constants. A field
// typed to its end counts as Enter; Esc, Enter and Tab pass unchanged, and the rest are moved up
// by CK_EXT.
int ended(int option)
{
    if (option == ED_TYPED)
        return CK_ENTER;
    if (option == CK_ESC || option == CK_ENTER || option == CK_TAB)
        return option;
    return CK_EXT + option;
}

// A time without any X is enough to make a row used, so the cursor can still reach it.
bool typed_used(const DpGrid& g, int row) { return g.word[row] != 0 || g.text[row] != kEmptyText; }

// The last row the cursor may reach: the fixed rows and the typed rows in
// use, and one typed row more.
int last_row(const DpGrid& g)
{
    // Unused rows in between don't stop the search: with rows 13 and 15 in use the answer is 16,
    // and with no typed row in use it is 13.
    int last = DP_FIXED_ROWS;
    for (int r = DP_FIXED_ROWS + 1; r <= DP_ROWS; ++r)
        if (typed_used(g, r))
            last = r;
    return last < DP_ROWS ? last + 1 : DP_ROWS;
}

// "10p" as hour and letter; false for another text.
bool parse_time(const std::string& field, int* hour, char* letter)
{
    // Digits must come before the letter, and only blanks may follow it: " 6a" gives 6 and 'a',
    // while "1p0" is refused.
    std::string digits;
    char l = 0;
    for (char c : field) {
        if (std::isdigit(static_cast<unsigned char>(c)) && l == 0)
            digits += c;
        else if (c != ' ' && l == 0)
            l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (c != ' ')
            return false;
    }
    // Checked before std::stoi, which would throw on an empty string; two digits at most also keep
    // the number in range.
    if (digits.empty() || digits.size() > 2 || l == 0)
        return false;
    *hour = std::stoi(digits);
    *letter = l;
    // Twelve o'clock has letters of its own, so "12a" becomes 12m and "12p" becomes 12n before
    // time_ok sees them.
    if (*hour == 12 && *letter == 'a')
        *letter = 'm';
    if (*hour == 12 && *letter == 'p')
        *letter = 'n';
    return time_ok(*hour, *letter);
}

// Gives three characters, as the edit field needs: 6 and 'a' become " 6a", and hour 0, meaning not
// set, becomes blanks. The hour must have no more than two digits, or the padding length would
// wrap round.
std::string time_text(int hour, char letter)
{
    if (hour == 0)
        return "   ";
    std::string h = std::to_string(hour);
    return std::string(2 - h.size(), ' ') + h + letter;
}

bool leaves_entry(int key, bool start)
{
    return key == CK_HOME || key == CK_CTRL_HOME || key == CK_END || key == CK_UP || key == CK_DOWN ||
           key == CK_SHIFT_TAB || key == CK_F10 || key == CK_ESC || (start && key == CK_LEFT);
}

// Index 9 is the last of a typed text's ten characters, the place of the "+". Two joined rows
// above mean this row is the third part, which ends the run: with "+" on rows 13 and 14, row 15
// can't take one.
bool both_plus_above(const DpGrid& g, int row)
{
    auto plus = [&](int r) { return r > DP_FIXED_ROWS && g.text[r][9] == '+'; };
    return plus(row - 1) && plus(row - 2);
}

}  // namespace

// Asks for start, end and "+" in turn, working on a copy of the row's parts. The row's text is
// replaced only once both times are accepted, so leaving earlier keeps the old text.
int dp_type_time(const BuyCommon& b, DpGrid* g, int row, int line)
{
    const int high = 112 + b.colour_set, normal = 16 * b.colour_set + 7;
    DpParts parts;
    std::string text = g->text[row];
    // The last argument sets the direction: 1 splits the text into parts, 0 further down builds
    // the text from them.
    DPTEXT(text, parts, 1);
    int part = 0;   // 0 start, 1 end, 2 the "+"
    int key = CK_ENTER;
    while (part < 3) {
        if (part < 2) {
            PROMPT(part == 0 ? "Enter a starting time for this daypart." : "Enter an ending time for this daypart.");
            // The text is shown from column 9, so its end time at index 6 falls on column 15 and
            // its "+" at index 9 on column 18.
            const int col = part == 0 ? 9 : 15;
            const std::string before = time_text(part == 0 ? parts.start_hour : parts.end_hour,
                                                 part == 0 ? parts.start_letter : parts.end_letter);
            std::string field = before;
            int option = ED_CTRLHOME;
            EDITTEXT(field, line, col, high, ' ', '~', "0123456789MNmnAPap", "MNmnAPap", option);
            key = ended(option);
            // A field left as it was, or blanked, lets the leaving keys end the entry; an edited
            // one must first parse as a time.
            const bool unchanged = field == before || field.find_first_not_of(' ') == std::string::npos;
            if (leaves_entry(key, part == 0) && unchanged) {
                if (part == 1 && key == CK_LEFT) {
                    part = 0;
                    continue;
                }
                break;
            }
            int hour = 0;
            char letter = 0;
            if (!parse_time(field, &hour, &letter))
                continue;   // asked again
            // The new time is tried in a copy, so a refused range leaves the last good pair in
            // place. With 1a as the start, an end of 7a fails range_ok and the end is asked again.
            // While the other end is still 0 there is no range to check.
            DpParts next = parts;
            (part == 0 ? next.start_hour : next.end_hour) = hour;
            (part == 0 ? next.start_letter : next.end_letter) = letter;
            if (next.start_hour != 0 && next.end_hour != 0 &&
                !range_ok(next.start_hour, next.start_letter, next.end_hour, next.end_letter))
                continue;
            parts = next;
            ul_printat(time_text(hour, letter), line, col, normal);
            ++part;
            continue;
        }
        // A join needs a next row and no more than one X in either row, the same limit grid_toggle
        // answers with DPX_ONEX. The test against DP_ROWS comes first so that row + 1 stays inside
        // the grid.
        const bool may_join = row < DP_ROWS && row_x_count(*g, row) <= 1 && row_x_count(*g, row + 1) <= 1 &&
                              !both_plus_above(*g, row);
        PROMPT(may_join ? "Press <+> for a combined daypart, F10 to accept this daypart."
                        : "Press F10 to accept this daypart.");
        // Where joining isn't allowed the field starts blank, so accepting it drops a "+" the row
        // had before.
        std::string field = parts.combined != 0 && may_join ? "+" : " ";
        int option = 0;
        EDITTEXT(field, line, 18, high, ' ', '~', may_join ? "+ " : " ", "", option);
        key = ended(option);
        if (key == CK_ESC)
            break;
        parts.combined = field == "+" ? -1 : 0;
        ++part;
    }
    // Part 2 means Esc at the "+" question: both times are kept and the old "+" state stays.
    // `changed` is set only for a different text, since it makes the caller rebuild the
    // definitions.
    if (part >= 2) {
        std::string rebuilt;
        DPTEXT(rebuilt, parts, 0);
        if (rebuilt != g->text[row]) {
            g->text[row] = rebuilt;
            g->changed = true;
        }
    }
    // Shows the stored text again, which wipes out a half-typed time after an entry was left.
    ul_printat(g->text[row], line, 9, normal);
    PROMPT("Use arrows to move to day/time choice, type 'X', then press F10");
    return key;
}

// Each pass scrolls, draws the rows, opens the time entry if the cursor's row needs it, and
// otherwise handles one key. Changes go straight into the grid; turning them into definitions is
// left to the caller.
int dp_grid(BuyCommon* b, DpGrid* g, DpCursor* c)
{
    PROMPT("Use arrows to move to day/time choice, type 'X', then press F10");
    bool message = false;
    auto limit = [&](const char* text) {
        ul_printat(text, 25, 1, 7);
        message = true;
    };
    for (;;) {
        // Moves the window just far enough to show the cursor's row: row 20 with top 1 gives top
        // 8, which shows rows 8-20.
        if (c->row < c->top)
            c->top = c->row;
        if (c->row >= c->top + DP_VISIBLE)
            c->top = c->row - DP_VISIBLE + 1;
        dp_rows(*b, *g, *c);
        // A typed row without its time gets it first.
        if (c->row > DP_FIXED_ROWS && (c->column < 0 || g->text[c->row] == kEmptyText)) {
            const int key = dp_type_time(*b, g, c->row, 8 + c->row - c->top);
            // Column -1 asks for the time entry, so it must be reset or the entry would open again
            // on the next pass.
            c->column = 0;
            if (key == CK_ESC || key == CK_F10)
                return key;
            // Left without a time: the cursor goes back to the row above.
            if (g->text[c->row] == kEmptyText) {
                // Moving off the empty row is needed, because staying would reopen its time entry
                // at once. From row 13 this leads to fixed row 12.
                c->row = key == CK_HOME ? 1 : c->row - 1;
                if (key == CK_CTRL_HOME) {
                    *g = grid_empty();
                    // The assignment replaced the flag along with the grid, so it has to be set
                    // afterwards.
                    g->changed = true;
                    *c = DpCursor{};
                }
            }
            continue;
        }
        const int key = con_getkey();
        // A limit message stays until the next key; twenty blanks cover the longest, "At Bottom of
        // Form." with 18 characters.
        if (message) {
            ul_printat(std::string(20, ' '), 25, 1, 7);
            message = false;
        }
        const int last = last_row(*g);
        if (key == CK_UP) {
            if (c->row == 1)
                limit("At Top of Form.");
            else
                --c->row;
        } else if (key == CK_DOWN) {
            if (c->row >= last)
                limit("At Bottom of Form.");
            else
                ++c->row;
        } else if (key == CK_HOME) {
            c->row = 1;
            c->column = 0;
            limit("At Top of Form.");
        } else if (key == CK_END) {
            c->row = last > DP_FIXED_ROWS + 1 ? last - 1 : DP_FIXED_ROWS;
        } else if (key == CK_TAB || key == CK_ENTER || key == CK_RIGHT) {
            // Past the last column the cursor goes on to the first column of the next row, and in
            // the last row it stays where it is.
            if (c->column < DP_GROUPS - 1)
                ++c->column;
            else if (c->row < last) {
                ++c->row;
                c->column = 0;
            }
        } else if (key == CK_LEFT || key == CK_SHIFT_TAB) {
            // On a typed row, Left from the first column goes to the time text, not to the row
            // above; this test must stay ahead of the one for row > 1.
            if (c->column > 0)
                --c->column;
            else if (c->row > DP_FIXED_ROWS)
                c->column = -1;
            else if (c->row > 1) {
                --c->row;
                c->column = DP_GROUPS - 1;
            }
        } else if (key == 'X' || key == 'x' || key == CK_SPACE || key == CK_DEL) {
            // Column -1 was dealt with by the time entry above, so the toggle gets 0-5. Only Del
            // asks for clearing alone; X and the space bar switch the mark.
            const int rc = grid_toggle(g, c->row, c->column, key == CK_DEL);
            if (rc == DPX_LIMIT)
                MESSAGE(DPX_LIMITTEXT);
            else if (rc == DPX_ONEX)
                MESSAGE(DPX_ONEXTEXT);
        } else if (key == CK_CTRL_HOME) {
            *g = grid_empty();
            g->changed = true;
            *c = DpCursor{};
        } else if (key == CK_F10 || key == CK_ESC) {
            return key;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
    }
}
