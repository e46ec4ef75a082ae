/*
 * Checks field_after against a table of moves with each field open, then with the days-weeks and
 * county fields shut. An Open passed through the context pointer decides what is_open answers, so
 * the same callback serves both tests.
 */
#include "radio/wdtch/navigate.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

namespace {

struct Open {
    bool unit = true, county = true;
};

bool is_open(int f, void* ctx)
{
    const Open* o = static_cast<const Open*>(ctx);
    return (f != F_UNIT || o->unit) && (f != F_COUNTY || o->county);
}

}  // namespace

TEST(Navigate, TheMovesOfEachKey)
{
    Open all;
    // Covers the ring's wrap at both ends, the sideways tables, and the two keys that give 0.
    struct Case {
        int from, key, to;
    } cases[] = {
        {19, CK_ENTER, 1},  {1, CK_UP, 19},      {1, CK_RIGHT, 6},   {2, CK_TAB, 6},      {3, CK_TAB, 7},
        {4, CK_TAB, 8},     {5, CK_RIGHT, 8},    {6, CK_TAB, 2},     {7, CK_TAB, 4},      {8, CK_TAB, 9},
        {9, CK_TAB, 14},    {12, CK_TAB, 17},    {13, CK_TAB, 18},   {14, CK_TAB, 10},    {17, CK_TAB, 13},
        {18, CK_TAB, 19},   {19, CK_TAB, 1},     {1, CK_LEFT, 19},   {2, CK_LEFT, 6},     {3, CK_SHIFT_TAB, 6},
        {4, CK_LEFT, 7},    {5, CK_LEFT, 8},     {6, CK_LEFT, 1},    {7, CK_LEFT, 3},     {8, CK_LEFT, 4},
        {9, CK_LEFT, 8},    {10, CK_LEFT, 14},   {13, CK_LEFT, 17},  {14, CK_LEFT, 9},    {17, CK_LEFT, 12},
        {18, CK_LEFT, 13},  {19, CK_SHIFT_TAB, 13}, {12, CK_HOME, 1}, {3, CK_END, 19},   {4, CK_ESC, 0},
        {4, CK_F10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field_after(c.from, c.key, is_open, &all), c.to) << c.from << " " << c.key;
}

TEST(Navigate, FieldsNotOpenArePassedOverInTheDirectionOfTravel)
{
    Open shut{false, false};
    // From 4, Enter reaches 5, which is shut, and goes on to 6; from 13, Tab reaches 18 and goes
    // on to 19. The last row starts on a shut field: only the target is tested for being open.
    struct Case {
        int from, key, to;
    } cases[] = {
        {4, CK_ENTER, 6}, {6, CK_UP, 4}, {17, CK_DOWN, 19}, {19, CK_UP, 17}, {13, CK_TAB, 19}, {18, CK_LEFT, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field_after(c.from, c.key, is_open, &shut), c.to) << c.from << " " << c.key;
}
