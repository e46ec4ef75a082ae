/*
 * Saves a buffer through a work file that replaces the target only after a clean close; each
 * failure past creation deletes it.
 */
#include "tvbuy/quilbex/wholefile.h"

#include "platform/dos/dos.h"
#include "tvbuy/kit/kitfile.h"

int write_beside(const std::string& work, const std::string& path, const std::vector<uint8_t>& bytes) {
    KitFile f;
    int rc = wk_fopen(work.c_str(), WK_CREATE, &f);
    if (rc != 0) return rc;
    bool whole = false;
    try {
        // Empty input counts as whole without a write; otherwise the buffer is one item, so 1
        // means everything.
        whole = bytes.empty() || wk_fwrite(bytes.data(), bytes.size(), 1, &f) == 1;
    } catch (...) {
        wk_fclose(&f);
        dos_delete(work.c_str());
        throw;
    }
    rc = wk_fclose(&f);
    if (!whole || rc != 0) {
        dos_delete(work.c_str());
        return whole ? rc : -1;
    }
    rc = dos_replace(work.c_str(), path.c_str());
    if (rc != 0) dos_delete(work.c_str());
    return rc;
}

std::string work_name(const std::string& path) {
    // Separators are searched too, so a directory's dot is no extension: "X.Y\A" gives
    // "X.Y\A.$$$".
    size_t dot = path.find_last_of(".\\:");
    if (dot == std::string::npos || path[dot] != '.') return path + ".$$$";
    if (dot + 1 == path.size()) return path + "$$$";
    std::string w = path;
    w.back() = '$';
    return w;
}
