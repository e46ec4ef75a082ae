// The header fields: service, market, book, flight, days-weeks, areas,
// primary area, demographics, the names, the county analysis.
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/bookentry.h"
#include "radio/shared/demoentry.h"
#include "radio/shared/edit.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/market.h"
#include "radio/shared/picklist.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtch/flight.h"
#include "radio/wdtch/navigate.h"
#include "radio/wdtch/wdtch.h"

namespace {

// Only blanks at the end are cut; leading ones stay, and a text of nothing but blanks comes back
// empty. The edited texts are padded to the field's width, so they pass through here before they
// are compared or stored.
std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// Adding n blanks before the cut makes the result exactly n characters: a shorter text is filled
// up, a longer one loses its end.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// The keys that end a field with its value taken. Esc and Ctrl-Home are left out on purpose: the
// callers test them separately.
bool leaves(int key)
{
    return key == CK_ENTER || key == CK_TAB || key == CK_F10 || key == CK_UP || key == CK_DOWN || key == CK_LEFT ||
           key == CK_RIGHT || key == CK_HOME || key == CK_END || key == CK_SHIFT_TAB;
}

// After a change of service, market or book: the survey's selection and
// costs cleared, the areas and county files taken again.
void survey_changed(BuyCommon* b, Header* h, bool counties)
{
    hdr_clear_survey(b, counties);
    // With `counties` false the mark keeps its value. With true it is dropped, and fld_market then
    // looks the code up again even when the same number is entered.
    h->market_checked = h->market_checked && !counties;
    hdr_areas(b, h, hdr_area_prefix(*b));
    hdr_county_files(b, h);
    hdr_show_areas(*b, *h);
    hdr_show_primary(*b);
    hdr_show_county(*b, *h);
}

// The first three characters of file_base are the market's code, the same three that fld_market
// replaces.
std::string code_of(const BuyCommon& b) { return b.file_base.substr(0, 3); }

}  // namespace

// Turns the option an edit call leaves behind into a key code the fields can compare. ED_TYPED
// counts as Enter, and Esc, Enter and Tab pass unchanged. Every other value is taken as an
// extended key's number, so 59 comes out as CK_EXT + 59, the F1 test of the market and book
// fields.
int hdr_ended(int option)
{
    if (option == ED_TYPED)
        return CK_ENTER;
    if (option == CK_ESC || option == CK_ENTER || option == CK_TAB)
        return option;
    return CK_EXT + option;
}

