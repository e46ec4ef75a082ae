// The restore of missing ratings books from the backup diskettes that the DOS
// BACKUP command wrote: the user is led diskette by diskette, each book's pair
// of files is joined from its parts and created read-only in the data path.
#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/lists/mempool.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/backupset.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/bookid.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/datafiles.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/popmenus.h"
#include "postbuy/yx03a/statetab.h"

namespace {

constexpr uint16_t BUFFER_MAX = 35000;
constexpr uint16_t BUFFER_STEP = 5000;
constexpr int NAME_LEN = 13;
constexpr int MAX_DISK_FILES = 64;

const char CONT_DEF[] =
    "PDCONT,16,39,18,68;HP*,;GDGPCONT;GM*,+AB;GB*,14;GH*,14;HG*,;"
    "FDFLDCONT,1,1,1,28;HF*,;FM*,+A;Z"
    "\x05" "\x10" "\x27" "\x01" "\x1E" "\x02" "\x1E" " "
    "\x05" "\x11" "\x27" "\x02" "\x1E" " "
    "\x05" "\x12" "\x27" "\x02" "\x1E" " "
    "\x05" "\x11" "\x28" "Press any key to continue."
    ";";

// Names of the files of one diskette whose part there continues on the next.
struct Continued {
    int16_t disk = 0;   // the diskette they were read from, 0 none
    int count = 0;
    char names[MAX_DISK_FILES][NAME_LEN];
};

struct Restore {
    int16_t wanted = 1;      // the diskette asked for next
    int16_t goon = 1;        // cleared when the user gives up
    int16_t kind = 1;        // 1 ZRX, 2 TOT
    int16_t drive = 0;       // BIOS drive number of the load drive
    uint8_t* buffer = nullptr;
    uint16_t size = 0;
    char idfile[24] = "";
    const char* continuing = nullptr;   // the file whose next part is wanted
    Continued here;          // of the diskette in the drive
    bool last_disk = false;  // the diskette in the drive is the set's last
    Continued before;        // of the diskette before it
    int16_t out = -1;        // the target being written
    char book[9] = "";       // the book being restored
    char made[4][NAME_LEN];  // the book's files created so far
    int nmade = 0;
    char first[NAME_LEN] = "";     // the pair being copied
    char partner[NAME_LEN] = "";
    bool have_partner = false;
};

Restore rs;

void must_qel(int rc, const char* message) {
    if (rc != 0) log_fatal(message, rc);
}

void target_of(const char* name, char* path, size_t size) {
    std::snprintf(path, size, "%s%s", ctl_datapath, name);
}

void source_of(const char* name, char* path, size_t size) {
    std::snprintf(path, size, "%s%s", ctl_loaddrive, name);
}

bool on_diskette(const char* name) {
    char path[24], find[FIND_LEN];
    source_of(name, path, sizeof path);
    return FMATCH(path, 0, 0, find) == 1;
}

bool continues_from_before(const char* name) {
    if (rs.before.disk == 0 || rs.before.disk + 1 != rs.here.disk) return rs.here.disk > 1;
    for (int i = 0; i < rs.before.count; ++i)
        if (std::strcmp(rs.before.names[i], name) == 0) return true;
    return false;
}

// Notes which files of the diskette in the drive go on to the next one.
void scan_diskette(int16_t disk) {
    rs.before = rs.here;
    rs.here = Continued();
    rs.here.disk = disk;
    char pattern[8], find[FIND_LEN];
    source_of("*.*", pattern, sizeof pattern);
    char names[MAX_DISK_FILES][NAME_LEN];
    int n = 0;
    for (int more = FMATCH(pattern, 0, 0, find); more == 1 && n < MAX_DISK_FILES;
         more = FMATCH(pattern, 0, 1, find)) {
        std::snprintf(names[n], NAME_LEN, "%s", find + FIND_NAME);
        if (std::strcmp(names[n], BACKUP_ID_FILE) != 0) ++n;
    }
    for (int i = 0; i < n; ++i) {
        char path[24];
        source_of(names[i], path, sizeof path);
        int16_t fh = -1;
        if (osopen(path, DOS_O_READ, &fh) != 0) continue;
        BackupPart part;
        if (backup_read_part(static_cast<uint16_t>(fh), &part) == 0 && part.last != BACKUP_LAST)
            std::strcpy(rs.here.names[rs.here.count++], names[i]);
        osclose(fh);
    }
}

}  // namespace

