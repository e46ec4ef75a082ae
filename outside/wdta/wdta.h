// wdta, the radio main menu that starts every radio buying chain and the
// planner. It keeps nothing of a block it is handed: each schedule starts
// from a fresh BUYCOMMON built here from the client control record.
#pragma once
#include <cstdint>
#include <string>

#include "radio/shared/buycommon.h"
#include "radio/shared/radioctl.h"

// One choice of the menu: its label, and what it starts.
struct WdtaChoice {
    const char* label;     // 32 characters, the leading blank included
    int16_t front_choice;  // 0: not a buying schedule
    int16_t start_mode;    // 1 new, 2 continued, 0 the other saved-schedule actions
    const char* program;   // file chained to; null for Exit
    const char* help;      // shown on the prompt line
};

constexpr int WDTA_CHOICES = 8;
extern const WdtaChoice WDTA_MENU[WDTA_CHOICES];

// The block a buying program receives from the main menu for a choice.
BuyCommon wdta_block(const RadioCtl& ctl, const WdtaChoice& choice);

// The menu; the exit code of the program (0).
int wdta_run();
