// Test machines and real-process runs.
#include "tests/support/machine.h"

#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Changes A to Z only, whatever the locale; other bytes pass through as they are.
std::string lower(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// These two settings survive when the other KVR_ ones are dropped, because bin_dir and
// machine_copy_sample read them from the environment. The "=" in the prefix makes the whole name
// match.
bool kept_setting(const std::string& entry)
{
    return entry.rfind("KVR_BIN_DIR=", 0) == 0 || entry.rfind("KVR_SAMPLE_PC=", 0) == 0;
}

// "NAME=value" replaces the entries of that name, and a bare "NAME" removes them. The comparison
// includes the "=", so a change to KVR_LPT1 would leave KVR_LPT1_STATUS alone.
void apply_change(std::vector<std::string>* env, const std::string& change)
{
    const size_t eq = change.find('=');
    const std::string name = change.substr(0, eq);
    for (auto it = env->begin(); it != env->end();) {
        if (it->compare(0, name.size() + 1, name + "=") == 0)
            it = env->erase(it);
        else
            ++it;
    }
    if (eq != std::string::npos)
        env->push_back(change);
}

// Builds the child's environment in layers: the inherited entries without stray KVR_ settings,
// then the machine's root and drive Z, then the caller's changes. Later layers win, so a caller
// can replace or remove even KVR_ROOT.
std::vector<std::string> run_environment(const Machine& m, const std::vector<std::string>& env)
{
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("KVR_", 0) != 0 || kept_setting(entry))
            out.push_back(entry);
    }
    apply_change(&out, "KVR_ROOT=" + m.root);
    apply_change(&out, "KVR_DRIVE_Z=" + bin_dir());
    for (const auto& change : env)
        apply_change(&out, change);
    return out;
}

// Does a single read of up to 4096 bytes; the poll loop in machine_run calls again for the rest.
// End of file or a real error clears *open, while an interrupted read leaves it set for another
// try.
void drain(int fd, std::string* into, bool* open)
{
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0)
        into->append(buf, static_cast<size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        *open = false;
}

}  // namespace

Machine::Machine(Machine&& other) noexcept : root(std::move(other.root))
{
    // A moved-from string has no guaranteed content, and a root left in it would make the other
    // destructor delete the folder this object now owns.
    other.root.clear();
}

namespace {

// An empty root means the object owns no folder. KVR_KEEP_MACHINES keeps the folders for
// inspection; being set is enough, its value is not looked at.
void remove_folder(const std::string& root)
{
    if (root.empty() || std::getenv("KVR_KEEP_MACHINES"))
        return;
    std::error_code ec;
    // Read-only folders inside would stop anyone but root.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator enters a folder on the next increment, so the rights added here come in
        // time for the walk and for remove_all afterwards.
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(root, ec);
}

}  // namespace

Machine& Machine::operator=(Machine&& other) noexcept
{
    // Without this test a self-assignment would delete the machine's own folder. Otherwise the old
    // folder goes first, since its path is lost once root is overwritten.
    if (this != &other) {
        remove_folder(root);
        root = std::move(other.root);
        other.root.clear();
    }
    return *this;
}

Machine::~Machine()
{
    remove_folder(root);
}

std::string bin_dir()
{
    // The setting is used when present and not empty; otherwise the folder fixed at build time
    // applies.
    if (const char* v = std::getenv("KVR_BIN_DIR"); v && *v)
        return v;
    return KVR_SUPPORT_BIN_DIR;
}

// Returns an empty root on failure, which callers must check. The caller owns the folder through
// the returned Machine and loses it when that object ends.
Machine machine_make(bool sample)
{
    Machine m;
    std::error_code ec;
    const std::string base = KVR_SUPPORT_TMP;
    fs::create_directories(base, ec);
    // mkdtemp overwrites the X's in place with a unique ending, so the string must be writable and
    // test processes running side by side get separate folders.
    std::string templ = base + "/machine-XXXXXX";
    if (!mkdtemp(templ.data()))
        return m;
    m.root = templ;
    // The first part of each path is the drive letter, in the lower case that machine_path
    // produces.
    for (const char* dir : {"c/kvrmenu", "c/kvrpost", "c/kvrspot", "c/tvbkdata", "c/kvrsgt",
                            "c/wdtdata", "l"}) {
        fs::create_directories(m.root + "/" + dir, ec);
    }
    // Assigning an empty Machine also deletes the partly filled folder, through the move
    // assignment.
    if (sample && !machine_copy_sample(m))
        m = Machine{};
    return m;
}

