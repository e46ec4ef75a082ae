/*
 * Holds the daypart grid, rows of time ranges against columns of day groups, and converts it to
 * and from the shared schedule block. Marks are set and cleared through grid_toggle, which keeps
 * the count and the limits. grid_to_block turns each X into a daypart with its name, hour slots,
 * survey code and quarter hours, and grid_from_block rebuilds the rows and marks from those names,
 * flags and cell numbers. The typed times are checked separately by time_ok and range_ok.
 */
#include "radio/wdtcd/grid.h"

#include <cstring>
#include <utility>
#include <vector>

#include "radio/shared/dptext.h"

// The ten characters have fixed places: the start in 0 to 2, the end in 6 to 8, and in 9 a blank
// or the '+' that joins a row to the next. The code that cuts and compares row texts relies on
// this.
const char* const DP_FIXED[DP_FIXED_ROWS] = {
    " 6a - 10a ", " 5a - 10a ", "10a -  3p ", " 3p -  7p ", " 3p -  8p ", " 7p - 12m ",
    " 8p - 12m ", " 6a - 12m ", " 6a -  3p ", " 6a -  7p ", "10a -  7p ", "10a - 12m ",
};
// The mask has 1 for M-F, 2 for SA and 4 for SU, so SA-SU is 6. The order of the groups is the
// column number used in the code tables and the saved cell numbers.
const DayGroup DP_DAYS[DP_GROUPS] = {{"M-F", 1}, {"SA", 2}, {"SU", 4}, {"SA-SU", 6}, {"M-SA", 3}, {"M-SU", 7}};

const char* const DPX_LIMITTEXT = "You have reached the limit of total dayparts.";
const char* const DPX_ONEXTEXT = "You can only place one 'X' for each combined daypart.";

namespace {

struct Code {
    const char* text;
    int code;
};

// The survey's ready dayparts by column, then the combined ones.
const std::array<std::vector<Code>, DP_GROUPS>& single_codes()
{
    static const std::array<std::vector<Code>, DP_GROUPS> t = {{
        {{" 6a - 12m ", 25}, {" 7p - 12m ", 26}, {" 6a - 10a ", 27}, {" 6a -  7p ", 28}, {"10a -  3p ", 29},
         {" 3p -  7p ", 30}, {" 3p - 12m ", 115}, {" 5a - 10a ", 117}, {" 6a -  3p ", 118}, {"10a -  7p ", 119},
         {"10a - 12m ", 120}},
        {{" 7p - 12m ", 39}, {" 6a - 10a ", 40}, {"10a -  3p ", 41}, {" 3p -  7p ", 42}},
        {{" 7p - 12m ", 43}, {" 6a - 10a ", 44}, {"10a -  3p ", 45}, {" 3p -  7p ", 46}},
        {{" 6a - 12m ", 32}},
        {{" 7p - 12m ", 33}, {" 6a - 10a ", 34}, {"10a -  3p ", 35}, {" 3p -  7p ", 36}},
        {{" 7p - 12m ", 127}, {" 6a - 12m ", 37}, {"10a -  3p ", 38}, {" 3p - 12m ", 126}},
    }};
    return t;
}

const std::array<std::vector<Code>, DP_GROUPS>& combined_codes()
{
    // Each text is two nine-character ranges around a '+', in the order in which the rows must
    // stand.
    static const std::array<std::vector<Code>, DP_GROUPS> t = {{
        {{" 6a - 10a+ 3p -  7p", 31}, {"10a -  3p+ 7p - 12m", 116}, {" 6a - 10a+ 3p - 12m", 121},
         {" 6a - 10a+ 7p - 12m", 122}, {" 6a -  3p+ 7p - 12m", 123}},
        {}, {}, {},
        {{" 6a - 10a+ 3p -  7p", 125}},
        {{"10a -  3p+ 7p - 12m", 128}},
    }};
    return t;
}

// Brings a typed text to the spelling of the tables: ten characters, with 12p written as 12n and
// 12a as 12m.
std::string normal_text(std::string t)
{
    t.resize(10, ' ');
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"12p", "12n"}, {"12a", "12m"}})
        for (size_t p = t.find(from); p != std::string::npos; p = t.find(from, p + 3))
            t.replace(p, 3, to);
    return t;
}

std::string no_blanks(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += c;
    return out;
}

std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// False for rows outside the grid, so callers may ask about the row above or below without a check
// of their own.
bool ends_plus(const DpGrid& g, int row) { return row >= 1 && row <= DP_ROWS && g.text[row].size() >= 10 && g.text[row][9] == '+'; }

