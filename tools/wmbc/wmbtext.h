// The text definitions of screen files, one statement a line:
//
//   # a comment to the end of the line
//   directory [buckets N] [case]        first, optional: 10 buckets and names
//                                       compared without regard to case unless given
//   comment NAME "text"                 the directory comment of an object above
//   messtab NAME FIRST LAST             messages FIRST..LAST, then `end`
//     message N [flags F] [attr A] [level L] [delay D] "text"
//   demo NAME CELLMASK                  or: demo NAME cells C C ...  (cells 0..17)
//   string NAME "text"
//   screen NAME [mono]                  mono: colours shown as monochrome
//   window NAME ROW COL WIDTH HEIGHT [attr A] [hilite H]   then the lines below, `end`
//     colour X A                        letter X stands for attribute A in cell rows
//     image "text" ["letters"]          one row of the image, padded to WIDTH; a
//                                       letter per cell gives its attribute (blank:
//                                       the window's)
//     form                              fields, then `end`
//       field NAME ROW COL WIDTH [kind K] [flags F] [mode M] [attr A] [hilite H]
//             "text" [second "text"] ["picture"]         (the picture with flags 0x02)
//       choice NAME ROW COL WIDTH [attr A] [hilite H] "text" "text" ...
//   menu NAME WINDOW [attr A] [hilite H]   items, then `end`
//     item VALUE "label" "match" "prompt"
//   wa NAME ROW COL WIDTH HEIGHT [attr A] [hilite H]    a scroll area: one form
//     form ... end                      (its row's fields), then `end`
//   wa2 NAME ROW COL WIDTH HEIGHT [attr A] [hilite H]   two forms, then `end`
//
// Numbers are decimal or 0x hexadecimal; strings take \" and \\. A name is
// given once in a file, fields included.
#pragma once
#include <string>

#include "tvbuy/kit/wmbfile.h"

// Builds the directory; false with "line N: why" in *error.
bool wmb_compile(const std::string& text, WmbDirectory* dir, std::string* error);
