/*
 * Runs the entry fields of a form, from the screen file's definitions to values in the program's
 * record. Typing changes only the field's own text; leaving the field parses that text into a
 * candidate, passes it to the check and then stores it. Drawing goes the other way, from the
 * record through the formatter to the screen, except while a field is being edited. A form works
 * on one current field, and a value record must be attached to the window before anything can be
 * stored.
 */
#include "tvbuy/kit/kitform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/windraw.h"

namespace {

// These sizes must match what parse writes and plain_text reads, since leave compares and copies
// this many bytes of the record.
size_t value_size(const KitDescriptor& d) {
    switch (d.type) {
    case KT_TEXT: return d.size;
    case KT_INT: case KT_CHOICE: return 2;
    case KT_LONG: return 4;
    case KT_REAL: return sizeof(double);
    }
    return 0;
}

int choice_index(const void* v) {
    uint16_t i = 0;
    // Copied rather than read through a cast, as a value may lie at an odd offset in the record.
    std::memcpy(&i, v, 2);
    return i;
}

// The kit's own text of a value, for a field without a formatter.
std::string plain_text(const KitDescriptor& d, const void* v) {
    char buf[64];
    switch (d.type) {
    // Stops at the buffer's size when the text has no closing zero.
    case KT_TEXT: return std::string(static_cast<const char*>(v), strnlen(static_cast<const char*>(v), d.size));
    case KT_INT: {
        int16_t x = 0;
        std::memcpy(&x, v, 2);
        std::snprintf(buf, sizeof buf, "%d", x);
        return buf;
    }
    case KT_LONG: {
        int32_t x = 0;
        std::memcpy(&x, v, 4);
        std::snprintf(buf, sizeof buf, "%d", x);
        return buf;
    }
    case KT_REAL: {
        double x = 0;
        std::memcpy(&x, v, sizeof x);
        std::snprintf(buf, sizeof buf, "%g", x);
        return buf;
    }
    case KT_CHOICE: {
        size_t i = size_t(choice_index(v));
        // An index past the last text shows as empty.
        return i < d.choices.size() ? d.choices[i] : "";
    }
    }
    return "";
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The typed text as a value of the field's type; false when it is none.
bool parse(const KitField& f, std::vector<uint8_t>* out) {
    const KitDescriptor& d = *f.desc;
    // The zero fill gives a text its closing zero and clears the rest of the buffer, so an old
    // longer text leaves no tail that would count as a change.
    out->assign(value_size(d), 0);
    std::string t = trimmed(f.typed);
    char* end = nullptr;
    switch (d.type) {
    case KT_TEXT:
        // Takes the text untrimmed and leaves the last byte alone: a size of 5 keeps "abcd" of
        // "abcdef".
        std::memcpy(out->data(), f.typed.data(), std::min(f.typed.size(), d.size ? d.size - 1 : 0));
        return true;
    case KT_INT: case KT_LONG: {
        long v = t.empty() ? 0 : std::strtol(t.c_str(), &end, 10);
        // strtol stops at the first character it can't use, so "12x" is refused here; an empty
        // text counts as 0.
        if (!t.empty() && *end) return false;
        if (d.type == KT_INT) {
            if (v < -32768 || v > 32767) return false;
            int16_t x = int16_t(v);
            std::memcpy(out->data(), &x, 2);
        } else {
            if (v < INT32_MIN || v > INT32_MAX) return false;
            int32_t x = int32_t(v);
            std::memcpy(out->data(), &x, 4);
        }
        return true;
    }
    case KT_REAL: {
        double v = 0;
        if (!t.empty()) {
            bool minus = t[0] == '-';
            // The sign is taken off first because wk_figure accepts none: "-2.5" is read as 2.5
            // and then negated.
            if (!wk_figure(t.substr(minus ? 1 : 0), &v)) return false;
            if (minus) v = -v;
        }
        std::memcpy(out->data(), &v, sizeof v);
        return true;
    }
    case KT_CHOICE: {
        uint16_t i = uint16_t(f.pick < 0 ? 0 : f.pick);
        std::memcpy(out->data(), &i, 2);
        return true;
    }
    }
    return false;
}

void show(KitForm* form, KitField* f, bool current) {
    int attr = current ? f->hilite : f->attr;
    if (f->editing) {
        wk_format_field(form->win, f, f->typed.c_str(), attr);
        // The cursor follows the last typed character, but goes no further than just past the
        // field's width.
        con_setcursor(f->at.row, f->at.col + int(std::min<size_t>(f->typed.size(), size_t(f->at.width))));
        return;
    }
    void* v = wk_value(form, f);
    if (f->format) {
        f->format(form->win, f, v, attr);
    } else {
        // Without a value the field repeats the text it already shows. The temporary string lives
        // until the call returns, so its pointer holds.
        wk_format_field(form->win, f, v && f->desc ? plain_text(*f->desc, v).c_str() : f->shown.c_str(), attr);
    }
}

// Leaves the current field through its check; false when it was refused.
bool leave(KitForm* form) {
    if (form->fields.empty()) return true;
    KitField* f = &form->fields[size_t(form->current)];
    void* v = wk_value(form, f);
    if (!v || !f->desc) return true;
    std::vector<uint8_t> cand;
    if (f->editing || f->pick >= 0) {
        if (!parse(*f, &cand)) {
            con_tone(200, 2);
            return false;
        }
    } else {
        // An untouched field offers its stored bytes, so the check also runs when the user merely
        // passes through.
        cand.assign(static_cast<uint8_t*>(v), static_cast<uint8_t*>(v) + value_size(*f->desc));
    }
    // Refused before anything is stored: the record keeps its old value and the typed text stays
    // open for editing.
    if (f->check && f->check(form, f, cand.data()) == 0) return false;
    // Compared before the copy, since afterwards the two would be equal. The hook runs only on a
    // real change, and the field is drawn after it so that a value it alters is shown.
    bool changed = std::memcmp(v, cand.data(), cand.size()) != 0;
    std::memcpy(v, cand.data(), cand.size());
    f->editing = false;
    f->pick = -1;
    if (changed && f->hook) f->hook(form, f, v);
    show(form, f, false);
    return true;
}

void move_to(KitForm* form, int to) {
    int n = int(form->fields.size());
    show(form, &form->fields[size_t(form->current)], false);
    // Wraps at both ends. C++ keeps the sign in %, hence the added n: with 5 fields, -1 becomes 4
    // and 5 becomes 0. The form must have at least one field.
    form->current = (to % n + n) % n;
    show(form, &form->fields[size_t(form->current)], true);
}

bool ends(int key) {
    // The function key codes run downward, so F1 is the upper bound and F10 the lower.
    return (key <= WK_F1 && key >= WK_F10) || (key <= WK_ALT_F1 && key >= WK_ALT_F10) || key == WK_PGUP ||
           key == WK_PGDN;
}

}  // namespace

KitDescriptor kit_choices(size_t offset, std::vector<std::string> texts) {
    KitDescriptor d;
    d.type = KT_CHOICE;
    d.offset = offset;
    d.size = 2;
    d.choices = std::move(texts);
    return d;
}

std::vector<KitField> wk_fields_of(const WmbObject* owner, const WmbObject& form, int row, int col,
                                   uint8_t attr, const WmbDirectory* dir) {
    std::vector<KitField> out;
    for (const WmbObject& fd : form.nested) {
        if (fd.type != WMB_FIELD) continue;
        KitField f;
        f.def = &fd;
        f.name = !dir ? wk_name_of(owner, fd)
                 : fd.name_index < dir->entries.size() ? dir->entries[fd.name_index].name
                                                       : "";
        f.at = {row + wmb_one16(fd.rec, FLD_ROW), col + wmb_one16(fd.rec, FLD_COL), wmb_one16(fd.rec, FLD_WIDTH), 1};
        uint16_t a = wmb_one16(fd.rec, FLD_ATTR);
        f.attr = a ? uint8_t(a) : attr;
        if (uint16_t h = wmb_one16(fd.rec, FLD_HILITE)) f.hilite = uint8_t(h);
        if (!fd.strings.empty()) f.shown = fd.strings[0].text;
        if (wmb_one16(fd.rec, FLD_KIND) == FLD_KIND_CHOICE && !fd.nested.empty()) {
            for (const WmbMenuItem& it : fd.nested[0].items) f.own.choices.push_back(it.label.text);
            f.own.type = KT_CHOICE;
            f.own.size = 2;
        }
        // The pointers to own are set in a second pass, because a growing vector moves its fields
        // and would leave earlier pointers dangling.
        out.push_back(std::move(f));
    }
    // A choice field's texts from the file serve until the program binds its own.
    for (KitField& f : out)
        if (f.own.type == KT_CHOICE) f.desc = &f.own;
    return out;
}

KitForm wk_form(KitWindow* w, const WmbDirectory* dir) {
    KitForm form;
    form.win = w;
    if (!w->def || w->def->nested.empty()) return form;
    uint16_t wa = wmb_one16(w->def->rec, WIN_ATTR);
    form.fields = wk_fields_of(w->def, w->def->nested[0], w->at.row, w->at.col, uint8_t(wa ? wa : 7), dir);
    return form;
}

// Letter case is ignored and the first match wins. The null for an unknown name can go straight to
// wk_bind, which ignores it.
KitField* wk_field(KitForm* form, const std::string& name) {
    for (KitField& f : form->fields)
        if (f.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), f.name.begin(),
                       [](char a, char b) { return std::toupper(uint8_t(a)) == std::toupper(uint8_t(b)); }))
            return &f;
    return nullptr;
}

