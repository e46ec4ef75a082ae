/*
 * Makes a folder under the first numbered name that can still be created, and later deletes its
 * files before removing it.
 */
#include "invoice/yx03g/tmpdir.h"

#include <cstdio>

#include "common/screen/elog.h"
#include "platform/dos/dos.h"

std::string tmpdir_make() {
    for (int n = 0; n <= 999999; ++n) {
        char dir[16];
        std::snprintf(dir, sizeof dir, "MX%06d.TMP", n);
        const int rc = dos_mkdir(dir);
        if (rc == 0) return dir;
        // A name already taken moves on to the next number, MX000000.TMP to MX000001.TMP; other
        // codes end the program.
        if (rc != DOS_EACCES && rc != DOS_EEXIST) log_fatal("error creating a folder for an index, rc = ", rc);
    }
    log_fatal("error creating a folder for an index, rc = ", DOS_EACCES);
}

void tmpdir_remove(const std::string& dir) {
    if (dir.empty()) return;
    DosFind f;
    for (int rc = dos_findfirst((dir + "\\*.*").c_str(), 0, &f); rc == 0; rc = dos_findnext(&f))
        dos_delete((dir + "\\" + f.name).c_str());
    dos_rmdir(dir.c_str());
}
