#include "tvbuy/quilbex/optscreen.h"

#include <string>

#include "platform/console/keycodes.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/optfields.h"

namespace {

constexpr int CODE = 6;   // the buy code's place after the six choices
constexpr int NFIELDS = 7;

struct Place {
    int row = 0, col = 0, width = 0;
};

// Field places on the screen, in the order of OPTION_FIELDS, then the code.
bool places(const WmbDirectory& dir, const WmbObject& win, Place out[NFIELDS]) {
    if (win.nested.empty()) return false;
    int wr = wmb_one16(win.rec, WIN_ROW), wc = wmb_one16(win.rec, WIN_COL);
    for (int i = 0; i < NFIELDS; i++) {
        const char* name = i < CODE ? OPTION_FIELDS[i].name : OPT_CODE_FIELD;
        bool found = false;
        for (const WmbObject& f : win.nested[0].nested) {
            if (f.name_index >= dir.entries.size() || dir.entries[f.name_index].name != name) continue;
            out[i] = {wr + wmb_one16(f.rec, FLD_ROW), wc + wmb_one16(f.rec, FLD_COL), wmb_one16(f.rec, FLD_WIDTH)};
            found = true;
        }
        if (!found) return false;
    }
    return true;
}

int choices(const OptionField& f) {
    int n = 0;
    while (f.texts[n][0] != 0) n++;
    return n;
}

void draw(const Place p[NFIELDS], const Options& o, int current, const std::string& code) {
    for (int i = 0; i < NFIELDS; i++) {
        std::string t = i < CODE ? option_text(OPTION_FIELDS[i], o) : code;
        wk_write(p[i].row, p[i].col, p[i].width, t.c_str(), i == current ? 0x70 : 0x1f);
    }
}

}  // namespace

int options_screen(WmbDirectory* dir, Options* o, const char* path) {
    const WmbObject* win = wmb_object(dir, OPT_WINDOW, WMB_WINDOW);
    Place p[NFIELDS];
    if (!win || !places(*dir, *win, p)) return OPTS_NOWINDOW;
    wk_draw_window(*win);
    uint32_t at_entry = o->buycode;
    std::string code = std::to_string(o->buycode);
    bool fresh = true;   // the first digit typed replaces the code
    int current = 0;
    for (;;) {
        draw(p, *o, current, code);
        int key = wk_getkey();
        if (key == WK_ALT_F10) return OPTS_QUIT;
        bool leave = key == WK_UP || key == WK_DOWN || key == WK_ENTER || key == CK_TAB ||
                     key == WK_SHIFT_TAB || key == WK_ESC || key == WK_F10;
        if (current == CODE && leave) {
            o->buycode = code.empty() ? 0 : uint32_t(std::stoul(code));
            if (!confirm_buycode(o, at_entry)) code = std::to_string(o->buycode);
            at_entry = o->buycode;
            fresh = true;
        }
        if (key == WK_ESC || key == WK_F10) {
            write_options(*o, path);
            return OPTS_DONE;
        }
        if (key == WK_UP || key == WK_SHIFT_TAB) {
            current = (current + NFIELDS - 1) % NFIELDS;
        } else if (leave) {
            current = (current + 1) % NFIELDS;
        } else if (current < CODE) {
            const OptionField& f = OPTION_FIELDS[current];
            int n = choices(f);
            int16_t& v = o->*f.value;
            if (key == ' ' || key == WK_RIGHT) v = int16_t((v + 1) % n);
            if (key == WK_LEFT) v = int16_t((v + n - 1) % n);
        } else if (key >= '0' && key <= '9' && (fresh || code.size() < 9)) {
            if (fresh) code.clear();
            code += char(key);
            fresh = false;
        } else if (key == CK_BACKSPACE && !code.empty()) {
            code.pop_back();
            fresh = false;
        }
    }
}
