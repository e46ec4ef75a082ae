// Runs a command as a real process for the console tests.
#pragma once
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct Ran {
    bool started = false;
    int exit_code = -1;
    int signal = 0;        // the signal that ended it, or 0
    std::string out;       // standard output
    double real_ms = 0;
    bool timed_out = false;
};

// argv[0] is looked up in PATH; env entries "NAME=value" are added to (or
// replace in) this process's environment.
inline Ran run_command(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                       int limit_seconds = 60) {
    Ran r;
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        bool replaced = false;
        for (const std::string& x : env)
            if (s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
        if (!replaced) envs.push_back(s);
    }
    envs.insert(envs.end(), env.begin(), env.end());
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    for (const std::string& e : envs) cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);

    // Output goes to an unlinked file rather than a pipe: a program that leaves
    // a daemon behind (tmux) would keep a pipe open.
    char name[] = "/tmp/kvr-run-XXXXXX";
    int out = mkstemp(name);
    if (out < 0) return r;
    unlink(name);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out, 1);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    // a session of its own, away from the terminal the tests were started from
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    int rc = posix_spawnp(&pid, cargv[0], &fa, &attr, cargv.data(), cenv.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        close(out);
        return r;
    }
    r.started = true;
    // Waits at most the time limit, then ends the program.
    int status = 0;
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd pfd{pidfd, POLLIN, 0};
        int ready;
        while ((ready = poll(&pfd, 1, limit_seconds * 1000)) < 0 && errno == EINTR) {
        }
        if (ready == 0) {
            kill(pid, SIGKILL);
            r.timed_out = true;
        }
        close(pidfd);
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    lseek(out, 0, SEEK_SET);
    char buf[4096];
    for (;;) {
        ssize_t n = read(out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
    }
    close(out);
    r.real_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}
