// The planner header's run: start-up, the field loop, the check, the
// defaults file and the chain to the program chosen on the planner menu.
#include <string>

#include "formats/dosfile.h"
#include "planner/shared/planchain.h"
#include "planner/wdtph/defheadp.h"
#include "planner/wdtph/wdtph.h"
#include "platform/console/keycodes.h"
#include "radio/shared/catalogue.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Takes the header screen from start-up to the next program. wdtph_run restores the saved header,
// and field_loop then runs one field editor after another, chosen by h->field, until Esc or F10.
// F10 leads through ph_check, the defaults file and ph_process; a failed check or an unreadable
// survey sets h.field and goes back into the loop.
int run_field(PlanCommon* c, PlanHeader* h)
{
    switch (h->field) {
    case PF_SERVICE: return ph_service(c, h);
    case PF_MARKET: return ph_market(c, h);
    case PF_BOOKS: return ph_books_field(c, h);
    case PF_STATS: return ph_stats(c, h);
    default: return ph_demos(c, h);
    }
}

// The fields until Esc or F10.
int field_loop(PlanCommon* c, PlanHeader* h)
{
    for (;;) {
        const int key = run_field(c, h);
        if (key == CK_ESC || key == CK_F10)
            return key;
        // ph_reset leaves the station selection and the PlanHeader alone, so both are put right
        // here before the redraw.
        if (key == CK_CTRL_HOME) {
            ph_reset(c);
            c->n_selected = 0;
            h->market_checked = false;
            ph_draw(*c);
            h->field = PF_SERVICE;
            continue;
        }
        h->field = ph_next_field(h->field, key);
    }
}

void read_defaults(PlanCommon* c)
{
    const std::string path = c->data_dir + DEFHEADP_FILE;
    std::vector<uint8_t> bytes;
    // A file that is missing, unreadable or not decodable ends as zero books, which makes
    // wdtph_run reset the whole header.
    if (!FNEXIST(path) || fmt_read_file(path.c_str(), &bytes) != 0 || !defheadp_decode(bytes, c))
        c->book_count = 0;
    // Unused slots hold eight blanks, the length of a base name such as 033SP88N.
    for (int n = c->book_count + 1; n <= PLAN_MAXBOOKS; ++n)
        c->book_files[static_cast<size_t>(n)] = std::string(8, ' ');
}

[[noreturn]] void back_to_menu(PlanCommon* c)
{
    c->chosen_program = c->prev_program;
    plan_chain(plan_program_file(0));
}

}  // namespace

int wdtph_run()
{
    plan_start();
    PlanCommon* c = &PLANCOMMON;
    if (c->current_demo == 0)
        c->current_demo = 1;
    read_defaults(c);
    PlanHeader h;
    if (const int rc = survey_list(c->data_dir, &h.surveys); rc != 0) {
        MESSAGE((rc == UL_NOFILES ? std::string("There is no survey data present in your system.  ")
                                  : ul_errtext(rc) + " ") +
                "Returning to main menu.");
        back_to_menu(c);
    }
    // One book without a survey drops the complete restored header, not just that book; so does an
    // empty book list.
    bool kept = c->book_count > 0;
    for (int n = 1; n <= c->book_count; ++n)
        kept = kept && survey_index(h.surveys, c->book_files[static_cast<size_t>(n)]) >= 0;
    if (!kept)
        ph_reset(c);
    ph_draw(*c);
    for (;;) {
        if (field_loop(c, &h) == CK_ESC) {
            WAITFLAG();
            back_to_menu(c);
        }
        if (const int field = ph_check(c, h); field != 0) {
            h.field = field;
            continue;
        }
        WAITFLAG();
        // The defaults are written before processing, so the entries are kept even when the
        // reference book is refused. A failed write shows a message and the run goes on.
        const std::string path = c->data_dir + DEFHEADP_FILE;
        if (fmt_write_file(path.c_str(), defheadp_encode(*c)) != 0)
            MESSAGE("The header defaults could not be written to " + path + ".");
        if (!ph_process(c)) {
            ul_printat("    ", 1, 77, 7);
            h.field = PF_BOOKS;
            continue;
        }
        // This program's own number would chain back to this screen, so it is replaced by 0, the
        // number back_to_menu uses.
        const int chosen = c->chosen_program;
        plan_chain(plan_program_file(chosen == PLN_WDTPH ? 0 : chosen));
    }
}
