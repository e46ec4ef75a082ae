// The daypart within station report: each reportable station's rows by the
// dayparts in whose station list it stands.
#include <cstring>

#include "common/screen/elog.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Prints each station's daypart rows through callbacks handed to each_station. The first resets
// the state for a new station, part leaves a part's days and times in label, and procdata walks
// the spots and estimates of station and code and prints them beside that label. All three share
// curstn, header and label.
BuildFiles bf;
int16_t estused = 0;
const uint8_t* curstn = nullptr;
bool header = false;
char label[14];
char key[9];

void actdata() {
    set_rtn("actdata 0.02");
    walk_spots(actdbc, bf.ax, key, 8, key_act_stndpt, totspots_of, "problem with dbgetrk rc = ",
             "Fell out of dbgetnr loop with problem rc = ");
}

void estdata() {
    set_rtn("estdata 0.02");
    walk_key(bf.est, bf.ex, true, key, 8, key_est_stndpt, [] {
        estfound = 1;
        totest();
    }, "problem with dbgetrk rc = ", "Fell out of dbgetnr loop with problem rc = ");
}

// Returning true stops the stations. The heading waits for a station's first part, so a station
// without parts gets none.
bool part(const uint8_t* dpt, bool cont) {
    if (build_aborted(&bf)) return true;
    if (cont && label[0] != '\0') ruled_line(rptfh, label);
    if (!header) {
        wrtstn(rptfh, curstn);
        header = true;
    }
    days(rptfh, dpt, label);
    return false;
}

// The row of the station and the group's code.
bool procdata(const char* code, bool) {
    set_rtn("procdata 0.01");
    // An empty label means no part is waiting, so the group gets no row.
    if (label[0] == '\0') return false;
    std::memcpy(key, curstn, 5);
    std::memcpy(key + 5, code, 3);
    clear_actual();
    actdata();
    clear_estimated();
    if (estused) estdata();
    stdline(label, estfound);
    // Emptied so that the next group cannot print this text again or get a row without a part of
    // its own.
    label[0] = '\0';
    return false;
}

}  // namespace

void dspfile() {
    set_rtn("dspfile 0.05");
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    estused = stnday_start(&bf, RPT_DSP, "problem opening temp file rc = ", estflag);
    if (build_aborted(&bf)) return;
    // A true result means the build was aborted, and build_end is skipped.
    if (each_station([](const uint8_t* stn) {
            curstn = stn;
            header = false;
            label[0] = '\0';
        }, part, procdata, true))
        return;
    if (build_aborted(&bf)) return;
    build_end(&bf);
}
