// The open-file registry: every file the program opens is entered, so that
// it can be found again, closed, and (temporary files) erased at the end.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/lists/llst.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/held.h"
#include "postbuy/yx03c/rpt.h"

// Keeps a list of the files the program has opened, so that they can be closed on request and
// whatever is left is closed or erased at the end of the job. Plain files are opened by open_reg
// and creat_reg and then entered by op_file, while op_file itself opens the FK_DBC and FK_INDEX
// kinds and leaves the handle in curdbc. cl_file finds an entry by fd or by curdbc, depending on
// the kind. A temporary file stays listed after its close until er_files, run by eoj_rpt, erases
// it.
void* curdbc = nullptr;

namespace {

// A plain file is known by fd, the other kinds by dbc. An entry with open 0 and erase set is a
// closed file still waiting to be erased.
struct FileRec {
    // Holds 22 characters and a null. Erasing uses this copy, so a temporary file's name has to
    // fit.
    char name[23];
    void* dbc;
    int16_t fd;
    int16_t kind;
    int16_t open;
    int16_t erase;
};

LLSTHEAD* llfiles = nullptr;
// Set on the first pass through eoj_rpt, so a second call does not repeat the cleanup.
bool ending = false;

// `report`: a line record still waiting for the file that fails to go out
// ends the program (not at the end of the job).
int close_kind(const FileRec& r, bool report) {
    // The held data and any waiting line record are dealt with while the file is still open,
    // before the close itself.
    if (r.kind != FK_PLAIN) held_closed(r.dbc);
    switch (r.kind) {
    case FK_PLAIN: line_file_closing(r.fd, report); return osclose(r.fd);
    case FK_DBC: return dbclose(static_cast<dbcfile*>(r.dbc));
    case FK_INDEX: return dbiclose(static_cast<dbcindex*>(r.dbc));
    // An unknown kind counts as a failed close.
    default: return 1;
    }
}

// The record's name as a path (the field is blank-filled).
void name_of(const FileRec& r, char* out) {
    std::memcpy(out, r.name, sizeof r.name);
    out[sizeof r.name - 1] = '\0';
    // Only trailing blanks are removed; out must hold at least the 23 bytes of the field.
    for (int i = static_cast<int>(std::strlen(out)) - 1; i >= 0 && out[i] == ' '; --i) out[i] = '\0';
}

// The end of the job cannot go through fatal again.
[[noreturn]] void end_now(const char* message, int code) {
    debuglog(message, static_cast<int16_t>(code));
    kvrexit(99);
}

}  // namespace

void llfiles_create() {
    int rc = LLSTCREA(&llfiles, 'b', 'f', sizeof(FileRec), 0, 0);
    if (rc != 0) log_fatal("Can't create llist for filenames rc = ", rc);
}

// fd matters just for plain files; callers pass 0 for the other kinds. A file that fails to open
// ends the program before it is entered.
void op_file(int16_t fd, const char* name, int16_t kind, int16_t erase) {
    FileRec r{};
    std::memset(r.name, ' ', sizeof r.name - 1);
    size_t n = std::strlen(name);
    std::memcpy(r.name, name, n < sizeof r.name - 1 ? n : sizeof r.name - 1);
    r.fd = fd;
    r.kind = kind;
    r.open = 1;
    r.erase = erase;
    int rc = 0;
    if (kind == FK_DBC) {
        // the report reads spots files and estimates files (".pbe")
        dbcfile* f = nullptr;
        // Case is ignored because find_schedule can turn NAME.PBH into NAME.PBe. Any other ending
        // is opened with the spots fields.
        rc = n > 4 && strcasecmp(name + n - 4, ".pbe") == 0 ? pbopen(name, &f, EST_FIRST, EST_COUNT)
                                                            : pbopen(name, &f, ACT_FIRST, ACT_COUNT);
        r.dbc = curdbc = f;
    } else if (kind == FK_INDEX) {
        dbcindex* x = nullptr;
        rc = dbiopen(name, &x);
        r.dbc = curdbc = x;
    }
    if (rc != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Problem opening %.23s file status = ", name);
        log_fatal(text, rc);
    }
    if (kind != FK_PLAIN) held_opened(r.dbc, name);
    rc = LLSTADD(llfiles, &r);
    if (rc != 0) log_fatal("Problem adding to files llist rc = ", rc);
}

