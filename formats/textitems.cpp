/*
 * Reads comma-separated items through a cursor and joins items back into a line. item_text moves
 * the cursor past one item and its separator, item_int converts what item_text gives, and item_end
 * looks ahead without moving. A line end separates items as a comma does, so the reader does not
 * tell its caller where a line ended.
 */
#include "formats/textitems.h"

namespace {

bool is_end(uint8_t c) { return c == '\r' || c == '\n'; }

// Past the separator after an item: one comma, or the line end.
void past_separator(ItemReader* r)
{
    const std::vector<uint8_t>& b = *r->bytes;
    while (r->pos < b.size() && b[r->pos] == ' ')
        ++r->pos;
    if (r->pos >= b.size())
        return;
    if (b[r->pos] == ',') {
        ++r->pos;
        return;
    }
    // CR LF, a lone CR and a lone LF each count as one line end.
    if (b[r->pos] == '\r')
        ++r->pos;
    if (r->pos < b.size() && b[r->pos] == '\n')
        ++r->pos;
}

}  // namespace

bool item_end(ItemReader* r)
{
    const std::vector<uint8_t>& b = *r->bytes;
    size_t p = r->pos;
    // 0x1a is the DOS end-of-file mark; trailing ones must not count as an item.
    while (p < b.size() && (b[p] == ' ' || is_end(b[p]) || b[p] == 0x1a))
        ++p;
    return p >= b.size();
}

bool item_text(ItemReader* r, std::string* out)
{
    out->clear();
    if (item_end(r))
        return false;
    const std::vector<uint8_t>& b = *r->bytes;
    // item_end has found some other byte ahead, so this skip stops inside the buffer and b[r->pos]
    // may be read after it. Skipping line ends means that "a," CR LF "b" gives a and b, while
    // "a,,b" gives an empty item between them.
    while (r->pos < b.size() && (b[r->pos] == ' ' || (is_end(b[r->pos]))))
        ++r->pos;
    if (b[r->pos] == '"') {
        ++r->pos;
        while (r->pos < b.size() && b[r->pos] != '"' && !is_end(b[r->pos]))
            out->push_back(static_cast<char>(b[r->pos++]));
        if (r->pos < b.size() && b[r->pos] == '"')
            ++r->pos;
        // anything up to the separator belongs to no item
        while (r->pos < b.size() && b[r->pos] != ',' && !is_end(b[r->pos]))
            ++r->pos;
    } else {
        while (r->pos < b.size() && b[r->pos] != ',' && !is_end(b[r->pos]))
            out->push_back(static_cast<char>(b[r->pos++]));
        while (!out->empty() && out->back() == ' ')
            out->pop_back();
    }
    past_separator(r);
    return true;
}

bool item_int(ItemReader* r, long* out)
{
    std::string t;
    // The cursor has moved past the item even when the conversion below fails.
    if (!item_text(r, &t))
        return false;
    size_t i = 0;
    const bool negative = !t.empty() && (t[0] == '-' || t[0] == '+') && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+'))
        ++i;
    // Refuses an empty item or a bare sign. Nine digits at most keep v within 999999999, which
    // fits a 32-bit long.
    if (i >= t.size() || t.size() - i > 9)
        return false;
    long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
    }
    *out = negative ? -v : v;
    return true;
}

std::string item_quoted(const std::string& s) { return "\"" + s + "\""; }

std::string item_line(const std::vector<std::string>& items)
{
    std::string line;
    for (size_t i = 0; i < items.size(); ++i)
        line += (i ? "," : "") + items[i];
    return line + "\r\n";
}
