/*
 * Offers up to three demographics in a pop-up list and stores the one taken. pick_demo draws the
 * list once, then reads keys and repaints just the two lines a move changes. PICKDEMO passes it
 * the common block's values and afterwards sums the universes of three areas over the current
 * demographic's cells. The list counts from 0, the demographics and their names from 1.
 */
#include "radio/shared/pickdemo.h"

#include "radio/shared/getkey.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

int pick_move(int cursor, int n, int code)
{
    if (n <= 0)
        return 0;
    // Adding n first keeps the remainder from going negative: 0 in a list of 3 gives 2.
    if (code == GK_UP)
        return (cursor + n - 1) % n;
    if (code == GK_DOWN)
        return (cursor + 1) % n;
    return cursor;
}

std::string pick_item(const std::string& name)
{
    std::string s = name.substr(0, 14);
    s.resize(14, ' ');
    return " " + s;
}

float demo_sum(const Arr2<int16_t, 4, 16>& demo_cells, int demo, const int16_t* universes)
{
    // A float, since two cells of 32767 already pass the range of int16_t.
    float sum = 0;
    for (int j = 0; j < 16; ++j)
        if (demo >= 0 && demo <= 3 && demo_cells(demo, j) > 0)
            sum += static_cast<float>(universes[j]);
    return sum;
}

int pick_demo(int colour_set, int current, int n, const std::array<std::string, 4>& names,
              const std::string& prompt)
{
    if (n < 1)
        return 0;
    // The names array has four slots and slot 0 is not shown, so 3 is the highest index.
    if (n > 3)
        n = 3;
    // Background times 16 plus foreground: colour set 1 gives 23, and 113 for the highlight.
    const int normal = colour_set * 16 + 7;
    const int reverse = 112 + colour_set;
    PROMPT(prompt);
    OPENWIN(colour_set * 16 + 14, 10, 30, n + 11, 48, 2, 0);
    // A current demographic outside 1..n opens the list on its first line.
    int cursor = current >= 1 && current <= n ? current - 1 : 0;
    for (int i = 0; i < n; ++i)
        ul_printat(pick_item(names[static_cast<size_t>(i + 1)]), 11 + i, 32, i == cursor ? reverse : normal);
    int chosen = 0;
    for (;;) {
        const int code = GETKEY();
        if (code == 13 || code == GK_F10) {
            chosen = cursor + 1;
            break;
        }
        if (code == 27)
            break;
        const int next = pick_move(cursor, n, code);
        if (next != cursor) {
            ul_printat(pick_item(names[static_cast<size_t>(cursor + 1)]), 11 + cursor, 32, normal);
            cursor = next;
            ul_printat(pick_item(names[static_cast<size_t>(cursor + 1)]), 11 + cursor, 32, reverse);
        }
    }
    CLOSEWIN();
    PROMPT("");
    return chosen;
}

bool PICKDEMO(BuyCommon& c, const std::string& prompt)
{
    const int chosen = pick_demo(c.colour_set, c.current_demo, c.demo_cells(0, 0), c.demo_names, prompt);
    if (chosen > 0)
        c.current_demo = static_cast<int16_t>(chosen);
    // Done after Esc as well, then over the demographic that was kept.
    for (int a = 0; a < 3; ++a) {
        int16_t row[16];
        for (int j = 0; j < 16; ++j)
            row[j] = c.universes(a, j);
        c.book_universe[static_cast<size_t>(a)] = demo_sum(c.demo_cells, c.current_demo, row);
    }
    return chosen > 0;
}
