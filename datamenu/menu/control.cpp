// The control-file screen (state 5): the printer codes, the lines per page
// and the two drive letters of client.ctl.
#include <cctype>
#include <cstddef>
#include <cstring>

#include "common/screen/elog.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/lists/mempool.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"
#include "formats/ctlfile.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"

namespace {

// The new record is written here before it takes the place of client.ctl.
constexpr const char* CTL_WORK = "client.$$$";

bool digit(char c) { return c >= '0' && c <= '9'; }

// The screen's buffers, with the defaults of a new file.
struct CtlBuffers {
    char cpi[3], lpi[3], lpi2[3], ffeed[3], lines[3], rdrv[2], ddrv[2];
};

struct FieldSpec {
    const char* name;
    size_t offset;
    int16_t length;
    FLDCHECK check;
    int16_t required;
    int first_column;   // in the record
    int width;
};

int16_t code_check(FLDDEF** table, int16_t index);
int16_t drive_check(FLDDEF** table, int16_t index);

const FieldSpec fields[] = {
    {"CPI", offsetof(CtlBuffers, cpi), 3, code_check, 0, 2, 2},
    {"LPI", offsetof(CtlBuffers, lpi), 3, code_check, 0, 6, 2},
    {"LPI2", offsetof(CtlBuffers, lpi2), 3, code_check, 0, 8, 2},
    {"FFEED", offsetof(CtlBuffers, ffeed), 3, code_check, 1, 4, 2},
    {"LINES", offsetof(CtlBuffers, lines), 3, code_check, 1, 0, 2},
    {"RDRV", offsetof(CtlBuffers, rdrv), 2, drive_check, 1, 10, 1},
    {"DDRV", offsetof(CtlBuffers, ddrv), 2, drive_check, 1, 12, 1},
};
constexpr int FIELD_COUNT = sizeof fields / sizeof fields[0];

CtlBuffers buffers;

// The check refuses: the message, the cursor back into the field.
int16_t refuse(const char* text) {
    placecur(1, 0);
    wr25('r', text);
    return 1;
}

int16_t accept(char* buffer, bool redraw) {
    if (redraw) qel("FP*,$;", buffer);
    cursize(0);
    return 0;
}

// Two digits, or two blanks; a lone digit gets a leading 0. A digit
// followed by anything but a blank is refused.
int16_t code_check(FLDDEF** table, int16_t index) {
    if (fldempty(table, index) == 0) return accept(nullptr, false);
    char* b = table[index]->buffer;
    b[2] = '\0';
    char first = b[0], second = b[1];
    if (digit(first) && digit(second)) return accept(b, false);
    if (!digit(first) && digit(second)) {
        b[0] = '0';
        return accept(b, true);
    }
    if (digit(first) && (second == ' ' || second == '\0')) {
        b[0] = '0';
        b[1] = first;
        return accept(b, true);
    }
    if (first == ' ' && second == ' ') return accept(b, false);
    return refuse("Invalid code(s) entered.");
}

int16_t drive_check(FLDDEF** table, int16_t index) {
    if (fldempty(table, index) == 0) return accept(nullptr, false);
    char* b = table[index]->buffer;
    b[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(b[0])));
    b[1] = '\0';
    if (b[0] >= 'A' && b[0] <= 'Z') return accept(b, true);
    return refuse("Invalid drive letter.");
}

char* buffer_of(const FieldSpec& f) { return reinterpret_cast<char*>(&buffers) + f.offset; }

void set_defaults() {
    std::strcpy(buffers.cpi, "  ");
    std::strcpy(buffers.lpi, "  ");
    std::strcpy(buffers.lpi2, "  ");
    std::strcpy(buffers.ffeed, "12");
    std::strcpy(buffers.lines, "66");
    std::strcpy(buffers.rdrv, "A");
    std::strcpy(buffers.ddrv, "C");
}

// The fields from the first line of client.ctl, as far as the line goes.
void read_file() {
    CtlView view;
    if (ctl_read("client.ctl", &view) != 0) return;
    for (const FieldSpec& f : fields) {
        char* b = buffer_of(f);
        for (int i = 0; i < f.width; ++i)
            if (static_cast<size_t>(f.first_column + i) < view.length) b[i] = view.columns[f.first_column + i];
    }
}

int16_t write_file() {
    CtlRecord rec;
    std::memcpy(rec.lines, buffers.lines, 3);
    std::memcpy(rec.cpi, buffers.cpi, 3);
    std::memcpy(rec.ffeed, buffers.ffeed, 3);
    std::memcpy(rec.lpi, buffers.lpi, 3);
    std::memcpy(rec.lpi2, buffers.lpi2, 3);
    rec.loaddrive = buffers.rdrv[0];
    rec.datadrive = buffers.ddrv[0];
    rec.optical = optical_start != 0;
    rec.mono = bios_videomode() > 3;
    // written in full under a work name first: a short write leaves the old record
    int rc = ctl_write(CTL_WORK, rec);
    if (rc == 0) rc = dos_replace(CTL_WORK, "client.ctl");
    if (rc != 0) dos_delete(CTL_WORK);
    return static_cast<int16_t>(rc);
}

}  // namespace

int16_t YX_FREE(FLDDEF** table) {
    for (int i = 0; table[i] != nullptr; ++i) {
        memfree(table[i]);
        table[i] = nullptr;
    }
    return 0;
}

int16_t ctl_menu() {
    set_rtn("ctl_menu 1.00");
    mode = 1;
    menu_action = ACT_BACK;
    set_defaults();
    int rc = qel("R;PLD,yxmnt00.pnl;");
    if (rc != 0) {
        debugmsg("PLM error = ", static_cast<int16_t>(rc));
        return ST_CONTROL;
    }
    read_file();

    FLDDEF* table[FIELD_COUNT + 1] = {};
    for (int i = 0; i < FIELD_COUNT; ++i) {
        auto* d = static_cast<FLDDEF*>(memget(sizeof(FLDDEF)));
        if (d == nullptr) {
            debugmsg("Error allocating field  ", static_cast<int16_t>(i));
            YX_FREE(table);
            return ST_CONTROL;
        }
        *d = FLDDEF{fields[i].name, buffer_of(fields[i]), fields[i].length, fields[i].check, fields[i].required};
        table[i] = d;
    }

    // the form sets the group and its fields up itself ('s': on the screen)
    rc = kvrform("yxmnt00", "parms", table, &lastkey, 's', nullptr, nullptr, 'c');
    if (rc != 0) {
        YX_FREE(table);
        debugmsg("kvrform error = ", static_cast<int16_t>(rc));
        return ST_CONTROL;
    }
    if (lastkey == KEY_ESC || lastkey == KEY_ALT_F10) {
        YX_FREE(table);
        menu_action = lastkey == KEY_ESC ? ACT_BACK : ACT_QUIT;
        return ST_CONTROL;
    }
    if (write_file() != 0) {
        wr25('r', "Error recreating client.ctl ");
        rdcon();
    }
    YX_FREE(table);
    return ST_CONTROL;
}
