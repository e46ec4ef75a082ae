// The duplication report's samples, under variants/plandup/wdtdata/ for
// tests to copy over FRESNO's (032SP89F, 72 stations) files: a .ddf whose
// first station's row holds a stored 999 (station 2), 998 (3), 0 (4) and
// 1500 (5) in every block; under variants/plandup81/wdtdata/, a .ctr that
// gives 81 stations; and, under variants/planqual/wdtdata/, a .qdf with the
// market's two records (below). Also a .ddf of RIVERTON's Spring 88
// (040SP88M, the six stations of its .scn) under variants/plandup/.
#pragma once
#include <string>

#include "formats/qualfiles.h"

DdfTable plan_ddf();
// Every station's base is 40 + its place (s), its AQH by class s, 2s, 3s and
// its cume 3s, 2s, s, in each group of every category, except: control
// station 1 has a cume of 30, 30, 40 and control station 2 a base of 5. The
// first market record's cumes are 20, 30, 50 (station 1's class 1 indexes
// 150), the second's AQH 50, 60, 70 and cumes 300, 0, 800.
std::vector<QdfRecord> plan_qdf();
bool write_plan_dup(const std::string& root);
