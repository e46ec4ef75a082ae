#include "platform/console/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, EveryUpperCharacterComesBackFromItsGlyph) {
    for (int c = 0x20; c < 256; ++c) {
        if (c == 0x7F) continue;  // the house glyph is shown, never typed
        uint8_t back = 0;
        ASSERT_TRUE(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(c)), &back)) << c;
        EXPECT_EQ(back, c);
    }
}

TEST(Cp437, GlyphsOfBoxesAndControlCodes) {
    struct { uint8_t ch; char32_t cp; } cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x10, U'►'}, {0x7F, U'⌂'}, {0xB3, U'│'}, {0xC4, U'─'},
        {0xC9, U'╔'}, {0xCD, U'═'}, {0xBC, U'╝'}, {0xDB, U'█'}, {0xB0, U'░'}, {0xE1, U'ß'},
        {0xFA, U'·'}, {0xF9, U'∙'}, {0x9B, U'¢'},
    };
    for (auto& c : cases) EXPECT_EQ(cp437_to_unicode(c.ch), c.cp) << int(c.ch);
}

TEST(Cp437, Utf8Conversions) {
    const uint8_t row[] = {0xC9, 0xCD, 'A', 0xBB};
    EXPECT_EQ(cp437_to_utf8(row, 4), "╔═A╗");
    std::string pc;
    ASSERT_TRUE(utf8_to_cp437("╔═A╗", &pc));
    EXPECT_EQ(pc, std::string(reinterpret_cast<const char*>(row), 4));
    EXPECT_FALSE(utf8_to_cp437("5 €", &pc));
    EXPECT_FALSE(utf8_to_cp437("\xc3", &pc));        // cut off
    EXPECT_FALSE(utf8_to_cp437("\xc0\xa0", &pc));    // overlong
}

TEST(Cp437, Utf8DecodeReportsCutAndInvalidBytes) {
    char32_t cp;
    EXPECT_EQ(utf8_decode("\xe2\x95", 2, &cp), 0);
    EXPECT_EQ(utf8_decode("\xe2\x95\x94", 3, &cp), 3);
    EXPECT_EQ(cp, U'╔');
    EXPECT_EQ(utf8_decode("\x95", 1, &cp), -1);
    EXPECT_EQ(utf8_decode("\xed\xa0\x80", 3, &cp), -1);  // a surrogate
}

// Every code point, control characters and those beyond the glyphs
// included, maps back as a plain search of the glyph table finds it.
TEST(Cp437, EveryCodePointMapsBackAsTheTableSays) {
    for (char32_t cp = 0; cp <= 0x110000; ++cp) {
        bool want = false;
        uint8_t want_ch = 0;
        if (cp >= 0x20 && cp < 0x7F) {
            want = true;
            want_ch = static_cast<uint8_t>(cp);
        } else {
            for (int i = 0x80; i < 256 && !want; ++i)
                if (cp437_to_unicode(static_cast<uint8_t>(i)) == cp) want = true, want_ch = static_cast<uint8_t>(i);
        }
        uint8_t ch = 0;
        const auto code = static_cast<uint32_t>(cp);
        ASSERT_EQ(unicode_to_cp437(cp, &ch), want) << code;
        if (want) {
            ASSERT_EQ(ch, want_ch) << code;
        }
    }
}

// Texts of plain ASCII, PC glyphs and bytes that are no PC character.
TEST(Cp437, Utf8TextsAsPcCodes) {
    struct {
        const char* text;
        bool ok;
        const char* codes;
    } cases[] = {
        {"", true, ""},
        {"Buy 89 ~}", true, "Buy 89 ~}"},
        {"\xe2\x95\x94\xe2\x95\x90" "Ab\xc2\xa0", true, "\xc9\xcd" "Ab\xff"},
        {"a\tb", false, ""},          // a control character
        {"a\x7f", false, ""},         // DEL is not typed
        {"\xe2\x95", false, ""},     // cut off
        {"ok\x80", false, ""},        // a stray continuation byte
        {"\xe2\x82\xac", false, ""}, // no PC glyph
    };
    for (const auto& c : cases) {
        std::string pc = "old";
        EXPECT_EQ(utf8_to_cp437(c.text, &pc), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(pc, c.codes) << c.text;
        }
    }
}

// Runs of ASCII of every length with one other character at every place in
// them (a glyph, a control code, DEL, a byte over 0x7F that starts nothing,
// a cut-off glyph): the codes, and what stands before a failure, as one
// character at a time gives them.
TEST(Cp437, AsciiRunsAsOneCharacterAtATime) {
    const std::string others[] = {"\xe2\x95\x91", "\xc2\xa0", "\x1f", "\x01", "\x7f", "\x80", "\xff",
                                  "\xe2\x95", " ", "~", "\t", std::string(1, '\0')};
    auto one_at_a_time = [](const std::string& t, std::string* codes) {
        codes->clear();
        for (size_t i = 0; i < t.size();) {
            char32_t cp;
            const int len = utf8_decode(t.data() + i, t.size() - i, &cp);
            uint8_t ch;
            if (len <= 0 || (cp < 0x80 && (cp < 0x20 || cp == 0x7F)) || !unicode_to_cp437(cp, &ch)) return false;
            codes->push_back(static_cast<char>(ch));
            i += static_cast<size_t>(len);
        }
        return true;
    };
    for (size_t n = 0; n <= 24; ++n)
        for (const std::string& other : others)
            for (size_t at = 0; at <= n; ++at) {
                std::string text;
                for (size_t i = 0; i < n; ++i) text += static_cast<char>(0x20 + (i * 7) % 95);
                text.insert(at, other);
                std::string want, got = "old";
                const bool ok = one_at_a_time(text, &want);
                ASSERT_EQ(utf8_to_cp437(text, &got), ok) << n << " " << at;
                ASSERT_EQ(got, want) << n << " " << at;
            }
}

}  // namespace
