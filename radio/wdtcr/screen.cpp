// The STATION RANKING screen: frame, headings, the ranked list 12 entries a
// page, its keys, the format field and the choice of the ranking column.
#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/edit.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/schedzones.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcr/wdtcr.h"

namespace {

constexpr int kPage = 12;
constexpr int kFormat = 27;
const char* const kBar = "\xB3";

std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Attributes are 16 times the background plus the foreground. With colour_set 1, normal is 23,
// frame 27 and marked 113, where the set's colour becomes the foreground on light grey.
int normal(const BuyCommon& b) { return 16 * b.colour_set + 7; }
int frame(const BuyCommon& b) { return 16 * b.colour_set + 11; }
int marked(const BuyCommon& b) { return 112 + b.colour_set; }

const char* area_word(int area) { return area == 2 ? "  ADI" : area == 3 ? "  TSA" : "Metro"; }

// Screen row of a list position. A list of more than six has a gap at row 14 after its sixth line:
// offset 5 lands on row 13, offset 6 on 15 and offset 11 on 20.
int row_of(const RankWork& w, const RankScreen& s, int pos)
{
    const int i = pos - s.top;
    return 8 + i + (i >= 6 && w.list.size() > 6 ? 1 : 0);
}

std::string ranked_on(const RankWork& w)
{
    if (w.columns.empty())
        return "";
    const RColumn& c = w.columns[static_cast<size_t>(w.rank_code)];
    const std::string area = c.area == 2 ? "ADI " : c.area == 3 ? "TSA " : "Metro ";
    switch (c.kind) {
    case COL_RTG: return area + "Rtg";
    case COL_HUN: return area + "'00";
    case COL_CUME: return "Cume";
    default: return c.area == 1 ? "County #1" : "County #2";
    }
}

// Draws both heading rows of one column, reversed when `on`. For a county column c.area is the
// group, 1 or 2, not a survey area.
void heading(const BuyCommon& b, const RColumn& c, bool on)
{
    const int attr = on ? marked(b) : normal(b);
    switch (c.kind) {
    case COL_RTG:
    case COL_HUN:
        ul_printat(area_word(c.area), 6, c.col, attr);
        ul_printat(c.kind == COL_RTG ? "  Rtg" : "  '00", 7, c.col, attr);
        break;
    case COL_CUME:
        ul_printat(c.area == 2 ? "   ADI" : c.area == 3 ? "   TSA" : " Metro", 6, c.col, attr);
        ul_printat("  Cume", 7, c.col, attr);
        break;
    default:
        ul_printat("Cum Rtg", 6, c.col, attr);
        ul_printat(c.area == 1 ? "Cnty #1" : "Cnty #2", 7, c.col, attr);
        break;
    }
}

std::string figure(const RankWork& w, const RColumn& c, int e)
{
    const size_t i = static_cast<size_t>(e);
    switch (c.kind) {
    case COL_RTG: return " " + FNFMT(w.rating[static_cast<size_t>(c.area)][i], "##.#");
    case COL_HUN: return FNFMT(w.aqh[static_cast<size_t>(c.area)][i], "#####");
    case COL_CUME: return " " + FNFMT(w.cume[i], "#####");
    default: return FNFMT(w.county[static_cast<size_t>(c.area)][i], "#####.#");
    }
}

// A bar stands one cell left of its column. The first statistic column adds none, as the loop
// starts at 1, and county columns are left without.
std::vector<int> bars(const RankWork& w)
{
    std::vector<int> v = {6, 16};
    for (size_t k = 1; k < w.columns.size(); ++k)
        if (w.columns[k].kind != COL_COUNTY)
            v.push_back(w.columns[k].col - 1);
    v.push_back(w.format_col - 1);
    return v;
}

void entry_row(const BuyCommon& b, const RankWork& w, const RankScreen& s, int pos)
{
    const int row = row_of(w, s, pos);
    // The row is wiped and its bars redrawn before the position is tested, so rows past the end of
    // a short list come out empty instead of keeping old text.
    ul_printat(std::string(78, ' '), row, 2, normal(b));
    for (const int x : bars(w))
        ul_printat(kBar, row, x, normal(b));
    if (pos < 0 || pos >= static_cast<int>(w.list.size()))
        return;
    const int e = w.list[static_cast<size_t>(pos)];
    // Takes characters 3 to 5 of the rank text, which must be at least two long or substr throws.
    ul_printat(" " + w.ranks[static_cast<size_t>(pos)].substr(2, 3), row, 2, normal(b));
    const bool on = s.selected[static_cast<size_t>(e)];
    ul_printat(pad(b.call_letters[static_cast<size_t>(e)], 9), row, 7, on ? marked(b) : normal(b));
    // station_formats is read for entries up to BUY_MAXSTATIONS; a higher entry shows a blank
    // format.
    ul_printat(pad(e <= BUY_MAXSTATIONS ? b.station_formats[static_cast<size_t>(e)] : "", kFormat), row, w.format_col,
               normal(b));
    for (const RColumn& c : w.columns)
        ul_printat(figure(w, c, e), row, c.col, normal(b));
}

void page(const BuyCommon& b, const RankWork& w, const RankScreen& s)
{
    for (int i = 0; i < kPage; ++i)
        entry_row(b, w, s, s.top + i);
    if (w.list.size() > 6)
        ul_printat(std::string(78, ' '), 14, 2, normal(b));
}

void place_cursor(const RankWork& w, const RankScreen& s)
{
    if (w.list.empty())
        return;
    // con_setcursor counts from 0 where ul_printat counts from 1, hence the 1 taken off; 6 is the
    // call letters' column 7.
    con_setcursor(row_of(w, s, s.cursor) - 1, s.field == 0 ? 6 : w.format_col - 1);
    con_cursorshape(6, 7);
    con_cursorvisible(true);
}

// Moves the cursor to `pos`, the page following it a row at a time.
void go(const BuyCommon& b, const RankWork& w, RankScreen* s, int pos)
{
    s->cursor = pos;
    if (pos < s->top || pos >= s->top + kPage) {
        // Shifts the page just enough: from top 0, position 12 gives top 1. A move within the page
        // redraws nothing.
        s->top = pos < s->top ? pos : pos - kPage + 1;
        page(b, w, *s);
    }
}

// Edits one format in place and gives back the key that ended the edit, so rank_keys() can act on
// it as if it had been pressed in the list.
int edit_format(BuyCommon* b, const RankWork& w, const RankScreen& s)
{
    const int e = w.list[static_cast<size_t>(s.cursor)];
    if (e > BUY_MAXSTATIONS)
        return CK_ESC;
    std::string allowed;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '"')
            allowed += c;
    std::string text = pad(b->station_formats[static_cast<size_t>(e)], kFormat);
    int option = ED_FIRSTCLEARS | ED_PAGES | ED_F2F5;
    // option takes the edit flags in and brings the ending key out.
    EDITTEXT(text, row_of(w, s, s.cursor), w.format_col, marked(*b), ' ', '~', allowed, "", option);
    b->station_formats[static_cast<size_t>(e)] = FNTRIM(text, 0);
    ul_printat(pad(b->station_formats[static_cast<size_t>(e)], kFormat), row_of(w, s, s.cursor), w.format_col,
               normal(*b));
    // Esc, Enter and Tab come back as their ASCII codes and pass unchanged. ED_TYPED counts as
    // Tab, which returns the cursor to the station; other values get CK_EXT added to match the
    // console's key codes.
    if (option == 27 || option == 13 || option == 9)
        return option;
    if (option == ED_TYPED)
        return CK_TAB;
    return CK_EXT + option;
}

