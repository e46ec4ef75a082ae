#include "tools/sampledata/schedwork.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/fileio.h"
#include "common/linkrec.h"
#include "postbuy/shared/estttl.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"

bool sched_begin(const char* name) {
    std::strcpy(schname, name);
    new_fltlist(&flthead);
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    if (dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST) != 0 || dbopen(WORK_PBE, &pbest) != 0 ||
        dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST) != 0 || dbopen(WORK_PBS, &pbact) != 0 ||
        dbicreate(WORK_PEX, PEX_EXPR, PEX_KEYLEN, 'C') != 0 || dbiopen(WORK_PEX, &pbestx) != 0) {
        std::fprintf(stderr, "sampledata: cannot make the work files of %s\n", name);
        return false;
    }
    return true;
}

bool sched_finish(bool totals) {
    int32_t n = 0;
    dbsize(pbest, &n);
    uint8_t b[EST_RECLEN], del;
    for (int32_t r = 1; r <= n; ++r)
        if (dbgetr(pbest, r, b, &del) == 0) dbakey(pbestx, b, r);
    if (totals) est_ttl();
    if (tmpfh >= 0) osclose(tmpfh);
    tmpfh = -1;
    char path[24];
    pbpath(path, schname, "pbh");
    if (oscreat(path, 0, &pbfh) != 0) {
        std::fprintf(stderr, "sampledata: cannot create %s\n", path);
        return false;
    }
    namesave = 1;
    filesav();
    mode = PB_ENTER;
    sav_pbm();
    close_pbm();
    for (const char* f : {WORK_PBM, WORK_PMX, WORK_PEX}) osdelete(f);
    return true;
}
