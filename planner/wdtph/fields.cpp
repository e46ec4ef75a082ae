// The header fields: service, market, books, statistics, demographics.
#include <cstdlib>
#include <string>
#include <vector>

#include "planner/wdtph/wdtph.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/bookentry.h"
#include "radio/shared/catalogue.h"
#include "radio/shared/demoentry.h"
#include "radio/shared/edit.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/market.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Removes trailing blanks only; a text of nothing but blanks becomes empty.
std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// Cuts as well as fills, so the result has exactly n characters.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// The keys that accept a field and move on. Esc and Ctrl-Home are left out because the callers
// handle them apart, as giving up.
bool leaves(int key)
{
    return key == CK_ENTER || key == CK_TAB || key == CK_F10 || key == CK_UP || key == CK_DOWN || key == CK_LEFT ||
           key == CK_RIGHT || key == CK_HOME || key == CK_END || key == CK_SHIFT_TAB;
}

// The console code of a field editor's ending.
int ended(int option)
{
    // Typing that ends the field by itself counts as Enter.
    if (option == ED_TYPED)
        return CK_ENTER;
    if (option == CK_ESC || option == CK_ENTER || option == CK_TAB)
        return option;
    // The remaining endings are extended keys given without their offset; adding it lets the
    // callers compare them with CK_F1, CK_UP and the like.
    return CK_EXT + option;
}

// The market code is the first three characters of slot 1, whether or not a book is chosen. The
// padding gives three blanks for an empty name.
std::string code_of(const PlanCommon& c) { return (c.book_files[1] + std::string(8, ' ')).substr(0, 3); }

// Changes the code in all the slots and keeps the other five characters, so 040SP88M with code 035
// becomes 035SP88M.
void set_code(PlanCommon* c, const std::string& code)
{
    for (int n = 1; n <= PLAN_MAXBOOKS; ++n) {
        std::string& f = c->book_files[static_cast<size_t>(n)];
        f = (f + std::string(8, ' ')).substr(0, 8).replace(0, 3, code);
    }
}

// Drops the chosen books and stations and makes the market be checked again. The slots keep the
// market code, which code_of can still read from slot 1 because that slot is rewritten with its
// own code first.
void clear_books(PlanCommon* c, PlanHeader* h)
{
    c->n_selected = 0;
    h->market_checked = false;
    c->book_count = 0;
    for (int n = 1; n <= PLAN_MAXBOOKS; ++n) {
        c->book_names[static_cast<size_t>(n)].clear();
        c->book_files[static_cast<size_t>(n)] = code_of(*c) + "     ";
    }
    ph_show_books(*c);
}

}  // namespace

