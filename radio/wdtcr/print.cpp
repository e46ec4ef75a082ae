// The STATION RANKER print of the ranking: the primary area's hundreds of
// up to three dayparts side by side, 51 lines a page, Esc aborting.
#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/shared/rankgrid.h"
#include "radio/shared/stationrank.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcr/wdtcr.h"

namespace {

// Columns from one daypart's block to the next. An entry fills 24 of them, so three blocks end at
// column 56 + 24 = 80.
constexpr int kBlock = 28;
// Counts lines of the body only; the seven heading lines of each page come on top.
constexpr int kLines = 51;
constexpr const char* kAborted = "*****  Print aborted by user  *****";

// The result is exactly n characters: short text is filled up and long text cut.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// A block's text at its place on a line of the page buffer.
void put(std::string* line, size_t block, size_t position, const std::string& text)
{
    // Blocks count from 0 and positions from 1, so position 6 of block 1 is index 28 + 6 - 1 = 33.
    const size_t at = block * kBlock + position - 1;
    // The line grows with blanks as needed, which leaves a gap where an earlier block has no entry
    // and keeps later blocks in their columns.
    if (line->size() < at + text.size())
        line->resize(at + text.size(), ' ');
    line->replace(at, text.size(), text);
}

// Turns hundreds into persons by writing two zeros after the number: 12 prints as 1200,
// right-aligned in nine columns. Zero is handled apart, as it would otherwise print as 000.
std::string persons(float hundreds)
{
    if (hundreds == 0)
        return "        0";
    const std::string s = FNTRIM(FNFMT(hundreds, "#####"), 0) + "00";
    return s.size() >= 9 ? s : std::string(9 - s.size(), ' ') + s;
}

std::string trim_right(std::string s)
{
    // For an all-blank string find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
    // is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

// Works the daypart out afresh and ranks it by the primary area's hundreds, whatever column the
// screen is ranked on. Each printed daypart therefore has an order of its own.
PrintPart print_part(const BuyCommon& b, const RankWork& w, int daypart, const std::string& name)
{
    PrintPart p;
    p.name = name;
    std::string message;
    p.aqh = area_aqh(b, w.areas.empty() ? RArea{} : w.areas[0], daypart, &message);
    const RankStations s{w.survey, w.n - w.survey, &b.combos, b.call_letters.data(), b.include_components != 0};
    p.list = rank_list(s, p.aqh);
    // Keys are gathered in list order, so ranks[i] belongs to the entry list[i].
    std::vector<float> keys;
    for (const int e : p.list)
        keys.push_back(p.aqh[static_cast<size_t>(e)]);
    p.ranks = rank_texts(keys);
    return p;
}

// Builds the whole print as text without touching the printer. A line holding just a form feed
// marks the end of a page, and rank_print sends the printer's own eject string for it.
std::vector<std::string> print_lines(const BuyCommon& b, const std::vector<PrintPart>& parts,
                                     const std::vector<bool>& selected, int lines)
{
    const int primary = std::clamp<int>(b.primary_area, 1, 3);
    const std::string area = primary == 2 ? "ADI" : primary == 3 ? "TSA" : "Metro";
    const int demo = std::clamp<int>(b.current_demo, 0, BUY_MAXDEMOS);
    auto at = [](std::string s, size_t col) {
        if (s.size() < col - 1)
            s.resize(col - 1, ' ');
        return s;
    };
    // The first daypart's list sets the number of rows for all dayparts, up to the number asked
    // for.
    const int shown = parts.empty() ? 0 : std::min<int>(lines, static_cast<int>(parts[0].list.size()));
    // Page numbers depend on the full length of the first list, not on the number of rows chosen.
    const bool paged = parts.empty() ? false : parts[0].list.size() > 50;
    auto heading = [&](int page, std::vector<std::string>* out) {
        out->push_back("KVR Radio Quilbexer");
        out->push_back(paged ? at("", 74) + "Page " + std::to_string(page) : "");
        out->push_back(at("", 34) + "STATION RANKER");
        const std::string word = area + " '00";
        out->push_back(std::string(41 - word.size(), ' ') + word);
        out->push_back(at(at("", 4) + "Market: " + b.market_name + " " + b.service, 55) + "Demo: " +
                       b.demo_names[static_cast<size_t>(demo)]);
        out->push_back(at(at("", 4) + "Period: " + b.book, 50) + "Flt Dates: " + b.flight_text);
        out->push_back("");
    };
    std::vector<std::string> out;
    for (size_t first = 0; first < parts.size(); first += 3) {
        const size_t count = std::min<size_t>(3, parts.size() - first);
        // The body of these dayparts: name parts, the rule, the entries.
        std::vector<std::string> body;
        size_t names = 0;
        // Each joined part takes 16 characters, 15 and a blank, so a text of 32 needs (32 + 15) /
        // 16 = 2 rows. The tallest name sets the rows for all blocks, which keeps their rules
        // level.
        for (size_t k = 0; k < count; ++k)
            names = std::max(names, (parts[first + k].name.size() + 15) / 16);
        for (size_t r = 0; r < names; ++r) {
            std::string line;
            for (size_t k = 0; k < count; ++k) {
                const std::string& n = parts[first + k].name;
                // Position 6 is where the call letters start in the entry lines below.
                if (16 * r < n.size())
                    put(&line, k, 6, trim_right(n.substr(16 * r, 15)));
            }
            body.push_back(trim_right(line));
        }
        std::string rule;
        for (size_t k = 0; k < count; ++k)
            put(&rule, k, 1, std::string(24, '-'));
        body.push_back(rule);
        for (int i = 0; i < shown; ++i) {
            std::string line;
            for (size_t k = 0; k < count; ++k) {
                const PrintPart& p = parts[first + k];
                // A daypart may rank fewer entries than the first one; its block is then left
                // blank on this row.
                if (i >= static_cast<int>(p.list.size()))
                    continue;
                const int e = p.list[static_cast<size_t>(i)];
                // The marks are indexed by entry number, not by place in the ranking, so a star
                // follows its station from block to block.
                const bool star = e < static_cast<int>(selected.size()) && selected[static_cast<size_t>(e)];
                // The three characters from the third on hold the number and its dot or T: "   2T
                // " gives " 2T".
                put(&line, k, 1, (star ? "*" : " ") + p.ranks[static_cast<size_t>(i)].substr(2, 3) + " " +
                                     pad(b.call_letters[static_cast<size_t>(e)], 10) +
                                     persons(p.aqh[static_cast<size_t>(e)]));
            }
            body.push_back(line);
        }
        // Numbering starts again at 1 for each group of three dayparts.
        int page = 0;
        for (size_t at_line = 0; at_line < body.size(); at_line += kLines) {
            heading(++page, &out);
            for (size_t l = at_line; l < std::min(body.size(), at_line + kLines); ++l)
                out.push_back(body[l]);
            out.push_back("\f");
        }
    }
    if (std::count(selected.begin(), selected.end(), true) > 0) {
        // The last page mark is taken off so that the footnote lands on that page, and is put back
        // after it.
        if (!out.empty() && out.back() == "\f")
            out.pop_back();
        out.push_back("");
        out.push_back("* Indicates stations and combos selected for spot schedule.");
        out.push_back("\f");
    }
    return out;
}

void rank_print(BuyCommon* b, const RankWork& w, const std::vector<DaypartEntry>& e, const std::vector<bool>& selected)
{
    int lines = static_cast<int>(w.list.size());
    if (lines > 20) {
        // The number of lines is asked for only when the list is longer than 20; a negative answer
        // leaves without printing.
        lines = ranker_choice(b->colour_set, lines);
        if (lines < 0)
            return;
    }
    std::vector<int> chosen;
    if (e.size() > 1) {
        bool cancelled = false;
        chosen = daypart_window(*b, e, &cancelled);
        if (cancelled || chosen.empty())
            return;
    } else if (!e.empty()) {
        chosen = {0};
    }
    WAITFLAG();
    std::vector<PrintPart> parts;
    // The figures come from the first daypart of an entry, while the text names all its parts.
    for (const int k : chosen)
        parts.push_back(print_part(*b, w, e[static_cast<size_t>(k)].first, e[static_cast<size_t>(k)].text));
    const std::vector<std::string> text = print_lines(*b, parts, selected, lines);
    Printout p;
    if (lp_open(&p)) {
        lp_raw(&p, b->printer_start);
        for (const std::string& line : text) {
            // The key is fetched only when one is waiting, so printing never stops for the
            // keyboard. Keys other than Esc are used up and ignored.
            if (con_keyready() && con_getkey() == CK_ESC) {
                lp_text(&p, kAborted);
                lp_line(&p);
                lp_raw(&p, b->page_eject);
                // Leaves only the loop, so the printer still gets its closing string and is closed
                // after an abort.
                break;
            }
            if (line == "\f") {
                lp_raw(&p, b->page_eject);
                continue;
            }
            lp_text(&p, line);
            lp_line(&p);
        }
        lp_raw(&p, b->printer_end);
        lp_close(&p);
    }
    ul_printat("    ", 1, 77, 7);
}
