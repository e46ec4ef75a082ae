// client.ctl, the client control record: one line of 28 characters and CR LF.
//
//   columns  0-1   lines per page, two digits
//            2-3   character-size code      } each the decimal value of one
//            4-5   form-feed code           } printer control byte, or two
//            6-7   lines-per-inch code I    } blanks for none
//            8-9   lines-per-inch code II   }
//           10-11  load drive: letter and ':'
//           12-23  data path: drive, ":\", "TVBKDATA\" (blanks in the optical layout)
//           24-27  "MONO" or "COLO"
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t CTL_LEN = 28;                       // characters before CR LF
constexpr const char* CTL_PATH = "\\kvrmenu\\client.ctl";
constexpr const char* CTL_DATA_DIR = "TVBKDATA\\";   // the 9 characters after "X:\"

// The record as the control-file screen holds it before writing.
struct CtlRecord {
    char lines[3] = "66";
    char cpi[3] = "  ";
    char ffeed[3] = "12";
    char lpi[3] = "  ";
    char lpi2[3] = "  ";
    char loaddrive = 'A';
    char datadrive = 'C';
    bool optical = false;   // write the data path's directory as nine blanks
    bool mono = false;      // "MONO" (video mode above 3) or "COLO"
};

// The 28 characters and CR LF as written: code fields keep their digits and
// turn every other character into a blank (cut to two); a drive that is not a
// letter becomes 'A' (load drive) or 'C' (data drive).
std::string ctl_build(const CtlRecord& rec);

// A code field read as a decimal number: an optional '-' or '+', then digits
// up to the first non-digit; no digits gives 0. `n` characters at most.
int ctl_code(const char* field, size_t n = 2);

// What the readers take from the record's line (the bytes before the first
// CR or LF, at most 28). Columns beyond a short line read as absent.
struct CtlView {
    size_t length = 0;           // characters of the line (up to 28)
    char columns[CTL_LEN + 1] = {};   // the line as read, NUL after `length`
    int lines = 0;               // columns 0-1 by ctl_code
    int cpi = 0;
    int ffeed = 0;
    int lpi = 0;
    int lpi2 = 0;
    char loaddrive[3] = {};      // columns 10-11
    char datapath[13] = {};      // columns 12-23, cut at the first blank
    bool optical_path = false;   // the data path held a blank
    char display[5] = {};        // columns 24-27
};

CtlView ctl_parse(const uint8_t* data, size_t size);
inline CtlView ctl_parse(const std::vector<uint8_t>& bytes) {
    return ctl_parse(bytes.data(), bytes.size());
}

// Reads the record from a DOS path (default the fixed one in the root of the
// current drive): 0, or the DOS error of the open or the read.
int ctl_read(const char* path, CtlView* view);
// Replaces the file with the record: 0, a DOS error, or -1 for a short write.
int ctl_write(const char* path, const CtlRecord& rec);
