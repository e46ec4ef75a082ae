/*
 * Hands control from one buying program to another with BUYCOMMON encoded as a block, and takes
 * that block in again when a program starts. Departures go through chain, which returns only on
 * failure; buy_start is the arrival side and must run before BUYCOMMON is used.
 */
#include "radio/shared/buychain.h"

#include "platform/console/console.h"
#include "platform/dos/chain.h"
#include "platform/dos/dos.h"

namespace {

int chain(const std::string& target)
{
    const std::vector<uint8_t> block = buy_encode(BUYCOMMON);
    con_shutdown();
    // Returns only when the program could not be started.
    const int rc = dos_chain(target.c_str(), BUY_KIND, BUY_VERSION, block.data(),
                             static_cast<uint32_t>(block.size()));
    MESSAGE("Program file missing.");
    return rc;
}

}  // namespace

std::string chain_name(char letter) { return std::string("wdtc") + letter + ".exe"; }

std::string program_file(int number)
{
    // Letters stand in order of program number: 1 gives wdtch.exe, 8 gives wdtcs.exe.
    static const char kLetters[] = "hbdqrcms";
    if (number >= 1 && number <= 8)
        return chain_name(kLetters[number - 1]);
    return "wdta.exe";
}

std::string optimiser_return(const BuyCommon& c)
{
    switch (c.combos(0, 1)) {
    case PRG_WDTCC: return chain_name('c');
    case PRG_WDTCF: return chain_name('f');
    default: return chain_name('m');
    }
}

int buy_chain(const std::string& target)
{
    // Tested before chain shuts the console down, so a missing program leaves the screen as it
    // was.
    if (!dos_chain_exists(target.c_str())) {
        MESSAGE("Program file missing.");
        return DOS_ENOENT;
    }
    return chain(target);
}

int buy_chain_untested(const std::string& target) { return chain(target); }

void buy_to_main() { chain("wdta.exe"); }

WinStack buy_winstack(BuyCommon& c)
{
    return {&c.window_depth, &c.win_attr, &c.win_top, &c.win_left, &c.win_bottom, &c.win_save};
}

int buy_receive(BuyCommon* c)
{
    std::vector<uint8_t> bytes;
    const int rc = dos_chain_receive(BUY_KIND, BUY_VERSION, buy_maxsize(), &bytes);
    if (rc == CHAIN_NONE) {
        *c = BuyCommon{};
        return BUY_FRESH;
    }
    // Any receive code other than CHAIN_NONE and CHAIN_OK counts as damage, as does a block that
    // fails to decode.
    if (rc != CHAIN_OK || !buy_decode(bytes, c)) {
        *c = BuyCommon{};
        return BUY_DAMAGED;
    }
    return BUY_KEPT;
}

int buy_start()
{
    const int rc = buy_receive(&BUYCOMMON);
    // Bound whatever the result; after damage BUYCOMMON is already fresh.
    wdt_bind(buy_winstack(BUYCOMMON), buy_to_main);
    if (rc == BUY_DAMAGED) {
        MESSAGE("The schedule handed on is damaged.");
        buy_to_main();
    }
    return rc;
}
