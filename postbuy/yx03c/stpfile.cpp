// The station summary: one row a reportable station, with its total
// estimate.
#include <cstring>

#include "common/screen/elog.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rpt.h"

namespace {

BuildFiles bf;
char key[8];

void astnrec() {
    set_rtn("astnrec 0.01");
    walk_spots(actdbc, bf.ax, key, 5, key_act_stn, totspots_of, "problem with dbgetrk ret = ",
             "Fell out of dbgetnr loop with problem ret = ");
}

// From the station's total record on while the station is the same; its
// daypart records sort before it.
void estnrec() {
    set_rtn("estnrec 0.01");
    walk_key(bf.est, bf.ex, true, key, 5, key_est_stn, [] {
        estfound = 1;
        totest();
    }, "problem with dbgetrk ret = ", "Fell out of dbgetnr loop with problem ret = ");
}

}  // namespace

void stpfile() {
    set_rtn("stpfile 0.04");
    estfound = 0;
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    set_slot();
    build_start(&bf, RPT_STN, "problem opening the STP.TP? file ");
    rec_e(schfile);
    int16_t rc = astnx();
    if (rc != 0) log_fatal("bad return from astnx() rc = ", rc);
    if (estflag) {
        build_est(&bf);
        rc = estnx();
        if (rc != 0) log_fatal("bad return from estnx() rc = ", rc);
        bf.ex = open_index("fstn.pex");
    }
    bf.ax = open_index("fstn.pax");
    bf.open = 1;

    // No reportable station: a report without rows.
    LLSTNODE* end = llst_end(stnlist);
    for (LLSTNODE* n = stnlist->first; n != end; n = n->next) {
        const auto* stn = static_cast<const uint8_t*>(llst_rec(n));
        char calls[8], label[10];
        stn_calls(stn, calls);
        label[0] = ' ';
        std::strcpy(label + 1, calls);
        std::memcpy(key, stn, 5);
        if (build_aborted(&bf)) return;
        clear_actual();
        astnrec();
        clear_estimated();
        if (estflag) {
            key[5] = 'S';
            estnrec();
        }
        stdline(label, estfound);
    }
    if (build_aborted(&bf)) return;
    build_end(&bf);
}
