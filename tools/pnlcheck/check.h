// Checks every panel file (.pnl) under a folder against the lists the
// programs keep beside their panels (files named panels.need). A list line
// names a panel file, then optionally a group and the fields it must have:
//   pb90zd1.pnl
//   pb03zd1.pnl entries date time
//   pbr01zd1.pnl list item*5        (field "item" and at least 5 fields named item...)
// Lines beginning with '#' are comments. Folders named build and .git are left out.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct PnlCheckCounts {
    size_t panels = 0, lists = 0;
};

// 0 when all is well, else 1 with one line per problem.
int pnlcheck_tree(const std::string& root, std::vector<std::string>* problems, PnlCheckCounts* counts);
