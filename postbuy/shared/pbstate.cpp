/*
 * Holds the records, list heads, handles and work-file pointers that a post-buy program shares,
 * and the routines that release them. Each closer tests a handle or pointer, closes what is open
 * and resets it to -1 or null. Files shut early by close_work_files are therefore passed over when
 * the same closers run at the end of job.
 */
#include "postbuy/shared/pbstate.h"

#include <cstdio>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"

pbreca reca;
pbrecb recb;
pbrecc recc;
pbrecg recg;
pbrecz recz;

LLSTHEAD* flthead = nullptr;
LLSTHEAD* stnhead = nullptr;
LLSTHEAD* dpthead = nullptr;

int16_t pbfh = -1;
int16_t tmpfh = -1;

dbcfile* pbest = nullptr;
dbcindex* pbestx = nullptr;
dbcfile* pbact = nullptr;
dbcindex* pbactx = nullptr;
dbcfile* fpmtch = nullptr;
dbcindex* fpmtchx = nullptr;
mtchrec mtchbuf;

int16_t namesave = 1;
int16_t reload = 0;
int16_t estdel = 0;
int16_t actdel = 0;

int16_t demo_cells_a[3][DEMO_CELLS];
int16_t demo_cells_b[3][DEMO_CELLS];

int new_fltlist(LLSTHEAD** head) { return LLSTCREA(head, 'b', 'f', FLT_NODE, 0, 0); }
int new_stnlist(LLSTHEAD** head) { return LLSTCREA(head, 'b', 'f', STN_NODE, 0, 0); }
// Size 0, because the nodes of this list differ in length.
int new_dptlist(LLSTHEAD** head) { return LLSTCREA(head, 'b', 'v', 0, 0, 0); }

// The precisions cut name to 8 and ext to 3 characters, so the longest path takes 9 + 8 + 1 + 3
// bytes and a NUL, 22 of the 24.
void pbpath(char* out, const char* name, const char* ext) {
    std::snprintf(out, 24, "%s%.8s.%.3s", PB_DIR, name, ext);
}

bool pbexists(const char* path) {
    DosFind f;
    return dos_findfirst(path, 0, &f) == 0;
}

namespace {

void close_pbfiles(void*) {
    if (pbfh >= 0) osclose(pbfh);
    pbfh = -1;
    if (tmpfh >= 0) osclose(tmpfh);
    tmpfh = -1;
}

void close_estimates(void*) {
    if (pbestx != nullptr) dbiclose(pbestx);
    pbestx = nullptr;
    if (pbest != nullptr) dbclose(pbest);
    pbest = nullptr;
}

void close_spots(void*) {
    if (pbactx != nullptr) dbiclose(pbactx);
    pbactx = nullptr;
    if (pbact != nullptr) dbclose(pbact);
    pbact = nullptr;
}

}  // namespace

// Leaves fpmtch and fpmtchx as they are.
void close_work_files() {
    close_estimates(nullptr);
    close_spots(nullptr);
}

void pb_register_eoj() {
    eoj_register(EOJ_PBFILE, close_pbfiles, nullptr);
    eoj_register(EOJ_ESTIMATES, close_estimates, nullptr);
    eoj_register(EOJ_SPOTS, close_spots, nullptr);
}
