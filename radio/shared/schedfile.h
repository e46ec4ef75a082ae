// wdtsav.<nnn>, a saved radio schedule: the whole buying block as text, one
// codec for the save dialog, the saved-schedules program and the sample
// data. Ratings, cumes and reach are not stored.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

std::vector<uint8_t> sched_encode(const BuyCommon& b);

// Results of sched_decode.
enum : int { SCHED_OK = 0, SCHED_SHORT = 1, SCHED_COUNT = 2, SCHED_BASE = 3 };

// Fills the saved variables of `b` (the others are left as they are). On a
// failure `why` names what was wrong ("n_selected=21", "file_base").
int sched_decode(const std::vector<uint8_t>& bytes, BuyCommon* b, std::string* why);

// Reads data_dir + name through the DOS layer. 0, or a DOS error code, or
// -1 with `message` naming the file when its contents are refused.
int sched_load(const std::string& path, BuyCommon* b, std::string* message);

// True when the name has the form of a survey's base name.
bool survey_base_ok(const std::string& base);

// "wdtsav.001" for schedule 1; the three digits alone for the comments.
std::string sched_digits(int number);