void rstmsg(const char* text) {
    wr25('r', text);
    qel("T200,2;");
    qel("FVLIGHT.LIGHT1,17;");
    if (qel("PLMP;", CONT_DEF) != 0) {
        debuglog("Error loading cont panel", 0);
        return;
    }
    rdcon();
    if (qel("PKcont;") != 0) debuglog("Error killing cont panel", 0);
    if (qel("SR;") != 0) debuglog("Error restoring restore panel", 0);
    wr25(' ', " ");
}

void undoload() {
    if (rs.out >= 0) osclose(rs.out);
    rs.out = -1;
    // only what this restore wrote: files that were there before stay
    for (int i = 0; i < rs.nmade; ++i) {
        char path[40];
        target_of(rs.made[i], path, sizeof path);
        uint16_t attr = 0;
        oschmod(path, 1, &attr);
        osdelete(path);
    }
    rs.nmade = 0;
}

int16_t askdisk(int16_t drive) {
    char prompt[120];
    std::snprintf(prompt, sizeof prompt,
                  " Insert diskette #%d for the Market/   Book shown and close  drive door.    Then press ",
                  rs.wanted);
    must_qel(qel("GSinstruct; GM*,+a;FSinstruct1;FP*,$;", prompt), "Error in field print. rc = ");
    must_qel(qel("GSlight; GM*,+a;FVlight1,17;"), "Error in light field. RC = ");
    key = static_cast<int16_t>(rdcon());
    if (key == KEY_ESC || key == KEY_ALT_F10) {
        rs.goon = 0;
        return 99;
    }
    qel("GSinstruct; GM*,+a;FVinstruct1,17;FO*,32;");
    while (chkdrive(drive) != 0) {
        qel("T200,2;");
        qel("GSinstruct; GM*,+a;FSinstruct1;FP*,$;",
            " Please ensure diskette is inserted   properly and drive door is closed.   Then press  ");
        key = static_cast<int16_t>(rdcon());
        if (key == KEY_ESC || key == KEY_ALT_F10) {
            rs.goon = 0;
            return 99;
        }
        qel("GSinstruct; GM*,+a;FVinstruct1,17;FO*,32;");
    }
    BackupId id;
    if (backup_read_id(rs.idfile, &id) != 0) {
        rstmsg("Error opening BACKUPID.@@@, processing cannot continue");
        return 99;
    }
    char text[80];
    if (id.disk != rs.wanted) {
        std::snprintf(text, sizeof text, "Diskette #%d was inserted instead of #%d", id.disk, rs.wanted);
        rstmsg(text);
        return 99;
    }
    if (rs.continuing != nullptr && id.disk > 1 && !on_diskette(rs.continuing)) {
        std::snprintf(text, sizeof text, "Wrong diskette #%d inserted. ", rs.wanted);
        rstmsg(text);
        return 99;
    }
    rs.wanted = static_cast<int16_t>(id.disk + 1);
    rs.last_disk = id.last == BACKUP_LAST;
    scan_diskette(static_cast<int16_t>(id.disk));
    return 0;
}

