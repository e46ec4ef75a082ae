// Field checks and text helpers. A check works in place on the field's text
// buffer; a refusal puts the cursor on the first wrong character with the
// error tone (placecur) and a message on the bottom line; 0 is an accepted text.
#pragma once
#include <cstddef>
#include <cstdint>

// Character classes: 1 leading blanks then digits, 2 digits and blanks,
// 3 letters, 4 letters and blanks, 5 letters and digits, 7 characters 32-126,
// 9 digits only, 10 letters, digits, blanks and '+'. Normalises the text
// (leading zeros blanked, letters upper-cased) and returns 0 or the code.
int16_t pickedit(char* text, int16_t cls);
// A decimal entry; places counts the point (2: one digit after it, 3: two).
// Completes the decimal part with zeros. 0 or a code 1-5 (10 otherwise).
int16_t deciedit(char* text, int16_t places, int16_t width);
// Trailing blanks removed, then pickedit with the class.
int16_t chkclass(char* text, int16_t cls);
int16_t chkcls1(char* text);
int16_t chkcls2(char* text);
int16_t chkcls3(char* text);
int16_t chkcls4(char* text);
int16_t chkcls5(char* text);
int16_t chkcls7(char* text);
int16_t chkcls9(char* text);
// Leading blanks removed, then class 10.
int16_t chkcls10(char* text);
// One character: B, D, R, A or a blank (upper-cased).
int16_t bdarcheck(char* text);
// One character: Y or y, stored as "Y".
int16_t yncheck(char* text);
// One character: O or o (stored as "O") or a blank.
int16_t ocheck(char* text);
// A DOS file name of up to 8 characters; the text is replaced by the
// cleaned, upper-cased name. 0 or 1 ("Invalid filename").
int16_t fnameck(char* text);

// The value rounded to `decimals` places, written with exactly that many
// decimals and no leading blanks.
void rnd_to(double value, int16_t decimals, char* out);
// rnd_to, giving the length of its text.
size_t rnd_to_len(double value, int16_t decimals, char* out);
// rnd_to's text put just before `end` (no NUL) when it takes at most `width`
// bytes, nothing written when it takes more; its length either way. 0, with
// nothing written, where rnd_to's text is not worked out here (decimals
// outside 0-9, a rounded value of 1e15 or more, inf, nan): rnd_to then.
size_t rnd_put_before(double value, int16_t decimals, size_t width, char* end);
// What text_to_double reads back from rnd_to's text, without the text where
// it can.
double rnd_value(double value, int16_t decimals);
// The number at the start of the text, as std::atof reads it.
double text_to_double(const char* text);
// The number at the start of a field of `len` bytes (to its end or a NUL),
// as std::atof reads the field's text.
double field_to_double(const char* field, size_t len);
// Right-justifies the text in place within `width` characters.
void rjust(char* text, int16_t width);
// Removes trailing blanks; 1 when the text was empty on entry, else 0.
int16_t ridblks(char* text);
// Drops every blank and right-justifies the rest in a blank-filled text of
// `width` characters; a text that does not fit is left unchanged.
void rghtjust(char* text, int16_t width);
// Copies src to dst and fills with blanks up to `width` characters (at most
// 54 blanks; no terminator after them).
void padblks(const char* src, char* dst, int16_t width);
// "MM/DD/YY" to "YYMMDD".
void stripdat(const char* date, char* dst);
// A typed clock time as "hh:mmS" (S one of a p n m) in a static buffer, or
// null when it is not a valid time.
const char* time_ed(const char* text);
// A DOS directory time as "hh:mma" (hour blank-padded) in a static buffer.
const char* timeconv(uint16_t dostime);
