// Switching between the planner programs with PLANCOMMON kept, and the
// block's arrival at a program's start.
#pragma once
#include <string>

#include "planner/shared/plancommon.h"
#include "radio/shared/wdt.h"

// The planner menu's switch: tests that the target exists in the program
// folder (without regard to case), then ends this program in favour of it,
// with PLANCOMMON kept. When the file is missing, or the chain fails,
// "Program file missing." on the message line and the DOS code back: the
// menu stays.
int plan_menu_chain(const std::string& target);

// Every other planner program's switch, without the test. When the target
// cannot be started: "Program file missing.", then the planner menu; when
// that cannot be started, the radio main menu; when neither can, the program
// ends. Never returns.
[[noreturn]] void plan_chain(const std::string& target);

// To the radio main menu wdta.exe with the block kept (Alt-F10 and Yes);
// the program ends when wdta cannot be started.
[[noreturn]] void plan_to_main();

// The window stack of a planning block.
WinStack plan_winstack(PlanCommon& c);

// Results of plan_receive.
enum : int { PLAN_KEPT = 0, PLAN_FRESH = 1, PLAN_DAMAGED = 2 };
// Takes the block the previous program kept into `c`: PLAN_KEPT; none came
// (started afresh): PLAN_FRESH; one came that fails the arrival checks (tag,
// version, size, a count out of its range; a buying block among them):
// PLAN_DAMAGED. `c` is fresh unless kept. The hand-over ends here in every case.
int plan_receive(PlanCommon* c);
// A planner program's start: PLANCOMMON received and the screen module bound
// to it. A damaged block is said on the message line and the program goes to
// the radio main menu; otherwise the result is that of plan_receive.
int plan_start();
