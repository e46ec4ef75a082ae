// The county and station files of a Birch survey: the control file .ctr
// (text items), the station control file .scn (100-byte records), the county
// control file .ccn (136-byte records) and the county data file .cty (16
// bytes per station and one more, each block's first 4 bytes the station's
// cume in the county as a radio real).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CtrFile {
    std::array<std::string, 4> texts;
    long stations = 0;     // records of the .scn file
    long counties = 0;     // records of the .ccn file
    long categories = 0;   // records of the .qcn file
    std::array<std::string, 4> universes;   // 12+, 18+, men 18+, women 18+, as text
};

struct ScnStation {
    std::string call;      // 7 characters at most
    std::string format;    // 24 characters at most
};

struct CcnCounty {
    std::string name;      // 21 characters at most
    char ethnic = ' ';     // 'B', 'S', 'A' or none
    float universe = 0;
};

constexpr size_t SCN_RECLEN = 100;
constexpr size_t CCN_RECLEN = 136;

std::string ctr_text(const CtrFile& c);
// 0, a DOS code, or -1 (SURVEY_DAMAGED) for another layout.
int ctr_read(const char* path, CtrFile* c);

std::vector<uint8_t> scn_bytes(const std::vector<ScnStation>& stations);
int scn_read(const char* path, std::vector<ScnStation>* stations);

std::vector<uint8_t> ccn_bytes(const std::vector<CcnCounty>& counties);
int ccn_read(const char* path, std::vector<CcnCounty>* counties);

// cumes[c][j]: county c (0-based), block j (0-based) of `stations` blocks.
std::vector<uint8_t> cty_bytes(const std::vector<std::vector<float>>& cumes, int stations);
int cty_read(const char* path, int stations, std::vector<std::vector<float>>* cumes);
