// yx03e run headless as a real process on a sample schedule that yx03a has
// handed over: the work files and the link record as its hand-over leaves
// them; readers of what it leaves behind.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "formats/ctlfile.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/yx03a/pbrun.h"

// The records of a post-buy file.
struct PbhFile {
    pbreca a;
    pbrecb b;
    pbrecc c;
    std::vector<pbrecd> d;
    std::vector<pbrecg> g;
    std::string tail;   // the typed records from the first one on, as bytes
};

inline bool pbh_parse(const std::string& bytes, PbhFile* f) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size(), at = RECA_LEN + RECB_LEN + RECC_LEN;
    if (n < at) return false;
    get_reca(p, &f->a);
    get_recb(p + RECA_LEN, &f->b);
    get_recc(p + RECA_LEN + RECB_LEN, &f->c);
    f->tail = bytes.substr(at);
    while (at < n) {
        size_t len;
        switch (p[at]) {
        case 'D': len = RECD_LEN; break;
        case 'E': len = RECE_LEN; break;
        case 'F': len = RECF_LEN; break;
        case 'G': len = RECG_LEN; break;
        case 'Z': len = RECZ_LEN; break;
        case 'S': len = at + 3 <= n ? 3u + (p[at + 1] | p[at + 2] << 8) : 3; break;
        default: return false;
        }
        if (at + len > n) return false;
        if (p[at] == 'D') f->d.emplace_back(), get_recd(p + at, &f->d.back());
        if (p[at] == 'G') f->g.emplace_back(), get_recg(p + at, &f->g.back());
        at += len;
    }
    return true;
}

inline std::string pbh_bytes(const PbhFile& f) {
    std::string out(RECA_LEN + RECB_LEN + RECC_LEN, '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(out.data());
    put_reca(f.a, p);
    put_recb(f.b, p + RECA_LEN);
    put_recc(f.c, p + RECA_LEN + RECB_LEN);
    return out + f.tail;
}

// A figure as the grid shows it: `len` characters, blanks for 0, '*' when
// it has more integer digits than w.
inline std::string shown(double v, int w, int d) {
    int len = w + d + (d > 0 ? 1 : 0);
    if (v > std::pow(10.0, w) - std::pow(10.0, -d) + 1e-9) return std::string(len, '*');
    double f = std::pow(10.0, d), r = std::floor(v * f + 0.5) / f;
    if (r == 0) return std::string(len, ' ');
    char t[32];
    std::snprintf(t, sizeof t, "%*.*f", len, d, r);
    return t;
}

class EstRun : public PbRun {
protected:
    void SetUp() override {
        PbRun::SetUp();
        CtlRecord c;
        std::strcpy(c.lines, "66");
        ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(c)));
    }
    // The schedule's files as the work files and a link record with "estimates".
    void hand_over(const std::string& sch, int mode = 2) {
        work_from(sch);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode(sch, "estimates", mode, 0, 14, 1, 0, 0, 4)));
    }
    PbhFile pbh() {
        PbhFile f;
        EXPECT_TRUE(pbh_parse(machine_read(m, post("WORK.PBH")), &f));
        return f;
    }
    void put_pbh(const PbhFile& f) { ASSERT_TRUE(machine_write(m, post("WORK.PBH"), pbh_bytes(f))); }
    RunResult est(const std::vector<std::string>& lines, std::vector<std::string> env = {}) {
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script(lines), &keys));
        std::vector<std::string> e = keys.env();
        e.push_back("KVR_TODAY=1989-12-15");
        e.push_back("KVR_TIME=10:30:00");
        e.push_back("KVR_SOUND=off");
        e.push_back("KVR_LPT1=" + m.root + "/lpt1.prn");
        for (auto& x : env) e.push_back(x);
        RunResult r = machine_run(m, "yx03e", {}, POST, e, 60);
        failed = run_failed(keys.snaps);
        return r;
    }
    // The live records of a dbc file of \kvrpost\, in record order.
    std::vector<pbest_rec> estimates(const std::string& name = "WORK.PBE") {
        std::vector<pbest_rec> out;
        EXPECT_TRUE(machine_enter(m, POST));
        dbcfile* f = nullptr;
        if (dbopen(name.c_str(), &f) != 0) return out;
        uint8_t rec[EST_RECLEN];
        for (int32_t r = 1;; ++r) {
            uint8_t del = 0;
            if (dbgetr(f, r, rec, &del) != 0) break;
            if (del) continue;
            out.emplace_back();
            get_pbest(rec, &out.back());
        }
        dbclose(f);
        return out;
    }
    const pbest_rec* find(const std::vector<pbest_rec>& v, const char* stn, const char* dpt, char kind) {
        for (const pbest_rec& e : v)
            if (std::memcmp(e.stncode, stn, 5) == 0 && std::memcmp(e.dptcode, dpt, 3) == 0 && e.stn_day == kind)
                return &e;
        return nullptr;
    }
};

inline std::string f(const char* field, int n) { return std::string(field, n); }
