// The session driver's two routines and its tables.
#include "postbuy/yx03/yx03.h"

#include "platform/dos/dos.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern const char yx03_version[];
const char yx03_version[] = "version=yx03 2.00";

namespace {

struct ChainRow {
    int16_t code;
    const char* program;
};

// The program that each chain exit code starts.
constexpr ChainRow chain_table[] = {
    {50, "yx03c"},   // reports
    {60, "yx03b"},   // actual ratings
    {70, "yx03a"},   // the main program
    {80, "yx03e"},   // estimates editor
    {90, "yx03f"},   // invoice matching
};

// The session's work files, in the current directory.
constexpr char work_files[14][14] = {
    "work.pbs", "work.pbh", "work.pbe", "work.psx", "work.pex", "work.pax", "work.pbm",
    "work.pmx", "work.px2", "work.px3", "work.msg", "work.uqx", "spts_wk.tmp", "link.$$$",
};

// Console output goes out one character at a time.
void con_text(const char* text)
{
    for (const char* p = text; *p; ++p) {
        uint16_t n;
        dos_write(1, p, 1, &n);
    }
}

void con_number(int value)
{
    con_text(std::to_string(value).c_str());
}

const ChainRow* chain_row(int16_t code)
{
    for (const ChainRow& row : chain_table) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

}  // namespace

int del_work()
{
    for (const char* name : work_files) {
        uint16_t attr;
        if (dos_getattr(name, &attr) != DOS_OK)
            continue;
        if (const int rc = dos_delete(name)) {
            con_text("\r\nremove error, rc = ");
            con_number(rc);
            con_text("\r\n");
        }
    }
    return 0;
}

void run_chain(int argc, char** argv)
{
    char big[4] = "   ";
    if (argc == 2 && (std::strcmp(argv[1], "big") == 0 || std::strcmp(argv[1], "BIG") == 0))
        std::strcpy(big, "big");

    del_work();

    int16_t state = 70;
    bool going = true;
    while (going) {
        const ChainRow* row = chain_row(state);
        if (!row) {
            going = false;
            break;
        }
        std::vector<std::string> args;
        if (row->code == 70 && std::strcmp(big, "big") == 0)
            args.push_back("big");
        DosExecResult result;
        if (dos_exec(row->program, args, &result) != DOS_OK) {
            const int start_result = -1;
            con_text("\r\nError loading ");
            con_text(row->program);
            con_text(" , rc = ");
            con_number(start_result);
            con_text("\r\n");
            state = start_result;
            continue;
        }
        // Exit code in the low byte, the way it ended in the high byte.
        const int way = result.abnormal ? 1 : 0;
        state = static_cast<int16_t>((way << 8) | (result.exit_code & 0xff));
    }

    del_work();
    dos_exit(0);
}
