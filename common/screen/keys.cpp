/*
 * Reads keys and sets the screen and cursor through the console layer, while placecur also drives
 * the current field and the bottom line.
 */
#include "common/screen/keys.h"

#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "platform/bios/bios.h"
#include "platform/console/console.h"

int rdcon() { return con_getkey(); }

int cl_rdcon() {
    con_flushkeys();
    return con_getkey();
}

int clrscn() {
    con_scroll(0, 0, 24, 79, 0, 7);
    con_setcursor(0, 0);
    return 0;
}

int cursize(int16_t shape) {
    bool mono = bios_videomode() > 3;
    if (shape == 1) con_cursorshape(0, mono ? 15 : 7);
    else if (mono) con_cursorshape(11, 12);
    else con_cursorshape(6, 7);
    return 0;
}

int placecur(int16_t code, int16_t position) {
    if (code == 0) {
        qel("FS*;");
        cursize(0);
        wr25('w', " ");
        return 0;
    }
    qel("ECh;ECR$;", position);
    cursize(1);
    qel("T200,2;");
    return code;
}
