// The programs around the header program in its tests. Started as wdtcd,
// wdtcb or wdta it writes the block it was handed to $BLOCK_OUT (the block's
// bytes as they travel) and says who it is; started as wdtch it is the
// header program itself, with every message on row 25 written out as it
// shows ("message=..."); as wdtcb or wdtcd named in HDR_RUN, the county
// selection or the daypart selection itself in the same way; as wdtcq
// named there, the station ranker.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/buychain.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcb/wdtcb.h"
#include "radio/wdtcd/wdtcd.h"
#include "radio/wdtch/wdtch.h"
#include "radio/wdtcq/wdtcq.h"

namespace {

void message_out(double)
{
    std::string row;
    for (int c = 0; c < 80; ++c)
        row += static_cast<char>(con_get(24, c).ch);
    std::printf("message=%s\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
    std::fflush(stdout);
}

int receiver(const std::string& name)
{
    const int got = buy_start();
    std::printf("%s %s\n", name.c_str(), got == BUY_KEPT ? "kept" : "fresh");
    if (const char* out = std::getenv("BLOCK_OUT"); out && got == BUY_KEPT) {
        const std::vector<uint8_t> bytes = buy_encode(BUYCOMMON);
        std::ofstream f(out, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}

}  // namespace

int main(int, char** argv)
{
    settings_check();
    std::string name = argv[0];
    name = name.substr(name.rfind('/') + 1);
    int rc = 0;
    const char* real = std::getenv("HDR_RUN");
    if (name == "wdtch") {
        wdt_delay_hook = message_out;
        rc = wdtch_run();
    } else if (name == "wdtcb" && real && std::string(real).find("wdtcb") != std::string::npos) {
        wdt_delay_hook = message_out;
        rc = wdtcb_run();
    } else if (name == "wdtcd" && real && std::string(real).find("wdtcd") != std::string::npos) {
        wdt_delay_hook = message_out;
        rc = wdtcd_run();
    } else if (name == "wdtcq" && real && std::string(real).find("wdtcq") != std::string::npos) {
        wdt_delay_hook = message_out;
        rc = wdtcq_run();
    } else {
        rc = receiver(name);
    }
    std::fflush(stdout);
    con_shutdown();
    return rc;
}
