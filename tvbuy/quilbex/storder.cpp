/*
 * Lays out one station's order as printer text by filling window images with values and joining
 * their rows. A map from field name to text goes into window_rows, which returns the window's rows
 * with those texts in place. st_order_text does this for the title, top and column headings, once
 * per spot record for the body while adding up the totals, and last for the footer. It then cuts
 * the body into pages, with the headings repeated on each page and the totals once after the last
 * row.
 */
#include "tvbuy/quilbex/storder.h"

#include <map>

#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/formtext.h"

namespace {

using Values = std::map<std::string, std::string>;

// Chooses the side by the end of the lower-case field name. "st_p0_days" matches the list and
// "st_p0_h3a" has an 'h' after its last underscore, so both go left; "st_p0_rat" does neither and
// goes right.
bool left_aligned(const std::string& name) {
    for (const char* end : {"_days", "_st", "_end", "_demo", "_mark", "_stat"})
        if (name.size() >= std::string(end).size() && name.compare(name.size() - std::string(end).size(), std::string::npos, end) == 0)
            return true;
    size_t u = name.rfind('_');
    return u != std::string::npos && u + 1 < name.size() && name[u + 1] == 'h';
}

// A window's image rows with the values in their fields, blanks trimmed.
std::vector<std::string> window_rows(const char* name, const Values& values) {
    std::vector<std::string> rows;
    const WmbObject* def = wk_find_any(name, WMB_WINDOW);
    // An unknown window gives no rows, so that part drops out of the order.
    if (!def) return rows;
    int w = wmb_one16(def->rec, WIN_WIDTH), h = wmb_one16(def->rec, WIN_HEIGHT);
    for (int r = 0; r < h; r++) {
        std::string row(size_t(w), ' ');
        // A cell takes two bytes and only the first, the character, is used. Where the image is
        // shorter than w * h cells the row keeps its blanks.
        for (int c = 0; c < w && size_t(2 * (r * w + c)) < def->cells.size(); c++)
            row[size_t(c)] = char(def->cells[size_t(2 * (r * w + c))]);
        rows.push_back(row);
    }
    if (!def->nested.empty())
        for (const KitField& f : wk_fields_of(def, def->nested[0], 0, 0, 7)) {
            auto v = values.find(lower_text(f.name));
            // A field without a value keeps what the image shows there, and a field below the last
            // row is passed over.
            if (v == values.end() || f.at.row >= h) continue;
            std::string t = fit_column(v->second, f.at.width);
            // The subtraction is unsigned, so it depends on fit_column returning no more than the
            // field's width.
            if (!left_aligned(lower_text(f.name))) t.insert(0, size_t(f.at.width) - t.size(), ' ');
            t.resize(size_t(f.at.width), ' ');
            std::string& row = rows[size_t(f.at.row)];
            if (size_t(f.at.col) + t.size() > row.size()) row.resize(size_t(f.at.col) + t.size(), ' ');
            row.replace(size_t(f.at.col), t.size(), t);
        }
    // On an all-blank row the search gives npos, and npos + 1 is 0, so the row becomes empty but
    // still counts as a line.
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

std::string week(int w) { return std::to_string(w); }

}  // namespace

std::string st_order_text(const Session& s, int station, const std::vector<SpotRecord>& lines, int variant,
                          int demo, bool rounded, int page_lines, const std::string& ffeed) {
    const std::string p = "st_p" + std::to_string(variant);
    // Variant 2, for example, is even and not below 2: ratings without costs, from the windows
    // named "st_p2_...".
    const bool ratings = variant % 2 == 0, costs = variant < 2;
    const int weeks = s.head ? std::min<int>(s.head->weeks, 14) : 0;
    Values top{{"st_p_mark", s.market_name}};
    if (s.stations && station >= 0 && size_t(station) < s.stations->size())
        top["st_p_stat"] = st_station_name((*s.stations)[size_t(station)]);
    Values head;
    if (ratings && s.head) head[p + "_demo"] = s.head->demos[size_t(demo)];
    for (int w = 1; w <= weeks; w++) {
        head[p + "_h" + week(w) + "a"] = s.head->week1[size_t(w - 1)];
        head[p + "_h" + week(w) + "b"] = s.head->week2[size_t(w - 1)];
    }
    std::vector<std::string> heading = window_rows("st_p_title", {});
    for (const std::vector<std::string>& part : {window_rows("st_p_top", top), window_rows((p + "_head").c_str(), head)})
        heading.insert(heading.end(), part.begin(), part.end());

    std::vector<std::string> body;
    StTotals t;
    for (const SpotRecord& r : lines) {
        st_add_back(&t, r);
        Values v{{p + "_days", show_days(r.i16(SPOT_DAYS))},
                 {p + "_st", show_time(r.i16(SPOT_START))},
                 {p + "_end", show_time(r.i16(SPOT_END))}};
        if (ratings) v[p + "_rat"] = show_rating(spot_f32(r, SPOT_RATING + 4 * demo), rounded);
        if (costs) {
            v[p + "_ucost"] = show_money(spot_f32(r, SPOT_COST));
            v[p + "_tcost"] = show_money(st_line_cost(r));
        }
        for (int w = 1; w <= weeks; w++) v[p + "_s" + week(w)] = show_int(r.i16(SPOT_WEEKS + 2 * (w - 1)));
        std::vector<std::string> rows = window_rows((p + "_body").c_str(), v);
        body.insert(body.end(), rows.begin(), rows.end());
    }
    Values fv;
    if (costs) fv[p + "_ttcost"] = show_money(t.cost);
    for (int w = 1; w <= weeks; w++) fv[p + "_ts" + week(w)] = show_int(t.weeks[size_t(w - 1)]);
    std::vector<std::string> foot = window_rows((p + "_foot").c_str(), fv);

    // Pages: the headings, as many body rows as fit, the totals after the last.
    std::string out;
    // With 10 page lines and 7 heading rows, 3 body rows fit. A page too short for the headings
    // still takes one row, so the loop below moves on even when page_lines is 0.
    size_t room = page_lines > int(heading.size()) + 1 ? size_t(page_lines) - heading.size() : 1;
    size_t at = 0;
    // The body runs at least once, so an order with no lines still gets its headings and totals.
    do {
        if (at > 0) out += ffeed;
        for (const std::string& l : heading) out += l + "\r\n";
        for (size_t n = 0; n < room && at < body.size(); n++) out += body[at++] + "\r\n";
    } while (at < body.size());
    for (const std::string& l : foot) out += l + "\r\n";
    // The closing form feed ends the last page, so orders written one after another start on fresh
    // pages.
    return out + ffeed;
}
