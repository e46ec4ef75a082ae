// What the radio programs take from the client control record's line: the
// data drive, the printer codes and the screen kind.
#pragma once
#include <string>

struct RadioCtl {
    std::string data_drive;   // columns 12-13: the drive letter and ':'
    int start_code = 0;       // character-size code (columns 2-3), 0 = none
    int end_code = 0;         // 18 after condensed print (start code 15), else 0
    int eject_code = 0;       // form-feed code (columns 4-5), 0 = none
    int colour_set = 1;       // 0 for a "MONO" screen, else 1
};

// The line of client.ctl as read (its first line).
RadioCtl radio_ctl(const std::string& line);
// A printer code as the one character sent; empty for none.
std::string code_text(int code);
