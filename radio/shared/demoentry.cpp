/*
 * Demographic lines are held as a group letter and two ages while they are typed, then turned into
 * names and age/sex cells. The part being typed is not stored: demo_part works it out from what is
 * filled, and typing, backing up and cursor placement all go by it. DEMOENTRY edits its own three
 * lines, numbered 0 to 2, for names 1 to 3. An accepting key writes the names first, because
 * demo_cells_of reads the cells back out of them.
 */
#include "radio/shared/demoentry.h"

#include <cctype>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// The ages at which the eight age cells start; demo_cells_of has the same list as its bounds, and
// the two must agree.
constexpr int kLowers[] = {12, 18, 25, 35, 45, 50, 55, 65};
// Each upper age is one below a later cell's start, so a range covers whole cells. The last cell
// has no upper age and is reached with "+".
constexpr int kUppers[] = {17, 24, 34, 44, 49, 54, 64};

const char* word(char group)
{
    switch (group) {
    case 'A': return "Adults";
    case 'W': return "Women";
    case 'M': return "Men";
    case 'P': return "Persons";
    case 'T': return "Teens";
    default: return "";
    }
}

// Tells whether a first digit can still lead to a listed age greater than `above`. With a lower
// age of 25, '2' fails because 24 is not above 25, while '3' passes through 34.
bool starts_age(const int* ages, int n, char c, int above)
{
    for (int i = 0; i < n; ++i)
        if (ages[i] / 10 == c - '0' && ages[i] > above)
            return true;
    return false;
}

bool is_age(const int* ages, int n, int v, int above)
{
    for (int i = 0; i < n; ++i)
        if (ages[i] == v && v > above)
            return true;
    return false;
}

// Blanks fill the line so that a shorter text overwrites a longer one on the screen; "Persons
// 12-24" is exactly 13 characters.
std::string pad13(std::string s)
{
    s.resize(13, ' ');
    return s;
}

}  // namespace

const char* const DEMO_INCOMPLETE = "You must enter a complete valid demographic before proceeding.";

// Reads as much as it can and returns a partial line where the text stops fitting, so callers must
// ask demo_complete before using the ages.
DemoLine demo_parse(const std::string& text)
{
    DemoLine l;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return l;
    // The cast to unsigned char is needed because toupper is undefined for negative character
    // values.
    const char g = static_cast<char>(std::toupper(static_cast<unsigned char>(text[first])));
    if (g != 'A' && g != 'W' && g != 'M' && g != 'P' && g != 'T')
        return l;
    l.group = g;
    if (g == 'T') {
        l.lower = "12";
        l.upper = "17";
        return l;
    }
    // The rest of the group word is skipped unchecked; its first letter has already decided the
    // group.
    size_t i = text.find(' ', first);
    if (i == std::string::npos)
        return l;
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && l.lower.size() < 2)
        l.lower += text[i++];
    if (i < text.size() && text[i] == '+') {
        l.upper = "+";
        return l;
    }
    if (i < text.size() && text[i] == '-')
        ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && l.upper.size() < 2)
        l.upper += text[i++];
    return l;
}

std::string demo_text(const DemoLine& l)
{
    if (l.group == 0)
        return std::string(13, ' ');
    if (l.group == 'T')
        return "Teens 12-17  ";
    std::string t = std::string(word(l.group)) + " " + l.lower;
    if (l.upper == "+")
        t += "+";
    else if (l.lower.size() == 2)
        t += "-" + l.upper;
    return pad13(t);
}

bool demo_blank(const DemoLine& l) { return l.group == 0; }

// Looks at lengths and not at the age tables, which demo_type applies as digits are typed.
bool demo_complete(const DemoLine& l)
{
    if (l.group == 'T')
        return true;
    return l.group != 0 && l.lower.size() == 2 && (l.upper == "+" || l.upper.size() == 2);
}

DemoLine demo_normal(DemoLine l)
{
    // An incomplete line goes back unchanged, so stoi below is given two digits. Women and Men of
    // 12-17 keep their group, since Teens covers both sexes.
    if (!demo_complete(l) || l.group == 'T')
        return l;
    if ((l.group == 'A' || l.group == 'P') && l.lower == "12" && l.upper == "17") {
        l.group = 'T';
        return l;
    }
    if (l.group == 'A' && l.lower == "12")
        l.group = 'P';
    else if (l.group == 'P' && std::stoi(l.lower) > 12)
        l.group = 'A';
    return l;
}

int demo_part(const DemoLine& l)
{
    if (l.group == 0)
        return 0;
    // Completeness is tested before the lower age, so that Teens, whose ages are filled in by the
    // group letter, counts as complete at once.
    if (demo_complete(l))
        return 3;
    return l.lower.size() < 2 ? 1 : 2;
}

