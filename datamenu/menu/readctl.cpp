// read_ctl: the control record as the main menu reads it each time it is drawn.
#include <cctype>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"
#include "formats/ctlfile.h"

namespace {

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The choice "Maintain Control File" under the cursor, a red message, the
// attention tone and a key.
void send_to_control(const char* text) {
    qel("FSact05;");
    wr25('r', text);
    qel("T500,4;");
    rdcon();
}

}  // namespace

int16_t read_ctl(int16_t* corrupt) {
    set_rtn("read_ctl 1.00");
    *corrupt = 0;
    CtlView view;
    if (ctl_read("client.ctl", &view) != 0) {
        send_to_control("Control file not found - Please create.");
        wr25(' ', " ");
        return 1;
    }
    std::memcpy(loaddrive, view.loaddrive, sizeof loaddrive);
    std::memcpy(datapath, view.datapath, sizeof datapath);
    optical_path = view.optical_path ? 1 : 0;
    if (!letter(view.columns[10]) || !letter(view.columns[12])) {
        *corrupt = 1;
        send_to_control("Control file corrupted. Please re-create.");
        return 1;
    }
    return 0;
}
