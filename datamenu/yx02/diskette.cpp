// The diskette prompt: the drive made ready, the diskette recognised, and a
// backup diskette's number checked against the one expected.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ctl/drive.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/qel.h"
#include "datamenu/yx02/yx02.h"
#include "formats/backupset.h"
#include "platform/dos/dos.h"

namespace {

// Keys until Esc, F10 or Enter; Esc ends the loader.
void wait_go() {
    for (;;) {
        lastkey = static_cast<int16_t>(rdcon());
        if (lastkey == KEY_ENTER || lastkey == KEY_F10) return;
        if (lastkey == KEY_ESC) abort_load();
        if (lastkey == KEY_ALT_F10)
            quit_ask();
        else
            qel("T210,5;");
    }
}

void clear_instruct() { qel("GSinstruct; GM*,+a;FVinstruct1,17;FO*,32;"); }

}  // namespace

// Returns 0 when the diskette is accepted, 1 when its type is not recognised or does not fit a
// running restore, and 99 when it fails the backup checks. The prompt takes its number from
// next_disk, which moves on only after a matching backup diskette.
int16_t ask_diskette(int16_t drive) {
    int rc = qel("GSlight; GM*,+a;FVlight1,17;");
    if (rc != 0) err_msg("Error in light field. RC = ", static_cast<int16_t>(rc));
    char text[MSG_LEN + 20];
    std::snprintf(text, sizeof text, " Insert diskette #%d and close drive door. Then press ", next_disk);
    rc = qel("GSinstruct; GM*,+a;FSinstruct1;FP*,$;", text);
    if (rc != 0) err_msg("Error in field print. rc = ", static_cast<int16_t>(rc));
    wait_go();
    clear_instruct();

    for (;;) {
        rc = qel("GSlight;GM*,+a;FSlight1;");
        if (rc != 0) err_msg("Error in Group light", 0);
        // The only normal way out of the loop: while the drive is not ready, the user is asked
        // again and has to confirm.
        if (chkdrive(drive) == 0) break;
        rc = qel("GSinstruct;GM*,+a;FVinstruct1,48;FP*,$;",
                 " Please ensure diskette is inserted properly and drive door is       closed. Then press  ");
        if (rc != 0) {
            err_msg("Error in field print. rc = ", static_cast<int16_t>(rc));
            abort_load();
        }
        qel("GSlight;GM*,+a;FSlight1;");
        wait_go();
    }
    clear_instruct();

    // the file a running restore wants stays named, whatever else is looked at
    char wanted[DISK_FILE_LEN];
    // get_typ can change disk_file, so the name is saved before the call and put back on both
    // paths that return 1.
    std::memcpy(wanted, disk_file, sizeof wanted);
    // A local copy, so load_kind changes only once the diskette is accepted.
    int16_t kind = load_kind;
    if (get_typ(&kind, loaddrive) != 0) {
        std::memcpy(disk_file, wanted, sizeof wanted);
        return 1;
    }
    if (kind != KIND_NONE) {
        if (restore_done == 0) {   // a radio diskette in the middle of a set
            std::memcpy(disk_file, wanted, sizeof wanted);
            return 1;
        }
        load_kind = kind;
        return 0;
    }

    // No data kind was recognised, so the diskette has to prove itself a backup by its
    // identification file.
    std::string id_path = std::string(loaddrive) + "\\" + BACKUP_ID_FILE;
    BackupId id;
    if (backup_read_id(id_path.c_str(), &id) != 0) {
        err_msg("Error opening BACKUPID.@@@, processing cannot continue", 0);
        return 99;
    }
    // Taken over before the number is checked, so a diskette refused below has also set it.
    last_disk = id.last;
    // With 3 expected, diskette 3 moves next_disk to 4; diskette 2 gives the message and 99, and 3
    // is still expected.
    if (id.disk == next_disk) {
        // From the second diskette on the number alone is not enough: the file being restored must
        // open as well, which a diskette 3 lacking that file does not pass. The handle is closed
        // at once, as only the opening counts.
        if (id.disk > 1) {
            uint16_t h = 0;
            if (dos_open(disk_file, DOS_O_READ, &h) != 0) {
                std::snprintf(text, sizeof text, "Wrong diskette #%d inserted. ", id.disk);
                err_msg(text, 0);
                return 99;
            }
            dos_close(h);
        }
        next_disk = static_cast<int16_t>(id.disk + 1);
        return 0;
    }
    std::snprintf(text, sizeof text, "Diskette #%d was inserted instead of #%d", id.disk, next_disk);
    err_msg(text, 0);
    return 99;
}