// For FK_DBC and FK_INDEX fd is ignored and curdbc picks the file, so the caller must set curdbc
// first, as mktfile does.
void cl_file(int16_t fd, int16_t kind, int16_t erase_now) {
    int rc = LLSTTOP(llfiles);
    if (rc != 0 && rc != LLST_END) log_fatal("problem finding top of llfiles rc = ", rc);
    FileRec r{};
    bool found = false;
    while (rc == 0 && !found && LLSTNEXT(llfiles) == 0) {
        rc = LLSTDATA(llfiles, &r);
        if (rc != 0) log_fatal("Problem with llstdata llfiles rc = ", rc);
        // Closed temporary files remain in the list, and their old fd may since have been given to
        // another file.
        if (!r.open) continue;
        if (kind == FK_DBC || kind == FK_INDEX)
            found = r.dbc == curdbc && r.kind == kind;
        else
            found = r.kind == FK_PLAIN && r.fd == fd;
    }
    // An empty list ends here as well, since LLST_END is let through above.
    if (!found) log_fatal("no such file exists in llfiles found = ", 0);
    char name[24];
    name_of(r, name);
    rc = close_kind(r, true);
    if (rc != 0) {
        char text[80];
        std::snprintf(text, sizeof text, "problem closing file %s type = %d rc = ", name, r.kind);
        log_fatal(text, rc);
    }
    if (erase_now) {
        // A failed erase is logged and the program goes on.
        if (osdelete(name) != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "Problem removing %s file", name);
            debuglog(text, 0);
        }
        r.erase = 0;
    }
    if (r.erase) {
        // r is a copy, so the mark goes into the list's own record, which is kept for er_files to
        // erase.
        auto* rec = static_cast<FileRec*>(llst_rec(llfiles->current));
        rec->open = 0;
        return;
    }
    rc = LLSTCDEL(llfiles);
    if (rc != 0) log_fatal("problem deleting file from llfiles rc = ", rc);
}

void er_files() {
    // The job may end before llfiles_create has run.
    if (llfiles == nullptr) return;
    int rc = LLSTTOP(llfiles);
    if (rc == LLST_END) return;
    if (rc != 0) end_now("problem getting top of list in llfiles rc = ", rc);
    while (LLSTNEXT(llfiles) == 0) {
        FileRec r{};
        rc = LLSTDATA(llfiles, &r);
        if (rc != 0) end_now("problem getting data from llfiles rc = ", rc);
        auto* rec = static_cast<FileRec*>(llst_rec(llfiles->current));
        if (r.open) {
            // Both flags are cleared in the list before the work is done, so another pass would
            // not close or erase the same entry again.
            rec->open = 0;
            // With report off, a waiting line record cannot send the program back into fatal
            // during the cleanup.
            rc = close_kind(r, false);
            if (rc != 0) {
                char text[48];
                std::snprintf(text, sizeof text, "problem closing file type = %d rc = ", r.kind);
                end_now(text, rc);
            }
        }
        if (r.erase) {
            rec->erase = 0;
            char name[24];
            name_of(r, name);
            // The result is ignored, as the same name may be listed more than once and already be
            // gone.
            osdelete(name);
        }
    }
}

int eoj_rpt(int16_t) {
    if (ending) return 0;
    ending = true;
    er_files();
    brand_cleanup();
    return 0;
}

int16_t open_reg(const char* name, int mode, int16_t erase, const char* failure) {
    int16_t fd = -1;
    int rc = osopen(name, mode, &fd);
    if (rc != 0) log_fatal(failure, rc);
    op_file(fd, name, FK_PLAIN, erase);
    return fd;
}

// A nonzero erase marks a temporary file that goes at the end of the job; 0 leaves it on disk.
int16_t creat_reg(const char* name, int16_t erase, const char* failure) {
    int16_t fd = -1;
    int rc = oscreat(name, 0, &fd);
    if (rc != 0) log_fatal(failure, rc);
    op_file(fd, name, FK_PLAIN, erase);
    return fd;
}

// The caller should keep the returned pointer, because the next such open changes curdbc.
dbcfile* open_dbc(const char* name) {
    op_file(0, name, FK_DBC, 0);
    return static_cast<dbcfile*>(curdbc);
}

bool file_present(const char* name) {
    DosFind found;
    return dos_findfirst(name, 0, &found) == 0;
}