void free_memory()
{
    // 160 bytes hold 80 cells of character and attribute. The window covers row 1, so it is closed
    // before the row is put back. The figures shown are fixed text, not measured.
    std::string under(160, ' ');
    ul_saverow(under, 1, 1, 0);
    OPENWIN(14, 1, 28, 1, 52, 0, 1);
    ul_printat(" 655360 524288 131072 ", 1, 29, 15);
    DELAY(1.9);
    CLOSEWIN();
    ul_restrow(under, 1, 1, 0);
}

}  // namespace

int selected_count(const RankScreen& s) { return static_cast<int>(std::count(s.selected.begin(), s.selected.end(), true)); }

void rank_draw(const BuyCommon& b, const RankWork& w, const std::vector<DaypartEntry>& e, const RankScreen& s)
{
    ul_scrollup(1, 1, 1, 80, 0);
    ul_scrollup(2, 1, 25, 80, 0);
    OPENWIN(14, 2, 1, 21, 80, 2, 1);
    ul_printat("STATION RANKING", 3, 34, frame(b));
    const size_t len = b.market_name.size();
    // The label shrinks as the name grows: 21 characters plus "Market: " make 29, 25 plus "Mkt: "
    // make 30 and 26 plus "Mkt:" make 30, so these end by column 32, before the title at 34.
    const std::string market = len == 26 ? "Mkt:" + b.market_name : len >= 22 ? "Mkt: " + b.market_name
                                                                             : "Market: " + b.market_name;
    ul_printat(market, 3, 3, normal(b));
    const std::string period = "Period: " + (b.book.size() == 22 ? b.book.substr(3) : b.book);
    // Right-aligned to end in column 71: a text of 20 characters starts at 52.
    ul_printat(period, 3, std::max(1, 72 - static_cast<int>(period.size())), normal(b));
    const int d = entry_of(e, b.current_daypart);
    ul_printat("Ranked on: " + ranked_on(w) + "   Daypart: " + (e.empty() ? "" : e[static_cast<size_t>(d)].text), 4, 3,
               normal(b));
    bool counties = false;
    for (const RColumn& c : w.columns)
        counties = counties || c.kind == COL_COUNTY;
    // County figures do not follow the current daypart, so their own period and audience stand
    // above them.
    if (counties)
        ul_printat("M-Su 6-Mid P12+", 5, 64, normal(b));
    ul_printat("Rnk", 7, 3, normal(b));
    ul_printat("Stations ", 7, 7, normal(b));
    for (size_t k = 0; k < w.columns.size(); ++k)
        heading(b, w.columns[k], static_cast<int>(k) == w.rank_code);
    ul_printat("          Format           ", 7, w.format_col, normal(b));
    for (const int x : bars(w)) {
        ul_printat(kBar, 6, x, normal(b));
        ul_printat(kBar, 7, x, normal(b));
    }
    page(b, w, s);
    PROMPT(std::string("Press an arrow or function key, <Spacebar> ") + "to (de)select a station");
    KEYLINE(2);
}

