// The menu bar after the selection, and the STATION RANKER print.
#include <string>

#include "planner/wdtpq/wdtpq.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Runs the command bar that follows the selection and prints the ranked list. pq_bar only returns
// the choice; the caller acts on it and passes it back in, so the bar reopens on the entry last
// used. For a print, pq_print asks how many entries are wanted, pq_print_text builds the pages as
// one string, and pq_print feeds that string to the printer line by line. The audiences and the
// list in Ranked must be filled beforehand.
constexpr int kPerPage = 50;

// Adding n blanks before the cut makes the result exactly n characters long, whether s is shorter
// or longer.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

bool selected(const PlanCommon& c, int station)
{
    for (int j = 1; j <= c.n_selected; ++j)
        if (c.selected_stations[static_cast<size_t>(j)] == station)
            return true;
    return false;
}

// The text of TAB(column) after `line` so far.
void tab(std::string* line, size_t column)
{
    // Columns count from 1, so a line is filled to column - 1 characters: for column 74 it grows
    // to 73 and the next text starts at 74. A line already that long is left as it is.
    if (line->size() + 1 < column)
        line->append(column - 1 - line->size(), ' ');
}

}  // namespace

int pq_bar(const PlanCommon& c, int choice)
{
    static const char* const labels[] = {" Menu ", " Print ", " Modify "};
    static const int columns[] = {17, 37, 59};
    OPENWIN(15, 21, 1, 23, 80, 2, 0);
    for (;;) {
        for (int i = 1; i <= 3; ++i)
            ul_printat(labels[i - 1], 22, columns[i - 1], i == choice ? 112 + c.colour_set : 16 * c.colour_set + 7);
        const int key = con_getkey();
        if (key == CK_SPACE || key == CK_TAB || key == CK_RIGHT) {
            choice = choice == 3 ? 1 : choice + 1;
        } else if (key == CK_LEFT || key == CK_SHIFT_TAB) {
            choice = choice == 1 ? 3 : choice - 1;
        } else if (key == CK_HOME) {
            choice = 1;
        } else if (key == CK_END) {
            choice = 3;
        } else if (key == 'P' || key == 'p') {
            choice = 2;
        } else if (key == 'M' || key == 'm') {
            // Menu and Modify share the letter M, so it moves between them: 1 gives 3, 3 gives 1,
            // and from Print it goes to 3.
            choice = choice == 1 ? 3 : choice == 3 ? 1 : 3;
        } else if (key == CK_ENTER || key == CK_F10) {
            break;
        } else if (key == CK_ESC) {
            // Esc counts as Modify, which takes the caller back to the station list.
            choice = 3;
            break;
        } else if (key == CK_ALT_F10) {
            std::string row(160, ' ');
            ul_saverow(row, 25, 1, 0);
            QUITASK();
            ul_restrow(row, 25, 1, 0);
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    return choice;
}

std::string pq_print_text(const PlanCommon& c, const Ranked& r, int lines)
{
    std::vector<float> audiences;
    for (const int s : r.list)
        audiences.push_back(r.audience[static_cast<size_t>(s)]);
    // Ranks come from the whole list, not just the entries printed, so a Top 20 print shows the
    // same ranks as a full one.
    const std::vector<std::string> ranks = rank_texts(audiences);
    const bool paged = lines > kPerPage;
    std::string out;
    auto put = [&](const std::string& line) { out += line + "\r\n"; };
    auto heading = [&](int page) {
        std::string l = "KVR Radio Planner";
        if (paged) {
            tab(&l, 74);
            l += "Page" + std::string(" ") + std::to_string(page);
        }
        put(l);
        put(std::string(33, ' ') + "STATION RANKER");
        put(std::string(37, ' ') + "Metro '00");
        put("");
        l = "   Market: " + c.market_name + " " + c.service;
        tab(&l, 55);
        l += "Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)];
        put(l);
        put("");
        put("       6a-Mid  M-SU");
        put("--------------------------");
    };
    auto page_end = [&](bool note) {
        if (note) {
            put("");
            put("* Indicates stations and combos selected for spot schedule.");
        }
        out += static_cast<char>(c.page_eject_code);
    };
    int page = 1;
    heading(page);
    for (int i = 1; i <= lines; ++i) {
        const int s = r.list[static_cast<size_t>(i - 1)];
        std::string rank = ranks[static_cast<size_t>(i - 1)];
        // The mark overwrites the second character of the rank text, so that text must have at
        // least two.
        if (selected(c, s))
            rank[1] = '*';
        put(rank + pad(c.call_letters[static_cast<size_t>(s)], 9) +
            FNFMT(static_cast<double>(r.audience[static_cast<size_t>(s)]) * 100, ",#########"));
        // No break after the last entry: 50 lines fill one page without a number, 51 give two
        // numbered pages, the second with one entry.
        if (i % kPerPage == 0 && i < lines) {
            page_end(true);
            heading(++page);
        }
    }
    page_end(c.n_selected > 0);
    return out;
}

void pq_print(const PlanCommon& c, const Ranked& r)
{
    PROMPT("Use arrows to move to choice, then press Enter to select");
    OPENWIN(14, 10, 30, 13, 48, 2, 0);
    int choice = 1;
    for (;;) {
        ul_printat(" All Stations ", 11, 32, choice == 1 ? 112 + c.colour_set : 16 * c.colour_set + 7);
        ul_printat(" Top 20       ", 12, 32, choice == 2 ? 112 + c.colour_set : 16 * c.colour_set + 7);
        const int key = con_getkey();
        if (key == CK_UP || key == CK_DOWN) {
            choice = 3 - choice;
        } else if (key == CK_ESC) {
            CLOSEWIN();
            return;
        } else if (key == CK_ENTER || key == CK_F10) {
            break;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    const int n = static_cast<int>(r.list.size());
    // n counts the whole list, including entries past the screen's limit. A list of 12 makes Top
    // 20 print 12 lines, which keeps the index into r.list in range.
    const int lines = choice == 1 ? n : std::min(20, n);
    WAITFLAG();
    Printout p;
    if (lp_open(&p)) {
        const std::string text = pq_print_text(c, r, lines);
        std::string line;
        // A line goes out at each line feed, and carriage returns are dropped. The eject code has
        // no line end after it, so between pages it leads the next heading line, and the last one
        // is still in `line` after the loop.
        for (const char ch : text) {
            if (ch == '\n') {
                lp_text(&p, line);
                lp_line(&p);
                line.clear();
            } else if (ch != '\r') {
                line += ch;
            }
        }
        lp_raw(&p, line);   // the page eject
        lp_close(&p);
    }
    ul_printat("    ", 1, 77, 7);
}
