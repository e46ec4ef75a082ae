/*
 * Shows the save dialog and copies changed work files over the schedule's own. save_it takes the
 * choice, asks for a name where one is still needed, and for "Save and Continue" calls sav_cont,
 * whose savers run in a fixed order under sav_soft. The bits in exits say which files need
 * writing, schname gives the target paths, and save_stopped makes the later savers return at once
 * when a file was refused. rset_sav may run only after a successful save, because it discards
 * marks.
 */
#include "postbuy/shared/save.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbmemo.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/workcopy.h"

int16_t save_main = 0;

namespace {

// The screen image of a pop-up in the driver's drawing codes: position,
// attribute, a run of one character, or plain characters.
struct Image {
    std::string s;
    void at(int row, int col) {
        s += '\x05';
        s += static_cast<char>(row);
        s += static_cast<char>(col);
    }
    void attr(int a) {
        s += '\x01';
        s += static_cast<char>(a);
    }
    void run(int n, unsigned char ch) {
        s += '\x02';
        s += static_cast<char>(n);
        s += static_cast<char>(ch);
    }
    void text(int row, int col, int a, const char* t) {
        at(row, col);
        attr(a);
        s += t;
    }
};

// The box over rows 11-20, columns 43-77: blank first and last rows, a
// half-block column at each side, a double frame and a blue inside.
std::string box_definition(const char* commands, const char* line1, const char* line2) {
    Image im;
    im.at(11, 43);
    im.attr(0x07);
    im.run(35, ' ');
    for (int r = 12; r <= 19; r++) {
        im.at(r, 43);
        im.attr(0x07);
        im.run(1, 0xDD);
        im.at(r, 77);
        im.run(1, 0xDD);
    }
    // No attribute is added here: the last one in the string is still 0x07, set by the loop. The
    // bottom of the frame relies on 0x0E in the same way.
    im.at(20, 43);
    im.run(35, ' ');
    im.at(12, 44);
    im.attr(0x0E);
    im.run(1, 0xC9);
    im.run(31, 0xCD);
    im.run(1, 0xBB);
    for (int r = 13; r <= 18; r++) {
        im.at(r, 44);
        im.attr(0x0E);
        im.run(1, 0xBA);
        im.attr(0x17);
        im.run(31, ' ');
        im.attr(0x0E);
        im.run(1, 0xBA);
    }
    im.at(19, 44);
    im.run(1, 0xC8);
    im.run(31, 0xCD);
    im.run(1, 0xBC);
    im.text(13, 46, 0x1F, line1);
    if (line2 != nullptr) im.text(14, 46, 0x1F, line2);
    return std::string(commands) + im.s;
}

// Field offsets count from the pop-up's corner at 11,43: row 5 and columns 8 to 26 give row 16,
// columns 51 to 69, one column more at each side than the 17 characters drawn at 52. Moving the
// box means moving both.
std::string save_definition() {
    std::string def = box_definition(
        "PDSAVE,11,43,20,77;HP*,;GDPICKS;GM*,+AWC;GB*,23;GH*,113;HG*,;"
        "FDS&C    ,5,8,5,26;HF*,;FM*,+;FDS&Q   ,6,8,6,22;HF*,;FM*,+;Z",
        "Select type of save desired.", nullptr);
    Image im;
    im.text(16, 52, 0x17, "Save and Continue");
    im.text(17, 52, 0x17, "Save and Quit");
    return def + im.s + ";";
}

std::string name_definition() {
    std::string def = box_definition(
        "PDNAME,11,43,20,77;HP*,;GDNAME ;GM*,+AWC;GB*,23;GH*,113;HG*,;"
        "FDNAME  ,5,14,5,21;HF*,;FM*,+;Z",
        "Enter file name to save this", "schedule to.");
    Image im;
    im.at(16, 56);
    im.attr(0x17);
    im.run(1, ' ');
    im.attr(0x1F);
    im.run(8, ' ');
    im.attr(0x17);
    im.run(1, ' ');
    return def + im.s + ";";
}

void step(int rc, const char* message) {
    if (rc != 0) log_fatal(message, rc);
}

char namebuf[9];

int16_t name_check(FLDDEF** table, int16_t index) {
    return savename_chk(table[index]->buffer);
}

bool blank(const char* t) {
    for (; *t != 0; t++)
        if (*t != ' ') return false;
    return true;
}

// Asks for the schedule's name; false on Alt-F10.
bool ask_name() {
    std::string def = name_definition();
    step(qel("PLMP;", def.data()), "error loading name pop-up, rc = ");
    wr01(schname, 'w', ' ');
    FLDDEF field = {"NAME", namebuf, 9, name_check, 1};
    FLDDEF* table[2] = {&field, nullptr};
    // Editing happens in namebuf, so schname still holds the old name for the comparisons below
    // and is untouched after Alt-F10.
    std::snprintf(namebuf, sizeof namebuf, "%s", schname);
    step(qel("PS$;", "name"), "error selecting name pop-up, rc = ");
    step(qel("GSNAME;FS*,H;"), "error selecting name field, rc = ");
    static const int16_t exit_keys[] = {KEY_ENTER, 0};
    for (;;) {
        int16_t k = 0;
        int rc = kvrform("name", "name", table, &k, 'n', nullptr, exit_keys, ' ');
        if (rc != 0) log_fatal("error in kvrform, (pb17). Rc = ", rc);
        lastkey = k;
        if (k == KEY_ALT_F10) {
            qel("PKname;");
            qel("SR;");
            return false;
        }
        if (k == KEY_F10 || k == KEY_ENTER) {
            // the form checks only a field typed into: a name reached by
            // editing keys alone is checked here
            if (std::strcmp(namebuf, schname) != 0 && savename_chk(namebuf) != 0) continue;
            // A new name needs its own copy of every file, so all four are marked: exits 2 becomes
            // 15. The comparison minds case, so retyping SPRING91 as spring91 marks them as well.
            if (std::strcmp(namebuf, schname) != 0) exits |= 1 | 2 | 4 | 8;
            std::snprintf(schname, LINK_NAMELEN, "%s", namebuf);
            pbflag = 1;
            qel("PKname;");
            qel("SR;");
            return true;
        }
        qel("T200,2;");
    }
}

// Opens a work file that the program does not hold open; true when it did.
bool reopen(dbcfile** work, const char* path, int first, int count, const char* message) {
    int32_t n;
    // A non-null pointer alone is no proof of an open file; dbsize must succeed on it too.
    if (*work != nullptr && dbsize(*work, &n) == 0) return false;
    int rc = pbopen(path, work, first, count);
    if (rc != 0) log_fatal(message, rc);
    return true;
}

void wait_msg(const char* version) {
    set_rtn(version);
    wr01("WAIT", 'r', 'B');
}

}  // namespace

