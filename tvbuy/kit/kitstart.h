// The kit's start-up: its command-line options, its own screen file and the
// objects it takes from the program's screen file first.
#pragma once
#include <string>

#include "tvbuy/kit/wmbfile.h"

constexpr const char* KIT_SCREEN_FILE = "\\NW\\WIMAL.WMB";

struct KitOptions {
    bool memtrace = false, maket = false, editt = false, tut = false;
    bool keye = false, keyt = false, keyf = false, keyp = false;
    bool color = false, noflick = false, compaq = false, mono = false;
    bool copy = false, allcopy = false, usage = false;
    std::string screen;   // -sc=<name>
    int debug = 0;        // -debug <n>: bit 0 row 24, bit 1 the file DEBUG
};

// Takes the kit's options out of argv (kept in order, argv[0] stays) and
// returns the count left. -maket, -editt, -tut, -keye, -keyt, -keyf, -keyp,
// -copy and -allcopy (the kit's design tools) are taken out and do nothing.
int wk_parse_options(int argc, char** argv, KitOptions* opt);
// The options in force (those of the last start-up).
const KitOptions& wk_options();
void wk_set_options(const KitOptions& opt);

struct Kit {
    WmbDirectory own;                  // the kit's screen file
    WmbDirectory* program = nullptr;   // the program's, searched first
    const WmbObject* screen = nullptr;
    const WmbObject* messw = nullptr;
    int messf = 0;                     // directory index of the field's name
    const WmbObject* messf_field = nullptr;
    const WmbObject* wmlmess = nullptr;
};

// Loads the kit's screen file and picks its objects, each from the
// program's file first: the screen COLOR, MONO (video mode 7 or -mono, unless
// -color) or COMPAQ (-compaq), or the -sc one; "messw", "messf" and
// "wmlmess". A kit file that is missing or foreign is no error while the
// program's file holds them all. 0, or the kit message of the failure
// (KIT_MSG_OPEN, KIT_MSG_NOTWMB, KIT_MSG_NOTFOUND). With -usage the options
// are listed and the program ends (exit code 0).
int wk_start(const KitOptions& opt, WmbDirectory* program, Kit* kit,
             const char* path = KIT_SCREEN_FILE);

// An object of a type in the open directories. Absent: kit message 41;
// Enter at it gives nullptr, any other key ends the program
// ("\nCan't find %s of type %d\n", exit code 1).
const WmbObject* wk_find_any(const std::string& name, uint16_t type);
