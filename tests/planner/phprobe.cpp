// The programs around the planner's header and station selection in their
// tests. Started as wdtph or wdtpq it is that program itself, with every
// message on row 25 written out as it shows ("message=..."); as wdta it says
// so and ends; under any other planner name it writes the block it was
// handed to $BLOCK_OUT (appended, each block after its length as 8 hex
// digits), says its name, removes the file $PHPROBE_REMOVE names when set,
// and goes back to the planner menu.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "planner/shared/planchain.h"
#include "planner/wdtph/wdtph.h"
#include "planner/wdtpq/wdtpq.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/wdt.h"

namespace {

void message_out(double)
{
    std::string row;
    for (int c = 0; c < 80; ++c)
        row += static_cast<char>(con_get(24, c).ch);
    std::printf("message=%s\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
    std::fflush(stdout);
}

std::string lower_base(const char* argv0)
{
    std::string n = argv0;
    const size_t slash = n.find_last_of("/\\");
    if (slash != std::string::npos)
        n = n.substr(slash + 1);
    for (char& ch : n)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return n.substr(0, n.find('.'));
}

int receiver(const std::string& name)
{
    const int got = plan_start();
    std::printf("%s %s\n", name.c_str(), got == PLAN_KEPT ? "kept" : "fresh");
    std::fflush(stdout);
    if (const char* out = std::getenv("BLOCK_OUT"); out && got == PLAN_KEPT) {
        const std::vector<uint8_t> bytes = plan_encode(PLANCOMMON);
        std::ofstream f(out, std::ios::binary | std::ios::app);
        char size[16];
        std::snprintf(size, sizeof size, "%08zx", bytes.size());
        f << size;
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    if (const char* gone = std::getenv("PHPROBE_REMOVE"))
        std::remove(gone);
    plan_chain(plan_program_file(0));
}

}  // namespace

int main(int, char** argv)
{
    settings_check();
    const std::string name = lower_base(argv[0]);
    int rc = 0;
    if (name == "wdta") {
        std::printf("wdta\n");
    } else if (name == "wdtph" || name == "wdtpq") {
        wdt_delay_hook = message_out;
        rc = name == "wdtph" ? wdtph_run() : wdtpq_run();
    } else {
        rc = receiver(name);
    }
    con_shutdown();
    return rc;
}
