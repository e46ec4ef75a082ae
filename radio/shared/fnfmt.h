// The formatting functions of the radio programs.
#pragma once
#include <string>

// mode 1: leading blanks removed; 2: trailing; any other: both.
std::string FNTRIM(const std::string& text, int mode);
// The number in a picture of "#", ",", "." and literal text, as the run
// time's formatted print lays it out; asterisks when it does not fit.
std::string FNFMT(double number, const std::string& picture);
// The run time's formatted print itself: a number too wide for its field
// comes out whole after a "%".
std::string print_using(double number, const std::string& picture);
// Leading blanks removed, a "," before every group of three digits of the
// whole-number part.
std::string FNCOMMAS(const std::string& digits);
// The value in a mask of "#", optional "," and an optional ".", rounded half
// up; asterisks when it is too large.
std::string FNMASK(double value, const std::string& mask);
// "Mon" .. "Sun" for n MOD 7 = 0..6.
std::string FNDAYNAME(int n);