int16_t savename_chk(char* name) {
    if (blank(name)) return 0;
    int16_t rc = fnameck(name);
    if (rc != 0) return rc;
    if (!schname_ok(name)) {
        placecur(1, 0);
        wr25('r', "Invalid filename");
        return 1;
    }
    pbflag = 1;
    qel("FP*,$;", name);
    if (strcasecmp(name, "WORK") == 0) {
        placecur(1, 0);
        wr25('r', "Work is a system used filename. Please enter another name.");
        return 1;
    }
    char path[24];
    pbpath(path, name, "PBH");
    // Only the .PBH file is looked for. The schedule's own name passes in any case, otherwise
    // saving SPRING91 under its own name would be refused.
    if (strcasecmp(name, schname) != 0 && pbexists(path)) {
        placecur(1, 0);
        wr25('r', "File already exists with that name. Please enter another name.");
        return 1;
    }
    cursize(0);
    return 0;
}

int16_t save_it(int16_t* quit) {
    set_rtn("save_it 1.00");
    std::string def = save_definition();
    step(qel("PLMP;", def.data()), "error loading save pop-up, rc = ");
    step(qel("PS$;", "save"), "error selecting save pop-up, rc = ");
    step(qel("GSPICKS;FS*,H;"), "error selecting save choices, rc = ");
    char choice[17] = "";
    int16_t k = 0;
    int rc = kvrcmenu("save", "picks", nullptr, choice, 'n', nullptr, &k, nullptr, 'c');
    if (rc != 0) log_fatal("error in kvrcmenu(), rc = ", rc);
    set_rtn("save_it 1.00");
    lastkey = k;
    *quit = 0;
    if (k == KEY_ALT_F10 || k == KEY_ESC) {
        qel("PKsave;");
        qel("SR;");
        return 0;
    }
    if (strcasecmp(choice, "S&Q") == 0) *quit = 1;
    qel("PKsave;");
    qel("SR;");
    // The name is asked only in mode 2 while pbflag is 0. Cancelling skips the save and leaves
    // exits as it was, so the next save still knows what to write.
    if (mode == 2 && pbflag == 0 && !ask_name()) return 0;
    // a save the disk refused keeps its marks: the next one writes it all
    if (*quit == 0 && sav_cont() == 0) rset_sav();
    return 0;
}