int fld_service(BuyCommon* b, Header* h)
{
    PROMPT("Press [Space Bar] to change service.  Press Enter when done.");
    // The toggling works on this copy. b->service is written only when the field is left with a
    // leaving key, so Esc and Ctrl-Home keep the old service.
    std::string shown = b->service;
    for (;;) {
        ul_printat(" " + pad(shown, 8) + " ", 5, 17, hdr_high(*b));
        const int key = con_getkey();
        if (key == 'A' || key == 'a') {
            shown = "Arbitron";
        } else if (key == 'B' || key == 'b') {
            // The blanks bring the name to eight characters, the length of "Arbitron". They are
            // stored with the service, which is why tests for Birch look at the first five
            // characters only.
            shown = "Birch   ";
        } else if (key == CK_SPACE) {
            shown = shown == "Arbitron" ? "Birch   " : "Arbitron";
        } else if (key == CK_ESC || key == CK_CTRL_HOME) {
            return key;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else if (leaves(key)) {
            // Checked even when the service is unchanged. On refusal the loop goes on with the
            // choice still shown, so the user can toggle back.
            if (!service_present(h->surveys, shown.rfind("Birch", 0) == 0)) {
                MESSAGE("No surveys present from the new service. ");
                continue;
            }
            if (shown != b->service) {
                b->service = shown;
                // The area must be set before hdr_letter and survey_changed run, as both work from
                // the block.
                if (hdr_birch(*b))
                    b->primary_area = AREA_METRO;
                // survey_changed is called with `counties` false and would leave the mark
                // standing, so it is dropped here: the same market number must be looked up again
                // under the new service.
                h->market_checked = false;
                hdr_letter(b);
                survey_changed(b, h, false);
            }
            return key;
        } else {
            con_tone(200, 2);
        }
    }
}

// Loops until a market with at least one book of the service is accepted or the field is left. A
// number reaches the book check in one of two ways: picked from the help, or typed and looked up.
int fld_market(BuyCommon* b, Header* h)
{
    PROMPT("Type 3-digit Market Code, press Enter when done. F1 key for market help.");
    const bool birch = hdr_birch(*b);
    // The number on entry, not the last one tried. Several codes may be stored in turn inside the
    // loop, and the survey is cleared only if the final one differs from this.
    const int before = b->market_number;
    bool from_help = false;
    for (;;) {
        std::string value = FNMASK(b->market_number, "###");
        // The first digit starts the code afresh, so that three digits make it.
        int option = ED_F1 | ED_CTRLHOME | ED_FIRSTCLEARS;
        EDITNUM("", hdr_normal(*b), value, 6, 17, hdr_high(*b), 1, '0', '9', "0123456789", option);
        const int key = hdr_ended(option);
        // An empty field gives 0 here, which the shortcut below refuses, so it goes through the
        // lookup like any other code.
        const int typed = std::atoi(trimmed(value).c_str());
        // These keys drop the typed digits and show the stored market again. Down, Right, Enter
        // and Tab take the code instead.
        if (key == CK_ESC || key == CK_UP || key == CK_LEFT || key == CK_SHIFT_TAB || key == CK_CTRL_HOME) {
            hdr_show_market(*b);
            return key;
        }
        if (key == CK_EXT + 59) {   // F1
            int number = b->market_number;
            std::string name, code;
            WAITFLAG();
            const int rc = MARKETHELP(b->data_dir, birch, b->colour_set, &number, &name, &code);
            ul_printat("    ", 1, 77, 7);
            if (rc == MKT_NOFILE || rc == MKT_EMPTY) {
                MESSAGE("Market file missing!");
                return key;
            }
            // The help was left without a choice, so the field is offered again with the old
            // number.
            if (rc == MKT_LEFT)
                continue;
            b->market_number = static_cast<int16_t>(number);
            b->market_name = name;
            // Only the market's three characters change; the rest of the name still belongs to the
            // former book until one is chosen.
            b->file_base.replace(0, 3, code);
            // Spares the second lookup: the field comes round again showing this number, and the
            // Enter that confirms it matches `typed` and goes straight on to the book check.
            from_help = true;
        } else if (from_help && typed == b->market_number) {
            // the market chosen from the help, taken with its Enter
        } else if (typed == b->market_number && h->market_checked && typed != 0) {
            return key;
        } else {
            WAITFLAG();
            RadioMarket m;
            const int rc = market_lookup(b->data_dir, typed, &m);
            ul_printat("    ", 1, 77, 7);
            if (rc == MKT_NOFILE || rc == MKT_EMPTY) {
                MESSAGE("Market file missing!");
                return key;
            }
            if (rc == MKT_UNKNOWN) {
                MESSAGE("Invalid market number.");
                b->market_number = 0;
                b->market_name.clear();
                hdr_show_market(*b);
                continue;
            }
            b->market_number = static_cast<int16_t>(m.number);
            b->market_name = rmkt_name(m, birch);
            b->file_base.replace(0, 3, m.code);
        }
        hdr_show_market(*b);
        const std::vector<std::string> books = market_books(h->surveys, code_of(*b), birch);
        if (books.empty()) {
            MESSAGE("No books are present for this service and market. Enter new market code.");
            from_help = false;
            continue;
        }
        // With a single book there is nothing to choose, so its whole base name is taken now. Its
        // description is read later, by take_book in the book field.
        if (books.size() == 1)
            b->file_base = books[0];
        if (from_help && key == CK_EXT + 59)
            continue;   // offered again with the chosen market
        h->market_checked = true;
        if (b->market_number != before)
            survey_changed(b, h, true);
        return key;
    }
}

namespace {

// The found survey taken as the book: its description, the market name of
// its control file, its area, and what a changed book clears.
void take_book(BuyCommon* b, Header* h, const std::string& base)
{
    std::string market, description;
    book_describe(b->data_dir + base + ".arb", &market, &description);
    // The name alone is not enough: fld_market may already have put the only book's name into
    // file_base while b->book still describes the former one. The differing description then shows
    // the change.
    const bool changed = base != b->file_base || description != b->book;
    b->file_base = base;
    b->book = description;
    // A control file that gives no market name leaves the present one standing.
    if (!market.empty())
        b->market_name = market;
    if (changed) {
        // The eighth character of the base name is the area letter, so the name must have at least
        // eight. A letter that stands for no area falls back to metro.
        b->primary_area = static_cast<int16_t>(letter_area(base[7]) == AREA_NONE ? AREA_METRO : letter_area(base[7]));
        hdr_letter(b);
        survey_changed(b, h, true);
    }
    hdr_show_market(*b);
}

}  // namespace

// A single book is taken without asking. Otherwise the typed text is parsed and matched against
// the market's books, or one is picked with F1, until a survey is found or the field is left.
int fld_book(BuyCommon* b, Header* h)
{
    const bool birch = hdr_birch(*b);
    const std::vector<std::string> books = market_books(h->surveys, code_of(*b), birch);
    if (books.size() == 1) {
        PROMPT("The book shown is the only book available.  Press Enter to continue.");
        // Taken before any key is read, so leaving with Esc keeps the book as well.
        take_book(b, h, books[0]);
        hdr_show_book(*b, true);
        for (;;) {
            const int key = con_getkey();
            if (key == CK_ALT_F10) {
                QUITASK();
            } else if (leaves(key) || key == CK_ESC || key == CK_CTRL_HOME) {
                hdr_show_book(*b, false);
                return key;
            } else {
                MESSAGE("Book cannot be changed, since only one book is available for this market.");
            }
        }
    }
    PROMPT("Enter season, year, and multi-book average.  F1 key for book help.");
    for (;;) {
        std::string text = pad(b->book, 22);
        int option = ED_F1 | ED_CTRLHOME | ED_FIRSTCLEARS;
        EDITTEXT(text, 8, 17, hdr_high(*b), ' ', 'z', "", "", option);
        const int key = hdr_ended(option);
        // The typed text is dropped; b->book is what gets shown.
        if (key == CK_ESC || key == CK_CTRL_HOME || key == CK_UP) {
            hdr_show_book(*b, false);
            return key;
        }
        if (key == CK_EXT + 59) {   // F1: the book help
            std::vector<std::string> items;
            // The items keep the order of `books`, because the picked number is used as an index
            // into it.
            for (const std::string& base : books)
                items.push_back(book_item(base));
            if (items.empty())
                continue;
            int mode = PICK_TAKES | PICK_BOOKS, number = 1;
            std::string keys = "WSFwsf";
            PICKLIST(mode, keys, number, items, b->colour_set);
            // PICKLIST hands its result back in `mode`; 13 is the Enter key, and with any other
            // value nothing is taken. `number` counts from 1, hence the minus 1.
            if (mode == 13)
                take_book(b, h, books[static_cast<size_t>(number - 1)]);
            // The field is offered again after the help. A picked book now stands in the text, and
            // Enter accepts it through the comparison below without parsing.
            continue;
        }
        // The text as it stands names the chosen survey already.
        if (trimmed(text) == trimmed(b->book) && survey_index(h->surveys, b->file_base) >= 0) {
            hdr_show_book(*b, false);
            return key;
        }
        BookChoice choice;
        if (const int rc = book_parse(text, &choice); rc != BOOK_OK) {
            MESSAGE(book_refusal(rc));
            // Clearing the description makes the field come back blank; file_base still names the
            // former survey.
            b->book.clear();
            continue;
        }
        const std::string base = book_find(code_of(*b), choice, birch, books);
        if (base.empty()) {
            MESSAGE(BOOK_NOSURVEY);
            b->book.clear();
            continue;
        }
        take_book(b, h, base);
        hdr_show_book(*b, false);
        return key;
    }
}

// Asks for the start, then the end, and writes to the block only when both are accepted, so Esc in
// either loop leaves the stored flight as it was. The unit follows from the length, or from
// fld_unit when the flight is short.
int fld_flight(BuyCommon* b, Header* h)
{
    const std::string allowed = "0123456789. /-";
    FlightDate start, end;
    std::string text = b->flight_text.substr(0, 8);
    int key = 0;
    for (;;) {
        PROMPT("Type beginning date of flight, then press Enter.");
        text = pad(text, 8);
        int option = ED_CTRLHOME;
        EDITTEXT(text, 10, 17, hdr_high(*b), ' ', '~', allowed, "", option);
        key = hdr_ended(option);
        if (key == CK_ESC || key == CK_CTRL_HOME) {
            hdr_show_flight(*b);
            return key;
        }
        if (flight_parse(text, &start))
            break;
        MESSAGE("Invalid date entered");
        text.clear();
    }
    ul_printat(flight_shown(start), 10, 17, hdr_normal(*b));
    // The stored text has the form "01/02/89-01/15/89": the start fills positions 0 to 7, the dash
    // is at 8 and the end begins at 9. The size test keeps substr from throwing on an empty or
    // shorter text.
    text = b->flight_text.size() > 9 ? b->flight_text.substr(9, 8) : "";
    long days = 0;
    for (;;) {
        PROMPT("Type ending date of flight, then press Enter.");
        text = pad(text, 8);
        int option = ED_CTRLHOME;
        EDITTEXT(text, 10, 26, hdr_high(*b), ' ', '~', allowed, "", option);
        key = hdr_ended(option);
        if (key == CK_ESC || key == CK_CTRL_HOME) {
            hdr_show_flight(*b);
            return key;
        }
        if (!flight_parse(text, &end)) {
            MESSAGE("Invalid date entered");
            text.clear();
            continue;
        }
        days = flight_days(start, end);
        // Both ends count, so a flight of one day gives 1 and an end before the start gives 0 or
        // less. Unlike an unreadable date, the text stays in the field to be corrected.
        if (days < 1) {
            MESSAGE("End flight date must be greater than or equal to start flight date.");
            continue;
        }
        // From 01/01/89, an end of 12/30/89 makes 364 days and passes; 12/31/89 makes 365 and is
        // refused.
        if (days > FLIGHT_MAXDAYS) {
            MESSAGE("Flight duration cannot be longer than 52 weeks.");
            continue;
        }
        break;
    }
    // Element 0 is unused; day, month and year sit in 1 to 3, where fld_unit reads them back.
    b->flight_start = {0, static_cast<int16_t>(start.day), static_cast<int16_t>(start.month),
                       static_cast<int16_t>(start.year)};
    b->flight_end = {0, static_cast<int16_t>(end.day), static_cast<int16_t>(end.month), static_cast<int16_t>(end.year)};
    b->flight_text = flight_shown(start) + "-" + flight_shown(end);
    hdr_show_flight(*b);
    // The dates must be stored before this point, because fld_unit works the length out again from
    // the block. Fourteen days go to the chooser; fifteen are settled here as 3 weeks.
    if (flight_short(days)) {
        // The chooser runs at once; the next move is from its field.
        h->field = F_UNIT;
        return fld_unit(b, h);
    }
    const int16_t weeks = static_cast<int16_t>(flight_weeks(days));
    // The spots are laid out by week or day, so they are cleared only when the unit or the count
    // changes. Going from 15 to 20 days keeps them, since both make 3 weeks.
    if (b->schedule_unit != 0 || b->n_weeks != weeks || b->n_days != 0)
        b->spots = Arr3<int16_t, 21, 26, 15>{};
    b->schedule_unit = 0;
    b->n_weeks = weeks;
    b->n_days = 0;
    hdr_show_unit(*b);
    return key;
}

int fld_unit(BuyCommon* b, Header* h)
{
    (void)h;
    PROMPT("Use the [Space Bar] to toggle, then press Enter.");
    const FlightDate s{b->flight_start[1], b->flight_start[2], b->flight_start[3]};
    const FlightDate e{b->flight_end[1], b->flight_end[2], b->flight_end[3]};
    // Taken from the stored dates, so the field also works when entered by itself, without
    // fld_flight before it.
    const long days = flight_days(s, e);
    bool in_days = b->schedule_unit == 1;
    OPENWIN(hdr_normal(*b), 11, 17, 11, 40, 0, 0);
    ul_printat("Choose --> ", 11, 17, hdr_normal(*b));
    int key = 0;
    for (;;) {
        ul_printat(" Weeks ", 11, 28, in_days ? hdr_normal(*b) : hdr_high(*b));
        ul_printat(" Days ", 11, 35, in_days ? hdr_high(*b) : hdr_normal(*b));
        key = con_getkey();
        if (key == CK_SPACE || key == CK_TAB || key == CK_LEFT || key == CK_RIGHT)
            in_days = !in_days;
        else if (key == 'W' || key == 'w')
            in_days = false;
        else if (key == 'D' || key == 'd')
            in_days = true;
        else if (key == CK_ENTER || key == CK_F10 || key == CK_ESC)
            break;
        else if (key == CK_ALT_F10)
            QUITASK();
        else
            con_tone(200, 2);
    }
    CLOSEWIN();
    if (key != CK_ESC) {
        const int16_t unit = in_days ? 1 : 0;
        // The count of the unit not chosen is set to 0. A flight of 10 days gives 2 weeks and 0
        // days, or 0 weeks and 10 days.
        const int16_t weeks = in_days ? 0 : static_cast<int16_t>(flight_weeks(days));
        const int16_t n_days = in_days ? static_cast<int16_t>(days) : 0;
        if (unit != b->schedule_unit || weeks != b->n_weeks || n_days != b->n_days)
            b->spots = Arr3<int16_t, 21, 26, 15>{};
        b->schedule_unit = unit;
        b->n_weeks = weeks;
        b->n_days = n_days;
    }
    hdr_show_unit(*b);
    // Esc drops only the toggle; the dates stored by fld_flight stay. The caller sees Enter, so
    // Esc here does not act as an Esc from the header field.
    return key == CK_ESC ? CK_ENTER : key;
}

// The choices are switched directly in the block, so leaving with Esc or Ctrl-Home does not bring
// back the former ones.
int fld_areas(BuyCommon* b, Header* h)
{
    PROMPT("Arrow keys move among statistics, [Space Bar] chooses.  Enter when done.");
    // Only areas the survey has get a row, so the cursor steps over the missing ones. With none at
    // all the field ends at once as if Enter was pressed.
    std::vector<int> rows;
    for (int a = 1; a <= 3; ++a)
        if (h->areas.on[a])
            rows.push_back(a);
    if (rows.empty())
        return CK_ENTER;
    size_t r = 0;
    int side = 0;   // 0 rating, 1 thousands
    auto& st = b->statistics;
    for (;;) {
        hdr_show_areas(*b, *h);
        con_cursorshape(3, 5);
        con_setcursor(4 + rows[r] - 1, (side == 0 ? 64 : 73) - 1);
        con_cursorvisible(true);
        const int key = con_getkey();
        // Cells 1 to 3 are the ratings of the three areas and 4 to 6 their thousands: area 2 in
        // the thousands column is 2 + 3 = 5.
        const size_t cell = static_cast<size_t>(rows[r] + 3 * side);
        if (key == CK_LEFT || key == CK_RIGHT) {
            side = 1 - side;
        } else if (key == CK_UP) {
            // r is unsigned, so the top row is tested before subtracting; the move wraps to the
            // last row.
            r = r == 0 ? rows.size() - 1 : r - 1;
        } else if (key == CK_DOWN) {
            r = r + 1 == rows.size() ? 0 : r + 1;
        } else if (key == CK_SPACE) {
            int chosen = 0;
            for (int i = 1; i <= 6; ++i)
                chosen += st[static_cast<size_t>(i)];
            // The limit stops only switching on. With four chosen, a chosen cell can still be
            // switched off to make room.
            if (st[cell] == 0 && chosen >= 4)
                MESSAGE("A maximum of 4 statistics is allowed.  Remove one in order to choose another.");
            else
                st[cell] = static_cast<int16_t>(1 - st[cell]);
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else if (key == CK_ENTER || key == CK_TAB || key == CK_F10 || key == CK_HOME || key == CK_END ||
                   key == CK_SHIFT_TAB || key == CK_ESC || key == CK_CTRL_HOME) {
            int chosen = 0;
            for (int i = 1; i <= 6; ++i)
                chosen += st[static_cast<size_t>(i)];
            // Esc and Ctrl-Home may leave with nothing chosen; the other keys may not.
            if (chosen == 0 && key != CK_ESC && key != CK_CTRL_HOME) {
                MESSAGE("You must choose at least one statistic.");
                continue;
            }
            con_cursorvisible(false);
            return key;
        } else {
            con_tone(200, 2);
        }
    }
}

int fld_primary(BuyCommon* b, Header* h)
{
    std::vector<int> open;
    for (int a = 1; a <= 3; ++a)
        if (h->areas.on[a])
            open.push_back(a);
    if (open.size() <= 1)
        PROMPT("The area shown is the only area available.  Press Enter to continue.");
    else
        PROMPT("Right/left arrows or [Space Bar] to toggle your choice.  Enter when done.");
    // Each toggle goes straight into the block, so the value on entry is kept to tell on leaving
    // whether the area changed.
    const int16_t before = b->primary_area;
    for (;;) {
        hdr_show_primary(*b);
        const int key = con_getkey();
        // Stays 0 when the present area is not among the open ones, so toggling then starts from
        // the first of them.
        size_t at = 0;
        for (size_t i = 0; i < open.size(); ++i)
            if (open[i] == b->primary_area)
                at = i;
        const int letters[] = {0, 'M', 'A', 'T'};
        bool chose = false;
        // The index into `letters` is the area number, and adding 32 gives the lower-case ASCII
        // letter. Letters of areas that are not open are not matched here.
        for (int a : open)
            if (key == letters[a] || key == letters[a] + 32) {
                b->primary_area = static_cast<int16_t>(a);
                chose = true;
            }
        if (chose || open.empty())
            continue;
        if (key == CK_SPACE || key == CK_RIGHT) {
            b->primary_area = static_cast<int16_t>(open[(at + 1) % open.size()]);
        } else if (key == CK_LEFT) {
            // Adding the size before the minus 1 keeps the unsigned index from going below 0. With
            // areas 1 and 3 open and 1 chosen, (0 + 2 - 1) % 2 = 1 picks area 3.
            b->primary_area = static_cast<int16_t>(open[(at + open.size() - 1) % open.size()]);
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else if (key == CK_ENTER || key == CK_TAB || key == CK_SHIFT_TAB || key == CK_UP || key == CK_DOWN ||
                   key == CK_HOME || key == CK_END || key == CK_F10 || key == CK_ESC || key == CK_CTRL_HOME) {
            // Esc comes through here too and keeps the toggled area. The letter and the areas are
            // worked out again only if the area differs from the one on entry.
            if (b->primary_area != before) {
                hdr_letter(b);
                hdr_areas(b, h, hdr_area_prefix(*b));
                hdr_show_areas(*b, *h);
            }
            hdr_show_primary(*b);
            return key;
        } else {
            con_tone(200, 2);
        }
    }
}

int fld_demos(BuyCommon* b, Header* h)
{
    (void)h;
    // DEMOENTRY edits the names in place, so a copy is needed to see a change. Only then are the
    // loaded ratings and the totals marked as not ready.
    const auto names = b->demo_names;
    const int key = DEMOENTRY(b->demo_names, b->demo_cells, b->current_demo, b->colour_set);
    if (b->demo_names != names) {
        b->ratings_loaded = 0;
        b->totals_ready = 0;
    }
    return key;
}

int fld_text(BuyCommon* b, Header* h, int field)
{
    (void)h;
    std::string* value = nullptr;
    int row = 0, col = 17;
    std::string prompt = "Type the name of your choice, then press Enter.";
    switch (field) {
    case F_AGENCY: value = &b->agency, row = 13; break;
    case F_CLIENT: value = &b->client, row = 14; break;
    case F_BRAND: value = &b->brand, row = 16; break;
    case F_CAMPAIGN:
        value = &b->campaign, row = 19;
        prompt = "Type the campaign name of your choice, then press Enter.";
        break;
    // Any field number other than the four above ends up at the estimate reference.
    default:
        value = &b->estimate_ref, row = 20, col = 56;
        prompt = "Type the Estimate Reference name of your choice, then press Enter.";
        break;
    }
    PROMPT(prompt);
    // A double quote would end the string early in the files the names go to.
    std::string allowed;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '"')
            allowed += c;
    for (;;) {
        std::string text = pad(*value, 20);
        int option = ED_CTRLHOME | ED_FIRSTCLEARS;
        EDITTEXT(text, row, col, hdr_high(*b), ' ', '~', allowed, "", option);
        const int key = hdr_ended(option);
        if (key == CK_CTRL_HOME) {
            // Ctrl-Home wipes the name and stays in the field, whereas in most other fields it
            // leaves.
            value->clear();
            continue;
        }
        // Esc drops the typed text, and the stored name is shown again below.
        if (key != CK_ESC)
            *value = trimmed(text);
        ul_printat(pad(*value, 20), row, col, hdr_normal(*b));
        return key;
    }
}

int fld_county(BuyCommon* b, Header* h)
{
    PROMPT("[Space Bar] changes your answer.  Press Enter when done.");
    // The answer is not stored by itself: a county count above 0 reads as Yes.
    bool yes = b->county_count > 0;
    for (;;) {
        ul_printat(std::string(21, ' '), 19, 56, hdr_normal(*b));
        ul_printat(" Yes ", 19, 56, yes ? hdr_high(*b) : hdr_normal(*b));
        ul_printat(" No ", 19, 63, yes ? hdr_normal(*b) : hdr_high(*b));
        const int key = con_getkey();
        if (key == 'Y' || key == 'y') {
            yes = true;
        } else if (key == 'N' || key == 'n') {
            yes = false;
        } else if (key == CK_SPACE || key == CK_LEFT || key == CK_RIGHT) {
            yes = !yes;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else if (key == CK_ESC) {
            hdr_show_county(*b, *h);
            return key;
        } else if (key == CK_ENTER || key == CK_TAB || key == CK_F10 || key == CK_UP || key == CK_DOWN ||
                   key == CK_HOME || key == CK_END || key == CK_SHIFT_TAB) {
            // Yes keeps a count that is already there, so 4 stays 4; from 0 it becomes 1, just
            // enough to read as Yes. No sets it to 0.
            if (!yes)
                b->county_count = 0;
            else if (b->county_count == 0)
                b->county_count = 1;
            hdr_show_county(*b, *h);
            return key;
        } else {
            con_tone(200, 2);
        }
    }
}
