/*
 * Creates the work files of a schedule, saves them as a post-buy file with named copies, and runs
 * such writers in a prepared folder under a fixed clock. write_in_machine changes the environment
 * and directory, calls the given function and then restores both. Within that call, sched_begin
 * comes first, the caller fills the lists and files, and sched_finish saves them. The steps share
 * globals such as schname, pbest and tmpfh, so one schedule must be finished before the next
 * begins.
 */
#include "tools/sampledata/schedwork.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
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
    // Records count from 1. The writers append estimates without touching the index, so the keys
    // are added here, before est_ttl runs; unreadable records are skipped.
    for (int32_t r = 1; r <= n; ++r)
        if (dbgetr(pbest, r, b, &del) == 0) dbakey(pbestx, b, r);
    if (totals) est_ttl();
    if (tmpfh >= 0) osclose(tmpfh);
    // Tells the next schedule's first spot line to create its file anew.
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

int write_in_machine(const std::string& folder, const std::function<bool()>& write) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';
    // The machine folder as the user gave it, fixed before the directory changes.
    const std::string machine_root = folder.empty() || folder[0] == '/' || !cwd[0] ? folder
                                                                                 : std::string(cwd) + "/" + folder;
    const char* old_root = std::getenv("KVR_ROOT");
    const char* old_today = std::getenv("KVR_TODAY");
    const char* old_time = std::getenv("KVR_TIME");
    // Copied because setenv may overwrite the text that getenv pointed to.
    std::string keep_root = old_root ? old_root : "", keep_today = old_today ? old_today : "";
    std::string keep_time = old_time ? old_time : "";
    setenv("KVR_ROOT", machine_root.c_str(), 1);
    // the PC's clock: the files' header dates and their directory dates
    setenv("KVR_TODAY", "1989-12-15", 1);
    setenv("KVR_TIME", "09:00:00", 1);
    std::string dir = machine_root + "/c/kvrpost";
    bool ok = chdir(dir.c_str()) == 0;
    dos_reload();
    if (!ok) std::fprintf(stderr, "sampledata: no folder %s\n", dir.c_str());
    ok = ok && write();

    if (old_root) setenv("KVR_ROOT", keep_root.c_str(), 1); else unsetenv("KVR_ROOT");
    if (old_today) setenv("KVR_TODAY", keep_today.c_str(), 1); else unsetenv("KVR_TODAY");
    if (old_time) setenv("KVR_TIME", keep_time.c_str(), 1); else unsetenv("KVR_TIME");
    // An empty cwd means getcwd failed, so there is no directory to go back to.
    if (cwd[0] && chdir(cwd) != 0) ok = false;
    dos_reload();
    return ok ? 0 : 1;
}