namespace {

// The post-buy file goes first, and its saver is the one that does not test save_stopped. With
// exits at 10 only the spots and match files are written. PBM_DROPPED without bit 8 still leads to
// savepbm, which may have a saved match file to remove.
void write_marked() {
    if (exits & 1) sav_pbh();
    if (exits & 2) sav_pbs();
    if (exits & 4) sav_pbe();
    if (exits & (8 | PBM_DROPPED)) savepbm();
}

}  // namespace

// write returns nothing, so the outcome comes back in save_failed, which has to be cleared
// beforehand. save_soft is lowered right after the call so that later failures are fatal again.
// Calls must not be nested: the inner one would lower save_soft for the outer.
int16_t sav_soft(void (*write)()) {
    save_soft = 1;
    save_failed = 0;
    write();
    save_soft = 0;
    if (save_failed == 0) return 0;
    save_failed = 0;
    qel("T200,2;");
    msg25("Disk full - the schedule was not saved; nothing is lost. Press a key.");
    return 1;
}

int16_t sav_cont() {
    set_rtn("sav_cont 1.00");
    return sav_soft(write_marked);
}

// Assigns exits instead of clearing bits, so other marks, such as the one for estimates, are lost.
// The main program is left with 3, so its next save writes the post-buy and spots files even if
// nothing more is marked.
int16_t rset_sav() {
    if (save_main) {
        set_rtn("rset_sav[YX03A] 1.00");
        exits = 1 | 2;
    } else {
        set_rtn("rset_sav[YX03F - J] 1.00");
        exits = 8;
    }
    return 0;
}

int16_t sav_pbh() {
    wait_msg("sav_pbh 1.00");
    char path[24];
    pbpath(path, schname, "pbh");
    // written whole beside the saved file before it takes its place
    create_pbfile(path);
    write_pbfile(true);
    return 0;
}

namespace {

// The copy of one data file; keep_deleted keeps record numbers (the spots
// and match files point at each other by number).
void save_copy(dbcfile* work, const char* ext, const WorkCopy& c) {
    char named[24];
    pbpath(named, schname, ext);
    copy_work(work, named, c, nullptr);
}

// The main program drops the schedule's copy when its work file was emptied.
void drop_emptied(int16_t* mark, const char* ext) {
    // The mark is cleared even when there is no saved file, so one mark causes at most one
    // deletion. In the invoice programs it is left alone.
    if (!save_main || !*mark) return;
    *mark = 0;
    char named[24];
    pbpath(named, schname, ext);
    if (pbexists(named)) osdelete(named);
}

}  // namespace

