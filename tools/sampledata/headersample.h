// The header program's sample: under variants/header/wdtdata/, for tests to
// copy over the sample surveys, the market list with a fourth market
// (MODESTO, Birch only) whose surveys fill the station list: 033SP89F of 80
// stations and 033FA89F of 79, its combos file (one combo naming a station
// no survey has), county files of 033SP89F naming 51 counties, and a
// defaults file naming a survey that is not installed.
#pragma once
#include <string>
#include <vector>

#include "formats/combofile.h"

// The stations of the MODESTO surveys, in block order.
std::vector<std::string> header_sample_calls(int n);
std::vector<ComboEntry> header_sample_combos();

bool write_header_samples(const std::string& root);
