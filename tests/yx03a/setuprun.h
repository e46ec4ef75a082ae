// yx03a entered at the dayparts screen, as the estimates editor hands a
// schedule back with the where-word "dayparts", and the files it leaves.
#pragma once
#include "tests/support/dbcrecs.h"
#include "tests/yx03a/pbrun.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbworkrec.h"


// The spots of work.pbs, decoded.
inline std::vector<pbact_rec> spots_of(const std::string& bytes) {
    std::vector<pbact_rec> v;
    for (const std::string& s : dbc_records(bytes).live()) {
        pbact_rec r;
        get_pbact(reinterpret_cast<const uint8_t*>(s.data()), &r);
        v.push_back(r);
    }
    return v;
}

inline std::vector<pbest_rec> estimates_of(const std::string& bytes) {
    std::vector<pbest_rec> v;
    for (const std::string& s : dbc_records(bytes).live()) {
        pbest_rec r;
        get_pbest(reinterpret_cast<const uint8_t*>(s.data()), &r);
        v.push_back(r);
    }
    return v;
}

// The typed records of a post-buy file after reca, recb and recc: E as
// 18-byte texts, F and S as their bytes.
struct PbhLists {
    std::vector<std::string> e, f, s;
};

inline PbhLists pbh_lists(const std::string& b) {
    PbhLists l;
    size_t o = RECA_LEN + RECB_LEN + RECC_LEN;
    while (o < b.size()) {
        char t = b[o];
        if (t == 'D') o += RECD_LEN;
        else if (t == 'E') { l.e.push_back(b.substr(o, RECE_LEN)); o += RECE_LEN; }
        else if (t == 'F') { l.f.push_back(b.substr(o, RECF_LEN)); o += RECF_LEN; }
        else if (t == 'S') {
            size_t n = static_cast<uint8_t>(b[o + 1]) | static_cast<uint8_t>(b[o + 2]) << 8;
            l.s.push_back(b.substr(o + RECS_HDR, n));
            o += RECS_HDR + n;
        } else if (t == 'G') o += RECG_LEN;
        else break;
    }
    return l;
}

class SetupRun : public PbRun {
protected:
    // The schedule's files as the work files, and the link record of the
    // estimates editor going back to the dayparts screen.
    void at_dayparts(const std::string& sch, int mode = 2) {
        work_from(sch);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode(sch, "dayparts", mode, 3, 14, 1)));
    }
    // The printer's output: the file of LPT1 in the machine folder.
    std::string printed() {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string work(const char* ext) { return machine_read(m, post(std::string("WORK.") + ext)); }
    // The stations of work.pbh as "code calls+marker mark", e.g. " 5011 WAAA  Y".
    std::vector<std::string> stations() {
        std::vector<std::string> v;
        for (const std::string& e : pbh_lists(work("PBH")).e) v.push_back(e.substr(1, 5) + " " + e.substr(6, 6) + e[17]);
        return v;
    }
    // Spots (or estimates) of work.pbs (work.pbe) with this station code.
    int spots_of_station(const std::string& code) {
        int n = 0;
        for (const pbact_rec& r : spots_of(work("PBS"))) n += std::string(r.stncode, 5) == code;
        return n;
    }
    int estimates_of_station(const std::string& code) {
        int n = 0;
        for (const pbest_rec& r : estimates_of(work("PBE"))) n += std::string(r.stncode, 5) == code;
        return n;
    }
};

// A line of a printout as the printer gets it: the text, blanks to 82
// characters and a NUL.
inline std::string prn(const std::string& text) {
    std::string l = text + std::string(82 - text.size(), ' ');
    return l + std::string(1, '\0');
}

// From the dayparts screen to the stations screen: F10, STATION.
inline const std::vector<std::string> kToStations = {"F10", "Right*3", "Enter"};
// From the stations screen on to the dayparts screen and from there to the
// estimates editor, which writes work.pbh: F10 PROCEED twice.
inline const std::vector<std::string> kProceedTwice = {"F10", "Enter", "F10", "Enter"};
