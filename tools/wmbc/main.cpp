// wmbc: builds a screen file from its text definitions.
//
//   wmbc DEFINITIONS OUTPUT.wmb
//
// Host paths; the output is written only when the whole text compiles.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/wmbc/wmbtext.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wmbc DEFINITIONS OUTPUT.wmb\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "wmbc: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WmbDirectory dir;
    std::string err;
    if (!wmb_compile(text, &dir, &err)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes = wmb_build(&dir);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "wmbc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
