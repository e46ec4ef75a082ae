// wdtpa, the radio planner's menu.
#pragma once
#include <string>

#include "planner/shared/plancommon.h"

// The four characters of the Enter-key sign.
extern const char* const ENTER_SIGN;

constexpr int PLAN_CHOICES = 10;
struct PlanChoice {
    const char* label;   // 22 characters, the leading blank included
    int program;         // 0 for Exit
    const char* help;    // the description line
};
extern const PlanChoice PLAN_MENU[PLAN_CHOICES];

// Keys PLANMENU ends with.
enum : int { PM_ENTER = 13, PM_ESC = 27, PM_F10 = 68, PM_ALT_F10 = 113 };

// Fills the client-control variables of `c` from the line of client.ctl;
// `marker` tells whether a file "0.0" lies in the current directory.
void plan_ctl(const std::string& line, bool marker, PlanCommon* c);
// The choice a key moves to in a menu of `last` + 1 choices laid out in
// `columns` per line, the initials given; -1 when the key does not apply.
int menu_move(int choice, int key, int last, int columns, const std::string& initials);

// READCTL: false after the missing-file message, when the program is to end.
bool READCTL();
int PLANMENU(const std::string* labels, const char* const* helps, int& choice, int last, int attribute,
             int row, int columns);
int wdtpa_run();
