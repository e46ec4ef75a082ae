/*
 * Keeps the name of the routine entered last together with a state word, and turns them into a log
 * entry or a final error panel when a call fails. A failing caller goes through log_fatal:
 * debuglog writes the file, then fatal shows the panel, runs the installed end-of-job routine and
 * leaves through kvrexit. Owners of open files register closers by slot beforehand, and eoj_pr
 * runs them before it deletes the work files.
 */
#include "common/screen/elog.h"

#include <cstdio>
#include <cstring>

#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "platform/dos/dos.h"

char curr_rtn[CURR_RTN_LEN] = "";
int16_t curr_state = 0;

namespace {

const char kLogFile[] = "\\kvr_elog.$$$";
char line[80];

EojRoutine g_eoj = eoj_pr;

struct Closer {
    EojCloser closer = nullptr;
    void* context = nullptr;
};
Closer g_closers[EOJ_SLOTS];

// Appends " <state unsigned> <code signed>" to curr_rtn.
void append_numbers(int16_t code) {
    // A 34-character name leaves room for the NUL alone, so the numbers are then cut off entirely.
    size_t len = std::strlen(curr_rtn);
    std::snprintf(curr_rtn + len, CURR_RTN_LEN - len, " %u %d",
                  static_cast<unsigned>(static_cast<uint16_t>(curr_state)), code);
}

}  // namespace

// Called for every routine entered: a plain bounded copy.
void set_rtn(const char* text) {
    size_t n = strnlen(text, CURR_RTN_LEN - 1);
    std::memmove(curr_rtn, text, n);
    curr_rtn[n] = 0;
}

int debuglog(const char* message, int16_t code) {
    int16_t h = -1;
    oscreat(kLogFile, 0, &h);
    osclose(h);
    h = -1;
    osopen(kLogFile, DOS_O_RDWR, &h);
    // 77 characters, CR, LF and the NUL fill the 80 bytes exactly, so a long message keeps its
    // line end.
    std::snprintf(line, sizeof line, "%.77s\r\n", message);
    oswrite(h, line, static_cast<uint16_t>(std::strlen(line)));
    size_t len = std::strlen(curr_rtn);
    append_numbers(code);
    oswrite(h, curr_rtn, static_cast<uint16_t>(std::strlen(curr_rtn)));
    osclose(h);
    // Takes the numbers off again; otherwise fatal, called next by log_fatal, would append them a
    // second time.
    curr_rtn[len] = 0;
    return 0;
}

void fatal(int16_t code) {
    append_numbers(code);
    qel("R;");
    qel("PLD,pb90zd1.pnl;");
    qel("BV22,2,+0,+76,$;", 4);
    qel("BP22,10,+0,+60,$;", curr_rtn);
    rdcon();
    g_eoj(code);
    kvrexit(99);
}

void log_fatal(const char* message, int code) {
    debuglog(message, static_cast<int16_t>(code));
    fatal(static_cast<int16_t>(code));
}

void kvrexit(int code) {
    qel("M+c;");
    clrscn();
    cursize(0);
    dos_exit(code);
}

int debugmsg(const char* message, int16_t value) {
    char text[80];
    std::snprintf(text, sizeof text, "%.53s%d.", message, value);
    wr25('M', text);
    rdcon();
    wr25(' ', "  ");
    return 0;
}

void set_eoj(EojRoutine routine) { g_eoj = routine ? routine : eoj_pr; }

void eoj_register(int slot, EojCloser closer, void* context) {
    if (slot < 0 || slot >= EOJ_SLOTS) return;
    g_closers[slot] = Closer{closer, context};
}

int eoj_pr(int16_t code) {
    for (Closer& c : g_closers) {
        // Copied and cleared before the call, so a closer that leads back into eoj_pr does not run
        // twice.
        Closer run = c;
        c = Closer();
        if (run.closer) run.closer(run.context);
    }
    static const char* const work_files[] = {"work.pbh", "work.pbe", "work.pbs",
                                             "work.pbx", "work.uqx", "spts_wk.tmp"};
    for (const char* f : work_files) osdelete(f);
    return 0;
}
