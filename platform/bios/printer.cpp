// Printer ports LPT1..LPT3. Output goes to a file (KVR_LPTn=PATH, default
// $KVR_ROOT/lptn.prn, appended) or to a spooler (KVR_LPTn=|command args),
// which is started without a shell and fed through a socket so that a spooler
// that dies fails the write instead of raising SIGPIPE.
#include "platform/bios/bios.h"
#include "platform/harness/harness_state.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kPorts = 3;
constexpr uint8_t kReady = 0x90;

enum : int { kNotReady = 21, kPaperOut = 28, kWriteFault = 29, kGeneral = 31 };

struct Port {
    int fd = -1;          // output file or our end of the spooler's socket
    pid_t spooler = -1;   // running spooler, or -1
    bool failed = false;  // the spooler's input broke during this job
};

Port ports[kPorts];
bool exit_hook = false;

std::string lpt_name(int port)
{
    return "LPT" + std::to_string(port + 1);
}

void end_all_jobs()
{
    for (int p = 0; p < kPorts; ++p)
        bios_printer_endjob(p);
}

int start_spooler(Port& pt, const std::string& command)
{
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty())
        return kWriteFault;
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return kWriteFault;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, sv[1], 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(sv[1]);
    if (rc != 0) {
        close(sv[0]);
        return kWriteFault;
    }
    shutdown(sv[0], SHUT_RD);
    pt.fd = sv[0];
    pt.spooler = pid;
    pt.failed = false;
    return 0;
}

int open_output(int port)
{
    Port& pt = ports[port];
    if (pt.fd >= 0)
        return 0;
    if (!exit_hook) {
        std::atexit(end_all_jobs);
        exit_hook = true;
    }
    const std::string var = "KVR_" + lpt_name(port);
    std::string target;
    if (const char* v = std::getenv(var.c_str()); v && *v) {
        target = v;
    } else if (const char* root = std::getenv("KVR_ROOT"); root && *root) {
        target = std::string(root) + "/lpt" + std::to_string(port + 1) + ".prn";
    } else {
        return kWriteFault;
    }
    if (target[0] == '|')
        return start_spooler(pt, target.substr(1));
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return kWriteFault;
    pt.fd = fd;
    return 0;
}

// The error a write meets on a port with this status, tested in the order
// in which the printer check looks at the bits; 0 when it is ready.
int status_error(uint8_t st)
{
    if (st & 0x20)
        return kPaperOut;
    if (!(st & 0x10))
        return kNotReady;
    if (st & 0x06)
        return kGeneral;
    if (st & 0x08)
        return kWriteFault;
    if (st & 0x01)
        return kNotReady;
    return 0;
}

}  // namespace

uint8_t bios_printer_status(int port)
{
    if (port < 0 || port >= kPorts)
        return 0x30;   // no such port: out of paper, not selected
    std::string text;
    const std::string key = "printer." + lpt_name(port);
    if (!harness_get(key.c_str(), &text)) {
        const std::string var = "KVR_" + lpt_name(port) + "_STATUS";
        if (const char* v = std::getenv(var.c_str()); v && *v)
            text = v;
    }
    if (text.empty())
        return kReady;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || v < 0 || v > 255)
        return kReady;
    return static_cast<uint8_t>(v);
}

uint8_t bios_printer_init(int port)
{
    return bios_printer_status(port);
}

int bios_printer_write(int port, const void* data, size_t len)
{
    if (port < 0 || port >= kPorts)
        return kNotReady;
    if (const int err = status_error(bios_printer_status(port)))
        return err;
    if (const int rc = open_output(port))
        return rc;
    Port& pt = ports[port];
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        ssize_t n;
        if (pt.spooler >= 0)
            n = send(pt.fd, p, len, MSG_NOSIGNAL);
        else
            n = write(pt.fd, p, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            pt.failed = true;
            return kWriteFault;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return 0;
}

int bios_printer_endjob(int port)
{
    if (port < 0 || port >= kPorts)
        return 0;
    Port& pt = ports[port];
    if (pt.fd < 0)
        return 0;
    int rc = 0;
    if (close(pt.fd) != 0 && pt.spooler < 0)
        rc = kWriteFault;
    pt.fd = -1;
    if (pt.spooler >= 0) {
        int status = 0;
        while (waitpid(pt.spooler, &status, 0) < 0 && errno == EINTR) {
        }
        if (pt.failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            rc = kWriteFault;
        pt.spooler = -1;
    }
    pt.failed = false;
    return rc;
}