// Merges the sample into the folders already there and overwrites files of the same name. Returns
// false when KVR_SAMPLE_PC is unset, empty or not a folder.
bool machine_copy_sample(const Machine& m)
{
    const char* sample = std::getenv("KVR_SAMPLE_PC");
    if (!sample || !*sample || !fs::is_directory(sample))
        return false;
    std::error_code ec;
    fs::copy(sample, m.root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// Maps a DOS path to the host: "C:\KVRPOST\WORK.PBH" becomes root/c/kvrpost/work.pbh. Without a
// drive letter C is taken, and the path counts from the drive's root with or without a leading
// backslash. Host names must be lower case to be found.
std::string machine_path(const Machine& m, const std::string& dos_path)
{
    std::string p = dos_path;
    char drive = 'c';
    if (p.size() >= 2 && p[1] == ':') {
        drive = lower(p.substr(0, 1))[0];
        p = p.substr(2);
    }
    std::string host = m.root + "/" + drive;
    std::string part;
    std::istringstream in(lower(p));
    while (std::getline(in, part, '\\')) {
        if (!part.empty())
            host += "/" + part;
    }
    return host;
}

bool machine_write(const Machine& m, const std::string& dos_path, const std::string& bytes)
{
    const fs::path host = machine_path(m, dos_path);
    std::error_code ec;
    fs::create_directories(host.parent_path(), ec);
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that cannot be opened reads as an empty string, the same as an empty file; machine_exists
// tells the two apart.
std::string machine_read(const Machine& m, const std::string& dos_path)
{
    std::ifstream in(machine_path(m, dos_path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool machine_exists(const Machine& m, const std::string& dos_path)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return lstat(machine_path(m, dos_path).c_str(), &st) == 0;
}

// Takes a host path, not a DOS one, and local time with month and day counted from 1. The access
// time is set along with the modification time.
bool host_set_mtime(const std::string& host_path, int year, int month, int day, int hour, int minute,
                    int second)
{
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Minus one lets mktime work out whether summer time applies on that date.
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    const timespec times[2] = {{t, 0}, {t, 0}};
    return utimensat(AT_FDCWD, host_path.c_str(), times, 0) == 0;
}

bool machine_install(const Machine& m, const std::string& host_file, const std::string& dos_path)
{
    const fs::path to = machine_path(m, dos_path);
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    // link fails when the target name exists, so an earlier file is removed first.
    fs::remove(to, ec);
    // A hard link costs no copying, but both names share one file: writing into the installed
    // program in place would change host_file too. The copy below serves when linking fails, for
    // instance across file systems.
    if (link(host_file.c_str(), to.c_str()) == 0)
        return true;
    fs::copy_file(host_file, to, ec);
    if (ec)
        return false;
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    return !ec;
}

RunResult machine_run(const Machine& m, const std::string& program,
                      const std::vector<std::string>& args, const std::string& dos_cwd,
                      const std::vector<std::string>& env, int timeout_seconds)
{
    RunResult result;
    // A bare name is looked up in bin_dir; a name holding a slash is taken as a path.
    const std::string exe = program.find('/') == std::string::npos ? bin_dir() + "/" + program : program;
    const std::string cwd = machine_path(m, dos_cwd);
    std::vector<std::string> envs = run_environment(m, env);
    std::vector<std::string> argv{exe.substr(exe.rfind('/') + 1)};
    argv.insert(argv.end(), args.begin(), args.end());
    // These arrays point into the strings of envs and argv, so neither vector may change until the
    // program has been spawned. The closing null pointers mark the ends for posix_spawn.
    std::vector<char*> envp, argp;
    for (auto& e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    // Close-on-exec drops the pipe ends themselves in the child; the copies dup2 makes as 1 and 2
    // do not inherit the flag and stay open.
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    // The folder changes in the child alone; this process stays where it is.
    posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    // a session of its own: no program under test reaches the terminal the
    // tests were started from
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, &attr, argp.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    // End of file arrives only after every write end is closed. If these stayed open here, the
    // loop below would wait until the deadline.
    close(out[1]);
    close(err[1]);
    // posix_spawn returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        result.err = "cannot start " + exe + ": " + std::strerror(rc);
        return result;
    }

    // One deadline covers the whole run, however often output arrives, and the steady clock is not
    // moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    bool out_open = true, err_open = true;
    // Both pipes are read together, since a program blocked on a full pipe would never finish. The
    // loop ends when both are closed, so a child that inherited them can prolong it.
    while (out_open || err_open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            result.timed_out = true;
            break;
        }
        // poll skips negative descriptors. A closed pipe left in the set would report its hang-up
        // at once each time and keep the loop spinning.
        pollfd fds[2] = {{out_open ? out[0] : -1, POLLIN, 0}, {err_open ? err[0] : -1, POLLIN, 0}};
        const int n = poll(fds, 2, static_cast<int>(left.count()));
        if (n < 0 && errno != EINTR)
            break;
        if (n <= 0)
            continue;
        // Tests for any event, not just POLLIN: a hang-up without data must reach drain, whose
        // read then returns 0 and closes the stream.
        if (fds[0].revents)
            drain(out[0], &result.out, &out_open);
        if (fds[1].revents)
            drain(err[0], &result.err, &err_open);
    }
    close(out[0]);
    close(err[0]);
    int status = 0;
    // Collects the exit status so that no zombie remains, and tries again when a signal interrupts
    // the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.signaled = WIFSIGNALED(status);
    result.signal = result.signaled ? WTERMSIG(status) : 0;
    // Minus one stands for a program that did not exit by itself; signal then tells what ended it.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A program (or one it started) that broke a sanitizer's rule fails the
    // test that ran it, whatever its exit code.
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (result.err.find(mark) != std::string::npos) ADD_FAILURE() << exe << ":\n" << result.err;
    return result;
}

// Does for this process what machine_run does for a child: stray KVR_ settings go, the machine's
// own and then env's are set, and the current folder changes. The effects last after the call, so
// a later test must enter its own machine.
bool machine_enter(const Machine& m, const std::string& dos_cwd, const std::vector<std::string>& env)
{
    // The names are gathered first because unsetenv alters the environ array that the loop walks.
    std::vector<std::string> names;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("KVR_", 0) == 0 && !kept_setting(entry))
            names.push_back(entry.substr(0, entry.find('=')));
    }
    for (const auto& n : names)
        unsetenv(n.c_str());
    std::vector<std::string> changes{"KVR_ROOT=" + m.root, "KVR_DRIVE_Z=" + bin_dir()};
    changes.insert(changes.end(), env.begin(), env.end());
    for (const auto& c : changes) {
        const size_t eq = c.find('=');
        if (eq == std::string::npos)
            unsetenv(c.c_str());
        else
            setenv(c.substr(0, eq).c_str(), c.substr(eq + 1).c_str(), 1);
    }
    const bool ok = chdir(machine_path(m, dos_cwd).c_str()) == 0;
    // Comes after the settings and the folder are in place. It also runs when chdir fails, and the
    // returned value reports the chdir alone.
    dos_reload();
    return ok;
}

std::string stub_program()
{
    return KVR_SUPPORT_STUB;
}

bool machine_install_stub(const Machine& m, const std::string& dos_path)
{
    return machine_install(m, stub_program(), dos_path);
}

// Each log line is one run, made of key=value fields parted by tabs. Unknown keys are passed over,
// and a missing log gives an empty list, the same as no runs.
std::vector<StubRun> stub_log(const Machine& m, const std::string& dos_dir)
{
    std::vector<StubRun> runs;
    std::ifstream in(machine_path(m, dos_dir) + "/stub.log");
    for (std::string line; std::getline(in, line);) {
        StubRun r;
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, '\t');) {
            // Splits at the first "=", so a value may hold more of them: "args=/x=1" gives the key
            // args and the value "/x=1".
            const size_t eq = f.find('=');
            const std::string key = f.substr(0, eq), value = f.substr(eq + 1);
            if (key == "prog")
                r.prog = value;
            else if (key == "args")
                r.args = value;
            else if (key == "cwd")
                r.cwd = value;
            else if (key == "exe")
                r.exe = value;
            else if (key == "mem")
                r.mem = value;
            else if (key == "files") {
                // The names in this field are parted by white space, so a name cannot contain a
                // blank.
                std::istringstream names(value);
                for (std::string n; names >> n;)
                    r.files.push_back(n);
            }
        }
        runs.push_back(r);
    }
    return runs;
}

// Replaces the whole plan, one entry to a line. The folder is not created here, so the result is
// false when dos_dir does not exist.
bool stub_plan(const Machine& m, const std::string& dos_dir, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    std::ofstream out(machine_path(m, dos_dir) + "/stub.plan", std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}
