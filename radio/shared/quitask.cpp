// The Alt-F10 question on row 25: No, or Yes and the chain to the radio main
// menu. Keys are read with the console's blocking read: the run-time's
// polling loop would only spin until a key came.
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/shared/wdtstate.h"

namespace {

void answers(bool yes)
{
    ul_printat(" No ", 25, 25, yes ? 4 : 0x40);
    ul_printat(" Yes ", 25, 29, yes ? 0x40 : 4);
}

}  // namespace

bool wdt_answer()
{
    bool yes = false;
    for (;;) {
        answers(yes);
        const int k = con_getkey();
        if (k == CK_TAB || k == CK_SPACE || k == CK_LEFT || k == CK_RIGHT || k == CK_SHIFT_TAB) {
            yes = !yes;
        } else if (k == 'N' || k == 'n') {
            yes = false;
        } else if (k == 'Y' || k == 'y') {
            yes = true;
        } else if (k == CK_ENTER || k == CK_F10) {
            break;
        } else if (k == CK_ESC) {
            yes = false;
            break;
        } else {
            con_tone(200, 2);
        }
    }
    ul_printat(std::string(33, ' '), 25, 1, 0);
    return yes;
}

void QUITASK()
{
    for (int i = 0; i < 16 && con_keyready(); ++i)
        con_getkey();
    ul_printat("Alt-F10: Are you sure ? ", 25, 1, 4);
    con_tone(500, 4);
    const bool yes = wdt_answer();
    if (!yes)
        return;
    const bool visible = con_iscursorvisible();
    ConCell under[4];
    for (int i = 0; i < 4; ++i)
        under[i] = con_get(0, 76 + i);
    con_cursorvisible(false);
    WAITFLAG();
    wdt_to_main();
    // The chain failed (and said so): the program carries on as after No.
    for (int i = 0; i < 4; ++i)
        con_put(0, 76 + i, under[i].ch, under[i].attr);
    con_cursorvisible(visible);
}
