// Starting a program and waiting for it: the name is searched as the DOS
// command processor searches it (current directory, then each entry of the
// DOS PATH), its .COM or .EXE extension dropped, and the host executable is
// started with posix_spawn, its arguments passed without a shell.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/console/headless.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// Either hook may be null, which means no call.
void (*hook_before)() = nullptr;
void (*hook_after)() = nullptr;
// Counts children that were started and waited for; a failed start does not count.
uint32_t children_ended = 0;

// A joined PATH name of this length or more is skipped, as DOS skips it.
constexpr size_t kPathNameLimit = 65;

// Folders usually have execute bits too, so the regular-file test is what keeps them out.
bool runnable(const dosi::Resolved& r)
{
    return r.exists && S_ISREG(r.st.st_mode) && (r.st.st_mode & 0111) != 0;
}

// Host executables that `program` may name, in the order they are tried.
int candidates(const char* program, std::vector<std::string>* out)
{
    out->clear();
    const std::string prog = program ? program : "";
    // A colon counts as a separator, so "L:YX03A" is a path and the DOS PATH is not searched for
    // it.
    const size_t sep = prog.find_last_of("\\/:");
    const std::string last = sep == std::string::npos ? prog : prog.substr(sep + 1);
    std::string base;
    if (!dosi::program_base(last, &base))
        return last.empty() ? DOS_ENOPATH : DOS_ENOENT;

    dosi::Resolved r;
    if (sep != std::string::npos) {
        // A path: that folder only.
        if (const int rc = dosi::resolve((prog.substr(0, sep + 1) + base).c_str(), false, &r))
            return rc;
        if (runnable(r))
            out->push_back(r.host);
        return out->empty() ? DOS_ENOENT : DOS_OK;
    }

    // Errors are passed over here and in the loop below: a bad entry must not end the search.
    if (dosi::resolve(base.c_str(), false, &r) == DOS_OK && runnable(r))
        out->push_back(r.host);
    const std::string path = dos_path();
    size_t start = 0;
    // With <= the empty entry after a final ';' is still tried, and so is an empty PATH as a
    // whole. An empty entry joins to "\NAME", the root of the current drive.
    while (start <= path.size()) {
        size_t semi = path.find(';', start);
        if (semi == std::string::npos)
            semi = path.size();
        const std::string entry = path.substr(start, semi - start);
        start = semi + 1;
        // "L:" joins to "L:NAME", which is relative to the current directory of L:, so no
        // backslash may be put in.
        const bool joins = !entry.empty() && (entry.back() == '\\' || entry.back() == ':');
        const std::string joined = entry + (joins ? "" : "\\") + base;
        // The four places are counted although the extension is already cut off: an entry of 54
        // characters, a backslash and a name of 5 make 60, plus 4 is 64 and passes; an entry of 55
        // does not.
        if (joined.size() + 4 >= kPathNameLimit)   // with ".COM"
            continue;
        if (dosi::resolve(joined.c_str(), false, &r) == DOS_OK && runnable(r))
            out->push_back(r.host);
    }
    return out->empty() ? DOS_ENOENT : DOS_OK;
}

// Entries of `extra` have the form NAME=value. They and KVR_MEMORY take the place of inherited
// entries of the same name, so the child sees one value for each of these.
std::vector<std::string> child_environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    // The '=' is part of the comparison, so KVR_MEMORY= does not match KVR_MEMORY2=.
    auto named = [](const std::string& entry, const std::string& other) {
        const size_t eq = other.find('=');
        return entry.compare(0, eq + 1, other, 0, eq + 1) == 0;
    };
    std::vector<std::string> adds = extra;
    // A paragraph is 16 bytes, so 64 make a kilobyte: 19200 free paragraphs are passed on as 300.
    adds.push_back("KVR_MEMORY=" + std::to_string(dosi::memory_free_paragraphs() / 64));
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& a : adds)
            replaced = replaced || named(entry, a);
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto& a : adds)
        env.push_back(a);
    return env;
}

}  // namespace

namespace dosi {

// *base is written only on success. No extension is accepted as well as .COM and .EXE in either
// case; "yx03a.bat" fails.
bool program_base(const std::string& name, std::string* base)
{
    std::string cut;
    if (!dos_component(name, false, &cut))
        return false;
    const size_t dot = cut.find('.');
    if (dot != std::string::npos) {
        const std::string ext = upper(cut.substr(dot + 1));
        if (ext != "COM" && ext != "EXE")
            return false;
        cut.resize(dot);
    }
    *base = cut;
    return true;
}

// Returns a DOS error if the program could not be started, leaving the three results untouched;
// otherwise DOS_OK, however the child ended.
int spawn_wait(const std::string& host, const std::vector<std::string>& argv,
               const std::vector<std::string>& extra_env, const std::vector<int>& keep,
               int* exit_code, bool* abnormal, int* signal)
{
    // The pointer arrays point into these strings, so env and argv_copy must stay unchanged until
    // the spawn is done.
    std::vector<std::string> env = child_environment(extra_env);
    std::vector<char*> envp, args;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = argv;
    for (auto& a : argv_copy)
        args.push_back(a.data());
    args.push_back(nullptr);

    // Output still buffered here must come out before anything the child writes.
    std::fflush(nullptr);
    // The descriptors in `keep` are inheritable only around the spawn; the flag is set again at
    // once, so that later children do not get them.
    for (int fd : keep)
        fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) & ~FD_CLOEXEC);
    if (hook_before)
        hook_before();
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, host.c_str(), nullptr, nullptr, args.data(), envp.data());
    for (int fd : keep)
        fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    // posix_spawn returns the error number itself, so rc is mapped and not errno. The before hook
    // has already run, so the after hook must run here too.
    if (rc != 0) {
        if (hook_after)
            hook_after();
        return map_errno(rc, DOS_ENOENT);
    }
    int status = 0;
    // A signal handled in this process may interrupt the wait; the child is then still running and
    // is waited for again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            status = 0;
            break;
        }
    }
    ++children_ended;
    headless_clock_forget();   // the child may have moved the virtual clock
    if (hook_after)
        hook_after();
    *abnormal = WIFSIGNALED(status);
    *signal = *abnormal ? WTERMSIG(status) : 0;
    *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return DOS_OK;
}

}  // namespace dosi

uint32_t dos_exec_count()
{
    return children_ended;
}

// Gives the first candidate without starting it; dos_exec may end up running a later one.
int dos_findprogram(const char* program, std::string* host)
{
    std::vector<std::string> found;
    if (const int rc = candidates(program, &found))
        return rc;
    *host = found.front();
    return DOS_OK;
}

int dos_exec(const char* program, const std::vector<std::string>& args, DosExecResult* result)
{
    std::vector<std::string> found;
    if (const int rc = candidates(program, &found))
        return rc;
    // The child's argv[0] is the name as the caller gave it, not the host path found.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    int rc = DOS_ENOENT;
    // A folder whose program cannot be started gives way to the next one.
    for (const auto& host : found) {
        DosExecResult r;
        rc = dosi::spawn_wait(host, argv, {}, {}, &r.exit_code, &r.abnormal, &r.signal);
        if (rc == DOS_OK) {
            *result = r;
            return DOS_OK;
        }
    }
    // No candidate could be started: the error is that of the last one tried.
    return rc;
}

void dos_set_exec_hooks(void (*before)(), void (*after)())
{
    hook_before = before;
    hook_after = after;
}

// Local objects of the callers are not destroyed, but functions registered with atexit do run.
void dos_exit(int code)
{
    std::fflush(nullptr);
    std::exit(code);
}
