// A stand-in for the programs around yx03b in a session. Each run takes the
// first line of $KVR_STAGE_DIR/stage.plan (and removes it), appends
// "<program> <words of the line>" to $KVR_STAGE_DIR/stage.log, and acts on
// the words in order:
//   in=NAME    copy every file of $KVR_STAGE_DIR/NAME into the current directory
//   out=NAME   copy every file of the current directory into $KVR_STAGE_DIR/NAME
//   exit=N     end with exit code N (0 when not given)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int, char** argv) {
    const char* dir = std::getenv("KVR_STAGE_DIR");
    if (!dir) return 98;
    const fs::path stage = dir;
    std::ifstream in(stage / "stage.plan");
    std::string first, rest, line;
    std::getline(in, first);
    while (std::getline(in, line)) rest += line + "\n";
    in.close();
    std::ofstream(stage / "stage.plan", std::ios::trunc) << rest;
    std::ofstream(stage / "stage.log", std::ios::app) << fs::path(argv[0]).filename().string() << " " << first
                                                       << "\n";
    int code = 0;
    std::istringstream words(first);
    for (std::string w; words >> w;) {
        std::error_code ec;
        if (w.rfind("in=", 0) == 0) {
            for (const auto& e : fs::directory_iterator(stage / w.substr(3)))
                fs::copy_file(e.path(), e.path().filename(), fs::copy_options::overwrite_existing, ec);
        } else if (w.rfind("out=", 0) == 0) {
            fs::path to = stage / w.substr(4);
            fs::create_directories(to);
            for (const auto& e : fs::directory_iterator("."))
                if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename(),
                                                       fs::copy_options::overwrite_existing, ec);
        } else if (w.rfind("exit=", 0) == 0) {
            code = std::atoi(w.c_str() + 5);
        }
    }
    return code;
}
