// The duplication report's samples, under variants/plandup/wdtdata/ for
// tests to copy over FRESNO's (032SP89F, 72 stations) files: a .ddf whose
// first station's row holds a stored 999 (station 2), 998 (3), 0 (4) and
// 1500 (5) in every block; and, under variants/plandup81/wdtdata/, a .ctr
// that gives 81 stations.
#pragma once
#include <string>

#include "formats/qualfiles.h"

DdfTable plan_ddf();
bool write_plan_dup(const std::string& root);
