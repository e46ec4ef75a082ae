// The PC character set (code page 437) and its Unicode forms.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The glyph a PC shows for a character code (0 shows as a blank).
char32_t cp437_to_unicode(uint8_t ch);
// The code of a printable character; false when the PC has no such glyph.
// Control characters are not mapped back.
bool unicode_to_cp437(char32_t cp, uint8_t* ch);

void utf8_append(std::string* out, char32_t cp);
// Decodes one character: its length, 0 when the bytes end inside it, -1 when invalid.
int utf8_decode(const char* s, size_t n, char32_t* cp);

std::string cp437_to_utf8(const uint8_t* chars, size_t n);
// UTF-8 text as PC codes; false when a character has no PC form.
bool utf8_to_cp437(const std::string& text, std::string* out);
