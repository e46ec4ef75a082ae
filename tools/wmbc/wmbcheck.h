// Checks a compiled screen file against the list its program keeps beside
// its definitions: one object a line, its name and its type
// (screen window menu form wa wa2 field messtab demo string, or a number);
// '#' begins a comment.
#pragma once
#include <string>
#include <vector>

#include "tvbuy/kit/wmbfile.h"

// 0 when every listed object is there with its type and loads, else 1 with
// one line per problem ("LIST:LINE: why").
int wmb_check(WmbDirectory* dir, const std::string& list_name, const std::string& list,
              std::vector<std::string>* problems);