namespace {

// Asks until the wanted diskette is in; false when the user gave up.
bool next_diskette() {
    while (rs.goon && askdisk(rs.drive) != 0) {
    }
    return rs.goon != 0;
}

void not_restored(const char* why) {
    if (why != nullptr) rstmsg(why);
    undoload();
    char text[80];
    std::snprintf(text, sizeof text, "Book %s was not restored", rs.book);
    rstmsg(text);
}

void progress() {
    qel("GSload;GM*,+a;FSload1;FV*,17;");
    qel("GSlight;GM*,+a;FSlight1;FV*,17;");
}

int16_t create_target(const char* name) {
    char path[40];
    target_of(name, path, sizeof path);
    int16_t fh = -1;
    int rc = oscreat(path, 0, &fh);
    if (rc == 5) {
        uint16_t attr = 0;
        oschmod(path, 1, &attr);
        rc = oscreat(path, 0, &fh);
    }
    if (rc != 0) {
        char text[80];
        std::snprintf(text, sizeof text, "Unable to create file %s. RC =", name);
        debuglog(text, static_cast<int16_t>(rc));
        rstmsg(text);
        fatal(static_cast<int16_t>(rc));
    }
    std::snprintf(rs.made[rs.nmade++], NAME_LEN, "%s", name);
    return fh;
}

// Copies one file of the pair from its first part on the diskette in the
// drive, asking for the next diskette while it goes on. False when the book
// could not be restored (the reason shown) or the user gave up.
bool copy_file(const char* name) {
    rs.out = create_target(name);
    for (;;) {
        char path[24];
        source_of(name, path, sizeof path);
        int16_t in = -1;
        int rc = osopen(path, DOS_O_READ, &in);
        if (rc != 0) {
            char text[80];
            std::snprintf(text, sizeof text, "Error opening file %s. RC = %d", name, rc);
            not_restored(text);
            return false;
        }
        BackupPart part;
        rc = backup_read_part(static_cast<uint16_t>(in), &part);
        uint32_t copied = 0;
        int dos = 0;
        int result = rc == 0 ? backup_copy_part(static_cast<uint16_t>(in), static_cast<uint16_t>(rs.out),
                                                rs.buffer, rs.size, &copied, &dos)
                             : BACKUP_EREAD;
        if (osclose(in) != 0) debuglog("Error closing input file. RC = ", 0);
        progress();
        char text[80];
        switch (result) {
        case BACKUP_COPIED:
            break;
        case BACKUP_EFULL:
            not_restored("Disk full - processing cannot continue");
            rs.goon = 0;
            return false;
        case BACKUP_EWRITE:
            std::snprintf(text, sizeof text, "Error writing to file %s. RC =%d", name, dos);
            not_restored(text);
            rs.goon = 0;
            return false;
        default:
            std::snprintf(text, sizeof text, "The diskette cannot be read (%s)", name);
            not_restored(text);
            rs.goon = 0;
            return false;
        }
        if (part.last == BACKUP_LAST) break;
        if (rs.last_disk) {
            std::snprintf(text, sizeof text, "%s goes on after the last diskette of the set", name);
            not_restored(text);
            return false;
        }
        rs.continuing = name;
        bool more = next_diskette();
        rs.continuing = nullptr;
        if (!more) {
            not_restored(nullptr);
            return false;
        }
    }
    int rc = osclose(rs.out);
    rs.out = -1;
    if (rc != 0) {
        not_restored("Error closing the restored file");
        return false;
    }
    char path[40];
    target_of(name, path, sizeof path);
    uint16_t attr = DOS_A_RDONLY;
    oschmod(path, 1, &attr);
    return true;
}

// The diskette read last is still in the drive.
bool still_in_drive() {
    BackupId id;
    return chkdrive(rs.drive) == 0 && backup_read_id(rs.idfile, &id) == 0 && id.disk == rs.here.disk;
}

bool starts_here(const char* name) { return on_diskette(name) && !continues_from_before(name); }

// A part that is complete on the diskette in the drive.
bool complete_here(const char* name) {
    for (int i = 0; i < rs.here.count; ++i)
        if (std::strcmp(rs.here.names[i], name) == 0) return false;
    return true;
}

// Restores one missing book file and its partner.
void restore_item(const char* item) {
    char first[NAME_LEN], partner[NAME_LEN];
    std::snprintf(first, sizeof first, "%s", item);
    std::snprintf(partner, sizeof partner, "%.9s%s", item, rs.kind == 1 ? "DNM" : "SNM");
    // what this restore wrote of a book counts until another book begins
    if (std::strncmp(rs.book, item, 8) != 0) rs.nmade = 0;
    std::snprintf(rs.book, sizeof rs.book, "%.8s", item);
    if (!bookid_ok(item)) {
        not_restored("No ratings book was chosen for a flight month");
        return;
    }
    // the diskette still in the drive may hold this book too
    bool in_drive = rs.here.disk != 0 && still_in_drive() && starts_here(first);
    for (;;) {
        if (!in_drive && !next_diskette()) return;
        in_drive = false;
        bool have_first = starts_here(first);
        bool have_partner = starts_here(partner);
        if (!have_first && !have_partner) {
            rstmsg("This diskette does not contain the requested data");
            rs.wanted = 1;
            continue;
        }
        if (!have_first) {
            // the book file itself was never backed up with its names file
            char text[80];
            std::snprintf(text, sizeof text, "%s is not on these diskettes", first);
            not_restored(text);
            return;
        }
        std::snprintf(rs.first, sizeof rs.first, "%s", first);
        std::snprintf(rs.partner, sizeof rs.partner, "%s", partner);
        rs.have_partner = have_partner;
        copybook();
        return;
    }
}

}  // namespace

