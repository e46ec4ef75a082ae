// The qualitative files of a Birch survey: location of listening .wld
// (60-byte records of 15 reals), ethnic composition .edf (6-byte records),
// the category file .qcn (305-byte records) and the qualitative data .qdf
// (112-byte records of 4 x 7 reals). Records are numbered from 1; integers
// are 16-bit little-endian, reals the radio real.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t WLD_RECLEN = 60;
constexpr size_t EDF_RECLEN = 6;
constexpr size_t QCN_RECLEN = 305;
constexpr size_t QDF_RECLEN = 112;

using WldRecord = std::array<float, 15>;   // Home, Car, Other x 5 dayparts
using QdfRecord = std::array<float, 28>;   // persons 12+, adults, men, women x 7

struct EdfRecord {
    int16_t unused = 0;
    int16_t black = 0;     // tenths of a percent
    int16_t spanish = 0;
};

struct QcnCategory {
    std::string code;                  // 3
    std::string name;                  // 44
    std::array<bool, 4> data{};        // persons 12+, adults 18+, men 18+, women 18+
    std::array<std::string, 3> labels; // 8 each
    std::array<std::string, 3> texts;  // 74 each
};

// The record number of a .wld record (q = standard demographic 0-11, index
// = the station's place in the .scn file, 1..N) and of a .qdf record.
inline int wld_record(int q, int stations, int index) { return q * (stations + 1) + index; }
inline int qdf_record(int index, int categories, int category) { return (index - 1) * categories + category; }

// The cume duplication file .ddf: 12 blocks (standard demographics) of N
// records of N 16-bit integers, tenths of a percent of station a's cume that
// also listens to station b. dup[g * N + a - 1][b - 1].
using DdfTable = std::vector<std::vector<int16_t>>;
std::vector<uint8_t> ddf_bytes(const DdfTable& dup, int stations);
int ddf_read(const char* path, int stations, DdfTable* dup);

std::vector<uint8_t> wld_bytes(const std::vector<WldRecord>& records);
std::vector<uint8_t> edf_bytes(const std::vector<EdfRecord>& records);
std::vector<uint8_t> qcn_bytes(const std::vector<QcnCategory>& categories);
std::vector<uint8_t> qdf_bytes(const std::vector<QdfRecord>& records);

// 0, a DOS code, or -1 when the file is not whole records.
int wld_read(const char* path, std::vector<WldRecord>* records);
int edf_read(const char* path, std::vector<EdfRecord>* records);
int qcn_read(const char* path, std::vector<QcnCategory>* categories);
int qdf_read(const char* path, std::vector<QdfRecord>* records);
