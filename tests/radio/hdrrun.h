// What the tests of the set-up programs share: files of the sample PC
// copied into a machine, key lists joined, the messages a run showed.
#pragma once
#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

std::string host_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

V cat(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The messages a run showed, in order.
[[maybe_unused]] V messages(const std::string& out)
{
    V v;
    size_t p = 0;
    while ((p = out.find("message=", p)) != std::string::npos) {
        const size_t e = out.find('\n', p);
        v.push_back(out.substr(p + 8, e - p - 8));
        p = e;
    }
    return v;
}

// Every file of a sample variant's wdtdata folder into the radio data directory.
[[maybe_unused]] bool hdr_copy_variant(const Machine& m, const std::string& name)
{
    const std::string dir = m.root + "/variants/" + name + "/wdtdata/";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return false;
    bool ok = true;
    while (dirent* e = readdir(d)) {
        const std::string f = e->d_name;
        if (f != "." && f != ".." && !machine_write(m, "C:\\WDTDATA\\" + f, host_read(dir + f)))
            ok = false;
    }
    closedir(d);
    return ok;
}

}  // namespace
