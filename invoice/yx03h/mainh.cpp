// The invoice totals program: its state table over the two screens.
#include <cstring>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/msgline.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/yx03h/invtot.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Marks a row and screen that do not belong together. Being above 99 it also ends the loop, and
// the switch then reports it.
constexpr int16_t kError = 999;

// state := kTable[row][screen]; screen 0 the list, 1 the totals.
const int16_t kTable[7][9] = {
    {0, 1, kError, kError, kError, kError, kError, kError, kError},
    {99, 99, kError, kError, kError, kError, kError, kError, kError},
    {111, 0, kError, kError, kError, kError, kError, kError, kError},
    {1, 2, kError, kError, kError, kError, kError, kError, kError},
    {kError, 111, kError, kError, kError, kError, kError, kError, kError},
    {kError, 120, kError, kError, kError, kError, kError, kError, kError},
    {kError, kError, kError, kError, kError, kError, kError, kError, kError},
};

// Logs _dbcerr with the caller's message and ends the program with code 1, so main_h can use the
// handles unchecked.
void open_or_die(const char* path, dbcfile** h, int first, int count, const char* message) {
    if (pbopen(path, h, first, count) != 0) {
        debuglog(message, _dbcerr);
        fatal(1);
    }
}

}  // namespace

// Opens the three work files, reads the mail block and runs the screens until the state reaches 99
// or more; then it sends the block back and closes the files.
void main_h() {
    set_rtn("main_h 0.02");
    open_or_die(WORK_PBS, &pbact, ACT_FIRST, ACT_COUNT, "main_h: error in opening .pbs file, _dbcerr =  ");
    open_or_die(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT, "main_h: error in opening .pbm file, _dbcerr =  ");
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) {
        debuglog("main_h: error in opening work.pmx file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    mail_copy_in();
    // An invoice already named in the mail block skips the list and opens on its totals.
    int16_t state = std::strcmp(mail.nextsel, "from yx03g") == 0 ? 1 : 0;
    while (state < 99) {
        wr01("WAIT", 'r', 'b');
        wr25(' ', "");
        if (state != 0 && state != 1) log_fatal("main_h: hit the DEFAULT in the case.", 0);
        const int16_t screen = state == 0 ? toggle() : invtot();
        // The screen returns its column and leaves the row in act_row. A choice in the list sets
        // row 3 and returns 0, giving state 1; Esc on the totals sets row 2 and returns 1, giving
        // state 0; Esc on the list gives 111 and ends the loop.
        state = kTable[act_row][screen];
    }
    switch (state) {
    case 99:
    case 111:
    case 120: {
        // A copy, so that the word passed on does not point into the mail block itself.
        char next[sizeof mail.nextsel];
        std::memcpy(next, mail.nextsel, sizeof next);
        mail_copy_out(state, next, true);
        break;
    }
    case kError:
        log_fatal("error in state table selection - NV.", 99);
    default:
        log_fatal("main_h: hit the DEFAULT in the case.", 0);
    }
    // Error 1590 from the index, and 390 from the two data files below, are let pass; other close
    // errors end the program.
    if (fpmtchx && dbiclose(fpmtchx) != 0 && _dbcerr != 1590) {
        debuglog("main_h: error in closing .pbx file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (fpmtch && dbclose(fpmtch) != 0 && _dbcerr != 390) {
        debuglog("main_h: error in closing .pbm file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (pbact && dbclose(pbact) != 0 && _dbcerr != 390) {
        debuglog("main_h: error in closing .pbs file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    fpmtchx = nullptr;
    fpmtch = nullptr;
    pbact = nullptr;
}
