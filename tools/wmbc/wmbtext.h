// The text definitions of screen files, one statement a line:
//
//   # a comment
//   messtab NAME FIRST LAST             messages FIRST..LAST, then `end`
//     message N [flags F] [attr A] [level L] [delay D] "text"
//   demo NAME CELLMASK
//   screen NAME
//   window NAME ROW COL WIDTH HEIGHT [attr A]   then image lines, a form, `end`
//     image "text"                      one row of the image, padded to WIDTH
//     form                              fields, then `end`
//       field NAME ROW COL WIDTH [kind K] [flags F] "text" ["picture"]
//   menu NAME WINDOW                    items, then `end`
//     item VALUE "label" "match" "prompt"
//
// Numbers are decimal or 0x hexadecimal; strings take \" and \\.
#pragma once
#include <string>

#include "tvbuy/kit/wmbfile.h"

// Builds the directory; false with "line N: why" in *error.
bool wmb_compile(const std::string& text, WmbDirectory* dir, std::string* error);
