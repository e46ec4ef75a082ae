// The application menu (state 6): the titles of yex.app; the chosen line's
// number becomes the exit code, for the batch procedure that started menu.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"
#include "formats/dosfile.h"
#include "formats/textfile.h"

namespace {

// The number of the current field (FLD01 is 1), 0 when it has none.
int current_field() {
    // Starts empty, so a query that writes nothing gives 0; "FLD07" gives 7.
    char name[42] = "";
    qel("FQ*;", name);
    return std::strncmp(name, "FLD", 3) == 0 ? std::atoi(name + 3) : 0;
}

void edge(const char* text) {
    qel("T200,2;");
    wr25('w', text);
}

}  // namespace

// Returns the number of titles stored, or -1 when the file cannot be read. An empty file gives 0,
// and slots past the count are not written.
int app_titles(const char* path, char slots[APP_SLOTS][32]) {
    std::vector<uint8_t> bytes;
    if (fmt_read_file(path, &bytes) != 0) return -1;
    size_t pos = 0;
    std::string line;
    int count = 0;
    // titles past the twelfth have no slot, and a title is cut to its field
    while (count < APP_SLOTS && text_getline(bytes, &pos, 77, &line)) {
        char* slot = slots[count++];
        std::memset(slot, ' ', 31);
        slot[31] = '\0';
        size_t len = line.size() < 31 ? line.size() : 31;
        // Centres the title in 31 columns: a length of 10 starts at (32 - 10) / 2 = 11, a length
        // of 31 at 0. With len held to 31 the text never reaches the terminator in slot[31].
        std::memcpy(slot + (32 - len) / 2, line.data(), len);
    }
    return count;
}

// Each return gives ST_APPS, after an error as after Esc. menu_action is set first so that the
// early returns leave a defined value in it too.
int16_t app_menu() {
    set_rtn("app_menu 1.00");
    menu_action = ACT_BACK;
    int rc = qel("R;");
    if (rc != 0) {
        debuglog("APP_MENU(): QEL reset error.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    rc = qel("PLD,yxmnu07.pnl;");
    if (rc != 0) {
        debuglog("APP_MENU(): PLM error while loading panel.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    rc = qel("GSchoose;GM*,+abw;");
    if (rc != 0) {
        debugmsg("GS error = ", static_cast<int16_t>(rc));
        return ST_APPS;
    }

    char slots[APP_SLOTS][32];
    int count = app_titles("yex.app", slots);
    if (count < 0) {
        wr25('r', "Control file YEX.APP not found.");
        qel("T500,4;");
        rdcon();
        wr25(' ', " ");
        return ST_APPS;
    }
    char name[8];
    // Fields count from 1 and slots from 0, so FLD01 shows slots[0]. The first '$' takes the field
    // name, the second the title.
    for (int n = 1; n <= count; ++n) {
        std::snprintf(name, sizeof name, "FLD%02d", n);
        rc = qel("FS$;FP*,$;", name, slots[n - 1]);
        if (rc != 0) {
            debugmsg("FS error = ", static_cast<int16_t>(rc));
            return ST_APPS;
        }
    }

    qel("FS*,h;");
    char chosen[42] = "";
    bool done = false;
    while (!done) {
        int k = rdcon();
        lastkey = static_cast<int16_t>(k);
        wr25(' ', " ");
        int before = current_field();
        switch (k) {
        case KEY_UP:
            if (before <= 1)
                edge("At top of list.");
            else
                qel("FS*,p;");
            break;
        case KEY_DOWN:
            // Compared with count instead of asking the driver, so that Down stops at the last
            // title even if the panel has more fields. With an empty list count is 0 and the edge
            // is reported at once.
            if (before >= count)
                edge("At bottom of list.");
            else
                qel("FS*,n;");
            break;
        case KEY_HOME:
            qel("FS*,h;");
            // The same field before and after means the cursor was already there.
            if (current_field() == before) edge("At top of list.");
            break;
        case KEY_END:
            // Goes to the last field that got a title, e.g. FLD05 for five titles.
            std::snprintf(name, sizeof name, "FLD%02d", count);
            qel("FS$;", name);
            if (current_field() == before) edge("At bottom of list.");
            break;
        case KEY_ENTER:
        case KEY_F10:
            // Only Enter and F10 fill chosen; after Esc or Alt-F10 it is still empty and gives
            // number 0 below.
            qel("FQ*;", chosen);
            done = true;
            break;
        case KEY_ESC:
            done = true;
            break;
        case KEY_ALT_F10: {
            int16_t answer = 0;
            rc = brnoyes(1, &answer);
            if (rc != 0) {
                debugmsg("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
                kvrexit(rc);
            }
            done = answer == 1;
            break;
        }
        default:
            // Characters from '!' to 'z' are passed to the driver as a number, and a nonzero
            // result beeps.
            if (k > ' ' && k < '{') {
                if (qel("FL*,$;", k) != 0) qel("T200,2;");
            } else {
                qel("T200,2;");
            }
            break;
        }
    }
    if (esc_af10(&menu_action)) return ST_APPS;
    // only a line of yex.app is a choice: an empty list chooses nothing
    int number = std::strncmp(chosen, "FLD", 3) == 0 ? std::atoi(chosen + 3) : 0;
    // The upper bound keeps a field without a title from becoming an exit code: with three titles,
    // FLD05 chooses nothing.
    if (number >= 1 && number <= count) {
        cursize(0);
        kvrexit(number);
    }
    return ST_APPS;
}