void copybook() {
    // a part that ends here goes first, so that the other can go on to the
    // next diskette
    bool partner_first = rs.have_partner && complete_here(rs.partner) && !complete_here(rs.first);
    const char* order[2] = {partner_first ? rs.partner : rs.first, partner_first ? rs.first : rs.partner};
    if (rs.buffer == nullptr) {
        for (uint16_t size = BUFFER_MAX; size > 0 && rs.buffer == nullptr; size -= BUFFER_STEP) {
            rs.buffer = static_cast<uint8_t*>(memget(size));
            rs.size = size;
        }
        if (rs.buffer == nullptr) {
            not_restored("Not enough memory to restore the books");
            rs.goon = 0;
            return;
        }
    }
    if (!copy_file(order[0])) return;
    if (!on_diskette(order[1]) || continues_from_before(order[1])) {
        // the partner begins on a later diskette
        for (;;) {
            if (rs.last_disk) {
                char text[80];
                std::snprintf(text, sizeof text, "%s is not on these diskettes", order[1]);
                not_restored(text);
                return;
            }
            if (!next_diskette()) {
                not_restored(nullptr);
                return;
            }
            if (on_diskette(order[1])) break;
            rstmsg("This diskette does not contain the requested data");
        }
    }
    copy_file(order[1]);
}

namespace {

void show_item(const char* item) {
    char code[4], month[4], year[3];
    std::snprintf(code, sizeof code, "%.3s", item);
    std::snprintf(month, sizeof month, "%.3s", item + 3);
    std::snprintf(year, sizeof year, "%.2s", item + 6);
    int rc = qel("GSinfo;FPmkt,$;FPcode,$;FPmonth,$;FPyear,$;FPtype,$;", mktname_text, code, month, year,
                 rs.kind == 1 ? "   ZRX" : "Station Tot");
    if (rc != 0) log_fatal("Error in information group. RC = ", rc);
}

void load_panel(const char* command) {
    int rc = qel(command);
    if (rc != 0) {
        rstmsg("Error loading panel. Rc = ");
        qel("R;");
        log_fatal("Error loading panel. Rc = ", rc);
    }
}

}  // namespace

int readfil(LLSTHEAD* missing) {
    set_rtn("readfil 0.03");
    if (qel("M-c;") != 0) log_fatal("Error turning cursor on. Rc = ", 1);
    load_panel("R;PLD,pb05zd3.pnl;");
    wr01(schname, 'w', ' ');

    rs = Restore();
    std::snprintf(rs.idfile, sizeof rs.idfile, "%s\\%s", ctl_loaddrive, BACKUP_ID_FILE);
    rs.drive = static_cast<int16_t>((ctl_loaddrive[0] & ~0x20) - 'A');
    key = 0;
    for (LLSTNODE* n = missing->first; n != llst_end(missing) && rs.goon; n = n->next) {
        const char* item = static_cast<const char*>(llst_rec(n));
        const char* dot = std::strrchr(item, '.');
        rs.kind = dot != nullptr && std::strcmp(dot, ".ZRX") == 0 ? 1 : 2;
        show_item(item);
        restore_item(item);
    }
    if (rs.out >= 0) undoload();
    if (rs.buffer != nullptr && memfree(rs.buffer) != 0) log_fatal("Error releasing memory in restore. Rc = ", 1);
    rs.buffer = nullptr;

    if (key == KEY_ESC || key == KEY_ALT_F10) return 0;
    load_panel("R;PLD,pb05zd4.pnl;");
    wr01(schname, 'w', ' ');
    if (qel("PLMP;", PB05ZM1_DEF) != 0) log_fatal("error in PLMP ", 1);
    char choice[17] = "";
    int rc = kvrcmenu("pb05zm1", "menu", nullptr, choice, ' ', nullptr, &key, nullptr, ' ');
    if (rc != 0) log_fatal("error in kvrcmenu ", rc);
    if (direct()) return 0;
    if (std::strcmp(choice, "SAVEQT") == 0)
        tabrow = mode == PB_MODIFY && pbflag == 0 ? ROW_SAVE2 : ROW_SAVE;
    else
        tabrow = ROW_NEXT;
    return 0;
}
