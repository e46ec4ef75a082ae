// The sample's radio data: the market list, surveys of both services and
// Birch qualitative files, under variants/radio/ (see radiodata.cpp).
#pragma once
#include <string>

struct RadioSurvey {
    const char* base;        // eight characters, lower case: file code, season, year, book letter
    const char* market;
    const char* survey;
    const char* geography;
};

bool write_radio_data(const std::string& root);
// The text of a survey control file (.arb) and of a qualitative one (.ctr).
std::string radio_control_text(const RadioSurvey& s);
std::string qualitative_control_text(const RadioSurvey& s);