void wk_bind(KitField* f, const KitDescriptor* desc, KitCheck check, KitFormatter format, KitHook hook) {
    if (!f) return;
    if (desc) {
        if (f->own.type == KT_CHOICE && desc->type == KT_CHOICE && desc->choices.empty()) {
            f->own.offset = desc->offset;   // the file's texts at the program's place
            f->desc = &f->own;
        } else {
            // Only the pointer is kept, so the program's descriptor must outlive the field.
            f->desc = desc;
        }
    }
    if (check) f->check = check;
    if (format) f->format = format;
    if (hook) f->hook = hook;
}

void* wk_value(KitForm* form, KitField* f) {
    if (!form->win || !form->win->values || !f->desc) return nullptr;
    return static_cast<uint8_t*>(form->win->values) + f->desc->offset;
}

int wk_format_field(KitWindow*, KitField* f, const char* text, int attr) {
    // Formatters are to end here as well, so shown holds the displayed text, from which Backspace
    // starts its editing.
    f->shown = text;
    wk_write(f->at.row, f->at.col, f->at.width, text, uint8_t(attr));
    return 0;
}

void wk_load_fields(KitForm* form) {
    for (KitField& f : form->fields) {
        // Drops unfinished typing, so the redraw shows the record's values and not the typed text.
        f.editing = false;
        f.pick = -1;
    }
    wk_redraw(form);
}

