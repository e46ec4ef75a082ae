// The mail block that the match menu lends to each invoice program it starts,
// and the start of those programs.
//
// The parent lays out, in memory lent to the child (platform/dos/lend.h), a
// header of its own (magic word "KVRMAIL", version, block size), the 241-byte
// block, the link record, reca, recb, recc, recz and flat copies of the
// station, daypart and flight lists. The block's address fields hold offsets
// of those in the lent memory. The child gets the block's offset as its one
// argument, checks everything it will follow before it reads, builds its own
// copies and writes back only the block and the link record.
#pragma once
#include <cstdint>

constexpr int MAIL_LEN = 241;

struct mailblk {
    int16_t retcode;        // 99, 111 or 120, left by the child
    int16_t mtchdone;
    char reserved[8];       // [0] MAIL_SETUP_DUE: the printer's set-up codes are not sent yet
    uint32_t stnhead;       // offsets in the lent memory
    char nextsel[25];       // NUL-terminated
    char mtchview[10];
    uint32_t recnr;
    char stncode[5];
    char invkey[19];
    char schname[10];       // NUL-terminated
    char fltdates[19];
    char mktname[26];
    char brand[25];
    char agency[25];
    char client[25];
    uint32_t linkp;
    int16_t ffeed;
    int16_t plines;
    uint32_t dpthead;
    uint32_t flthead;
    uint32_t recap;
    uint32_t recbp;
    uint32_t reccp;
    uint32_t reczp;
};

void put_mailblk(const mailblk& m, uint8_t* out);
void get_mailblk(const uint8_t* in, mailblk* m);
// 241 blanks.
void blank_mail(mailblk* m);

// reserved[0] while the printer was not ready when the match menu started:
// the first printout sends the set-up codes of the control record.
constexpr char MAIL_SETUP_DUE = 'P';

// Result codes a child leaves.
enum : int16_t { MAIL_LEAVE = 99, MAIL_NEXT = 111, MAIL_SAVED = 120 };

// The program's working copy.
extern mailblk mail;

// ---- the parent ----
// Lends fresh memory holding the link record (built from the link words), the
// four header records and the three lists, and sets their offsets in `mail`.
// A failure is logged and ends the program through fatal.
void mail_lend();
// Copies a block into the shared copy (parent) or back into the parent's
// block (child).
void put_mail(const mailblk& block);
// The reverse. In the parent only a result code of 99, 111 or 120, a
// NUL-terminated nextsel and a schedule name that passes the name check are
// taken back; what fails keeps the value that was sent. The link record's
// pbflag (0 or 1) and exits become the parent's.
void get_mail(mailblk* block);
// Starts the program with the block's offset as its argument and waits. Its
// exit code; a child ended by a signal counts as 99, as a fatal end does.
int fork_program(const char* name);
// The parent's entry: its pool, the screen driver, then `mom`.
void parent_main(void (*mom)());

// ---- the children ----
struct ChildProgram {
    int pool_blocks;          // 50 in yx03g, 128 in the others
    uint16_t work;            // qel_work: 6960 in yx03g, 8700 in the others
    void (*main_routine)();
};
// The children's entry: the pool, the lent block (a bad argument, a block
// that is not there or not whole, an offset outside it: error log and exit 99,
// nothing written), the screen driver, then the program; exit 0 after it.
[[noreturn]] void child_main(int argc, char** argv, const ChildProgram& program);
// Copy-in: the block into `mail`, the lists into fresh stnhead, dpthead and
// flthead, the schedule name, exits, pbflag and mode from the link record,
// reca, recb, recc and recz.
void mail_copy_in();
// Copy-out at the child's end: the result, and for 111 and 120 (or with
// `with_link`) the next-selection word, pbflag, exits and the schedule name
// into the block and the link record; then the block goes back.
void mail_copy_out(int16_t retcode, const char* nextsel, bool with_link);

// The checks of the child, without the process: 0 when the lent memory holds
// a whole block at `offset` whose every offset can be followed.
int mail_check(const uint8_t* base, uint32_t size, uint32_t offset);
// The lent memory as it stands, its size and the block's offset (tests).
uint8_t* mail_memory(uint32_t* size, uint32_t* block);
