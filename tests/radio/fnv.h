// A short fingerprint of a file's or a block's bytes, for stand-ins that
// report what they arrived with on one line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string fnv_text(const std::vector<uint8_t>& bytes)
{
    uint32_t h = 2166136261u;
    for (uint8_t c : bytes)
        h = (h ^ c) * 16777619u;
    char out[9];
    std::snprintf(out, sizeof out, "%08x", h);
    return out;
}
