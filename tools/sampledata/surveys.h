// The sample radio surveys of the buying and planning programs, under
// variants/surveys/wdtdata/ for tests to copy into \wdtdata\: a market of
// both services, one Arbitron-only and one Birch-only; Birch books of five
// periods (one lacking a station) and a 2-book average; Arbitron Metro, ADI
// and TSA books with a differing ADI list, and "M" and "1" books of one
// period; a Birch survey of 72 stations.
#pragma once
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "formats/radiosurvey.h"

struct SampleSurvey {
    std::string base;                  // 8 characters, upper case
    std::vector<std::string> calls;    // its stations, in block order
    bool birch = true;
};

// The surveys in the order written.
const std::vector<SampleSurvey>& sample_surveys();
// The files of one survey, in memory.
ArbSurvey sample_arb(const SampleSurvey& s);
RtgFile sample_rtg(const SampleSurvey& s);
// Universe (hundreds) of a cell, the same in every sample survey.
int sample_universe(int cell);
// The radio market list of these surveys.
std::string sample_survey_markets();

// The county and station files of a Birch book: the stations of its .scn
// (ascending call letters), 13 counties of every ethnic type.
std::vector<ScnStation> sample_scn(const std::vector<std::string>& calls);
CtrFile sample_ctr(int scn_stations);
std::vector<CcnCounty> sample_ccn();
std::vector<std::vector<float>> sample_cty(const std::vector<ScnStation>& scn);
// Its qualitative files: the grid's three categories (one with adults' data
// only, one with none), location of listening, ethnic shares, cume duplication.
std::vector<QcnCategory> sample_qcn();
std::vector<QdfRecord> sample_qdf(const std::vector<ScnStation>& scn);
std::vector<WldRecord> sample_wld(const std::vector<ScnStation>& scn);
std::vector<EdfRecord> sample_edf(const std::vector<ScnStation>& scn);
DdfTable sample_ddf(const std::vector<ScnStation>& scn);
// The fall book 030FA89F has them all (WQQQ-AF missing from its .scn), the
// summer book 030SU89F all but .wld, the 72-station 032SP89F its .ctr, .scn,
// .qcn, .qdf and .ddf.

bool write_sample_surveys(const std::string& root);
