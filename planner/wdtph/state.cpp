// The header's state: the empty header, the books' slots, the moves
// between fields and the market's Metro books.
#include <string>

#include "planner/wdtph/wdtph.h"
#include "platform/console/keycodes.h"

// Keeps the rules of the header's data apart from the screen: nothing here draws, so a caller that
// changes the header must redraw it. ph_books filters the survey list by market code and by the
// letters ph_metro accepts for the service. ph_reset and ph_remove_book change PlanCommon, and
// ph_next_field turns a move key into a field number.
bool ph_metro(char letter, bool birch)
{
    static const std::string arbitron = "MNOP1234", birch_letters = "FGHI";
    return (birch ? birch_letters : arbitron).find(letter) != std::string::npos;
}

std::vector<std::string> ph_books(const PlanHeader& h, const std::string& code, bool birch)
{
    std::vector<std::string> books;
    // The length test protects s[7], the letter after the year; 033SP88N.ARB is kept as 033SP88N.
    for (const std::string& s : h.surveys)
        if (s.size() >= 8 && s.compare(0, 3, code) == 0 && ph_metro(s[7], birch))
            books.push_back(s.substr(0, 8));
    return books;
}

void ph_reset(PlanCommon* c)
{
    c->service = "Birch   ";
    c->market_number = 0;
    c->market_name.clear();
    for (int n = 1; n <= PLAN_MAXBOOKS; ++n) {
        c->book_names[static_cast<size_t>(n)].clear();
        c->book_files[static_cast<size_t>(n)] = std::string(8, ' ');
    }
    c->book_count = 0;
    c->stat_choice = {0, 0};
    c->demo_cells = {};
    for (int d = 1; d <= 3; ++d)
        c->demo_names[static_cast<size_t>(d)].clear();
}

void ph_remove_book(PlanCommon* c, int slot)
{
    // With three books and slot 1 removed, 2 moves to 1, 3 moves to 2, and old slot 3 is cleared
    // below.
    for (int n = slot; n < c->book_count; ++n) {
        c->book_names[static_cast<size_t>(n)] = c->book_names[static_cast<size_t>(n + 1)];
        c->book_files[static_cast<size_t>(n)] = c->book_files[static_cast<size_t>(n + 1)];
    }
    // A slot past the last book changes nothing.
    if (c->book_count >= slot && c->book_count >= 1) {
        c->book_names[static_cast<size_t>(c->book_count)].clear();
        // The first three characters, the market code, stay in the freed slot; season, year and
        // letter are blanked.
        c->book_files[static_cast<size_t>(c->book_count)].replace(3, 5, "     ");
        --c->book_count;
    }
}

int ph_next_field(int field, int key)
{
    // Indexed by field, entry 0 being a filler. Right runs 1, 2, 4, 3, 5 and back to 1; left is
    // not its exact reverse.
    static const int left[] = {0, 2, 4, 4, 1, 3}, right[] = {0, 2, 4, 5, 3, 1};
    switch (key) {
    case CK_ENTER:
    case CK_DOWN: return field == 5 ? 1 : field + 1;
    case CK_UP: return field == 1 ? 2 : field - 1;
    case CK_LEFT:
    case CK_SHIFT_TAB: return left[field];
    case CK_RIGHT:
    case CK_TAB: return right[field];
    case CK_HOME: return 1;
    case CK_END: return field == 1 ? 2 : 5;
    default: return field;
    }
}
