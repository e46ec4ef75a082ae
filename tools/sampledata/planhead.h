// The planner header's and station selection's sample, under
// variants/planhead/wdtdata/, for tests to copy into \wdtdata\ (with the
// planner's trend surveys for LAKEVIEW, market 760):
// - RIVERTON (761, file code 040, Arbitron): Metro books FA87M, SP88M,
//   FA88M, WI89M, SP89M, SU89M and the 2-book average FA88N; stations KAAA,
//   WBBB, KCCC-AF, WDDD, KEEE-FM, WFFF, WGGG (FA87M also WOLD, and
//   universes of 900 a cell, not 1000); SP88M's .ctr and .scn describe all
//   but WGGG; the combos KAAA/WBBB and WOLD/KAAA. On record 14 each
//   station has the same figure in every cell: riverton_audience().
// - ELMWOOD (762, 041, Birch): one Metro book, FA88F.
// - BIGTOWN (763, 042, Birch): SP89F of 100 stations and FA89F of 98
//   (header_sample_calls), record 14 falling with the station number
//   (200 - s a cell); combos K001+W2, ZZZZ+K3 (no such station), K5+W6,
//   K7+W8.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> riverton_calls(bool fall87);
int riverton_audience(const std::string& call);

bool write_planhead_samples(const std::string& root);
