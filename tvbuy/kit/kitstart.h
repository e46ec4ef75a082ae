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
// returns the count left.
int wk_parse_options(int argc, char** argv, KitOptions* opt);

struct Kit {
    WmbDirectory own;                  // the kit's screen file
    WmbDirectory* program = nullptr;   // the program's, searched first
    const WmbObject* screen = nullptr;
    const WmbObject* messw = nullptr;
    int messf = 0;                     // directory index of the field's name
    const WmbObject* wmlmess = nullptr;
};

// Loads the kit's screen file and picks its objects: the screen COLOR, MONO
// (video mode 7 or -mono) or COMPAQ (-compaq), or the -sc one; "messw",
// "messf" and "wmlmess". 0, or the kit message of the failure
// (KIT_MSG_OPEN, KIT_MSG_NOTWMB, KIT_MSG_NOTFOUND).
int wk_start(const KitOptions& opt, WmbDirectory* program, Kit* kit,
             const char* path = KIT_SCREEN_FILE);

// An object of a type in the open directories. Absent: kit message 41; Esc
// at it ends the program ("\nCan't find %s of type %d\n", exit code 1),
// another key gives nullptr.
const WmbObject* wk_find_any(const std::string& name, uint16_t type);
