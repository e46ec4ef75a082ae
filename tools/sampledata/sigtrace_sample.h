// The sample SIGNAL-TRACE download (market 105, November 1989) and the data
// file and pib.idx it makes, written straight from the records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* SAMPLE_SGT_DOWNLOAD = "105NOV89.SGT";
constexpr const char* SAMPLE_SGT_DATA = "1051189.sgt";
constexpr const char* SAMPLE_SGT_TODAY = "1989-11-15";   // the PC's date in the dbc headers
constexpr int SAMPLE_SGT_SETS = 3;
constexpr int SAMPLE_SGT_DETAILS = 1200;   // per set: the download fills two diskettes

// `sets` product sets of `details` detail records each.
std::vector<uint8_t> sample_sgt_download(int sets, int details);
// Installs a download's data file and pib.idx into <folder>/kvrsgt/ as a
// first load does, through the dbc routines with the PC's date
// SAMPLE_SGT_TODAY. False after a message on stderr.
bool install_sgt(const std::string& folder, const std::vector<uint8_t>& download);
