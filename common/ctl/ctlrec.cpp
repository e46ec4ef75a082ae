/*
 * Reads the client control file for two purposes: set_prn passes its codes to the printer the
 * caller has opened, and ctlpath copies out the data path and load drive. Each opens, reads and
 * closes the file for itself and leaves the splitting into fields to ctl_parse. On a bad file
 * set_prn logs and calls fatal, while ctlpath returns a code.
 */
#include "common/ctl/ctlrec.h"

#include <cstring>

#include "common/screen/elog.h"
#include "formats/ctlfile.h"
#include "platform/dos/dos.h"

int16_t prn_handle = -1;
char ctl_datapath[13] = "";
char ctl_loaddrive[3] = "";

namespace {

uint8_t ctl_buffer[80];   // the record as set_prn read it last

// One printer control byte; false when the write fails.
bool send(uint8_t code) {
    // A DOS write can report success and still take no byte, so the count is checked too.
    uint16_t written = 0;
    return dos_write(static_cast<uint16_t>(prn_handle), &code, 1, &written) == 0 && written == 1;
}

}  // namespace

int set_prn(int16_t* ffcode, int16_t* lines) {
    set_rtn("set_prn 0.01");
    uint16_t h = 0;
    if (dos_open(CTL_PATH, DOS_O_READ, &h) != 0) {
        debuglog("System can't locate \\kvrmenu\\client.ctl file ", -1);
        fatal(-1);
    }
    memset(ctl_buffer, 0, sizeof ctl_buffer);
    uint16_t got = 0;
    // An empty file gives 0 and a failed read -1; both count as corrupt, and the value goes to the
    // log and to fatal.
    int result = dos_read(h, ctl_buffer, sizeof ctl_buffer, &got) == 0 ? got : -1;
    if (result <= 0) {
        dos_close(h);
        debuglog("Client.ctl file is corrupt. ", static_cast<int16_t>(result));
        fatal(static_cast<int16_t>(result));
    }
    if (dos_close(h) != 0) {
        debuglog("Client.ctl file didnt close. ", -1);
        fatal(-1);
    }
    // Codes beyond the end of a short file read as blanks, that is 0.
    CtlView v = ctl_parse(ctl_buffer, got);
    *lines = static_cast<int16_t>(v.lines);
    if (!send(static_cast<uint8_t>(v.cpi))) return 1;
    *ffcode = static_cast<int16_t>(v.ffeed);
    if (!send(static_cast<uint8_t>(v.lpi))) return 1;
    if (!send(static_cast<uint8_t>(v.lpi2))) return 1;
    return 0;
}

int ctlpath() {
    uint16_t h = 0;
    if (dos_open(CTL_PATH, DOS_O_READ, &h) != 0) {
        debuglog("Client.ctl not found ", 0);
        return 1;
    }
    uint8_t rec[CTL_LEN] = {};
    uint16_t got = 0;
    if (dos_read(h, rec, CTL_LEN, &got) != 0) {
        dos_close(h);
        return 2;
    }
    if (dos_close(h) != 0) return 3;
    CtlView v = ctl_parse(rec, got);
    memcpy(ctl_datapath, v.datapath, sizeof ctl_datapath);
    memcpy(ctl_loaddrive, v.loaddrive, sizeof ctl_loaddrive);
    return 0;
}