// The line changes when a character is taken and stays as it is when one is refused, so the user
// can try another digit.
int demo_type(DemoLine* l, char c)
{
    const int part = demo_part(*l);
    if (part == 0) {
        char g = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (g == 'F')
            g = 'W';
        if (g != 'A' && g != 'W' && g != 'M' && g != 'P' && g != 'T')
            return 2;
        *l = DemoLine{};
        l->group = g;
        if (g == 'T') {
            l->lower = "12";
            l->upper = "17";
        }
        return 0;
    }
    if (part == 3)
        return 2;
    if (part == 1) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 2;
        // The comma expression stores the digit and yields 0, the answer for a character taken.
        if (l->lower.empty())
            return starts_age(kLowers, 8, c, 0) ? (l->lower = std::string(1, c), 0) : 2;
        // After '1', an '8' makes 18 and is taken; a '9' makes 19, which is no starting age, and
        // gives 4.
        const int v = (l->lower[0] - '0') * 10 + (c - '0');
        if (!is_age(kLowers, 8, v, 0))
            return 4;
        l->lower += c;
        return 0;
    }
    // The lower age has two digits here, and upper ages must exceed it. After 65 no listed upper
    // age is left, so '+' is the one character that fits.
    const int low = std::stoi(l->lower);
    if (l->upper.empty()) {
        if (c == '+')
            return (l->upper = "+", 0);
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 2;
        return starts_age(kUppers, 7, c, low) ? (l->upper = std::string(1, c), 0) : 2;
    }
    if (!std::isdigit(static_cast<unsigned char>(c)))
        return 2;
    const int v = (l->upper[0] - '0') * 10 + (c - '0');
    if (!is_age(kUppers, 7, v, low))
        return 4;
    l->upper += c;
    return 0;
}

// Clears a whole part, not one digit: from "Adults 25-54" the first call leaves "Adults 25-", the
// second "Adults" and the third a blank line.
bool demo_back(DemoLine* l)
{
    const int part = demo_part(*l);
    if (part == 0)
        return false;
    if (l->group == 'T' || part == 1) {
        *l = DemoLine{};
        return true;
    }
    if (part == 2 && l->upper.empty()) {
        l->lower.clear();
        return true;
    }
    l->upper.clear();
    return true;
}

// Cells 0 to 7 are men and 8 to 15 women, in the same order of ages. Names that do not parse to a
// complete line are emptied and not counted.
void demo_cells_of(std::array<std::string, 4>* names, Arr2<int16_t, 4, 16>* cells)
{
    static const int bounds[] = {12, 18, 25, 35, 45, 50, 55, 65};
    for (int d = 0; d <= 3; ++d)
        for (int c = 0; c < 16; ++c)
            (*cells)(d, c) = 0;
    for (int d = 1; d <= 3; ++d) {
        const DemoLine l = demo_parse((*names)[static_cast<size_t>(d)]);
        if (!demo_complete(l)) {
            (*names)[static_cast<size_t>(d)].clear();
            continue;
        }
        (*names)[static_cast<size_t>(d)] = demo_text(l);
        ++(*cells)(0, 0);
        // 99 stands for an open upper age and lies above every bound, so the 65 cell is included.
        const int lo = std::stoi(l.lower), hi = l.upper == "+" ? 99 : std::stoi(l.upper);
        for (int c = 0; c < 8; ++c) {
            // A cell belongs when its starting age lies in the range: 25-54 takes the starts 25,
            // 35, 45 and 50, cells 2 to 5, and 55 is out.
            if (bounds[c] < lo || bounds[c] >= hi)
                continue;
            if (l.group == 'W') {
                (*cells)(d, c + 8) = 1;
            } else {
                (*cells)(d, c) = 1;
                if (l.group != 'M')
                    (*cells)(d, c + 8) = 1;
            }
        }
    }
    for (int d = 1; d <= 2; ++d) {
        if (!(*names)[static_cast<size_t>(d)].empty())
            continue;
        (*names)[static_cast<size_t>(d)] = (*names)[static_cast<size_t>(d + 1)];
        (*names)[static_cast<size_t>(d + 1)].clear();
        for (int c = 0; c < 16; ++c) {
            (*cells)(d, c) = (*cells)(d + 1, c);
            (*cells)(d + 1, c) = 0;
        }
    }
}

