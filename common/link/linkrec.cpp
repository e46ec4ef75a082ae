// The link record link.$$$: writing, reading and the main program's start state.
#include "common/link/linkrec.h"

#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "platform/dos/dos.h"

char schname[LINK_NAMELEN];
char linkwhere[LINK_WHERELEN];
int16_t pbflag;
int16_t mode;
int16_t eskape;
int16_t rtgdone;
int16_t rtgflag;
int16_t left;
uint8_t exits;
uint8_t linkrec[LINK_SIZE];

namespace {

// Each offset is the previous one plus that field's size: 0 + 9 = 9, 9 + 11 = 20, then six
// two-byte words up to 32. The single byte at 32 brings the total to LINK_SIZE, 33.
constexpr int OFF_NAME = 0, OFF_WHERE = 9, OFF_PBFLAG = 20, OFF_MODE = 22, OFF_ESKAPE = 24,
              OFF_RTGDONE = 26, OFF_RTGFLAG = 28, OFF_LEFT = 30, OFF_EXITS = 32;

// A text and its NUL into a blank field, cut to the field.
void put_text(uint8_t* field, int len, const char* text) {
    // Stopping at len - 1 keeps room for the NUL: "TOOLONGNAME" in the 9-byte name field becomes
    // "TOOLONGN". A null text is stored as an empty one.
    size_t n = text ? strnlen(text, static_cast<size_t>(len - 1)) : 0;
    std::memcpy(field, text, n);
    field[n] = 0;
}

// Writes the image to link.$$$; a file that cannot be made or written ends the program.
void write_image(const uint8_t* image) {
    uint16_t h = 0;
    int rc = dos_creat(LINK_FILE, 0, &h);
    if (rc != 0) log_fatal("Can not create the link file ", static_cast<int16_t>(rc));
    uint16_t written = 0;
    rc = dos_write(h, image, LINK_SIZE, &written);
    // A write can report success and still store fewer bytes, as on a full disk. That case has no
    // error code of its own, so -1 is logged.
    if (rc != 0 || written != LINK_SIZE) {
        dos_close(h);
        log_fatal("Error in writing linking file ", static_cast<int16_t>(rc != 0 ? rc : -1));
    }
    rc = dos_close(h);
    if (rc != 0) log_fatal("Problem with closing the link file ", static_cast<int16_t>(rc));
}

void begin_write() {
    // Set before anything can fail, so that the error log names this routine.
    set_rtn("wrtlink() 2.00");
    wr01("WAIT", 'r', 'b');
    qel("M-c;");
}

}  // namespace

void link_pack(uint8_t image[LINK_SIZE], const char* name, const char* where, int16_t pb,
               int16_t md, int16_t esk, int16_t done, int16_t rflag, int16_t lft, uint8_t ex) {
    // The blanks must go in first: they fill the bytes behind each NUL, which put_text leaves
    // alone.
    std::memset(image, ' ', LINK_SIZE);
    put_text(image + OFF_NAME, LINK_NAMELEN, name);
    put_text(image + OFF_WHERE, LINK_WHERELEN, where);
    le_put16(image + OFF_PBFLAG, static_cast<uint16_t>(pb));
    le_put16(image + OFF_MODE, static_cast<uint16_t>(md));
    le_put16(image + OFF_ESKAPE, static_cast<uint16_t>(esk));
    le_put16(image + OFF_RTGDONE, static_cast<uint16_t>(done));
    le_put16(image + OFF_RTGFLAG, static_cast<uint16_t>(rflag));
    le_put16(image + OFF_LEFT, static_cast<uint16_t>(lft));
    image[OFF_EXITS] = ex;
}

void link_field(const uint8_t* field, int len, char* out) {
    // The search leaves out the field's last byte, so a field without a NUL yields len - 1
    // characters and the terminator still fits in an output of len bytes.
    const void* nul = std::memchr(field, 0, static_cast<size_t>(len - 1));
    size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : size_t(len - 1);
    std::memcpy(out, field, n);
    out[n] = 0;
}

void wrtlink(const char* where) {
    begin_write();
    link_pack(linkrec, schname, where, pbflag, mode, eskape, rtgdone, rtgflag, left, exits);
    write_image(linkrec);
}

