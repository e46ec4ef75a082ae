// READCTL: the installation settings the planner takes from client.ctl.
#include "formats/ctlfile.h"
#include "planner/wdtpa/wdtpa.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/radioctl.h"
#include "radio/shared/userlib.h"

const char* const ENTER_SIGN = "\x11\xC4\xC4\xD9";

void plan_ctl(const std::string& line, bool marker, PlanCommon* c)
{
    const RadioCtl ctl = radio_ctl(line);
    // `marker` only picks the directory on the configured drive; the other settings do not depend
    // on it.
    c->data_dir = ctl.data_drive + (marker ? "\\velmor\\surveys\\" : "\\wdtdata\\");
    c->printer_start_code = static_cast<int16_t>(ctl.start_code);
    c->printer_end_code = static_cast<int16_t>(ctl.end_code);
    c->page_eject_code = static_cast<int16_t>(ctl.eject_code);
    c->colour_set = static_cast<int16_t>(ctl.colour_set);
}

// Returns false only after Enter has acknowledged the missing file, leaving PLANCOMMON unchanged.
bool READCTL()
{
    CtlView view;
    if (ctl_read(CTL_PATH, &view) != 0) {
        ul_printat("Configuration file is missing! Call for help.", 25, 1, 4);
        con_tone(500, 4);
        ul_printat(std::string("Press ") + ENTER_SIGN + " to continue.", 25, 59, 14);
        // Drops up to 16 keys typed ahead, so that an earlier Enter does not dismiss the message
        // unread.
        for (int i = 0; i < 16 && con_keyready(); ++i)
            con_getkey();
        while (con_getkey() != CK_ENTER) {
        }
        return false;
    }
    // The line is copied by its length, and the presence of the file 0.0 serves as the marker.
    plan_ctl(std::string(view.columns, view.length), FNEXIST("0.0"), &PLANCOMMON);
    return true;
}
