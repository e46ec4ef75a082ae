// The course of the criteria grid between its start and its way out: the
// survey files, the criteria window, the grids of the chosen mode and their
// menu. What differs between the buying program and the planner's form
// comes from the program around it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "radio/wdtcg/screen.h"

struct GridHost {
    // The menu of a screen (1 grid 1 only, 2 grid 1 of two, 3 grid 2): the
    // item chosen.
    std::function<std::string(const GridBlock&, int screen)> menu;
    // Demo: true when a new demographic was taken into the block.
    std::function<bool(GridBlock*)> demo;
    std::function<void(const GridBlock&, const GridData&, const GridView&)> print;
    std::function<void()> save;
    // Around each loading of survey files: true before, false after.
    std::function<void(bool)> loading;
};

// How the grids ended: Esc on the criteria window (both empty), the menu
// item that leaves them, or the message of a file that cannot be read
// ("Survey control file missing" for the survey control file).
struct GridEnd {
    std::string item, message;
};

GridEnd grid_session(GridBlock* g, GridData* d, const GridHost& h);
