// The market summary: the whole schedule's actual delivery against its
// estimate, one row per demographic.
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rpt.h"

namespace {

int16_t filesopen = 0;
dbcfile* estdbc = nullptr;

// keyhit's abort: the temporary file erased, the estimates file closed.
bool aborted() {
    if (keyhit() != 0) return false;
    if (filesopen) cl_file(rptfh, FK_PLAIN, 1);
    if (estdbc) {
        curdbc = estdbc;
        cl_file(0, FK_DBC, 0);
        estdbc = nullptr;
    }
    filesopen = 0;
    return true;
}

}  // namespace

void mktfile() {
    set_rtn("mktfile 0.04");
    estfound = 0;
    filesopen = 0;
    estdbc = nullptr;
    if (aborted()) return;
    char name[16];
    tmpname(RPT_MKT, demopos, name);
    rptfh = creat_reg(name, 1, "problem opening temp file rc = ");
    filesopen = 1;
    if (estflag) estdbc = open_dbc(estfile);
    if (aborted()) return;
    if (demopos < 1 || demopos > 3) log_fatal("demo outside of legal range demo = ", demopos);
    data_rec = top.slot[demopos - 1];
    clear_actual();

    each_held_spot(actdbc, "fell through switch looking for act recs ", [](const pbact_rec& r, const SpotNums& n) {
        if (r.bdar != 'D') totspots_of(r, n);
    });
    // An empty spots file gives a row with no actual figures.
    if (aborted()) return;

    if (estflag) {
        clear_estimated();
        each_held(estdbc, true, "fell through switch looking for act recs ", [] {
            if (std::memcmp(estrec.dptcode, "   ", 3) != 0) return;
            estfound = 1;
            totest();
        });
        if (aborted()) return;
    } else {
        clear_estimated();
    }
    stdline("MARKET SUMMARY", estfound);
    cl_file(rptfh, FK_PLAIN, 0);
    filesopen = 0;
    if (estdbc) {
        curdbc = estdbc;
        cl_file(0, FK_DBC, 0);
        estdbc = nullptr;
    }
}
