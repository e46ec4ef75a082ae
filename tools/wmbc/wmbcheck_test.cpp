/*
 * Compiles a small set of definitions, takes it through file bytes and back, and holds the result
 * against a good list and a faulty one. The last test runs wmbc itself twice on the same output,
 * the second time with file writing cut short, to see that the first result survives the failed
 * run.
 */
#include "tools/wmbc/wmbcheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/filecap.h"
#include "tests/support/machine.h"
#include "tools/wmbc/wmbtext.h"
#include "tvbuy/quilbex/demotype.h"

namespace {

WmbDirectory compiled(const char* text) {
    qb_use_types();
    WmbDirectory d;
    std::string err;
    // EXPECT, not ASSERT: the ASSERT macros need a function that returns void.
    EXPECT_TRUE(wmb_compile(text, &d, &err)) << err;
    WmbDirectory r;
    EXPECT_EQ(wmb_parse(wmb_build(&d), &r), 0);
    return r;
}

const char* kDefs =
    "window w 0 0 4 1\n form\n  field f 0 0 2 \"\"\n end\nend\n"
    "menu m w\nend\nmesstab t 1 2\nend\ndemo d cells 0\n";

TEST(WmbCheck, EveryListedObjectWithItsType) {
    WmbDirectory d = compiled(kDefs);
    std::vector<std::string> p;
    EXPECT_EQ(wmb_check(&d, "x.need", "# the objects\nw window\nf field\nm menu\nt messtab\nd demo\n", &p), 0);
    EXPECT_TRUE(p.empty());
}

TEST(WmbCheck, MissingObjectAndWrongTypeAreNamed) {
    WmbDirectory d = compiled(kDefs);
    std::vector<std::string> p;
    EXPECT_EQ(wmb_check(&d, "x.need", "w window\nnosuch menu\nm window\nt\n", &p), 1);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], "x.need:2: no object nosuch");
    EXPECT_EQ(p[1], "x.need:3: m is of type 14, not 13");
    EXPECT_EQ(p[2], "x.need:4: NAME TYPE expected");
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WmbCompiler, DiskFillingPartWayLeavesTheOldFileWhole) {
    Machine m = machine_make();
    std::string out = m.root + "/c/quilbex.wmb";
    std::string def = std::string(KVR_SOURCE_DIR) + "/tvbuy/quilbex/quilbex.wdf";
    RunResult ok = machine_run(m, "wmbc", {def, out}, "C:\\");
    ASSERT_EQ(ok.exit_code, 0) << ok.err;
    std::string good = slurp(out);
    // The good file must be larger than the 2048 byte cap below, or the second run might finish.
    ASSERT_GT(good.size(), 2048u);
    RunResult full = under_file_cap(2048, [&] { return machine_run(m, "wmbc", {def, out}, "C:\\"); });
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_NE(full.err.find("cannot write"), std::string::npos);
    EXPECT_EQ(slurp(out), good);
    // The failed run must not leave its half-written TEMP.$$$ behind either.
    std::FILE* temp = std::fopen((m.root + "/c/TEMP.$$$").c_str(), "rb");
    EXPECT_EQ(temp, nullptr);
    if (temp) std::fclose(temp);
}

}  // namespace
