// The options record and its file quilbex.opt (16 bytes): the next buy code,
// then six choices, each an index into its texts.
#pragma once
#include <cstdint>
#include <vector>

constexpr const char* OPT_FILE = "quilbex.opt";
constexpr int OPT_LEN = 16;

struct Options {
    uint32_t buycode = 1;   // the code the next exported buy file receives
    int16_t opt_rat = 0;    // 0 Unrounded, 1 Rounded
    int16_t opt_fix = 0;    // 0 GRP Goal, 1 Cost Goal
    int16_t opt_file = 0;   // 0 Printer, 1 Diskfile
    int16_t opt_prch = 0;   // 0 Yes, 1 No: test the printer first
    int16_t opt_old = 0;    // 0 Yes, 1 No: write <name>.pb at the final save
    int16_t opt_new = 1;    // 0 Yes, 1 No: buy code and <name>.buy at the final save
};

std::vector<uint8_t> opt_encode(const Options& o);
Options opt_decode(const uint8_t* p);   // OPT_LEN bytes

// Reads the file of the current directory; a file missing or short gives the
// defaults. Returns the options.
Options read_options(const char* path = OPT_FILE);
// Writes the file through a work file beside it, renamed into place when
// whole: 0, a DOS error, or -1 for a short write (the old file stays).
int write_options(const Options& o, const char* path = OPT_FILE);

// The buy codes the options take.
constexpr int64_t BUYCODE_MIN = 1, BUYCODE_MAX = 999999;
bool buycode_valid(int64_t code);

// The choice texts of each option field, ending with an empty text.
extern const char* const OPT_RAT_TEXTS[];
extern const char* const OPT_FIX_TEXTS[];
extern const char* const OPT_FILE_TEXTS[];
extern const char* const OPT_YESNO_TEXTS[];