// Bit 0 of a row's word says that the row is in use and bit c + 1 is the X of column c. A lone X
// in column 2 is therefore 1 | 8 = 9.
bool only_x(const DpGrid& g, int row, int column) { return row <= DP_ROWS && g.word[row] == (1 | (2 << column)); }

}  // namespace

DpGrid grid_empty()
{
    DpGrid g;
    for (int r = 1; r <= DP_ROWS; ++r)
        g.text[r] = r <= DP_FIXED_ROWS ? DP_FIXED[r - 1] : "    -     ";
    return g;
}

bool row_has_x(const DpGrid& g, int row) { return (g.word[row] & ~1) != 0; }

int row_x_count(const DpGrid& g, int row)
{
    int n = 0;
    for (int c = 0; c < DP_GROUPS; ++c)
        n += (g.word[row] >> (c + 1)) & 1;
    return n;
}

// A row belongs to a combination if it ends in '+' or the row above does, which also catches the
// last part. The fixed rows never do.
bool row_combined(const DpGrid& g, int row) { return row > DP_FIXED_ROWS && (ends_plus(g, row) || ends_plus(g, row - 1)); }

int grid_toggle(DpGrid* g, int row, int column, bool clear_only)
{
    const int bit = 2 << column;
    // Clearing comes before the limits, so an X can still be taken away when the grid is full.
    if (g->word[row] & bit) {
        g->word[row] &= ~bit;
        --g->marks;
        // With the last X gone the in-use bit goes too, because grid_to_block takes a word of 0
        // for an empty row.
        if (g->word[row] == 1)
            g->word[row] = 0;
        g->changed = true;
        return DPX_DONE;
    }
    if (clear_only)
        return DPX_DONE;
    if (g->marks >= DP_MAXMARKS)
        return DPX_LIMIT;
    // One X for each part keeps the parts of a combination in step as consecutive dayparts.
    if (row_combined(*g, row) && row_has_x(*g, row))
        return DPX_ONEX;
    g->word[row] |= bit | 1;
    ++g->marks;
    g->changed = true;
    return DPX_DONE;
}

// Clock hours 5 to 24 take slots 1 to 20, and any other hour shares slot 21.
int hour_slot(int clock) { return clock >= 5 && clock <= 24 ? clock - 4 : 21; }

// The flag tells how many rows to read: 0 or less this row alone, 1 this row and the next, above 1
// three rows. A result of 0 means that the survey has no ready daypart for the selection.
int survey_code(const DpGrid& g, int row, int column, int flag, bool arbitron)
{
    const std::string text = normal_text(g.text[row]);
    if (flag <= 0) {
        std::string t = text;
        t[9] = ' ';
        // Answered before the table is searched, since this range counts for one service and the
        // M-F column only.
        if (t == " 5a - 10a ")
            return arbitron && column == 0 ? 117 : 0;
        for (const Code& c : single_codes()[static_cast<size_t>(column)])
            if (t == c.text)
                return c.code;
        return 0;
    }
    if (flag == 1) {
        // Both parts must be marked in the same columns.
        if (row >= DP_ROWS || g.word[row + 1] != g.word[row])
            return 0;
        const std::string a = text.substr(0, 9), b = normal_text(g.text[row + 1]).substr(0, 9);
        for (const Code& c : combined_codes()[static_cast<size_t>(column)]) {
            const std::string e = c.text;
            // The order matters: 6a - 10a followed by 3p - 7p in column 0 gives 31, but the
            // reverse gives 0, because the table text then begins with the second row.
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos && e.compare(0, 9, b) != 0)
                return c.code;
        }
        return 0;
    }
    if (row + 2 > DP_ROWS)
        return 0;
    // Three parts are compared as one text of thirty characters. In each accepted order the 6a -
    // 12m part is marked under SA-SU and the other two under M-F.
    const std::string joined = text + normal_text(g.text[row + 1]) + normal_text(g.text[row + 2]);
    struct Order {
        const char* texts;
        int c1, c2, c3;
    } orders[] = {
        {" 6a - 10a+ 3p -  7p+ 6a - 12m ", 0, 0, 3}, {" 3p -  7p+ 6a - 10a+ 6a - 12m ", 0, 0, 3},
        {" 6a - 10a+ 6a - 12m+ 3p -  7p ", 0, 3, 0}, {" 3p -  7p+ 6a - 12m+ 6a - 10a ", 0, 3, 0},
        {" 6a - 12m+ 6a - 10a+ 3p -  7p ", 3, 0, 0}, {" 6a - 12m+ 3p -  7p+ 6a - 10a ", 3, 0, 0},
    };
    for (const Order& o : orders)
        if (joined == o.texts && column == o.c1 && only_x(g, row + 1, o.c2) && only_x(g, row + 2, o.c3))
            return 124;
    return 0;
}

