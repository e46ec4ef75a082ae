/*
 * Runs the program as a loop over handlers picked by state number. A handler leaves a table row in
 * the shared variable row and returns its result; next_state turns the two into the next state.
 * Numbers below 99 go on, 99, 111 and 120 end the program with different mail to the caller, and
 * 999 is a fatal error. The work files are open for the whole loop.
 */
#include "invoice/yx03g/invmat.h"

#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "invoice/shared/mail.h"
#include "invoice/yx03g/automatch.h"
#include "invoice/yx03g/matched.h"
#include "invoice/yx03g/status.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

int16_t row = 0;
int16_t result = 0;
int16_t came_from = 0;
char choice[81] = "";
int16_t key = 0;
int16_t to_match = 0;
LLSTHEAD* inv_lst = nullptr;

namespace {

constexpr int16_t NV = 999;
// Indexed by row, then by the handler's result. When mat_spots returns 7 with row 2, T[2][7] = 2
// runs proces_inv; with row 5 it gives 111 and the loop ends.
constexpr int16_t T[8][9] = {
    {0, 1, 2, NV, NV, NV, 6, 7, NV},
    {99, NV, 99, NV, NV, NV, 99, 99, NV},
    {111, NV, 0, NV, NV, NV, 2, 2, NV},
    {1, 2, 6, NV, NV, NV, 8, 8, NV},
    {NV, NV, NV, NV, NV, NV, 2, 2, NV},
    {NV, NV, 7, NV, NV, NV, 111, 111, NV},
    {NV, NV, 0, NV, NV, NV, 7, 6, NV},
    {NV, NV, 120, NV, NV, NV, 120, 120, NV},
};

using Handler = int16_t (*)();
constexpr Handler handlers[9] = {toggle, countdwn, proces_inv, nullptr, nullptr, nullptr, not_mat, mat_spots, nullptr};

// A fatal end removes the matching indexes too.
int eoj_match(int16_t code) {
    mtch_ndx_drop();
    return eoj_pr(code);
}

void open_files() {
    if (pbopen(WORK_PBS, &pbact, ACT_FIRST, ACT_COUNT) != 0) log_fatal("invmat: error in opening .pbs file, _dbcerr =  ", 1);
    if (pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT) != 0) log_fatal("toggle: error in opening .pbm file, _dbcerr =  ", 1);
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) log_fatal("toggle: error in opening work.pmx file, _dbcerr =  ", 1);
}

void close_files() {
    // Handles that are null are skipped and closed ones are cleared. A close that fails with
    // _dbcerr 390 is let pass, as is 1590 for the index.
    if (pbact && dbclose(pbact) != 0 && _dbcerr != 390) log_fatal("invmat: error in closing .pbs file, _dbcerr =  ", 1);
    pbact = nullptr;
    if (fpmtch && dbclose(fpmtch) != 0 && _dbcerr != 390) log_fatal("invmat: error in closing .pbm file, _dbcerr =  ", 1);
    fpmtch = nullptr;
    if (fpmtchx && dbiclose(fpmtchx) != 0 && _dbcerr != 1590)
        log_fatal("inv_mat: error in closing .pbx file, _dbcerr =  ", 1);
    fpmtchx = nullptr;
}

}  // namespace

int16_t next_state(int16_t r, int16_t res) {
    // Values outside the table count as a missing transition instead of reading past the array.
    if (r < 0 || r > 7 || res < 0 || res > 8) return NV;
    return T[r][res];
}

void invmat() {
    set_rtn("INVMAT 0.03");
    set_eoj(eoj_match);
    open_files();
    mail_copy_in();
    mail.mtchdone = 0;
    int16_t state = 0;
    if (std::strncmp(mail.nextsel, "esc back", 8) == 0) {
        // This start bypasses toggle and goes straight to not_mat, so the invoice list is built
        // here first.
        bld_list();
        state = 6;
    }
    while (state < 99) {
        curr_state = state;
        wr01("WAIT", 'r', 'b');
        qel("BP24,0,24,79, ;");
        const Handler h = state >= 0 && state < 9 ? handlers[state] : nullptr;
        if (!h) {
            state = NV;
            break;
        }
        // The handler must finish before row is read, because it sets row; calling it inside the
        // argument list would leave that order open.
        const int16_t r = h();
        state = next_state(row, r);
    }
    // The handlers have put their own names in place, so the name is set again for the errors
    // below.
    set_rtn("INVMAT 0.03");
    if (state == 99) {
        mail_copy_out(MAIL_LEAVE, nullptr, true);
    } else if (state == 111 || state == 120) {
        char word[25];
        std::snprintf(word, sizeof word, "%.24s", choice);
        mail_copy_out(state, word, true);
    } else if (state == NV) {
        log_fatal("error in state table selection - NV.", 99);
    } else {
        log_fatal("invmat: hit the DEFAULT in the case.", 0);
    }
    close_files();
}
