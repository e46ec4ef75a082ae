// FIXER: re-fitting the cell tables of a schedule to a changed station
// selection, the total-spots plane, the layout file oldvars.dat and the
// comments files of the cost analysis.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

constexpr int COMMENT_LEN = 25;

// "xxx" before the first save, else the last three characters of saved_file.
std::string comments_ext(const BuyCommon& b);
std::string comments_path(const BuyCommon& b);   // data_dir + "comments." + ext

// The comments file's records from 1 on; records past its end are blank.
std::vector<std::string> comments_read(const std::string& path);
int comments_write(const std::string& path, const std::vector<std::string>& records);
std::vector<uint8_t> comments_bytes(const std::vector<std::string>& records);
// oldvars.dat's contents for the block's layout.
std::vector<uint8_t> oldvars_bytes(const BuyCommon& b);

void FIXSEL();
void SPOTSUM();
void OLDVOUT();

// The same on a block of the caller's.
void fixsel(BuyCommon& b);
void spotsum(BuyCommon& b);
int oldvout(const BuyCommon& b);

// The layout as oldvars.dat holds it.
struct OldLayout {
    int stations = 0;
    std::vector<int> slot;                 // [j], 1-based
    std::vector<std::vector<int>> parts;   // [j][k], 1-based
    std::vector<std::string> names;        // [p], 1-based
};
// False when the file is missing or shorter than its counts say.
bool oldvars_read(const std::string& path, OldLayout* old);
