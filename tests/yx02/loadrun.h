// yx02 run headless in \KVRMENU\ of a copy of the sample PC, its diskettes
// put into drive A: by the key script.
#pragma once
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "tests/menu/menurun.h"
#include "tools/sampledata/hostfs.h"

class LoadRun : public MenuRun {
protected:
    // "@disk A: <the sample diskette>"
    std::string disk(const std::string& set, int n = 0, const std::string& drive = "A:") {
        return "@disk " + drive + " " + m.root + "/diskettes/" + set + (n ? "/disk" + std::to_string(n) : "");
    }
    RunResult load(const std::vector<std::string>& script, const std::vector<std::string>& env = {}) {
        return run(script, {}, env, "yx02");
    }
    // A file as the generator installed it, under variants/installed/.
    std::string installed(const std::string& rel) {
        std::vector<uint8_t> b = host_read(m.root + "/variants/installed/" + rel);
        return std::string(b.begin(), b.end());
    }
    bool read_only(const std::string& dos_path) {
        struct stat st;
        return stat(machine_path(m, dos_path).c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
    }
    // The names of a folder of the machine that match an extension ("" all).
    std::vector<std::string> files_in(const std::string& dos_dir, const std::string& ext = "") {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(machine_path(m, dos_dir)))
            if (ext.empty() || e.path().extension() == ext) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file of the sample PC as the generator wrote it.
    std::string sample(const std::string& rel) {
        std::vector<uint8_t> b = host_read(std::string(getenv("KVR_SAMPLE_PC")) + "/" + rel);
        return std::string(b.begin(), b.end());
    }
};
