/*
 * Builds the on-screen list of saved schedules from the .PBH files on disk and deletes a
 * schedule's files. getpbsch walks the directory and turns each accepted file into one fixed-width
 * text line, from which item_name takes the name back. On the way it records in incomplete whether
 * a marked schedule was met. The caller keeps the list it gets; free_schedules releases the one in
 * schlist.
 */
#include "postbuy/yx03a/schedules.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/link/linkrec.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"

LLSTHEAD* schlist = nullptr;
int16_t schcount = 0;
int16_t incomplete = 0;

namespace {

// A missing file counts as 0 bytes, so a schedule without some of its companion files still gets a
// total.
uint32_t file_size(const char* path) {
    DosFind f;
    return dos_findfirst(path, 0, &f) == 0 ? f.size : 0;
}

// The first three bytes of reca: its type and updstat.
int16_t read_updstat(const char* path) {
    int16_t h;
    if (osopen(path, DOS_O_READ, &h) != 0) return 0;
    uint8_t b[3] = {};
    uint16_t got = 0;
    osread(h, b, 3, &got);
    osclose(h);
    // A file that cannot be opened or holds fewer than three bytes gives 0, so it is listed
    // without the '*'.
    return got == 3 ? le_geti16(b + 1) : 0;
}

// Longer text is cut to the width; shorter text leaves the blanks already in the item, and no NUL
// is written.
void put_text(char* item, int col, int width, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    if (n > width) n = width;
    std::memcpy(item + col, text, n);
}

}  // namespace

// name needs 9 bytes: up to eight characters and the NUL.
void item_name(const char* item, char* name) {
    int n = 0;
    while (n < 8 && item[1 + n] != ' ' && item[1 + n] != '\0') {
        name[n] = item[1 + n];
        n++;
    }
    name[n] = '\0';
}

int16_t getpbsch(const char* pattern, LLSTHEAD** list, int16_t* count) {
    set_rtn("getpbsch 2.02");
    incomplete = 0;
    int rc = LLSTCREA(list, 'b', 'v', 0, 0, 0);
    if (rc != 0) {
        debuglog("error creating schedule list, rc = ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    *count = 0;
    // The directory is the pattern up to its '*': \kvrpost\*.pbh gives \kvrpost\, and a pattern
    // without a '*' gives an empty directory.
    std::string dir(pattern, std::strchr(pattern, '*') ? std::strchr(pattern, '*') - pattern : 0);
    DosFind f;
    for (int found = dos_findfirst(pattern, 0, &f); found == 0; found = dos_findnext(&f)) {
        char base[13];
        std::snprintf(base, sizeof base, "%s", f.name);
        char* dot = std::strchr(base, '.');
        if (dot != nullptr) *dot = '\0';
        if (std::strcmp(f.name, "WORK.PBH") == 0) continue;
        // a name that the file-name rules refuse never becomes a schedule path
        if (!schname_ok(base)) continue;

        char item[SCHITEM_LEN];
        std::memset(item, ' ', SCHITEM_LEN - 1);
        item[SCHITEM_LEN - 1] = '\0';
        std::string path = dir + f.name;
        if (read_updstat(path.c_str()) != 0) {
            item[0] = '*';
            // Set before the REPORT test below, so a schedule left out of the list still counts
            // here.
            incomplete = 1;
        }
        if (item[0] == '*' && mode == PB_REPORT) continue;
        put_text(item, 1, 14, base);
        put_text(item, 15, 10, dateconv(f.date));
        put_text(item, 25, 8, timeconv(f.time));
        uint32_t size = f.size;
        for (const char* ext : {".PBS", ".PBE", ".PBM"}) size += file_size((dir + base + ext).c_str());
        char num[16];
        std::snprintf(num, sizeof num, "%7lu", static_cast<unsigned long>(size));
        put_text(item, 33, 7, num);
        rc = LLSTADD(*list, item);
        if (rc != 0) {
            debuglog("error adding to schedule list, rc = ", static_cast<int16_t>(rc));
            fatal(static_cast<int16_t>(rc));
        }
        (*count)++;
    }
    return 0;
}

void free_schedules() {
    if (schlist != nullptr) LLSTCLOS(schlist);
    schlist = nullptr;
    schcount = 0;
}

int delete_schedule(const char* name) {
    char path[24];
    pbpath(path, name, "pbh");
    int rc = osdelete(path);
    if (rc != 0 && rc != DOS_ENOENT) return rc;
    for (const char* ext : {"pbe", "pbs", "pbm"}) {
        pbpath(path, name, ext);
        osdelete(path);   // a missing file is not reported
    }
    return 0;
}
