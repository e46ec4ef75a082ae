/*
 * Turns the planning header into the bytes of its defaults file and back. A single template lists
 * the items in file order and serves both the writer and the reader, so the two directions cannot
 * drift apart. Decoding fills a copy of the caller's header, then checks that the input is used up
 * and that names have their proper form and length, and only then replaces the original.
 */
#include "planner/wdtph/defheadp.h"

#include <cctype>

#include "radio/shared/itemcursor.h"

namespace {

template <class C> void head_items(C& c, PlanCommon& b)
{
    c.s(b.service), c.end();
    c.s(b.market_name), c.end();
    c.count(b.market_number, 0, 999, "market_number"), c.end();
    c.count(b.avail_books, 0, 100, "avail_books"), c.end();
    c.count(b.book_count, 0, PLAN_MAXBOOKS, "book_count"), c.end();
    // The loops below index the book arrays by book_count, so a count that failed its range check
    // must stop here.
    if (!c.ok)
        return;
    for (int n = 1; n <= b.book_count; ++n)
        c.s(b.book_names[static_cast<size_t>(n)]), c.end();
    for (int n = 1; n <= b.book_count; ++n)
        c.s(b.book_files[static_cast<size_t>(n)]), c.end();
    c.count(b.stat_choice[0], 0, 1, "stat_choice"), c.count(b.stat_choice[1], 0, 1, "stat_choice"), c.end();
    for (int d = 1; d <= 3; ++d)
        c.s(b.demo_names[static_cast<size_t>(d)]);
    c.end();
    for (int cell = 0; cell < 16; ++cell) {
        // The very first item, row 0 of cell 0, may run from 0 to 3; the rest are flags of 0 or 1.
        for (int d = 0; d <= 3; ++d)
            c.count(b.demo_cells(d, cell), 0, d == 0 && cell == 0 ? 3 : 1, "demo_cells");
        c.end();
    }
}

// Eight letters or digits and nothing else. Book names are later joined to the data directory to
// form a path, so dots and slashes must not pass.
bool survey_name(const std::string& s)
{
    if (s.size() != 8)
        return false;
    for (const char ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

// Runs only after a good read, when book_count is known to lie within the arrays.
bool lengths_ok(const PlanCommon& b)
{
    for (int n = 1; n <= b.book_count; ++n)
        if (b.book_names[static_cast<size_t>(n)].size() > 22 || !survey_name(b.book_files[static_cast<size_t>(n)]))
            return false;
    for (int d = 1; d <= 3; ++d)
        if (b.demo_names[static_cast<size_t>(d)].size() > 13)
            return false;
    return b.service.size() <= 8 && b.market_name.size() <= 26;
}

}  // namespace

std::vector<uint8_t> defheadp_encode(const PlanCommon& c)
{
    RtWriter w;
    // The template takes a header it may change, as the reader needs, so the writer is given a
    // copy of the const one.
    PlanCommon copy = c;
    head_items(w, copy);
    return w.t.bytes();
}

bool defheadp_decode(const std::vector<uint8_t>& bytes, PlanCommon* c)
{
    RtReader r;
    r.in = item_reader(bytes);
    // Starting from the caller's header keeps the variables that the file does not hold.
    PlanCommon read = *c;
    head_items(r, read);
    if (!r.ok || !item_end(&r.in) || !lengths_ok(read))
        return false;
    *c = read;
    return true;
}
