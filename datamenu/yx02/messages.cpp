// The loader's message routine, the Alt-F10 question and its ways out.
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/yx02/yx02.h"

// Shows the loader's messages and leads each way out of it through the same clean-up. err_msg
// appends a nonzero code to the text, waits for a key and puts the panel back; quit_ask,
// abort_load and end_load pass control along until end_load undoes what was begun, clears the
// screen and exits. yx02_eoj runs the same undo_load.
void err_msg(const char* text, int16_t code) {
    char message[MSG_LEN + 12];
    std::snprintf(message, sizeof message, "%.*s", MSG_LEN, text);
    if (code != 0) {
        size_t len = std::strlen(message);
        std::snprintf(message + len, sizeof message - len, "%d", code);
    }
    wr25('r', message);
    qel("T210,5;");
    if (qel("PLDP,cont.pnl;") != 0) wr25('r', "Error loading cont panel");
    rdcon();
    wr25(' ', " ");
    if (qel("PKcont;") != 0) wr25('r', "Error killing cont panel");
    if (qel("SR;") != 0) wr25('r', "Error restoring restore panel");
}

void quit_ask() {
    int16_t answer = 0;
    int rc = brnoyes(1, &answer);
    if (rc != 0) {
        err_msg("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
        end_load(rc);
    }
    if (answer == 1) {
        lastkey = KEY_ALT_F10;
        abort_load();
    }
}

bool undo_load() {
    bool removed = undo_restore();
    // The call stands left of the || so that it runs even when something was already removed; the
    // other way round, short-circuiting would skip it and leave its files behind.
    removed = undo_sgt() || removed;
    removed = undo_copy() || removed;
    restore_done = 1;
    return removed;
}

void end_load(int code) {
    if (undo_load()) err_msg("Load not finished - the files it had begun were removed.", 0);
    cursize(0);
    clrscn();
    kvrexit(code);
}

void abort_load() {
    qel("GSload;GM*,+a;FSload1;FV*,17;");
    end_load(lastkey == KEY_ALT_F10 ? 99 : 0);
}

int yx02_eoj(int16_t) {
    undo_load();
    return 0;
}
