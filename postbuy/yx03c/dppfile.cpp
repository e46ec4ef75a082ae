// The daypart summary: one row a daypart code, under the days and times of
// each of its parts.
#include <cstring>

#include "common/screen/elog.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Prints one row of figures for each run of dptlist entries with the same 3-character code. The
// loop holds a part's text in label until it sees the next entry: the same code sends it out as a
// plain line, a new code has procdpp print it with the figures. Both walks use curcode as their
// key, so entries of one code must stand together.
BuildFiles bf;
int16_t estused = 0;
char curcode[4];
char label[14];

void adaydata() {
    set_rtn("adaydata 0.02");
    walk_spots(actdbc, bf.ax, curcode, 3, key_act_dpt, totspots_of, "problem with dbgetrk rc = ",
             "Fell out of dbgetnr loop with problem rc = ");
}

void edaydata() {
    set_rtn("edaydata 0.02");
    walk_key(bf.est, bf.ex, true, curcode, 3, key_est_dpt, [] {
        estfound = 1;
        totest();
    }, "problem with dbgetrk rc = ", "Fell out of dbgetnr loop with problem rc = ");
}

void procdpp() {
    set_rtn("procdpp 0.01");
    clear_actual();
    adaydata();
    clear_estimated();
    if (estused) edaydata();
    stdline(label, estfound);
}

}  // namespace

void dppfile() {
    set_rtn("dppfile 0.05");
    estfound = 0;
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    set_slot();
    build_start(&bf, RPT_DPT, "problem opening the temporary file rc = ");
    estused = estflag;
    if (estused) build_est(&bf);
    rec_fs(schfile);
    int16_t rc = adayx();
    if (rc != 0) log_fatal("bad return from adayx() rc = ", rc);
    if (estused) {
        // A failure here only drops the estimates, while one in adayx ends the program. With
        // estused at 0 edaydata is not called, so bf.ex can stay null.
        if (edayx() != 0) estused = 0;
        else bf.ex = open_index("fday.pex");
    }
    bf.ax = open_index("fday.pax");
    bf.open = 1;
    if (build_aborted(&bf)) return;

    // A schedule without dayparts gives a report without rows.
    label[0] = '\0';
    bool first = true;
    LLSTNODE* end = llst_end(dptlist);
    for (LLSTNODE* n = dptlist->first; n != end; n = n->next) {
        const auto* dpt = static_cast<const uint8_t*>(llst_rec(n));
        if (first) {
            std::memcpy(curcode, dpt, 4);
            first = false;
        }
        if (std::memcmp(dpt, curcode, 3) != 0) {
            if (build_aborted(&bf)) return;
            procdpp();
            ruled_line(rptfh, " ");
            // Changed only after procdpp, which still needs the old code. Entries A01, A01, A02
            // give a plain line and a row for A01, then a row for A02.
            std::memcpy(curcode, dpt, 4);
        } else if (label[0] != '\0') {
            ruled_line(rptfh, label);
        }
        days(rptfh, dpt, label);
    }
    // No new code follows the last group, so its row is printed here, unless the list was empty.
    if (!first) procdpp();
    build_end(&bf);
}
