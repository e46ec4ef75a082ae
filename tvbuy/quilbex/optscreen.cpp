/*
 * Runs the options screen over the caller's Options record. options_screen binds each choice and
 * the buy code to their byte offsets in that record, then edits until a leaving key; check_code
 * decides whether a typed code is kept. The descriptors and the check's context are locals, so the
 * form must not outlive the call.
 */
#include "tvbuy/quilbex/optscreen.h"

#include <cstring>
#include <string>
#include <vector>

#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/optfields.h"

namespace {

// The buy code's check: a changed code is kept only when the user says so;
// no puts the code of the last answer back in the field.
struct CodeCheck {
    uint32_t at_entry;
};

int check_code(KitForm*, KitField* f, const void* value) {
    int32_t code = 0;
    std::memcpy(&code, value, sizeof code);
    CodeCheck* c = static_cast<CodeCheck*>(f->context);
    if (!buycode_valid(code)) {
        wk_message(MSG_BUYCODE_RANGE);
        // A code out of range is replaced by the last accepted one, just as after a no.
        f->typed = std::to_string(c->at_entry);
        return 0;
    }
    if (uint32_t(code) == c->at_entry) return 1;
    if (ask_yes_no(MSG_BUYCODE_CHANGE, long(c->at_entry), long(code))) {
        // The next change is measured from here: after 1 to 42 is accepted, going back to 1 asks
        // again.
        c->at_entry = uint32_t(code);
        return 1;
    }
    f->typed = std::to_string(c->at_entry);
    return 0;
}

size_t offset_of(const Options& o, const int16_t* field) {
    return size_t(reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&o));
}

}  // namespace

int options_screen(WmbDirectory* dir, Options* o, const char* path) {
    const WmbObject* win = wmb_object(dir, OPT_WINDOW, WMB_WINDOW);
    if (!win) return OPTS_NOWINDOW;
    KitWindow w = wk_window(win);
    wk_attach(&w, o);
    KitForm form = wk_form(&w, dir);
    std::vector<KitDescriptor> descs;
    // The fields hold pointers into descs, so it must not reallocate while they are added; raise
    // this number if the table outgrows it.
    descs.reserve(7);
    for (const OptionField& f : OPTION_FIELDS) {
        std::vector<std::string> texts;
        for (int i = 0; f.texts[i][0] != 0; i++) texts.push_back(f.texts[i]);
        descs.push_back(kit_choices(offset_of(*o, &(o->*f.value)), texts));
        if (!wk_field(&form, f.name)) return OPTS_NOWINDOW;
        wk_bind(wk_field(&form, f.name), &descs.back());
    }
    KitDescriptor code;
    code.type = KT_LONG;
    code.offset = size_t(reinterpret_cast<char*>(&o->buycode) - reinterpret_cast<char*>(o));
    CodeCheck check{o->buycode};
    KitField* cf = wk_field(&form, OPT_CODE_FIELD);
    if (!cf) return OPTS_NOWINDOW;
    wk_bind(cf, &code, check_code);
    cf->context = &check;
    wk_draw(&w);
    for (;;) {
        int key = wk_edit(&form);
        // Alt-F10 is the way out that leaves the file unwritten.
        if (key == WK_ALT_F10) return OPTS_QUIT;
        if (key == WK_ESC || key == WK_F10) {
            write_options(*o, path);
            return OPTS_DONE;
        }
        if (key == WK_ENTER) form.current = 0;   // Enter on the last field goes round
    }
}