void wk_redraw(KitForm* form) {
    for (size_t i = 0; i < form->fields.size(); i++)
        show(form, &form->fields[i], int(i) == form->current);
}

bool wk_edit_key(KitForm* form, int key) {
    form->last_key = key;
    if (form->fields.empty()) return key == WK_ESC || key == WK_ENTER || ends(key);
    KitField* f = &form->fields[size_t(form->current)];
    int n = int(form->fields.size());
    if (key == WK_ESC) {
        // Nothing has reached the record yet, so forgetting the typed text is enough to restore
        // the old value.
        f->editing = false;
        f->pick = -1;
        show(form, f, true);
        return true;
    }
    bool choice = f->desc && f->desc->type == KT_CHOICE;
    if (choice && (key == ' ' || key == WK_RIGHT || key == WK_LEFT)) {
        int count = int(f->desc->choices.size());
        if (count == 0) return false;
        void* v = wk_value(form, f);
        // Starts from the text being shown, else the stored index, else the first text.
        int at = f->pick >= 0 ? f->pick : v ? choice_index(v) : 0;
        // Goes round the list: with 3 texts, Left from 0 gives 2 and Right from 2 gives 0.
        at = key == WK_LEFT ? (at + count - 1) % count : (at + 1) % count;
        f->pick = at;
        f->typed = f->desc->choices[size_t(at)];
        // Marks the field as edited so that show draws the picked text, as the record still holds
        // the old index.
        f->editing = true;
        show(form, f, true);
        return false;
    }
    if (key == WK_ENTER || key == '\t' || key == WK_DOWN) {
        if (!leave(form)) return false;
        // Tested after leave, so a refused value on the last field doesn't end the form. Tab and
        // Down go on to the first field instead.
        if (key == WK_ENTER && form->current == n - 1) return true;
        move_to(form, form->current + 1);
        return false;
    }
    if (key == WK_UP || key == WK_SHIFT_TAB) {
        if (!leave(form)) return false;
        move_to(form, form->current - 1);
        return false;
    }
    if (ends(key)) return leave(form);
    if (!choice && key == 8) {
        // Backspace edits the text on display, while a first typed character replaces it: from
        // "42", Backspace gives "4" but typing 7 gives "7".
        if (!f->editing) f->typed = trimmed(f->shown);
        if (!f->typed.empty()) f->typed.pop_back();
        f->editing = true;
        show(form, f, true);
        return false;
    }
    if (!choice && key >= ' ' && key < 256) {
        if (!f->editing) f->typed.clear();
        // A text may fill its buffer less the closing zero, even beyond the field's width; other
        // types stop at the width.
        size_t room = f->desc && f->desc->type == KT_TEXT && f->desc->size ? f->desc->size - 1 : size_t(f->at.width);
        if (f->typed.size() < room) f->typed += char(key);
        f->editing = true;
        show(form, f, true);
        return false;
    }
    con_tone(200, 2);
    return false;
}

int wk_edit(KitForm* form) {
    wk_redraw(form);
    con_cursorvisible(true);
    for (;;)
        if (wk_edit_key(form, wk_getkey())) break;
    con_cursorvisible(false);
    return form->last_key;
}

bool wk_figure(const std::string& text, double* v) {
    int points = 0;
    for (char c : text) {
        if (c == '.') points++;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // With only digits and points let through, strtod never meets a sign, exponent or hex form.
    // ".5" and "5." pass, "1.2.3" doesn't, and v is left alone on failure.
    if (points > 1 || text.empty() || text == ".") return false;
    *v = std::strtod(text.c_str(), nullptr);
    return true;
}
