// Saved radio schedules for the tests, written through the schedule codec
// into variants/saved/wdtdata/ (to be copied into \wdtdata\ beside the
// sample surveys): schedules left at the daypart selection, the cost
// analysis, the schedule selection and the station schedule, on both
// routes, and ones with stations chosen but not laid out; 3-week, 15-week
// and days-mode flights; their comments and oldvars.dat; an index entry of
// number 0. Indexes of 60 and 500 names and one whose count disagrees lie
// in variants/saved/index60/, index500/ and indexbad/.
#pragma once
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

struct SampleSaved {
    int number;
    std::string name;
    BuyCommon block;
    std::vector<std::string> comments;   // from record 1; empty for none
};

const std::vector<SampleSaved>& sample_saved();

bool write_sample_saved(const std::string& root);
