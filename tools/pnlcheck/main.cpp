// pnlcheck ROOT: the panel files of the tree against the programs' lists.
#include <cstdio>

#include "tools/pnlcheck/check.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pnlcheck ROOT\n");
        return 2;
    }
    std::vector<std::string> problems;
    PnlCheckCounts counts;
    int rc = pnlcheck_tree(argv[1], &problems, &counts);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::printf("pnlcheck: %zu panel files, %zu lists, %zu problems\n", counts.panels, counts.lists, problems.size());
    return rc;
}
