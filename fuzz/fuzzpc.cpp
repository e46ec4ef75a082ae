/*
 * Builds a temporary machine folder and places input files in it. The path, file and key helpers
 * reach the folder through fuzz_pc, so whichever runs first builds it and later calls get the same
 * one. Fatal ends become C++ exceptions that a target catches around the code it runs.
 */
#include "fuzz/fuzzpc.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/screen/elog.h"
#include "platform/dos/dos.h"

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '\\') c = '/';
    }
    return s;
}

int throw_fatal(int16_t code) { throw FuzzFatal{code}; }

// The folder's path again, because remove_pc cannot see the static inside fuzz_pc.
std::string made;

void remove_pc() {
    std::error_code ec;
    if (!made.empty()) fs::remove_all(made, ec);
}

}  // namespace

const std::string& fuzz_pc() {
    static std::string root;
    if (!root.empty()) return root;
    std::error_code ec;
    std::string templ = (fs::temp_directory_path(ec) / "kvrfuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in templ, so root is taken from templ
    // afterwards.
    if (!mkdtemp(templ.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    root = templ;
    made = root;
    std::atexit(remove_pc);
    for (const char* dir : {"c/kvrmenu", "c/kvrpost", "c/kvrspot", "c/tvbkdata", "c/kvrsgt", "c/wdtdata", "l",
                            "snaps"})
        fs::create_directories(root + "/" + dir, ec);
    // every prompt of a fatal end gets its key
    std::FILE* keys = std::fopen((root + "/keys").c_str(), "w");
    if (keys) {
        std::fputs("Enter*64\n", keys);
        std::fclose(keys);
    }
    setenv("KVR_ROOT", root.c_str(), 1);
    setenv("KVR_KEYS", (root + "/keys").c_str(), 1);
    setenv("KVR_SNAPS", (root + "/snaps").c_str(), 1);
    setenv("KVR_TODAY", "1995-03-07", 1);
    if (chdir((root + "/c/kvrpost").c_str()) != 0) {
        std::perror("fuzz: chdir");
        std::abort();
    }
    // Called last, when the folders, the variables and the current directory are in place.
    dos_reload();
    return root;
}

// The path must start with a backslash and carry no drive: "\KVRPOST\A.DBF" becomes
// "/c/kvrpost/a.dbf" under the root, but "C:\A" would become "/cc:/a".
std::string fuzz_host(const char* dos_path) { return fuzz_pc() + "/c" + lower(dos_path); }

void fuzz_put(const char* dos_path, const uint8_t* data, size_t size) {
    std::string host = fuzz_host(dos_path);
    // Null removes the file; a size of 0 with a non-null pointer leaves an empty file.
    if (data == nullptr) {
        unlink(host.c_str());
        return;
    }
    std::FILE* f = std::fopen(host.c_str(), "wb");
    if (!f) {
        std::perror(host.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void fuzz_rewind_keys() { unlink((fuzz_pc() + "/snaps/keys.state").c_str()); }

void fuzz_catch_fatal() {
    fuzz_rewind_keys();
    set_eoj(throw_fatal);
}
