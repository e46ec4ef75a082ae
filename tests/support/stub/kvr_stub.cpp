// A stand-in child program for tests that start programs (see machine.h).
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string folder()
{
    const char* d = std::getenv("KVR_STUB_DIR");
    return d && *d ? d : ".";
}

// Uses up one line of the plan per run: with "exit=1" and "exit=2" in it, the first run gets
// "exit=1" and leaves "exit=2" for the next. A missing or used-up plan gives an empty line, and so
// exit code 0. Runs sharing a folder must follow one another.
std::string take_plan_line()
{
    const std::string path = folder() + "/stub.plan";
    std::ifstream in(path);
    if (!in)
        return "";
    std::string first, rest, line;
    std::getline(in, first);
    while (std::getline(in, line))
        rest += line + "\n";
    in.close();
    std::ofstream(path, std::ios::trunc) << rest;
    return first;
}

std::string files_here()
{
    std::vector<std::string> names;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            struct stat st;
            if (n.rfind("stub.", 0) == 0 || stat(n.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                (st.st_mode & 0111))
                continue;
            names.push_back(n);
        }
        closedir(d);
    }
    // readdir gives no fixed order; sorting lets tests compare the text.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string plan = take_plan_line();
    std::string prog = argv[0];
    // Cuts at either separator, as argv[0] may be a DOS or a host path.
    if (const size_t slash = prog.find_last_of("/\\"); slash != std::string::npos)
        prog = prog.substr(slash + 1);
    std::string args;
    for (int i = 1; i < argc; ++i)
        args += (i > 1 ? " " : "") + std::string(argv[i]);
    char cwd[PATH_MAX] = "", exe[PATH_MAX] = "";
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = 0;
    if (!realpath("/proc/self/exe", exe))
        exe[0] = 0;
    {
        // Logged before the plan is acted on, so files touched by this run are not in its own
        // line. The block closes the log, since a signal would end the process without running
        // destructors.
        std::ofstream log(folder() + "/stub.log", std::ios::app);
        const char* mem = std::getenv("KVR_MEMORY");
        log << "prog=" << prog << "\targs=" << args << "\tcwd=" << cwd << "\texe=" << exe
            << "\tmem=" << (mem ? mem : "") << "\tfiles=" << files_here() << "\n";
    }
    int code = 0, sig = 0;
    std::istringstream words(plan);
    // Files are made as their words are met; exit and signal wait for the end of the line, where
    // the last of each counts and a signal goes before the exit code.
    for (std::string w; words >> w;) {
        if (w.rfind("touch=", 0) == 0)
            std::ofstream(w.substr(6)) << "x";
        else if (w.rfind("exit=", 0) == 0)
            code = std::atoi(w.c_str() + 5);
        else if (w.rfind("signal=", 0) == 0)
            sig = std::atoi(w.c_str() + 7);
    }
    if (sig) {
        // No core file is to be left in the folder under test.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        // An ignored signal stays ignored across exec, so the default action is put back first.
        signal(sig, SIG_DFL);
        raise(sig);
    }
    return code;
}