void wrtlink_rtg() {
    begin_write();
    // Local copies are needed because link_pack blanks linkrec before it stores the texts;
    // pointers into linkrec would by then point at blanks.
    char name[LINK_NAMELEN], where[LINK_WHERELEN];
    link_field(linkrec + OFF_NAME, LINK_NAMELEN, name);
    link_field(linkrec + OFF_WHERE, LINK_WHERELEN, where);
    // The writer is the constant ESK_RATINGS; the global eskape keeps the value last read.
    link_pack(linkrec, name, where, pbflag, mode, ESK_RATINGS, rtgdone, rtgflag, left, exits);
    write_image(linkrec);
}

void rdlink() {
    uint16_t h = 0;
    if (dos_open(LINK_FILE, DOS_O_RDWR, &h) != 0) log_fatal("Can not open the link file ", -1);
    // Blanks first: a short read leaves blanks, never what an earlier read left.
    std::memset(linkrec, ' ', LINK_SIZE);
    uint16_t got = 0;
    // The byte count is not treated as an error. After a 3-byte file the words are still blanks
    // and read as 0x2020.
    int rc = dos_read(h, linkrec, LINK_SIZE, &got);
    if (rc != 0) {
        dos_close(h);
        log_fatal("Error in reading linking file ", static_cast<int16_t>(rc));
    }
    rc = dos_close(h);
    if (rc != 0) log_fatal("Problem with closing the link file ", static_cast<int16_t>(rc));

    link_field(linkrec + OFF_NAME, LINK_NAMELEN, schname);
    link_field(linkrec + OFF_WHERE, LINK_WHERELEN, linkwhere);
    pbflag = le_geti16(linkrec + OFF_PBFLAG);
    mode = le_geti16(linkrec + OFF_MODE);
    eskape = le_geti16(linkrec + OFF_ESKAPE);
    rtgdone = le_geti16(linkrec + OFF_RTGDONE);
    rtgflag = le_geti16(linkrec + OFF_RTGFLAG);
    left = le_geti16(linkrec + OFF_LEFT);
    exits = linkrec[OFF_EXITS];
}

void rdlink_rtg() { rdlink(); }

LinkStart link_start(int16_t esk, const char* where, int16_t md, int16_t lft, int16_t state) {
    // Begins with the caller's state, so a where-word without a branch of its own leaves it
    // unchanged.
    LinkStart s{state, false, nullptr, 0};
    auto is = [where](const char* w) { return std::strcmp(where, w) == 0; };
    switch (esk) {
    case ESK_RATINGS:
        s.state = is("reports") ? 100 : 9;
        break;
    case ESK_REPORTS:
        // Mode 5 is tested before the where-word, so even "escape" gives state 1 without a reload.
        if (md == 5) {
            s.state = 1;
        } else if (is("savequit")) {
            s.state = 9;
        } else if (is("escape")) {
            s.reload = true;
            s.state = 8;
        }
        break;
    case ESK_ESTIMATES:
        if (is("savequit") || is("estimates")) {
            s.state = 9;
        } else if (is("spots")) {
            s.reload = true;
            s.state = 8;
        } else if (is("dayparts")) {
            s.reload = true;
            s.state = 7;
        } else if (is("sch_optns")) {
            s.state = 1;
        } else if (is("escape")) {
            // For "escape" the value of left picks the state: 12 and 14 lead to 7, 13 leads to 4.
            // Any other value is a fault, and its break skips the reload request below.
            if (lft == 14 || lft == 12) {
                s.state = 7;
            } else if (lft == 13) {
                s.state = 4;
            } else {
                s.fault = "invalid [left] value in link.$$$";
                s.value = lft;
                break;
            }
            s.reload = true;
        } else {
            s.fault = "invalid  [where] value in link.$$$";
            // The where-word is text and cannot be logged as a number, so the fixed 66 stands in
            // its place; the other two faults log the offending value itself.
            s.value = 66;
        }
        break;
    case ESK_MATCH:
        if (is("savequit")) {
            s.state = 9;
        } else if (is("escape")) {
            s.reload = true;
            s.state = 8;
        }
        break;
    default:
        s.fault = "invalid [eskape] value in link.$$$";
        s.value = esk;
        break;
    }
    return s;
}

void rdlink_main(int16_t* state, void (*reload)()) {
    rdlink();
    LinkStart s = link_start(eskape, linkwhere, mode, left, *state);
    // Faults are dealt with before the reload, so a broken record never starts one.
    if (s.fault) {
        debuglog(s.fault, s.value);
        fatal(66);
    }
    // The reload runs before the new state is stored, so during it *state still holds the caller's
    // old value. A null callback is skipped.
    if (s.reload && reload) reload();
    *state = s.state;
}