int16_t sav_pbs() {
    wait_msg("sav_pbs 1.00");
    // after a file the disk refused, the schedule's other files stay as they are
    if (save_stopped()) return 0;
    drop_emptied(&actdel, "pbs");
    reopen(&pbact, WORK_PBS, ACT_FIRST, ACT_COUNT, "sav_pbs: error in opening .pbs file.");
    // Stays 0 if dbsize fails, which then counts as empty and writes no copy.
    int32_t n = 0;
    dbsize(pbact, &n);
    if (n == 0) return 0;
    // Deleted records are kept: leaving out a deleted record 2 would move spot 3 to number 2, and
    // the match record that names spot 3 would no longer find it.
    static const WorkCopy c = {
        ACT_FIRST, ACT_COUNT, true, "error creating dbc act file.", "error opening dbc act file.",
        "error in getting next record (actfile).", "error in building pbact dbc file.",
        "error closing permanent dbc act's file.",
    };
    save_copy(pbact, "pbs", c);
    return 0;
}

int16_t sav_pbe() {
    wait_msg("sav_pbe 1.10");
    if (save_stopped()) return 0;
    drop_emptied(&estdel, "pbe");
    int32_t n = 0;
    bool opened = false;
    if (pbest == nullptr || dbsize(pbest, &n) != 0) {
        // A pointer that fails with 390 is treated as not open and the work file is tried by name;
        // other codes are fatal.
        if (pbest != nullptr && _dbcerr != 390)
            log_fatal("error in getting .pbe size, _dbcerr =  ", _dbcerr);
        pbest = nullptr;
        if (!pbexists(WORK_PBE)) return 0;
        opened = reopen(&pbest, WORK_PBE, EST_FIRST, EST_COUNT, "sav_pbe: error in opening .pbe file, _dbcerr =  ");
        dbsize(pbest, &n);
    }
    if (n > 0) {
        // Deleted estimates are dropped and the live ones numbered from 1: if record 2 of 3 is
        // deleted, record 3 is saved as 2.
        static const WorkCopy c = {
            EST_FIRST, EST_COUNT, false, "error creating dbc est file.",
            "error opening dbc est file.", "error in getting next record (estfile).",
            "error in building pbest dbc file.", "error closing permanent dbc est's file.",
        };
        save_copy(pbest, "pbe", c);
    }
    // Closes only what this call opened; an estimates file the program already had open stays
    // open. pbest is nulled before the code is tested, so no stale pointer remains.
    if (opened) {
        int rc = dbclose(pbest);
        pbest = nullptr;
        if (rc != 0) log_fatal("error closing work.pbe file.", rc);
    }
    return 0;
}

int16_t savepbm() {
    wait_msg(save_main ? "savepbm 1.01" : "savepbm 1.00");
    if (save_stopped()) return 0;
    if (save_main && !pbexists(WORK_PBM)) {
        // a match file dropped since the schedule was opened leaves it too
        if (exits & PBM_DROPPED) {
            char named[24];
            pbpath(named, schname, "pbm");
            if (pbexists(named)) osdelete(named);
            exits &= static_cast<uint8_t>(~PBM_DROPPED);
        }
        return 0;
    }
    reopen(&fpmtch, WORK_PBM, MTCH_FIRST, MTCH_COUNT, "error re-opening work.pbm.");
    int32_t n = 0;
    dbsize(fpmtch, &n);
    if (n == 0) return 0;
    static const WorkCopy c = {
        MTCH_FIRST, MTCH_COUNT, true, "error creating dbc mat file.", "error opening dbc mat file.",
        "error in getting next record (matfile).", "error in building pbmat dbc file.",
        "error closing permanent dbc mat's file.",
    };
    // the comments go with the records that name them
    char named[24];
    pbpath(named, schname, "pbm");
    copy_match(fpmtch, named, c, nullptr);
    return 0;
}
