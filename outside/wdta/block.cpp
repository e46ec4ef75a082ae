/*
 * Holds the main menu's choices and turns a chosen one, with the client control record, into the
 * block for a buying program.
 */
#include "outside/wdta/wdta.h"

// The order is the screen order. Exit has to stay last, because the menu takes the last index for
// it and returns before using its null program.
const WdtaChoice WDTA_MENU[WDTA_CHOICES] = {
    {" New Schedule: Station Ranker   ", 1, 1, "wdtch.exe", "Build a new schedule from the station ranker"},
    {" New Schedule: Station Ranking  ", 2, 1, "wdtch.exe", "Build a new schedule from the station ranking"},
    {" Display Saved Schedule         ", 4, 0, "wdtck.exe", "Show a saved schedule"},
    {" Modify Saved Schedule          ", 5, 0, "wdtck.exe", "Change the header of a saved schedule"},
    {" Delete Saved Schedule          ", 6, 0, "wdtck.exe", "Remove a saved schedule"},
    {" Continue Saved Schedule        ", 7, 2, "wdtck.exe", "Go on with a saved schedule where it was left"},
    {" Radio Planner                  ", 0, 0, "wdtpa.exe", "Reports on the installed radio surveys"},
    {" Exit                           ", 0, 0, nullptr, "Return to the data system menu"},
};

BuyCommon wdta_block(const RadioCtl& ctl, const WdtaChoice& choice)
{
    BuyCommon b;
    b.window_depth = 0;
    // The closing backslash is needed: file names are appended directly, as with comments.xxx in
    // the menu.
    b.data_dir = ctl.data_drive + "\\wdtdata\\";
    b.colour_set = static_cast<int16_t>(ctl.colour_set);
    b.printer_start = code_text(ctl.start_code);
    b.printer_end = code_text(ctl.end_code);
    b.page_eject = code_text(ctl.eject_code);
    b.front_choice = choice.front_choice;
    b.start_mode = choice.start_mode;
    return b;
}
