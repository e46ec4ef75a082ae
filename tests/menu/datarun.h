// The menu's data screens run over a copy of the sample PC with its radio
// surveys installed: moving files about before a run and reading the rows of
// the lists after it.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/menu/menurun.h"

namespace fs = std::filesystem;

// Keys from the main menu to each choice that needs a kind of data, and the
// number of Downs from the top of the data-type pop-up of the sample PC (the
// SIGNAL-TRACE choice is hidden: the sample has none).
constexpr const char* TO_NAMES = "Right Down";
constexpr const char* TO_FILES = "Down*2";
constexpr const char* TO_DELETE = "Down*3";
inline std::string pick(int downs) { return downs == 0 ? "Enter" : "Down*" + std::to_string(downs) + " Enter"; }
enum : int { PICK_KVR = 0, PICK_ARBTV = 1, PICK_BIRCH = 2, PICK_B_QUAL = 3, PICK_ARBRAD = 4 };

class DataRun : public MenuRun {
protected:
    void SetUp() override {
        MenuRun::SetUp();
        install_radio();
    }
    // The radio surveys and market list of the sample into \WDTDATA\.
    void install_radio() {
        for (const auto& e : fs::directory_iterator(m.root + "/variants/radio/wdtdata"))
            use_variant("radio/wdtdata/" + e.path().filename().string(),
                        "C:\\WDTDATA\\" + e.path().filename().string());
    }
    // Removes the files of a folder whose names end in `ext` (all with "").
    void remove_files(const std::string& dir, const std::string& ext) {
        for (const auto& e : fs::directory_iterator(machine_path(m, dir)))
            if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext)) fs::remove(e.path());
    }
    void remove(const std::string& dos_path) { fs::remove(machine_path(m, dos_path)); }
    bool readonly(const std::string& dos_path) {
        struct stat st;
        return stat(machine_path(m, dos_path).c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
    }
    void make_readonly(const std::string& dos_path) { chmod(machine_path(m, dos_path).c_str(), 0444); }
    // Only the kinds of data of television: the radio surveys go.
    void television_only() {
        remove_files("C:\\WDTDATA", ".arb");
        remove_files("C:\\WDTDATA", ".ctr");
    }
    // A row of a list field as shown.
    std::string row(const Snapshot& s, int screen_row, int col, int width) {
        return snap_text(s, screen_row, col, width);
    }
    static std::string pad(const std::string& s, size_t n) {
        std::string out = s.substr(0, n);
        out.resize(n, ' ');
        return out;
    }
};