int rank_keys(BuyCommon* b, const RankWork& w, RankScreen* s)
{
    const int n = static_cast<int>(w.list.size());
    for (;;) {
        place_cursor(w, *s);
        // In the format field the edit supplies the key. An empty list goes to con_getkey()
        // instead, as there is no entry to edit.
        const int key = s->field == 1 && n > 0 ? edit_format(b, w, *s) : con_getkey();
        switch (key) {
        case CK_SPACE: {
            if (n == 0 || s->field != 0)
                break;
            const int entry = w.list[static_cast<size_t>(s->cursor)];
            const bool on = s->selected[static_cast<size_t>(entry)];
            // The limit stops new marks only; a mark can still be taken off at the full count.
            if (!on && selected_count(*s) >= CR_MAXSELECTED) {
                MESSAGE(CR_FULL);
                break;
            }
            s->selected[static_cast<size_t>(entry)] = !on;
            // Kept in step at once; the station numbers themselves are written by store() when the
            // list is left.
            b->n_selected = static_cast<int16_t>(selected_count(*s));
            entry_row(*b, w, *s, s->cursor);
            break;
        }
        case CK_TAB:
        case CK_SHIFT_TAB:
        case CK_LEFT:
        case CK_RIGHT: s->field = 1 - s->field; break;
        case CK_ENTER:
        case CK_DOWN:
            if (s->cursor + 1 < n)
                go(*b, w, s, s->cursor + 1);
            else
                MESSAGE("At bottom of form. ");
            break;
        case CK_UP:
            if (s->cursor > 0)
                go(*b, w, s, s->cursor - 1);
            else
                MESSAGE("At top of form.    ");
            break;
        case CK_PGUP:
            if (s->top == 0) {
                MESSAGE("First page of form.");
            } else {
                // go() can scroll by single rows, so top need not be a multiple of 12: from 5 a
                // page up stops at 0 instead of -7.
                s->top = std::max(0, s->top - kPage);
                s->cursor = s->top;
                page(*b, w, *s);
            }
            break;
        case CK_PGDN:
            // The last page is the one that shows the final entry. With 13 entries and top 0, 12
            // is below 13, so there is a next page, holding one entry.
            if (s->top + kPage >= n) {
                MESSAGE("Last page of form. ");
            } else {
                s->top += kPage;
                s->cursor = s->top;
                page(*b, w, *s);
            }
            break;
        case CK_HOME:
            if (n > 0)
                go(*b, w, s, 0);
            break;
        case CK_END:
            if (n > 0)
                go(*b, w, s, n - 1);
            break;
        case CK_CTRL_Z: free_memory(); break;
        case CK_ALT_F10: QUITASK(); break;
        case CK_ESC:
        case CK_F10:
        case CK_F1 + 1:
        case CK_F1 + 2:
        case CK_F1 + 3:
        case CK_F1 + 4: con_cursorvisible(false); return key;
        default: con_tone(200, 2); break;
        }
    }
}

// The move is tried on `at`, a copy of the index, and w stays unchanged; the caller sets the new
// column from the code returned. -1 stands for Esc or no columns.
int rank_choose(const BuyCommon& b, const RankWork& w)
{
    if (w.columns.empty())
        return -1;
    PROMPT(std::string("Use arrows to move to ranking columm choice, then press ") + ENTER_SIGN + " to select");
    int at = w.rank_code;
    int result = -1;
    for (;;) {
        for (size_t k = 0; k < w.columns.size(); ++k)
            heading(b, w.columns[k], static_cast<int>(k) == at);
        const int key = con_getkey();
        const int count = static_cast<int>(w.columns.size());
        if (key == CK_LEFT || key == CK_SHIFT_TAB) {
            // Adding count first keeps the remainder positive: with 4 columns, going left from 0
            // gives 3.
            at = (at + count - 1) % count;
        } else if (key == CK_RIGHT || key == CK_TAB) {
            at = (at + 1) % count;
        } else if (key == CK_ENTER || key == CK_F10) {
            result = w.columns[static_cast<size_t>(at)].code();
            break;
        } else if (key == CK_ESC) {
            break;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
    }
    // Puts the highlight back on the old column, which is right after Esc; after a choice the
    // caller redraws with the new one.
    for (size_t k = 0; k < w.columns.size(); ++k)
        heading(b, w.columns[k], static_cast<int>(k) == w.rank_code);
    PROMPT(std::string("Press an arrow or function key, <Spacebar> ") + "to (de)select a station");
    return result;
}
