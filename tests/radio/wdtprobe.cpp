// A stand-in radio buying program for the chaining tests. It acts by the name
// it was started under:
//   wdtch MODE   fills BUYCOMMON and chains: MODE "send" and "quit" to wdtcd
//                (the mode travels in `campaign`), "bad" to wdtcd with a count
//                out of range, "missing" to wdtcq, which is not there
//   wdtcd        reports on the block it got; in mode "quit" it then answers
//                keys: Alt-F10 asks the quit question, Esc ends
//   wdta         reports what it got and ends
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/console/settings.h"
#include "radio/shared/buychain.h"
#include "radio/shared/userlib.h"

namespace {

// Every kind of variable, values of its own, the pid in `estimate_ref`.
void fill(BuyCommon& c, const std::string& mode)
{
    c.data_dir = "C:\\WDTDATA\\";
    c.campaign = mode;
    c.estimate_ref = std::to_string(getpid());
    c.colour_set = 1;
    c.budget = 250000.5;
    c.reach_goal = 62.5f;
    c.n_selected = 20;
    c.n_stations_all = 80;
    c.n_combos = 15;
    c.current_program = PRG_WDTCM;
    c.service = "Birch   ";
    for (int s = 1; s <= 20; ++s) {
        c.selection(s, 0) = static_cast<int16_t>(s);
        c.selection(0, s) = static_cast<int16_t>(81 - s);
        for (int d = 1; d <= 20; ++d)
            c.unit_cost(d, s) = static_cast<float>(d * 100 + s) / 4.0f;
    }
    for (int w = 0; w <= 14; ++w)
        c.spots(20, 20, w) = static_cast<int16_t>(w - 7);
    for (int i = 1; i <= 80; ++i)
        c.call_letters[i] = "K" + std::to_string(i) + std::string(static_cast<size_t>(i % 7), '-');
    c.county_names[50] = "LAST";
    c.demo_cells(0, 0) = 3;
    c.daypart_defs(0, 0) = 20;
    c.daypart_names[20] = "6A - 10A+";
}

bool same(const BuyCommon& got)
{
    BuyCommon want;
    fill(want, got.campaign);
    want.estimate_ref = got.estimate_ref;
    return buy_encode(want) == buy_encode(got);
}

int sender(const std::string& mode)
{
    if (buy_start() != BUY_FRESH)
        return 10;
    fill(BUYCOMMON, mode);
    if (mode == "bad")
        BUYCOMMON.n_selected = 21;
    if (mode == "missing") {
        ul_printat("Row 25 before", 25, 1, 0x1f);
        const int rc = buy_chain(chain_name('q'));
        std::string row;
        for (int c = 0; c < 13; ++c)
            row += static_cast<char>(con_get(24, c).ch);
        std::printf("stayed rc=%d row25=%s attr=%d\n", rc, row.c_str(), con_get(24, 0).attr);
        return 3;
    }
    const int rc = buy_chain(chain_name('d'));
    std::printf("chain failed rc=%d\n", rc);
    return 4;
}

int receiver()
{
    const char* v = std::getenv("KVR_COMMON_FD");
    const int fd = v ? std::atoi(v) : -1;
    const int rc = buy_start();
    const bool var_gone = std::getenv("KVR_COMMON_FD") == nullptr;
    const bool fd_closed = fd < 0 || fcntl(fd, F_GETFD) == -1;
    std::printf("wdtcd rc=%d same_pid=%d block=%d var_gone=%d fd_closed=%d\n", rc,
                BUYCOMMON.estimate_ref == std::to_string(getpid()), same(BUYCOMMON), var_gone, fd_closed);
    std::fflush(stdout);
    if (BUYCOMMON.campaign != "quit")
        return 0;
    ul_printat("Row 25 text", 25, 1, 0x1f);
    for (;;) {
        const int k = con_getkey();
        if (k == CK_ESC)
            return 0;
        if (k == CK_ALT_F10) {
            QUITASK();
            std::printf("no\n");
            std::fflush(stdout);
        }
    }
}

int main_menu()
{
    const int rc = buy_receive(&BUYCOMMON);
    std::printf("wdta rc=%d same_pid=%d campaign=%s\n", rc, BUYCOMMON.estimate_ref == std::to_string(getpid()),
                BUYCOMMON.campaign.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    settings_check();
    std::string name = argv[0];
    name = name.substr(name.rfind('/') + 1);
    int rc = 9;
    if (name == "wdtch")
        rc = sender(argc > 1 ? argv[1] : "send");
    else if (name == "wdtcd")
        rc = receiver();
    else if (name == "wdta")
        rc = main_menu();
    con_shutdown();
    return rc;
}
