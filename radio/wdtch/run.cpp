// The header program's run: start-up, the main loop over the fields, the
// check and the command bar with Process, Modify and Save.
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/buychain.h"
#include "radio/shared/savesched.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtch/navigate.h"
#include "radio/wdtch/wdtch.h"

namespace {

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
    default: return fld_text(b, h, h->field);
    }
}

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
        if (!hdr_open(*b, *h, h->field))
            h->field = field_after(h->field, CK_DOWN, field_open, h);
        h->key = run_field(b, h);
        if (h->key == CK_ESC || h->key == CK_F10)
            return h->key;
        if (h->key == CK_CTRL_HOME) {
            hdr_reset(b);
            h->market_checked = false;
            redraw(b, h);
            h->field = F_SERVICE;
            continue;
        }
        if (const int next = field_after(h->field, h->key, field_open, h); next != 0)
            h->field = next;
    }
}

// The bar's choice: 0 Process, 1 Modify, 2 Save.
int command_bar(const BuyCommon& b)
{
    KEYLINE(0);
    OPENWIN(15, 20, 2, 22, 79, 2, 0);
    static const char* const labels[] = {" Process ", " Modify ", " Save "};
    static const int columns[] = {8, 34, 66};
    int choice = 0;
    for (;;) {
        for (int i = 0; i < 3; ++i)
            ul_printat(labels[i], 21, columns[i], i == choice ? hdr_high(b) : 15);
        const int key = con_getkey();
        if (key == 'P' || key == 'p')
            choice = 0;
        else if (key == 'M' || key == 'm')
            choice = 1;
        else if (key == 'S' || key == 's')
            choice = 2;
        else if (key == CK_SPACE || key == CK_RIGHT)
            choice = (choice + 1) % 3;
        else if (key == CK_LEFT)
            choice = (choice + 2) % 3;
        else if (key == CK_ENTER || key == CK_F10)
            break;
        else if (key == CK_ESC) {
            choice = 1;
            break;
        } else if (key == CK_ALT_F10)
            QUITASK();
        else
            con_tone(200, 2);
    }
    CLOSEWIN();
    ul_printat(std::string(78, ' '), 22, 2, 7);
    return choice;
}

void process(BuyCommon* b)
{
    WAITFLAG();
    if (b->current_demo < 1 || b->current_demo > 3)
        b->current_demo = 1;
    hdr_process(b);
    hdr_load_combos(b);
    if (b->county_count == 0) {
        hdr_load_formats(b);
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
    const int rc = survey_list(b->data_dir, &h.surveys);
    if (rc != 0) {
        MESSAGE((rc == UL_NOFILES ? std::string("There is no survey data present in your system. ")
                                  : ul_errtext(rc)) +
                "Returning to main menu.");
        buy_to_main();
        return 0;
    }
    if (survey_index(h.surveys, b->file_base) < 0)
        hdr_reset(b);
    redraw(b, &h);
    h.field = F_SERVICE;
    for (;;) {
        if (main_loop(b, &h) == CK_ESC) {
            WAITFLAG();
            buy_to_main();
            return 0;
        }
        if (const int field = hdr_check(b, &h); field != 0) {
            h.field = field;
            continue;
        }
        hdr_write_defaults(*b);
        bool modify = false;
        while (!modify) {
            switch (command_bar(*b)) {
            case 0: process(b); break;
            case 1: modify = true; break;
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
