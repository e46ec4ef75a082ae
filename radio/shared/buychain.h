// Chaining between the radio buying programs with BUYCOMMON kept, and the
// block's arrival at a program's start.
#pragma once
#include <string>

#include "radio/shared/buycommon.h"
#include "radio/shared/wdt.h"

// "wdtc" + the program's letter + ".exe".
std::string chain_name(char letter);
// The file of a program number (1..8, as `current_program`), "wdta.exe"
// for any other number.
std::string program_file(int number);
// Where the optimiser returns: by `combos`(0,1), 6 wdtcc, 9 wdtcf, else wdtcm.
std::string optimiser_return(const BuyCommon& c);

// The program's open files closed and BUYCOMMON brought up to date first:
// tests that the target exists in the program folder (without regard to
// case), then ends this program in favour of it, with BUYCOMMON kept. When
// the file is missing (or the chain fails), "Program file missing." on the
// message line and the DOS code back: the caller stays where it was.
int buy_chain(const std::string& target);
// The same without the test (the frequency distribution and the cost
// analysis programs); a chain that fails gives the same message.
int buy_chain_untested(const std::string& target);
// To the radio main menu wdta.exe (Alt-F10 and Yes, or a fatal condition).
void buy_to_main();

// The window stack of a buying block.
WinStack buy_winstack(BuyCommon& c);

// Results of buy_receive.
enum : int { BUY_KEPT = 0, BUY_FRESH = 1, BUY_DAMAGED = 2 };
// Takes the block the previous program kept into `c`: BUY_KEPT; none came
// (started afresh): BUY_FRESH; one came that fails the arrival checks (tag,
// version, size, a count out of its range): BUY_DAMAGED. `c` is fresh unless
// kept. The hand-over ends here in every case.
int buy_receive(BuyCommon* c);
// A buying program's start: BUYCOMMON received and the screen module bound
// to it. A damaged block is reported on the message line and the program
// goes to the radio main menu; the result is that of buy_receive.
int buy_start();
