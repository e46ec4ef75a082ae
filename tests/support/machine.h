// Test machines: a fresh emulated PC in a temporary folder, and programs run
// in it as real processes.
#pragma once
#include <string>
#include <vector>

// One machine folder (the KVR_ROOT layout): c/ with \kvrmenu\, \kvrpost\,
// \kvrspot\, \tvbkdata\, \kvrsgt\, \wdtdata\, and l/. No a/ or b/: the
// diskette drives are not ready until a test makes their folders.
// The folder is removed when the value goes, unless KVR_KEEP_MACHINES is set.
struct Machine {
    std::string root;   // host folder

    Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    Machine(Machine&& other) noexcept;
    Machine& operator=(Machine&& other) noexcept;
    ~Machine();
};

// Makes a fresh machine; with `sample`, copies the sample PC ($KVR_SAMPLE_PC)
// into it. An empty root on failure.
Machine machine_make(bool sample = false);
// Copies the sample PC into the machine; false when $KVR_SAMPLE_PC is unset or missing.
bool machine_copy_sample(const Machine& m);

// Host path of a DOS path on the machine ("C:\KVRPOST\WORK.PBS" -> root/c/kvrpost/work.pbs).
// Lower case throughout, as the emulated DOS makes new names; no lookup on disk.
std::string machine_path(const Machine& m, const std::string& dos_path);
// Writes a file (folders made as needed); false on failure.
bool machine_write(const Machine& m, const std::string& dos_path, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string machine_read(const Machine& m, const std::string& dos_path);
bool machine_exists(const Machine& m, const std::string& dos_path);
// Sets a host file's modification time to a local date and time; false on failure.
bool host_set_mtime(const std::string& host_path, int year, int month, int day, int hour = 0,
                    int minute = 0, int second = 0);
// Puts a host executable on the machine under a DOS path (a hard link, or a copy).
bool machine_install(const Machine& m, const std::string& host_file, const std::string& dos_path);

// Host path of bin/ ($KVR_BIN_DIR, else the build's bin folder).
std::string bin_dir();

struct RunResult {
    int exit_code = -1;     // exit code of a normal end
    bool signaled = false;  // ended by a signal
    int signal = 0;
    bool timed_out = false; // killed after the time limit
    std::string out, err;   // captured standard output and error
};

// Runs a program as a real process with a DOS directory of the machine as its
// current directory. `program` is a name in bin/ or a host path. The child
// gets the test's environment without its KVR_ settings (KVR_BIN_DIR and
// KVR_SAMPLE_PC kept), then KVR_ROOT, KVR_DRIVE_Z = bin/, then `env`
// ("NAME=value"; "NAME" alone removes it). Standard input is /dev/null.
RunResult machine_run(const Machine& m, const std::string& program,
                      const std::vector<std::string>& args, const std::string& dos_cwd,
                      const std::vector<std::string>& env = {}, int timeout_seconds = 120);

// Sets this process up to use the machine through platform/dos: the same
// environment as machine_run gives a child (plus `env`), the host current
// directory at `dos_cwd`, and the DOS layer reloaded.
bool machine_enter(const Machine& m, const std::string& dos_cwd,
                   const std::vector<std::string>& env = {});

// The stub program: a stand-in child for tests that start programs. It reads
// the first line of stub.plan and removes it, appends a line about itself to
// stub.log (both in $KVR_STUB_DIR, default the current directory) and acts:
//   touch=NAME   create the file NAME in the current directory (any number)
//   exit=N       end with exit code N (the default is 0)
//   signal=N     end by signal N
// Log line, fields separated by tabs:
//   prog=ARGV0-BASENAME  args=ARGS-JOINED-BY-BLANKS  cwd=HOST-CWD  exe=HOST-EXE
//   mem=KVR_MEMORY  files=NAMES   (the current directory's files, sorted, without stub.* and executables)
std::string stub_program();
// Installs the stub under a DOS path of the machine.
bool machine_install_stub(const Machine& m, const std::string& dos_path);

struct StubRun {
    std::string prog, args, cwd, exe, mem;
    std::vector<std::string> files;
};
// The runs logged in a folder's stub.log (DOS path), in order.
std::vector<StubRun> stub_log(const Machine& m, const std::string& dos_dir);
// Writes a folder's stub.plan, one line per run.
bool stub_plan(const Machine& m, const std::string& dos_dir, const std::vector<std::string>& lines);
