#include "platform/console/mono.h"

#include <gtest/gtest.h>

namespace {

struct Look {
    uint8_t attr;
    const char* form;   // h hidden, r reverse, u underline, i intense, b blink; "" normal
};

std::string form_of(const MonoLook& l) {
    std::string f;
    if (l.hidden) f += 'h';
    if (l.reverse) f += 'r';
    if (l.underline) f += 'u';
    if (l.intense) f += 'i';
    if (l.blink) f += 'b';
    return f;
}

// The attributes the panels, lists and menus use.
TEST(Mono, AttributesAsAMonochromeAdapterShowsThem) {
    const Look cases[] = {
        {0x07, ""},    {0x17, ""},   {0x04, ""},    {0x03, ""},    // normal text
        {0x0F, "i"},   {0x1F, "i"},  {0x1E, "i"},   {0x4F, "i"},   // intense
        {0x70, "r"},   {0x71, "r"},  {0x7E, "ri"},  {0x30, "r"},  {0x40, "r"},   // highlight bars
        {0x01, "u"},   {0x09, "ui"},                                // the adapter's underline
        {0x00, "h"},   {0x08, "h"},  {0x11, "h"},   {0x77, "h"},   // hidden
        {0x84, "b"},   {0x8C, "ib"}, {0xF0, "rb"},                  // blinking
    };
    for (const Look& c : cases) EXPECT_EQ(form_of(mono_look(c.attr)), c.form) << std::hex << int(c.attr);
}

// Normal and highlight of the lists and menus must look different, and so
// must the four colours of the toggle list.
TEST(Mono, ListAndMenuHighlightsStandOut) {
    const uint8_t pairs[][2] = {{0x17, 0x71}, {0x07, 0x70}, {0x17, 0x70}, {0x04, 0x40}, {0x17, 0x1E}, {0x11, 0x1E}};
    for (const auto& p : pairs)
        EXPECT_NE(form_of(mono_look(p[0])), form_of(mono_look(p[1]))) << int(p[0]) << " " << int(p[1]);
    const uint8_t toggle[] = {0x17, 0x1E, 0x71, 0x7E};
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++)
            EXPECT_NE(form_of(mono_look(toggle[i])), form_of(mono_look(toggle[j]))) << i << " " << j;
}

}  // namespace
