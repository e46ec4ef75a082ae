// The header program's run: start-up, the main loop over the fields, the
// check and the command bar with Process, Modify and Save.
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/buychain.h"
#include "radio/shared/savesched.h"
#include "radio/shared/setupbar.h"
#include "radio/shared/stnformats.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtch/navigate.h"
#include "radio/wdtch/wdtch.h"

namespace {

// Fits hdr_open to the callback of field_after: the context carries the Header, while the common
// block is taken from the global.
bool field_open(int field, void* ctx)
{
    const auto* h = static_cast<const Header*>(ctx);
    return hdr_open(BUYCOMMON, *h, field);
}

int run_field(BuyCommon* b, Header* h)
{
    switch (h->field) {
    case F_SERVICE: return fld_service(b, h);
    case F_MARKET: return fld_market(b, h);
    case F_BOOK: return fld_book(b, h);
    case F_FLIGHT: return fld_flight(b, h);
    case F_UNIT: return fld_unit(b, h);
    case F_AREAS: return fld_areas(b, h);
    case F_PRIMARY: return fld_primary(b, h);
    case F_DEMOS: return fld_demos(b, h);
    case F_BUDGET:
    case F_FREQ:
    case F_REACH:
    case F_GRP:
    case F_CPP: return fld_number(b, h, h->field);
    case F_COUNTY: return fld_county(b, h);
    // The agency, client, brand, campaign and estimate fields end up here.
    default: return fld_text(b, h, h->field);
    }
}

// The areas and county files are worked out before drawing, since hdr_draw only shows what the two
// structures already hold.
void redraw(BuyCommon* b, Header* h)
{
    hdr_areas(b, h, hdr_area_prefix(*b));
    hdr_county_files(b, h);
    hdr_draw(*b, *h);
}

// The fields until Esc or F10.
int main_loop(BuyCommon* b, Header* h)
{
    for (;;) {
        // The current field may have been shut since it was chosen, or may come from hdr_check, so
        // it is tested before it is run.
        if (!hdr_open(*b, *h, h->field))
            h->field = field_after(h->field, CK_DOWN, field_open, h);
        h->key = run_field(b, h);
        if (h->key == CK_ESC || h->key == CK_F10)
            return h->key;
        if (h->key == CK_CTRL_HOME) {
            hdr_reset(b);
            // The emptied header has no market, so an earlier check of one no longer holds.
            h->market_checked = false;
            redraw(b, h);
            h->field = F_SERVICE;
            continue;
        }
        // A key that leads nowhere gives 0, and the same field is run again.
        if (const int next = field_after(h->field, h->key, field_open, h); next != 0)
            h->field = next;
    }
}

void process(BuyCommon* b)
{
    WAITFLAG();
    // The current demo selects the cells hdr_process adds up, so a value outside 1 to 3 falls back
    // to the first.
    if (b->current_demo < 1 || b->current_demo > 3)
        b->current_demo = 1;
    if (!hdr_process(b)) {
        ul_printat("    ", 1, 77, 7);
        return;
    }
    // Follows hdr_process because combos are matched against the call letters it reads.
    hdr_load_combos(b);
    // Without counties the station formats are loaded and program 'd' comes next; with counties
    // program 'b' does, and no formats are loaded here.
    if (b->county_count == 0) {
        load_station_formats(b);
        buy_chain(chain_name('d'));
    } else {
        buy_chain(chain_name('b'));
    }
    ul_printat("    ", 1, 77, 7);
}

}  // namespace

int wdtch_run()
{
    if (buy_start() == BUY_DAMAGED)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    Header h;
    if (b->progress == 0)
        b->progress = 1;
    b->current_program = PRG_WDTCH;
    if (b->start_mode == 1)
        hdr_read_defaults(b);
    // The list must be filled before the lookup and redraw below, both of which search it.
    const int rc = survey_list(b->data_dir, &h.surveys);
    if (rc != 0) {
        MESSAGE((rc == UL_NOFILES ? std::string("There is no survey data present in your system. ")
                                  : ul_errtext(rc)) +
                "Returning to main menu.");
        buy_to_main();
        return 0;
    }
    // A header whose survey is no longer on disk is emptied as a whole instead of being kept in
    // part.
    if (survey_index(h.surveys, b->file_base) < 0)
        hdr_reset(b);
    redraw(b, &h);
    h.field = F_SERVICE;
    for (;;) {
        // Esc leaves for the main menu without saving the defaults; F10 goes on to the check.
        if (main_loop(b, &h) == CK_ESC) {
            WAITFLAG();
            buy_to_main();
            return 0;
        }
        if (const int field = hdr_check(b, &h); field != 0) {
            h.field = field;
            continue;
        }
        // Written only once the check has passed, so an incomplete header does not replace the
        // stored defaults.
        hdr_write_defaults(*b);
        bool modify = false;
        // The bar comes back after Process or Save; only Modify returns to the fields.
        while (!modify) {
            switch (SETUPBAR(b->colour_set, 2, 79, false)) {
            case BAR_PROCESS: process(b); break;
            case BAR_MODIFY: modify = true; break;
            default:
                b->current_program = PRG_WDTCH;
                SAVESCHED();
                break;
            }
        }
        KEYLINE(1);
        h.field = F_SERVICE;
    }
}
