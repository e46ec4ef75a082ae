// Dates, months and quarter-hour codes. Every two-digit year is a year of
// the 1900s.
//
//   julian date   two-digit year x 1000 + day of the year (1..366)
//   YYMMDD        six digits          MMDDYY  six digits (spot entry)
//   MM/DD/YY      display             MMYYYY  book month
//   month/year    "JANUARY 1987"
//   clock text    6 characters: " 6:00a", "12:00n" noon, "12:00m" midnight
//   quarter hour  1 (6:00 a.m.) .. 96 (5:45 a.m. of the next day)
#pragma once
#include <cstdint>

// Month names in capitals, index 0 = JANUARY.
extern const char* const month_names[12];
// Days in a month (1..12) of a two-digit or four-digit year.
int month_days(int month, int year);

// Writes YYMMDD and a NUL (7 bytes); 0, or 1 when the day exceeds the year.
int JTOC(int32_t julian, char* text);
// Stores the julian date of a YYMMDD text (taken as well-formed); 0.
int ctoj(const char* yymmdd, int32_t* julian);
// "Sunday".."Saturday"; stores 8 for Sunday, 2 (Monday) .. 7 (Saturday).
const char* day_of_week(const char* yymmdd, int16_t* daynum);
// Today as MM/DD/YY (9 bytes) and the time as HH:MM:SS (9 bytes). 0.
int GETDTIME(char* date, char* time);
// A DOS directory date as "MM/DD/YY" with the month blank-padded (static text).
const char* dateconv(uint16_t dosdate);
// A typed date (rewritten in place; the buffer holds at least 9 bytes) as a
// static MM/DD/YY text, or null when it is not a valid date of 1980-1999.
const char* date_ed(char* text);
// The month/year entry of a book months field, rewritten in place as a
// month/year text (the buffer holds at least 15 bytes). 0 valid, 1 wrong form,
// 2 before September 1980 or after December 1999; on 1 and 2 the cursor goes
// to the field's start and line 25 says why.
int moyr(char* text);
// The checks of moyr without the screen: 0, 1, 2 before September 1980 or 3
// after 1999, the text rewritten on 0.
int moyr_check(char* text);
// A month/year text as MMYYYY and a NUL; ends through fatal on a text it
// cannot read.
int mnthcnv(const char* monthyear, char* buffer);
// Writes the clock text of a quarter-hour code (7 bytes); 0, or 1 outside 1..96.
int QT_to_CLK(int code, char* text);
// Stores the quarter-hour code of a clock text; 0.
int clk_qtr(const char* clock, int16_t* code);
// A clock text (hhmm, hh:mm or hh.mm and a letter) as a 24-hour time text. 0.
int military(const char* clock, char* buffer);
// An MMDDYY text as YYMMDD and a NUL. 0.
int mdy_ymds(const char* mmddyy, char* buffer);
// Writes the value's digits in the base (2..16) from the buffer's start with a
// NUL and returns their count; 0 and `width` blanks when they do not fit in
// width - 1 characters. A negative value is written as its magnitude.
int ltostr(int32_t value, char* buffer, int width, int base);