// The service changes in c at once so that it can be shown; Esc and Ctrl-Home put the earlier one
// back. The field is left with a new service only if at least one survey of that service is
// present.
int ph_service(PlanCommon* c, PlanHeader* h)
{
    PROMPT("Press [Space Bar] to change service.  Press Enter when done.");
    const std::string before = c->service;
    for (;;) {
        ph_show_service(*c, true);
        const int key = con_getkey();
        if (key == 'A' || key == 'a') {
            c->service = "Arbitron";
        } else if (key == 'B' || key == 'b') {
            c->service = "Birch   ";
        } else if (key == CK_SPACE) {
            // Birch is padded to eight characters, the length of Arbitron, so it covers the longer
            // name on the screen.
            c->service = ph_birch(*c) ? "Arbitron" : "Birch   ";
        } else if (key == CK_ESC || key == CK_CTRL_HOME) {
            c->service = before;
            ph_show_service(*c, false);
            return key;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else if (leaves(key)) {
            bool present = false;
            // The eighth character of a survey name tells its service, so shorter names are passed
            // over before it is read.
            for (const std::string& s : h->surveys)
                present = present || (s.size() >= 8 && ph_metro(s[7], ph_birch(*c)));
            if (!present) {
                MESSAGE("No surveys present from this service.");
                // The earlier service comes back and the field stays open.
                c->service = before;
                continue;
            }
            // The chosen books are surveys of the former service, so they go when it changes.
            if (c->service != before)
                clear_books(c, h);
            ph_show_service(*c, false);
            return key;
        } else {
            con_tone(200, 2);
        }
    }
}

// Takes the market from the help list or from a typed number, then requires that it has books for
// the current service. A choice from the help is not final: the field is offered again with its
// number, and a second key accepts it without another lookup.
int ph_market(PlanCommon* c, PlanHeader* h)
{
    PROMPT("Type 3-digit Market Code, press Enter when done. F1 key for market help.");
    const bool birch = ph_birch(*c);
    // Compared at the end, after any number of tries, to decide whether the chosen books still
    // belong to the market.
    const int before = c->market_number;
    bool from_help = false;
    for (;;) {
        std::string value = FNMASK(c->market_number, "###");
        int option = ED_F1 | ED_CTRLHOME | ED_FIRSTCLEARS;
        EDITNUM("", ph_normal(*c), value, 10, 17, ph_high(*c), 1, '0', '9', "1234567890", option);
        const int key = ended(option);
        const int typed = std::atoi(trimmed(value).c_str());
        // Esc, Ctrl-Home and the keys that go backwards leave without looking at the typed digits;
        // the redraw shows the stored number again.
        if (key == CK_ESC || key == CK_UP || key == CK_LEFT || key == CK_SHIFT_TAB || key == CK_CTRL_HOME) {
            ph_show_market(*c);
            return key;
        }
        if (key == CK_F1) {
            // The help works on local variables, so leaving it without a choice changes nothing in
            // the header.
            int number = c->market_number;
            std::string name, code;
            WAITFLAG();
            const int rc = MARKETHELP(c->data_dir, birch, c->colour_set, &number, &name, &code);
            ul_printat("    ", 1, 77, 7);
            if (rc == MKT_NOFILE || rc == MKT_EMPTY) {
                MESSAGE("Market file missing!");
                return key;
            }
            if (rc == MKT_LEFT)
                continue;
            c->market_number = static_cast<int16_t>(number);
            c->market_name = name;
            set_code(c, code);
            from_help = true;
        } else if (from_help && typed == c->market_number) {
            // the market chosen from the help, taken with its Enter
        } else if (typed == c->market_number && h->market_checked && typed != 0) {
            // A market already checked is not read from the file again. Zero is kept out of this
            // shortcut because it stands for no market.
            return key;
        } else {
            WAITFLAG();
            RadioMarket m;
            const int rc = market_lookup(c->data_dir, typed, &m);
            ul_printat("    ", 1, 77, 7);
            if (rc == MKT_NOFILE || rc == MKT_EMPTY) {
                MESSAGE("Market file missing!");
                return key;
            }
            if (rc == MKT_UNKNOWN) {
                MESSAGE("Invalid market number.");
                c->market_number = 0;
                c->market_name.clear();
                ph_show_market(*c);
                continue;
            }
            c->market_number = static_cast<int16_t>(m.number);
            c->market_name = rmkt_name(m, birch);
            // The code goes into the slots before ph_books below, which finds the market's surveys
            // by it.
            set_code(c, m.code);
        }
        ph_show_market(*c);
        const std::vector<std::string> books = ph_books(*h, code_of(*c), birch);
        c->avail_books = static_cast<int16_t>(books.size());
        if (books.empty()) {
            MESSAGE("No books are present for this service and market. Enter new market code.");
            c->market_number = 0;
            c->market_name.clear();
            ph_show_market(*c);
            from_help = false;
            continue;
        }
        if (from_help && key == CK_F1)
            continue;   // offered again with the chosen market
        // The clearing must come before the next two steps: it would wipe the single book's name
        // from slot 1 and set market_checked back to false.
        if (c->market_number != before)
            clear_books(c, h);
        // Only the file name is set here; one_book fills in the count and the description when the
        // books field is entered.
        if (books.size() == 1)
            c->book_files[1] = books[0];
        h->market_checked = true;
        h->market_looked_up = true;
        return key;
    }
}

namespace {

// The survey of a typed book among the market's: "" with the message shown
// when there is none to take.
std::string find_book(const PlanCommon& c, const std::vector<std::string>& books, const BookChoice& b, bool bound)
{
    const bool birch = ph_birch(c);
    // The first seven characters of the survey name. Code 040, season SP and year 88 give 040SP88,
    // and a year below 10 gets a leading zero.
    const std::string period = code_of(c) + season_code(b.season) + (b.year < 10 ? "0" : "") + std::to_string(b.year);
    // The letters that may end the name for this service and averaging, tried in order; a blank
    // means there is no letter in that place.
    const std::string pair = letter_pair(birch, AREA_METRO, b.books);
    // The letter of the book in slot 1, which further books must share when bound is true.
    const char first = c.book_files[1].size() >= 8 ? c.book_files[1][7] : ' ';
    bool other = false;
    for (const char letter : pair) {
        if (letter == ' ')
            continue;
        for (const std::string& s : books)
            if (s == period + letter) {
                // A survey that exists but has the wrong letter is remembered, so that the message
                // can give the real reason.
                if (!bound || letter == first)
                    return s;
                other = true;
            }
    }
    // Also looks for surveys of the period whose letter was not in the pair. They cannot be taken,
    // but they too call for the message about geography and averaging.
    if (bound)
        for (const std::string& s : books)
            if (s.compare(0, 7, period) == 0 && s[7] != first)
                other = true;
    MESSAGE(other ? "You must choose the same geography and multi-book average throughout."
                  : "No books are present for this survey period.");
    return "";
}

std::string refusal(int rc)
{
    // The missing season has its own wording here; other codes use the shared texts.
    if (rc == BOOK_NOSEASON)
        return "You have not correctly specified the season.  Please try again.";
    return book_refusal(rc);
}

// Takes the market's only book without asking and waits for a key that leaves the field. Other
// keys, apart from Alt-F10, just bring the message.
int one_book(PlanCommon* c, const std::string& base)
{
    PROMPT("The book shown is the only available book.  Press Enter to continue.");
    std::string market, description;
    book_describe(c->data_dir + base + ".arb", &market, &description);
    c->book_count = 1;
    c->book_files[1] = base;
    c->book_names[1] = description;
    if (!market.empty())
        c->market_name = market;
    ph_show_market(*c);
    ph_show_books(*c);
    ul_printat(pad(description, 22), 13, 17, ph_high(*c));
    for (;;) {
        const int key = con_getkey();
        if (key == CK_ALT_F10) {
            QUITASK();
        } else if (leaves(key) || key == CK_ESC || key == CK_CTRL_HOME) {
            // Drawn again to take off the highlight put on the book above.
            ph_show_books(*c);
            return key;
        } else {
            MESSAGE("Book cannot be changed, since only one book is available for this market.");
        }
    }
}

}  // namespace

// Edits the slots one after another. A slot may be kept as it stands, emptied to remove its book,
// or retyped, in which case the text must parse, match a survey of this market and not repeat
// another slot. Refused text leaves c unchanged and the same slot is offered again.
int ph_books_field(PlanCommon* c, PlanHeader* h)
{
    const std::vector<std::string> books = ph_books(*h, code_of(*c), ph_birch(*c));
    const int count_before = c->book_count;
    const auto names_before = c->book_names;
    // All ways out go through here. If the count or the names differ from those on entry, the
    // station selection is dropped, since it was made for other books.
    auto leave = [&](int key) {
        ph_show_books(*c);
        if (c->book_count != count_before || c->book_names != names_before)
            c->n_selected = 0;
        return key;
    };
    if (books.size() == 1)
        return leave(one_book(c, books[0]));
    PROMPT("Enter season, year, and multi-book average.  F1 key for book help.");
    int slot = 1;
    for (;;) {
        const auto s = static_cast<size_t>(slot);
        std::string text = pad(slot <= c->book_count ? c->book_names[s] : "", 22);
        int option = ED_F1 | ED_CTRLHOME | ED_FIRSTCLEARS;
        EDITTEXT(text, 12 + slot, 17, ph_high(*c), ' ', 'z', "", "", option);
        const int key = ended(option);
        if (key == CK_ESC || key == CK_CTRL_HOME)
            return leave(key);
        if (key == CK_F1) {
            // The result can be ignored because c is unchanged when the help is left without a
            // choice. The redraw is needed either way.
            ph_book_help(c, books);
            ph_show_market(*c);
            ph_show_books(*c);
            if (c->book_count >= PLAN_MAXBOOKS)
                return leave(CK_ENTER);
            // Editing goes on at the first free slot after the books taken from the help.
            slot = c->book_count + 1;
            continue;
        }
        // Blank text removes the book of a filled slot and offers the same slot again; in a free
        // slot it ends the field.
        if (trimmed(text).empty()) {
            if (slot <= c->book_count) {
                ph_remove_book(c, slot);
                ph_show_books(*c);
                continue;
            }
            return leave(key);
        }
        // A description that was not touched is not parsed or looked up again.
        if (slot <= c->book_count && trimmed(text) == trimmed(c->book_names[s])) {
            // the slot's book kept as it stands
        } else {
            BookChoice choice;
            if (const int rc = book_parse(text, &choice); rc != BOOK_OK) {
                MESSAGE(refusal(rc));
                ph_show_books(*c);
                continue;
            }
            // True when some other book is already chosen. Retyping the only book, in slot 1, is
            // free to change the letter, while typing slot 2 beside it is not.
            const bool bound = c->book_count > 1 || (c->book_count == 1 && slot != 1);
            const std::string base = find_book(*c, books, choice, bound);
            if (base.empty()) {
                ph_show_books(*c);
                continue;
            }
            // The slot's own book does not count, so it may be typed again in another form.
            bool twice = false;
            for (int n = 1; n <= c->book_count; ++n)
                twice = twice || (n != slot && c->book_files[static_cast<size_t>(n)] == base);
            if (twice) {
                MESSAGE("You cannot choose the same book more than once.");
                ph_show_books(*c);
                continue;
            }
            std::string market, description;
            book_describe(c->data_dir + base + ".arb", &market, &description);
            if (!market.empty())
                c->market_name = market;
            c->book_files[s] = base;
            c->book_names[s] = description;
            // The slot is at most one past the count, so the count grows by one and the books stay
            // without gaps.
            if (slot > c->book_count)
                c->book_count = static_cast<int16_t>(slot);
            ph_show_market(*c);
            ph_show_books(*c);
        }
        // Only Enter and Down go on to the next slot. Other keys leave the field, as does
        // finishing the last slot.
        if (slot == PLAN_MAXBOOKS || (key != CK_ENTER && key != CK_DOWN))
            return leave(key);
        ++slot;
    }
}

// Moves a pair of pointers between two on or off statistics. Going past either end leaves the
// field, and so do Tab, Enter and F10, but not while both statistics are off.
int ph_stats(PlanCommon* c, PlanHeader* h)
{
    (void)h;
    PROMPT("Arrow keys move among statistics, [Space Bar] chooses.  Enter when done.");
    int at = 0;
    // Screen columns of the left and right pointer for each of the two statistics.
    static const int marks[2][2] = {{63, 67}, {70, 74}};
    for (;;) {
        ph_show_stats(*c);
        ul_printat("\x10", 7, marks[at][0], 14);
        ul_printat("\x11", 7, marks[at][1], 14);
        const int key = con_getkey();
        // The pointers are erased before the key is acted on, so none stays behind after a move or
        // on leaving.
        ul_printat(" ", 7, marks[at][0], ph_normal(*c));
        ul_printat(" ", 7, marks[at][1], ph_normal(*c));
        int leaving = 0;
        if (key == CK_SPACE) {
            // Turns 1 into 0 and 0 into 1.
            c->stat_choice[static_cast<size_t>(at)] = static_cast<int16_t>(1 - c->stat_choice[static_cast<size_t>(at)]);
        } else if (key == CK_LEFT || key == CK_UP) {
            // The first statistic is the end of the row, so Left or Up leaves from there; from the
            // second it only moves back.
            if (at == 0)
                leaving = key;
            at = 0;
        } else if (key == CK_RIGHT || key == CK_DOWN) {
            if (at == 1)
                leaving = key;
            at = 1;
        } else if (key == CK_HOME) {
            at = 0;
        } else if (key == CK_END) {
            at = 1;
        } else if (key == CK_ESC || key == CK_CTRL_HOME) {
            // Returns at once, without the check below that a statistic is chosen.
            return key;
        } else if (key == CK_TAB || key == CK_ENTER || key == CK_F10 || key == CK_SHIFT_TAB) {
            leaving = key;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
        // Zero means that the key only moved or changed something, so the field stays open.
        if (leaving == 0)
            continue;
        if (c->stat_choice[0] == 0 && c->stat_choice[1] == 0) {
            MESSAGE("You must choose at least one statistic.");
            continue;
        }
        return leaving;
    }
}

int ph_demos(PlanCommon* c, PlanHeader* h)
{
    (void)h;
    // Hands over the header's own names, cells and current demographic, and returns the result as
    // this field's leaving key.
    return DEMOENTRY(c->demo_names, c->demo_cells, c->current_demo, c->colour_set, 14);
}