DpGrid grid_from_block(const BuyCommon& b)
{
    DpGrid g = grid_empty();
    const int n = b.daypart_defs(0, 0) < 0 ? 0 : b.daypart_defs(0, 0) > BUY_MAXDAYPARTS ? BUY_MAXDAYPARTS : b.daypart_defs(0, 0);
    int typed = DP_FIXED_ROWS;
    for (int d = 1; d <= n; ++d) {
        const int flag = b.daypart_tag[static_cast<size_t>(d)];
        const std::string& name = b.daypart_names[static_cast<size_t>(d)];
        bool add = flag > 0;
        // Several marks on one typed row were saved as neighbours with the same time, so one with
        // flag 0 opens a new row if it is the first daypart, ends a combination or differs in its
        // first seven characters, the time.
        if (flag == 0)
            add = d == 1 || b.daypart_tag[static_cast<size_t>(d - 1)] > 0 ||
                  name.substr(0, 7) != b.daypart_names[static_cast<size_t>(d - 1)].substr(0, 7);
        if (!add || typed >= DP_ROWS)
            continue;
        const size_t dash = name.find('-');
        const std::string start = dash == std::string::npos ? "" : name.substr(0, dash);
        // The end time stops at the first blank after the dash, before the day group. "6a-10a  M-F
        // +" gives back " 6a - 10a+".
        const size_t end_to = name.find(' ', dash == std::string::npos ? 0 : dash + 1);
        const std::string end = dash == std::string::npos ? "" : name.substr(dash + 1, end_to == std::string::npos ? std::string::npos : end_to - dash - 1);
        auto right3 = [](const std::string& s) { return s.size() >= 3 ? s.substr(s.size() - 3) : std::string(3 - s.size(), ' ') + s; };
        g.text[++typed] = right3(start) + " - " + right3(end) + (!name.empty() && name.back() == '+' ? "+" : " ");
    }
    for (int d = 1; d <= n; ++d) {
        // A cell number is six times the row counted from 0, plus the column: 75 is row 13, column
        // 3.
        const int code = b.daypart_defs(0, d);
        const int row = code / 6 + 1, column = code % 6;
        if (code < 0 || row > DP_ROWS)
            continue;
        if ((g.word[row] & (2 << column)) == 0) {
            g.word[row] |= 1 | (2 << column);
            ++g.marks;
        }
    }
    return g;
}