int DEMOENTRY(std::array<std::string, 4>& names, Arr2<int16_t, 4, 16>& cells, int16_t& current_demo, int colour_set,
              int row)
{
    const int normal = 16 * colour_set + 7;
    DemoLine lines[3];
    for (int d = 0; d < 3; ++d)
        lines[d] = demo_parse(names[static_cast<size_t>(d + 1)]);
    int at = 0;
    auto show = [&]() {
        for (int d = 0; d < 3; ++d)
            ul_printat(demo_text(lines[d]), row + d, 56, normal);
    };
    // Puts the cursor where the next character goes, or on the last character of a complete line.
    // For "Adults 2" that is 6 + 1 + 1 = 8 columns from the start.
    auto place = [&]() {
        const DemoLine& l = lines[at];
        const int part = demo_part(l);
        int col = 0;
        if (part == 1)
            col = static_cast<int>(std::string(word(l.group)).size()) + 1 + static_cast<int>(l.lower.size());
        else if (part >= 2)
            col = static_cast<int>(std::string(word(l.group)).size()) + 4 +
                  static_cast<int>(part == 3 ? 1 : l.upper.size());
        if (part == 3 && (l.group == 'T' || l.upper == "+"))
            col = static_cast<int>(demo_text(l).find_last_not_of(' '));
        static const char* const prompts[] = {"Type first letter of audience sex group.",
                                              "Type the lower age of your demographic selection.",
                                              "Type the upper age of your demographic selection.",
                                              "Type the upper age of your demographic selection."};
        PROMPT(prompts[part]);
        con_cursorshape(3, 5);
        // This call counts rows and columns from 0, where ul_printat counts from 1.
        con_setcursor(row + at - 1, 56 + col - 1);
        con_cursorvisible(true);
    };
    // The line is left: complete or blank, normalised.
    auto check = [&]() {
        // A half-typed line may not be left by the keys that call this; a blank one may.
        if (!demo_blank(lines[at]) && !demo_complete(lines[at])) {
            MESSAGE(DEMO_INCOMPLETE);
            return false;
        }
        lines[at] = demo_normal(lines[at]);
        return true;
    };
    int ending = 0;
    for (;;) {
        show();
        place();
        const int key = con_getkey();
        // The names have not been touched during the loop, so the screen is redrawn from them.
        if (key == CK_ESC) {
            con_cursorvisible(false);
            for (int d = 0; d < 3; ++d)
                ul_printat(demo_parse(names[static_cast<size_t>(d + 1)]).group == 0
                               ? std::string(13, ' ')
                               : demo_text(demo_parse(names[static_cast<size_t>(d + 1)])),
                           row + d, 56, normal);
            return key;
        }
        if (key == CK_CTRL_HOME)
            return key;
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        if (key == CK_BACKSPACE || key == CK_LEFT) {
            // demo_back fails on a blank line, and then the cursor goes up a line without clearing
            // anything there.
            if (!demo_back(&lines[at]) && at > 0)
                --at;
            continue;
        }
        if (key == CK_RIGHT) {
            continue;   // the cursor stands on the first part not filled
        }
        if (key == CK_DEL) {
            // The lines below move up over the deleted one and the cursor stays on its row.
            for (int d = at; d < 2; ++d)
                lines[d] = lines[d + 1];
            lines[2] = DemoLine{};
            continue;
        }
        if (key == CK_ENTER || key == CK_DOWN) {
            if (!check())
                continue;
            // Enter or Down on a blank line ends the entry, as it does on the third line.
            if (at == 2 || demo_blank(lines[at])) {
                ending = key;
                break;
            }
            ++at;
            continue;
        }
        if (key == CK_UP) {
            if (!check())
                continue;
            if (at == 0) {
                ending = key;
                break;
            }
            --at;
            continue;
        }
        if (key == CK_TAB || key == CK_SHIFT_TAB || key == CK_HOME || key == CK_END || key == CK_F10) {
            if (!check())
                continue;
            ending = key;
            break;
        }
        if (key > 0 && key < CK_EXT && key >= ' ') {
            if (const int ticks = demo_type(&lines[at], static_cast<char>(key)); ticks != 0)
                con_tone(200, ticks);
            continue;
        }
        con_tone(200, 2);
    }
    con_cursorvisible(false);
    for (int d = 0; d < 3; ++d)
        names[static_cast<size_t>(d + 1)] = demo_blank(lines[d]) ? std::string() : demo_text(lines[d]);
    // This may empty or move names, so the rows are printed again from its result.
    demo_cells_of(&names, &cells);
    current_demo = 1;
    for (int d = 0; d < 3; ++d)
        ul_printat(names[static_cast<size_t>(d + 1)].empty() ? std::string(13, ' ') : names[static_cast<size_t>(d + 1)],
                   row + d, 56, normal);
    return ending;
}
