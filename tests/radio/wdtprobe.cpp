// A stand-in radio buying program for the chaining tests. It acts by the name
// it was started under:
//   wdtch MODE   fills BUYCOMMON and chains: MODE "send" and "quit" to wdtcd
//                (the mode travels in `campaign`), "bad" to wdtcd with a count
//                out of range, "missing" to wdtcq, which is not there
//   wdtcd        reports on the block it got; in mode "quit" it then answers
//                keys: Alt-F10 asks the quit question, Esc ends
//   wdta         reports what it got and ends
//   wdtch, wdtck started with a block (by the main menu): report what the
//                main menu put into it and end
//   wdtpa        reports whether it came with a block
//   wdtch towdta hands a filled block to wdta; plantowdta one of the
//                planner's kind
//   wdtck open FILE  loads a saved schedule, as the saved-schedules program
//                opens one (its file and its name in the index kept in the
//                block), and chains to the program it was left at; with
//                a third argument "printer", with the printer codes of the
//                main menu (ESC @, ESC 2, form feed);
//                wdtck open FILE LETTER N chains to wdtc<LETTER> instead,
//                with `combos`(0,1) = N (the program the optimiser returns to);
//                a further "ready" sets `totals_ready` -1, as wdtcm leaves it
//   any other name with a block: reports where it came from and the spots;
//                wdtcs then chains back to wdtcm with `totals_ready` -1;
//                wdtcc, the first time (`daypart_tag`(0) not yet 1), marks
//                the block as the cost analysis does and chains to wdtcm;
//                with KVR_PROBE_BLOCK set, the block is written to that host file
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/console/settings.h"
#include "platform/dos/chain.h"
#include "formats/dosfile.h"
#include "radio/shared/buychain.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedfile.h"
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

std::string codes(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        out += (out.empty() ? "" : ".") + std::to_string(c);
    return out;
}

// What the main menu handed on.
int from_main_menu(const char* name)
{
    const BuyCommon& c = BUYCOMMON;
    std::printf("%s front=%d start=%d dir=%s colour=%d codes=%s/%s/%s depth=%d campaign=%s\n", name, c.front_choice,
                c.start_mode, c.data_dir.c_str(), c.colour_set, codes(c.printer_start).c_str(),
                codes(c.printer_end).c_str(), codes(c.page_eject).c_str(), c.window_depth, c.campaign.c_str());
    return 0;
}

int sender(const std::string& mode)
{
    const int got = buy_start();
    if (got == BUY_KEPT)
        return from_main_menu("wdtch");
    if (got != BUY_FRESH)
        return 10;
    fill(BUYCOMMON, mode);
    if (mode == "towdta")
        buy_chain("wdta.exe");
    if (mode == "plantowdta") {
        const std::vector<uint8_t> plan(4000, 0x41);
        dos_chain("wdta.exe", "PLANCOMM", 1, plan.data(), static_cast<uint32_t>(plan.size()));
    }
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
    // The message a damaged block gets, as it shows.
    wdt_delay_hook = [](double) {
        std::string row;
        for (int c = 0; c < 80; ++c)
            row += static_cast<char>(con_get(24, c).ch);
        std::printf("message=%s\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
        std::fflush(stdout);
    };
    const int rc = buy_start();
    wdt_delay_hook = nullptr;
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

// "wdtsav.nnn" of a path that names a saved schedule, as the saved-schedules
// program sets `saved_file`; empty for any other name.
std::string saved_name(const std::string& path)
{
    std::string name = path.substr(path.find_last_of("\\:/") + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool digits = name.size() == 10 && std::isdigit(static_cast<unsigned char>(name[7])) &&
                        std::isdigit(static_cast<unsigned char>(name[8])) && std::isdigit(static_cast<unsigned char>(name[9]));
    return digits && name.rfind("wdtsav.", 0) == 0 ? name : "";
}

// A saved schedule opened and handed to the program it was left at, or to
// the one named.
int open_saved(const char* path, bool printer, const char* letter, const char* caller, bool ready)
{
    if (buy_start() != BUY_FRESH)
        return 12;
    std::string why;
    if (sched_load(path, &BUYCOMMON, &why) != 0) {
        std::printf("load failed %s\n", why.c_str());
        return 13;
    }
    BUYCOMMON.data_dir = "C:\\WDTDATA\\";
    BUYCOMMON.colour_set = 1;
    BUYCOMMON.saved_file = saved_name(path);
    if (!BUYCOMMON.saved_file.empty()) {
        const int number = std::atoi(BUYCOMMON.saved_file.substr(7).c_str());
        std::vector<uint8_t> ctl;
        fmt_read_file("C:\\WDTDATA\\WDTSAV.CTL", &ctl);
        for (const SavEntry& e : savindex_decode(ctl).entries)
            if (e.number > 0 && e.number == number)
                BUYCOMMON.schedule_name = e.name;
    }
    if (printer) {
        BUYCOMMON.printer_start = "\x1b@";
        BUYCOMMON.printer_end = "\x1b" "2";
        BUYCOMMON.page_eject = "\f";
    }
    if (letter && caller)
        BUYCOMMON.combos(0, 1) = static_cast<int16_t>(std::atoi(caller));
    if (ready)
        BUYCOMMON.totals_ready = -1;
    const int rc = buy_chain(letter && caller ? chain_name(letter[0]) : program_file(BUYCOMMON.current_program));
    std::printf("chain failed rc=%d\n", rc);
    return 14;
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
    else if (name == "wdtck" && argc > 2 && std::string(argv[1]) == "open")
    {
        const bool printer = argc > 3 && std::string(argv[3]) == "printer";
        const bool named = !printer && argc > 4;
        rc = open_saved(argv[2], printer, named ? argv[3] : nullptr, named ? argv[4] : nullptr,
                        named && argc > 5 && std::string(argv[5]) == "ready");
    }
    else if (name == "wdtck")
        rc = buy_start() == BUY_KEPT ? from_main_menu("wdtck") : 11;
    else if (name == "wdtpa") {
        const bool fresh = std::getenv("KVR_COMMON_FD") == nullptr;
        std::printf("wdtpa fresh=%d\n", fresh);
        rc = 0;
    } else if (buy_start() == BUY_KEPT) {
        const BuyCommon& c = BUYCOMMON;
        std::printf("%s progress=%d program=%d totals=%d spots=%d\n", name.c_str(), c.progress, c.current_program,
                    c.totals_ready, c.spots(0, 0, 0));
        if (const char* dump = std::getenv("KVR_PROBE_BLOCK")) {
            const std::vector<uint8_t> bytes = buy_encode(c);
            if (FILE* f = std::fopen(dump, "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
        rc = 0;
        if (name == "wdtcs") {   // back as the station schedule leaves it
            BUYCOMMON.totals_ready = -1;
            rc = buy_chain(chain_name('m'));
        }
        if (name == "wdtcc" && BUYCOMMON.daypart_tag[0] != 1) {
            BUYCOMMON.daypart_tag[0] = 1;
            rc = buy_chain(chain_name('m'));
        }
    }
    con_shutdown();
    return rc;
}
