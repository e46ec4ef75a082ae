// The link record link.$$$: what one post-buy program hands the next.
//
// 33 bytes, little-endian:
//    0  9  name     schedule name, NUL, blanks after the NUL
//    9 11  where    where-word (at most 10 characters), NUL, blanks
//   20  2  pbflag   22 2 mode   24 2 eskape   26 2 rtgdone
//   28  2  rtgflag  30 2 left   32 1 exits
#pragma once
#include <cstdint>

constexpr int LINK_SIZE = 33;
constexpr int LINK_NAMELEN = 9;    // with the NUL
constexpr int LINK_WHERELEN = 11;  // with the NUL
constexpr const char* LINK_FILE = "link.$$$";

// Writers (eskape).
enum : int16_t {
    ESK_MAIN = 0, ESK_RATINGS = 1, ESK_REPORTS = 2, ESK_ESTIMATES = 3, ESK_MATCH = 4,
};

// The link words every post-buy program keeps between rdlink and wrtlink.
extern char schname[LINK_NAMELEN];   // schedule name, NUL-terminated
extern int16_t pbflag;
extern int16_t mode;
extern int16_t eskape;
extern int16_t rtgdone;
extern int16_t rtgflag;
extern int16_t left;
extern uint8_t exits;
// The where-word last read.
extern char linkwhere[LINK_WHERELEN];
// The image as last read or written; the ratings collection program keeps
// the whole record in it.
extern uint8_t linkrec[LINK_SIZE];

// ---- codec of the image ----
// Fills the image: blanks, then the name and where-word with their NULs (cut
// to their fields), then the words.
void link_pack(uint8_t image[LINK_SIZE], const char* name, const char* where,
               int16_t pbflag, int16_t mode, int16_t eskape, int16_t rtgdone,
               int16_t rtgflag, int16_t left, uint8_t exits);
// Copies a text field of the image up to its NUL, never past the field:
// `out` gets at most len - 1 characters and a NUL.
void link_field(const uint8_t* field, int len, char* out);

// ---- writing ----
// Writes link.$$$ from the globals with the where-word. A file that cannot be
// created or written is logged and ends the program through fatal.
void wrtlink(const char* where);
// The ratings collection program's: writes `linkrec` back with name and
// where-word as read, eskape 1, rtgdone and the other words from the globals.
void wrtlink_rtg();

// ---- reading ----
// Fills the globals from link.$$$ (the image is blanked before the read; a
// short read is accepted). Open, read or close failures end through fatal.
void rdlink();
// The ratings collection program's: the same into `linkrec`.
void rdlink_rtg();

// The main program's: rdlink, then the start state. `state` holds the state
// before the call and gets the start state; `reload` is the main program's
// reload (set its flag, rebuild the lists from the work file), called when the
// choice asks for it. A broken record ends through fatal with 66.
void rdlink_main(int16_t* state, void (*reload)());

// The start-state choice itself, without side effects.
struct LinkStart {
    int16_t state;        // the start state (`state` unchanged when no row matched)
    bool reload;          // reload before entering it
    const char* fault;    // null, or the message to log before fatal 66
    int16_t value;        // the value logged with the fault
};
LinkStart link_start(int16_t eskape, const char* where, int16_t mode, int16_t left, int16_t state);
