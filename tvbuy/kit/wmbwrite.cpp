// Writing a screen file in place of the old one: the new bytes go to
// "TEMP.$$$" beside it, and only a whole file is renamed over the old.
#include <cstdio>
#include <string>

#include "tvbuy/kit/wmbfile.h"

int wmb_write(WmbDirectory* dir, const std::string& host_path) {
    std::vector<uint8_t> bytes;
    if (int rc = wmb_build(dir, &bytes)) return rc;
    size_t slash = host_path.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : host_path.substr(0, slash + 1)) + "TEMP.$$$";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return KIT_MSG_WRITE;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), host_path.c_str()) != 0) {
        std::remove(temp.c_str());
        return KIT_MSG_WRITE;
    }
    return 0;
}
