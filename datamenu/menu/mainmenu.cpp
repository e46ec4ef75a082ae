// The main menu (state 0) and the free-space line under it (state 3).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/disk/getdisk.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"

namespace {

// Shows the main menu and turns the chosen entry into menu_action, which decides the next state.
// dsp_menu first reads the control file and asks for the control screen if that fails; otherwise
// it loops on kvrcmenu, answering the free-space entry in place through disk_use. Entries that
// work on data pass through choose_datatype, which leaves the kind in datatype, or sets
// menu_action itself when there is none to use.
const char notice[] = "Choose with the arrow keys, then press F10.";

// The longest free-space line; its clearing covers it whole.
constexpr int SPACE_WIDTH = 50;

// The kinds of data by their bit, in the order of the pop-up.
const char* const kind_names[] = {"KVR", "ARBTV", "SGT", "BIRCH", "B_QUAL", "ARBRAD"};

// A red message on line 25 after the error tone, a key, the line cleared.
void refuse(const char* text) {
    qel("T200,2;");
    wr25('r', text);
    rdcon();
    wr25(' ', " ");
}

// The data type for a choice that needs one: true when one was found.
bool choose_datatype(int choice) {
    datacount = whatdata(&datamask);
    if (datacount == 0) {
        refuse(choice == 3   ? "There are no names or codes to view.  Press any key."
               : choice == 4 ? "There are no files to view.  Press any key."
                             : "There are no files to delete.  Press any key.");
        menu_action = ACT_MAIN;
        return false;
    }
    if (datacount > 1) {
        pickdata(datatype, static_cast<int16_t>(choice), datamask);
        if (std::strcmp(datatype, " ") == 0) {
            // esc_af10 gives ACT_BACK for Esc, changed here to ACT_MAIN; Alt-F10 keeps ACT_QUIT.
            if (esc_af10(&menu_action) && menu_action == ACT_BACK) menu_action = ACT_MAIN;
            return false;
        }
        return true;
    }
    // One bit is set here, so one name is copied: a mask of 0x08 matches bit 3, BIRCH.
    for (int bit = 0; bit < 6; ++bit)
        if (datamask & (1 << bit)) std::snprintf(datatype, sizeof datatype, "%s", kind_names[bit]);
    return true;
}

}  // namespace

int16_t dsp_menu() {
    set_rtn("dsp_menu 3.02");
    int rc = qel("R;PLD,yxmnu01.pnl;");
    if (rc != 0) {
        debugmsg("PLM error = ", static_cast<int16_t>(rc));
        mrexit(99);
    }
    qel("M-c;");
    // The notice shows once: clearing the flag keeps it off later visits unless something sets it
    // again, and the cursor starts on ACT00.
    if (notice_pending) {
        wrt_msg(19, 24, 23, notice);
        notice_pending = 0;
        std::strcpy(menu_field, "ACT00");
    }
    int16_t corrupt = 0;
    if (read_ctl(&corrupt) != 0 || corrupt != 0) {
        menu_action = ACT_CONTROL;
        return ST_MAIN;
    }

    char choice[42] = "";
    for (;;) {
        rc = kvrcmenu("yxmnu01", "actions", menu_field, choice, 'o', nullptr, &lastkey, nullptr, ' ');
        if (rc != 0) {
            debugmsg("kvrcmenu error = ", static_cast<int16_t>(rc));
            mrexit(99);
        }
        if (esc_af10(&menu_action)) return ST_MAIN;
        std::snprintf(menu_field, sizeof menu_field, "%s", choice);
        // ACT02 stays in the loop; any other choice leaves it, with menu_field keeping the entry
        // for the next visit.
        if (std::strcmp(menu_field, "ACT02") != 0) break;
        wrt_msg(19, 24, 23, std::string(sizeof notice - 1, ' ').c_str());
        disk_use();
    }

    wrt_msg(20, 3, 31, std::string(SPACE_WIDTH, ' ').c_str());
    // Skips the letters ACT, so ACT06 gives 6.
    int choice_number = std::atoi(menu_field + 3);
    std::memset(datatype, ' ', 10);
    datatype[10] = '\0';
    switch (choice_number) {
    case 0: menu_action = ACT_APPS; break;
    case 1: menu_action = ACT_LOAD; break;
    case 5: menu_action = ACT_CONTROL; break;
    case 7: menu_action = ACT_QUIT; break;
    case 6:
        if (optical_path) {
            refuse("Files can not be deleted from optical disk. Press any key.");
            menu_action = ACT_MAIN;
            break;
        }
        [[fallthrough]];
    case 3:
    case 4:
        // On false, choose_datatype has already set menu_action, so it must not be overwritten
        // here.
        if (choose_datatype(choice_number))
            menu_action = choice_number == 3 ? ACT_NAMES : choice_number == 4 ? ACT_FILES : ACT_DELETE;
        break;
    default: menu_action = ACT_QUIT; break;
    }
    wr01("WAIT", 'r', 'b');
    return ST_MAIN;
}

int16_t disk_use() {
    set_rtn("disk_use 1.00");
    int32_t bytes = 0;
    int16_t percent = 0;
    char text[80];
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(datapath[0])));
    // The letter A is 65, so C gives drive number 3. percent is a whole number, so 37 prints as
    // 37.0.
    if (GETDISK(drive - 64, &bytes, &percent) == 0)
        std::snprintf(text, sizeof text, " %ld bytes free    %4.1f percent disk free", static_cast<long>(bytes),
                      static_cast<double>(percent));
    else
        std::snprintf(text, sizeof text, " Drive %c: is not available.", drive);
    // Blanks out a WAIT that an earlier wr01 call may have left.
    wr01("    ", ' ', ' ');
    wrt_msg(20, 3, 31, text);
    return ST_SPACE;
}
