// wmbc: builds a screen file from its text definitions, or checks one.
//
//   wmbc DEFINITIONS OUTPUT.wmb
//   wmbc -check LIST FILE.wmb
//
// Host paths. The output is written only when the whole text compiles, and
// replaces the old file only once it is whole. The program's type tables
// are used, so its own objects are written by its own handlers.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/wmbc/wmbcheck.h"
#include "tools/wmbc/wmbtext.h"
#include "tvbuy/quilbex/demotype.h"

namespace {

bool slurp(const char* path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return true;
}

int check(const char* list_path, const char* wmb_path) {
    std::string list, file;
    if (!slurp(list_path, &list) || !slurp(wmb_path, &file)) {
        std::fprintf(stderr, "wmbc: cannot read %s or %s\n", list_path, wmb_path);
        return 1;
    }
    WmbDirectory dir;
    if (wmb_parse(std::vector<uint8_t>(file.begin(), file.end()), &dir) != 0) {
        std::fprintf(stderr, "wmbc: %s is not a screen file\n", wmb_path);
        return 1;
    }
    std::vector<std::string> problems;
    int rc = wmb_check(&dir, list_path, list, &problems);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    qb_use_types();
    if (argc == 4 && std::string(argv[1]) == "-check") return check(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wmbc DEFINITIONS OUTPUT.wmb | wmbc -check LIST FILE.wmb\n");
        return 2;
    }
    std::string text;
    if (!slurp(argv[1], &text)) {
        std::fprintf(stderr, "wmbc: cannot read %s\n", argv[1]);
        return 1;
    }
    WmbDirectory dir;
    std::string err;
    if (!wmb_compile(text, &dir, &err)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
        return 1;
    }
    if (wmb_write(&dir, argv[2]) != 0) {
        std::fprintf(stderr, "wmbc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
