// quilbex run whole in \KVRSPOT\ of a copy of the sample PC, by key script.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/book.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tvbuy/quilbex/session.h"

using V = std::vector<std::string>;

// A header of ATLANTA (105) over its Feb, May and Nov 1989 books.
inline Header atlanta_header(bool flagged) {
    Header h;
    h.market = 105;
    h.weeks = 13;
    h.grp = 200;
    h.budget = 100000;
    h.books = {int16_t(book_index(1, 89)), int16_t(book_index(4, 89)), int16_t(book_index(10, 89)), 0, 0, 0, 0};
    h.demos = {"W25-54", "", ""};
    h.universes = {1000000, -1, -1};
    h.market_flag = flagged ? 1 : 0;
    return h;
}

class Quilbex : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyRun k;
    RunResult run(const V& keys, const V& env = {}) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        V e = k.env();
        e.insert(e.end(), env.begin(), env.end());
        return machine_run(m, "quilbex", {}, "C:\\KVRSPOT\\", e, 60);
    }
    Snapshot snap(const std::string& name) {
        Snapshot s;
        EXPECT_TRUE(snap_read(k.snaps, name, &s)) << name;
        return s;
    }
    std::string msg(const std::string& name) { return snap_row(snap(name), 24); }
    // A saved session of no header: its state file and spot file.
    void saved(const std::string& name, int16_t status) {
        Session s;
        s.status = status;
        std::vector<uint8_t> qv = qv_encode(s);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".QV", std::string(qv.begin(), qv.end())));
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".SWP", std::string(651, '\0')));
    }
    bool there(const std::string& dos) { return machine_exists(m, dos); }
};

// Sessions saved, continued and saved again from a screen's command menu.
class QbSession : public Quilbex {
protected:
    Session read_qv(const std::string& name) {
        std::string b = machine_read(m, "C:\\KVRSPOT\\" + name + ".QV");
        Session s;
        EXPECT_TRUE(qv_decode(std::vector<uint8_t>(b.begin(), b.end()), &s)) << name;
        return s;
    }
    // A saved session with a header and n spot records.
    void saved_header(const std::string& name, const Header& h, int records, bool stations) {
        Session s;
        s.status = 1;
        s.head = h;
        s.market_name = "ATLANTA - KVR";
        s.has_market_name = true;
        if (stations) s.stations = std::vector<StationEntry>{StationEntry{"WAAA 1", 1001, 107, {}, {1}, {}}};
        s.block.spot_next = int16_t(records + 1);
        std::vector<uint8_t> qv = qv_encode(s);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".QV", std::string(qv.begin(), qv.end())));
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".SWP", std::string(size_t(651 * records), '\x01')));
    }
    // Continue a session: its place in the sorted list of session files.
    V cont(const std::string& name = "ATL") {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(machine_path(m, "C:\\KVRSPOT\\"))) {
            std::string f = e.path().filename().string();
            for (char& c : f) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (f.size() > 3 && f.substr(f.size() - 3) == ".QV") files.push_back(f.substr(0, f.size() - 3));
        }
        std::sort(files.begin(), files.end());
        size_t at = size_t(std::find(files.begin(), files.end(), name) - files.begin());
        V keys = {"Down*4", "Enter"};
        if (at > 0) keys.push_back("Down*" + std::to_string(at));
        keys.push_back("Enter");
        return keys;
    }
    // Save under a name from the header screen, then the first menu (m).
    V save_as(const std::string& name) { return {"F10", "Down", "Enter", "\"" + name + "\"", "Enter", "\"m\""}; }
    // Reopens a session and saves it under another name (by the keys of
    // `save`, else from the header): the same bytes.
    void same_after_reopen(const std::string& name, const V& save = {}) {
        V keys = cont(name);
        V s = save.empty() ? save_as("AGAIN") : save;
        keys.insert(keys.end(), s.begin(), s.end());
        keys.push_back("Esc");
        RunResult r = run(keys);
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.QV"), machine_read(m, "C:\\KVRSPOT\\" + name + ".QV"));
        EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.SWP"), machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP"));
    }
};
