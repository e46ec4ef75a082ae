/*
 * Turns one survey record into a ranked station list and a paged print-out. rank_audiences makes a
 * vector indexed by station number, rank_list orders the numbers by it, and ranker_text lays out
 * finished entries as plain text that ranker_send splits into printer lines. ranker_choice
 * supplies the number of entries to print. Combos are numbered straight after the survey stations,
 * and both ranking functions rely on that.
 */
#include "radio/shared/stationrank.h"

#include <algorithm>

#include "formats/radiosurvey.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/shared/rankgrid.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

constexpr int kPerPage = 50;

std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

bool component(const RankStations& s, int station)
{
    for (int k = 1; k <= s.n_combos; ++k)
        if ((*s.combos)(k, 1) == station || (*s.combos)(k, 2) == station)
            return true;
    return false;
}

}  // namespace

std::vector<float> rank_audiences(const RankStations& s, const uint8_t* record, const std::array<bool, 16>& cells)
{
    // Entry 0 is there so that station numbers index directly; with 5 stations and 1 combo the
    // size is 7 and the combo is entry 6.
    std::vector<float> a(static_cast<size_t>(s.stations + s.n_combos) + 1, 0.0f);
    for (int st = 1; st <= s.stations; ++st) {
        float sum = 0;
        for (int cell = 0; cell < 16; ++cell)
            if (cells[static_cast<size_t>(cell)])
                sum += static_cast<float>(rtg_cell(record, st, cell));
        a[static_cast<size_t>(st)] = sum;
    }
    // A component number outside 1..stations counts as 0 instead of reading past the station
    // entries.
    auto of = [&](int st) { return st >= 1 && st <= s.stations ? a[static_cast<size_t>(st)] : 0.0f; };
    for (int k = 1; k <= s.n_combos; ++k)
        a[static_cast<size_t>(s.stations + k)] = of((*s.combos)(k, 1)) + of((*s.combos)(k, 2));
    return a;
}

std::vector<int> rank_list(const RankStations& s, const std::vector<float>& audience)
{
    std::vector<int> list;
    for (int st = 1; st <= s.stations; ++st) {
        const std::string& call = s.calls[st];
        // The length test comes first, since size() - 2 would wrap on shorter call letters.
        if (call.size() >= 2 && call.compare(call.size() - 2, 2, "AF") == 0)
            continue;
        if (!s.include_components && component(s, st))
            continue;
        list.push_back(st);
    }
    for (int k = 1; k <= s.n_combos; ++k)
        list.push_back(s.stations + k);
    auto aud = [&](int st) { return st >= 0 && st < static_cast<int>(audience.size()) ? audience[static_cast<size_t>(st)] : 0.0f; };
    // Bubble sort with a strict comparison: equal audiences are not swapped, which keeps their
    // order and lets the loop end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (aud(list[i]) < aud(list[i + 1])) {
                std::swap(list[i], list[i + 1]);
                swapped = true;
            }
    }
    return list;
}

void ranker_tab(std::string* line, size_t column)
{
    // The column is 1-based, so 74 fills the line to 73 characters; a line already that long is
    // left as it is.
    if (line->size() + 1 < column)
        line->append(column - 1 - line->size(), ' ');
}

std::string ranker_text(const std::string& title, const std::vector<std::string>& head,
                        const std::vector<RankerLine>& entries, int lines, bool note, const std::string& eject)
{
    lines = std::clamp(lines, 0, static_cast<int>(entries.size()));
    std::vector<float> audiences;
    for (const RankerLine& e : entries)
        audiences.push_back(e.audience);
    // Ranks come from the audiences of the whole list, even when just the first 20 are printed.
    const std::vector<std::string> ranks = rank_texts(audiences);
    const bool paged = lines > kPerPage;
    std::string out;
    auto put = [&](const std::string& line) { out += line + "\r\n"; };
    auto heading = [&](int page) {
        std::string l = title;
        if (paged) {
            ranker_tab(&l, 74);
            l += "Page " + std::to_string(page);
        }
        put(l);
        for (const std::string& h : head)
            put(h);
    };
    auto page_end = [&](bool with_note) {
        if (with_note) {
            put("");
            put("* Indicates stations and combos selected for spot schedule.");
        }
        out += eject;
    };
    int page = 1;
    heading(page);
    for (int i = 1; i <= lines; ++i) {
        const RankerLine& e = entries[static_cast<size_t>(i - 1)];
        std::string rank = ranks[static_cast<size_t>(i - 1)];
        if (e.chosen)
            rank[1] = '*';
        put(rank + pad(e.call, 9) + FNFMT(static_cast<double>(e.audience) * 100, ",#########"));
        // The second test keeps a list of exactly 50 or 100 from ending in an empty page.
        if (i % kPerPage == 0 && i < lines) {
            page_end(true);
            heading(++page);
        }
    }
    page_end(note);
    return out;
}

int ranker_choice(int colour_set, int list_length)
{
    PROMPT("Use arrows to move to choice, then press Enter to select");
    OPENWIN(14, 10, 30, 13, 48, 2, 0);
    int choice = 1;
    for (;;) {
        ul_printat(" All Stations ", 11, 32, choice == 1 ? 112 + colour_set : 16 * colour_set + 7);
        ul_printat(" Top 20       ", 12, 32, choice == 2 ? 112 + colour_set : 16 * colour_set + 7);
        const int key = con_getkey();
        if (key == CK_UP || key == CK_DOWN) {
            // Swaps 1 and 2, so either arrow moves to the other item.
            choice = 3 - choice;
        } else if (key == CK_ESC) {
            CLOSEWIN();
            return -1;
        } else if (key == CK_ENTER || key == CK_F10) {
            break;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    return choice == 1 ? list_length : std::min(20, list_length);
}

void ranker_send(const std::string& text)
{
    WAITFLAG();
    Printout p;
    if (lp_open(&p)) {
        std::string line;
        for (const char ch : text) {
            if (ch == '\n') {
                lp_text(&p, line);
                lp_line(&p);
                line.clear();
            } else if (ch != '\r') {
                line += ch;
            }
        }
        // Ejects between pages stand at the front of the next title line and went out with it;
        // just the last one, with no LF after it, is left here.
        lp_raw(&p, line);   // the page eject
        lp_close(&p);
    }
    // Clears the WAIT flag whether or not the printer opened.
    ul_printat("    ", 1, 77, 7);
}