void grid_to_block(const DpGrid& g, BuyCommon* b)
{
    // Must be read before the block is cleared and the count rewritten below.
    const bool before = b->daypart_defs(0, 0) > 0;
    if (before) {
        b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) | 1);
        b->progress = 3;
    } else {
        b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) & ~1);
    }
    b->current_program = PRG_WDTCD;
    for (int d = 1; d <= BUY_MAXDAYPARTS; ++d) {
        b->daypart_defs(0, d) = -1;
        b->daypart_tag[static_cast<size_t>(d)] = -1;
        b->daypart_names[static_cast<size_t>(d)].clear();
        for (int j = 0; j < 64; ++j)
            b->daypart_defs(d, j) = 0;
        b->daypart_qh[static_cast<size_t>(d)] = 0;
    }
    const bool arbitron = b->service == "Arbitron";
    int d = 0, empty = 0;
    for (int row = 1; row <= DP_ROWS; ++row) {
        if (row > DP_FIXED_ROWS && g.word[row] == 0) {
            // Empty typed rows are counted so that the saved numbers close the gaps. With row 13
            // empty, a mark in row 14 is saved as 6 * (14 - 1 - 1) + column, which is row 13,
            // where grid_from_block puts that text.
            ++empty;
            continue;
        }
        // Each X becomes a daypart of its own, up to the limit of the block; marks beyond it are
        // not saved.
        for (int column = 0; column < DP_GROUPS && d < BUY_MAXDAYPARTS; ++column) {
            if ((g.word[row] & (2 << column)) == 0)
                continue;
            ++d;
            std::string text = normal_text(g.text[row]);
            // -1 marks a fixed row and 0 a typed one that does not lead on. A '+' raises this to 1
            // or 2 only if the next row has an X, so three joined rows get 2, 1, 0.
            int flag = row > DP_FIXED_ROWS ? 0 : -1;
            if (text[9] == '+') {
                if (row < DP_ROWS && ends_plus(g, row + 1) && row_has_x(g, row + 1))
                    flag = 2;
                else if (row < DP_ROWS && row_has_x(g, row + 1))
                    flag = 1;
                else
                    flag = 0;
            }
            // A '+' with nothing joined to it is dropped, so that it does not reach the saved
            // name.
            if (flag < 1)
                text[9] = ' ';
            b->daypart_tag[static_cast<size_t>(d)] = static_cast<int16_t>(flag);
            std::string name = no_blanks(text.substr(0, 3)) + "-" + no_blanks(text.substr(6, 3));
            name.resize(8, ' ');
            b->daypart_names[static_cast<size_t>(d)] = trimmed(name + DP_DAYS[column].name + " " + text[9]);
            std::array<int, 25> hours{};
            DPHOURS(text, hours);
            // Each day block has 21 slots starting after index 0, which is kept for the survey
            // code. SA-SU writes its hours to the second and third blocks.
            for (int day = 0; day < 3; ++day)
                if (DP_DAYS[column].mask & (1 << day))
                    for (int i = 1; i <= hours[0]; ++i)
                        b->daypart_defs(d, 21 * day + hour_slot(hours[static_cast<size_t>(i)])) = 1;
            // The last part of a combination passes its slots back up the chain: for A+, B+, C, B
            // takes in C and then A takes in both, so the head covers the whole combination.
            if (flag == 0 && d > 1 && b->daypart_tag[static_cast<size_t>(d - 1)] > 0)
                for (int p = d - 1; p >= 1 && b->daypart_tag[static_cast<size_t>(p)] > 0; --p)
                    for (int j = 1; j < 64; ++j)
                        if (b->daypart_defs(p + 1, j))
                            b->daypart_defs(p, j) = 1;
            b->daypart_defs(0, d) = static_cast<int16_t>(6 * (row - 1 - empty) + column);
            b->daypart_defs(d, 0) = static_cast<int16_t>(survey_code(g, row, column, flag, arbitron));
        }
    }
    b->daypart_defs(0, 0) = static_cast<int16_t>(d);
    for (int p = 1; p <= d; ++p) {
        // A later part whose flag is lower than the one before it keeps the 0 set above, as its
        // hours are already counted in the head.
        if (p > 1 && b->daypart_tag[static_cast<size_t>(p - 1)] > b->daypart_tag[static_cast<size_t>(p)])
            continue;
        int qh = 0;
        for (int day = 0; day < 3; ++day)
            for (int s = 1; s <= 21; ++s)
                if (b->daypart_defs(p, 21 * day + s))
                    qh += day == 0 ? (s == 21 ? 80 : 20) : (s == 21 ? 16 : 4);
        b->daypart_qh[static_cast<size_t>(p)] = static_cast<int16_t>(qh);
    }
    b->current_daypart = 1;
}

// The letters m and n go with 12 only, 2 to 4 must be p, and 1 and 5 to 11 take a or p.
bool time_ok(int hour, char letter)
{
    if (letter != 'a' && letter != 'p' && letter != 'm' && letter != 'n')
        return false;
    if (hour == 12)
        return true;
    if (hour >= 2 && hour <= 4)
        return letter == 'p';
    return (hour == 1 || (hour >= 5 && hour <= 11)) && (letter == 'a' || letter == 'p');
}

bool range_ok(int start_hour, char start_letter, int end_hour, char end_letter)
{
    if (!time_ok(start_hour, start_letter) || !time_ok(end_hour, end_letter))
        return false;
    const int s = clock_hour(start_hour, start_letter), e = clock_hour(end_hour, end_letter);
    // Equal start and end are refused, except at 6.
    if (s == e && start_hour != 6)
        return false;
    std::string text;
    DpParts parts{start_hour, start_letter, end_hour, end_letter, 0};
    DPTEXT(text, parts, 0);
    std::array<int, 25> hours{};
    DPHOURS(text, hours);
    // Clock hour 5 may be the first or the last entry of the list but not lie between them, so a
    // range cannot run on through it.
    for (int i = 2; i < hours[0]; ++i)
        if (hours[static_cast<size_t>(i)] == 5)
            return false;
    return true;
}
