/*
 * Turns definition text into a directory of screen objects in one pass. split() cuts a line into
 * tokens, Parser::next() moves to the next line that has some, and top() picks the method for its
 * first word. Statements with a body call next() themselves up to their `end`, so the whole parser
 * shares one current line. A finished object enters the directory through add(), while a field
 * enters only its name and nests its record in the form. The first error ends the pass.
 */
#include "tools/wmbc/wmbtext.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "formats/le.h"
#include "tvbuy/kit/windraw.h"

namespace {

struct Tok {
    std::string text;
    bool quoted = false;
};

// False means a string was still open at the end of the line. A # starts a comment only where a
// token could begin: a#b is one word, and a # in quotes is text.
bool split(const std::string& line, std::vector<Tok>* out) {
    out->clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { i++; continue; }
        if (c == '#') break;
        Tok t;
        if (c == '"') {
            t.quoted = true;
            i++;
            while (i < line.size() && line[i] != '"') {
                // A backslash takes the next character as it stands, so \" does not close the
                // string and \n gives a plain n.
                if (line[i] == '\\' && i + 1 < line.size()) i++;
                t.text += line[i++];
            }
            if (i == line.size()) return false;
            i++;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
        }
        out->push_back(t);
    }
    return true;
}

// Base 0 reads 31, 0x1f and, after a leading zero, octal: 037 is the same 31. The whole token must
// be used up, so 12x is refused.
bool number(const Tok& t, long* v) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    *v = std::strtol(t.text.c_str(), &end, 0);
    return *end == 0;
}

// The state of one compile. A statement method starts with its own line in t and returns false
// once err is set; one with a body has moved t on to the `end` line when it succeeds.
struct Parser {
    std::vector<std::string> lines;
    // Count of lines already taken, which is also the number, from 1, of the line in t.
    size_t at = 0;
    std::vector<Tok> t;
    WmbDirectory* dir = nullptr;
    std::string err;
    bool started = false;

    // Keeps only the first reason, so an inner check can name the cause and its caller still add a
    // usage line: demo d x reports "a number expected", not the demo usage.
    bool fail(const std::string& why) {
        if (err.empty()) err = "line " + std::to_string(at) + ": " + why;
        return false;
    }
    // The next line with statements; false at the end.
    bool next() {
        while (at < lines.size()) {
            const std::string& l = lines[at++];
            // Callers get false here as at the end of the text, but err is already set, so a
            // "window without end" that follows does not replace it.
            if (!split(l, &t)) return fail("unclosed string");
            if (!t.empty()) return true;
        }
        t.clear();
        return false;
    }
    bool num(size_t i, long* v) {
        if (i >= t.size() || !number(t[i], v)) return fail("a number expected");
        return true;
    }
    // Keyword-value pairs from position i: numbers for keys, a string for
    // each of skeys; other quoted tokens are left in *strs.
    bool options(size_t i, const std::vector<std::string>& keys, std::vector<long>* vals,
                 std::vector<std::string>* strs, const std::vector<std::string>& skeys = {},
                 std::vector<std::string>* svals = nullptr) {
        // The string keys are tried first, and a repeated key keeps its last value. From flags
        // 0x02 "text" second "two" "999" come flags 2, "two" in *svals, and "text" and "999" in
        // *strs.
        for (; i < t.size(); i++) {
            if (t[i].quoted) {
                strs->push_back(t[i].text);
                continue;
            }
            size_t k = 0;
            while (k < skeys.size() && skeys[k] != t[i].text) k++;
            if (k < skeys.size()) {
                if (i + 1 >= t.size() || !t[i + 1].quoted) return fail(t[i].text + " \"text\" expected");
                (*svals)[k] = t[++i].text;
                continue;
            }
            k = 0;
            while (k < keys.size() && keys[k] != t[i].text) k++;
            if (k == keys.size()) return fail("unknown word " + t[i].text);
            if (!num(i + 1, &(*vals)[k])) return false;
            i++;
        }
        return true;
    }
    // The leading 32-bit 1 sets this record apart from one made by unnamed(). Callers pass index
    // 0, and add() or field() puts in the real one once the directory entry exists.
    WmbObject named(uint16_t type, uint16_t index) {
        WmbObject o;
        o.type = type;
        o.rec.assign(size_t(wmb_record_size(type)), 0);
        wmb_set32(&o.rec, 0, 1);
        o.name_index = index;
        return o;
    }
    WmbObject unnamed(uint16_t type) {
        WmbObject o;
        o.type = type;
        o.rec.assign(size_t(wmb_record_size(type)), 0);
        return o;
    }
    bool need(size_t n) {
        if (t.size() < n) return fail("too few items for " + t[0].text);
        return true;
    }
    // Names are unique across types, so a field and a window cannot share one. Whether A and a are
    // the same name depends on the directory's flags.
    bool fresh(const std::string& name) {
        if (wmb_find(*dir, name, 0) != 0) return fail("name used twice: " + name);
        return true;
    }
    bool add(const std::string& name, WmbObject o) {
        // Checked again although top() did so, because fields read since then have taken names. If
        // window a holds a field a, the field gets the name and the window fails at its `end`.
        if (!fresh(name)) return false;
        int i = wmb_add(dir, name, std::move(o));
        dir->entries[size_t(i)].object.name_index = uint16_t(i);
        return true;
    }

    bool messtab() {
        long first = 0, last = 0;
        if (!need(4) || !num(2, &first) || !num(3, &last) || last < first || last > 0xFFFF)
            return fail("messtab NAME FIRST LAST");
        // A copy is needed, since next() refills t before add() uses the name.
        std::string name = t[1].text;
        WmbObject o = named(WMB_MESSTAB, 0);
        const WmbHandlers& h = wmb_handlers(WMB_MESSTAB);
        // The range goes over as text, such as "1 2". Indexing by n - first below relies on this
        // leaving a slot for each number in the range.
        if (!h.text_load || h.text_load(t[2].text + " " + t[3].text, &o) != 0)
            return fail("messtab NAME FIRST LAST");
        wmb_set32(&o.rec, 0, 1);
        while (next()) {
            if (t[0].text == "end") {
                wmb_set16(&o.rec, MT_COUNT, uint16_t(o.messages.size()));
                return add(name, o);
            }
            long n = 0;
            if (t[0].text != "message" || !num(1, &n)) return fail("message N ... \"text\"");
            if (n < first || n > last) return fail("message outside the table's range");
            std::vector<long> v(4, 0);
            std::vector<std::string> s;
            if (!options(2, {"flags", "attr", "level", "delay"}, &v, &s)) return false;
            if (s.size() != 1) return fail("one text per message");
            WmbMessage& m = o.messages[size_t(n - first)];
            if (le_get16(m.rec.data() + MSG_NUMBER) != 0) return fail("message given twice");
            le_put16(m.rec.data() + MSG_NUMBER, uint16_t(n));
            le_put16(m.rec.data() + MSG_DELAY, uint16_t(v[3]));
            le_put16(m.rec.data() + MSG_LEVEL, uint16_t(v[2]));
            m.rec[MSG_ATTR] = uint8_t(v[1]);
            m.rec[MSG_FLAGS] = uint8_t(v[0]);
            m.text = countstr(s[0]);
        }
        return fail("messtab without end");
    }

    // field NAME ROW COL WIDTH ... or choice NAME ROW COL WIDTH ...
    bool field(WmbObject* form) {
        bool choice = t[0].text == "choice";
        long row = 0, col = 0, width = 0;
        if ((t[0].text != "field" && !choice) || !need(5) || t[1].quoted || !num(2, &row) ||
            !num(3, &col) || !num(4, &width))
            return fail("field NAME ROW COL WIDTH ... \"text\"");
        if (!fresh(t[1].text)) return false;
        std::vector<long> v = {0, 0, choice ? FLD_MODE_CHOICE : FLD_MODE_TEXT, 0, 0};
        std::vector<std::string> s, second(1);
        bool has_second = false;
        for (const Tok& x : t)
            if (!x.quoted && x.text == "second") has_second = true;
        if (!options(5, {"kind", "flags", "mode", "attr", "hilite"}, &v, &s, {"second"}, &second))
            return false;
        WmbObject fld = named(WMB_FIELD, 0);
        if (choice) {
            if (s.empty()) return fail("a choice field needs its texts");
            if (v[0] != 0 || v[1] != 0 || has_second) return fail("a choice field takes only its texts");
            // The texts become items of a nested menu, each valued by its position: "Unrounded"
            // "Rounded" give 0 and 1.
            WmbObject texts = unnamed(WMB_MENU);
            for (size_t i = 0; i < s.size(); i++)
                texts.items.push_back({uint16_t(i), countstr(s[i]), countstr_none(), countstr_none()});
            fld.strings.push_back(countstr(""));
            fld.nested.push_back(texts);
            v[0] = FLD_KIND_CHOICE;
        } else {
            if (v[0] == FLD_KIND_CHOICE || v[0] == FLD_KIND_AREA)
                return fail("field kinds 15 and 16 are made by choice and wa");
            if (has_second && (v[1] & FLDF_NO_TEXT2)) return fail("a second text with flags that leave it out");
            size_t want = (v[1] & FLDF_PICTURE) ? 2 : 1;
            if (s.size() != want) return fail(want == 2 ? "a text and a picture" : "one text");
            // The order is fixed: text, second text, picture. With no second text the picture
            // moves up to strings[1].
            fld.strings.push_back(countstr(s[0]));
            if (has_second) fld.strings.push_back(countstr(second[0]));
            if (want == 2) fld.strings.push_back(countstr(s[1]));
        }
        // Only the name goes into the directory; the record goes into form->nested. Entering the
        // name now lets fresh() catch a repeat on the very next line.
        fld.name_index = uint16_t(wmb_add_name(dir, t[1].text, WMB_FIELD));
        wmb_set16(&fld.rec, FLD_ROW, uint16_t(row));
        wmb_set16(&fld.rec, FLD_COL, uint16_t(col));
        wmb_set16(&fld.rec, FLD_WIDTH, uint16_t(width));
        wmb_set16(&fld.rec, FLD_ATTR, uint16_t(v[3]));
        wmb_set16(&fld.rec, FLD_HILITE, uint16_t(v[4]));
        wmb_set16(&fld.rec, FLD_MODE, uint16_t(v[2]));
        wmb_set16(&fld.rec, FLD_KIND, uint16_t(v[0]));
        wmb_set16(&fld.rec, FLD_FLAGS, uint16_t(v[1]));
        if (has_second) wmb_set32(&fld.rec, FLD_TEXT2, 1);
        form->nested.push_back(fld);
        return true;
    }

    // A form's fields up to its `end`.
    bool form(WmbObject* f) {
        *f = unnamed(WMB_FORM);   // a window's form goes by the window's name
        // Draws on the same lines as the caller, so the first `end` closes the form and the next
        // one is left for the window or area.
        while (next()) {
            if (t[0].text == "end") {
                wmb_set32(&f->rec, FORM_HASFIELDS, f->nested.empty() ? 0 : 1);
                wmb_set16(&f->rec, FORM_COUNT, uint16_t(f->nested.size()));
                return true;
            }
            if (!field(f)) return false;
        }
        return fail("form without end");
    }

    // NAME ROW COL WIDTH HEIGHT [attr A] [hilite H] into the record at the offsets.
    bool place(WmbObject* o, int row_at, int attr_at, uint8_t* attr) {
        long row = 0, col = 0, w = 0, h = 0;
        if (!need(6) || !num(2, &row) || !num(3, &col) || !num(4, &w) || !num(5, &h) || w <= 0 ||
            h <= 0)
            return fail(t[0].text + " NAME ROW COL WIDTH HEIGHT [attr A] [hilite H]");
        std::vector<long> v = {7, 0x70};
        std::vector<std::string> s;
        if (!options(6, {"attr", "hilite"}, &v, &s)) return false;
        if (!s.empty()) return fail("no text here");
        // row_at begins four 16-bit values that lie one after another, and attr_at begins two, so
        // window and area records must both keep that layout.
        wmb_set16(&o->rec, row_at, uint16_t(row));
        wmb_set16(&o->rec, row_at + 2, uint16_t(col));
        wmb_set16(&o->rec, row_at + 4, uint16_t(w));
        wmb_set16(&o->rec, row_at + 6, uint16_t(h));
        wmb_set16(&o->rec, attr_at, uint16_t(v[0]));
        wmb_set16(&o->rec, attr_at + 2, uint16_t(v[1]));
        *attr = uint8_t(v[0]);
        return true;
    }

    bool window() {
        std::string name = t[1].text;
        WmbObject o = named(WMB_WINDOW, 0);
        uint8_t attr = 7;
        if (!place(&o, WIN_ROW, WIN_ATTR, &attr)) return false;
        // Read back from the record, so the image is measured by the 16-bit values that were
        // stored.
        int w = wmb_one16(o.rec, WIN_WIDTH), h = wmb_one16(o.rec, WIN_HEIGHT);
        // The attribute for each ASCII letter; -1 means no colour line has set it, as 0 is a
        // usable attribute.
        long palette[128];
        for (long& p : palette) p = -1;
        int rows = 0;
        while (next()) {
            // k refers into t, which form() refills, so the form branch must leave by continue
            // without reading k again.
            const std::string& k = t[0].text;
            if (k == "end") {
                // A window may have no image at all, but one that is begun needs h rows. Surplus
                // rows are refused as they come, so only a shortage is left to catch here.
                if (rows != 0 && rows != h) return fail("image rows differ from the height");
                return add(name, o);
            }
            if (k == "form") {
                if (!o.nested.empty()) return fail("one form per window");
                WmbObject f;
                if (!form(&f)) return false;
                o.nested.push_back(f);
                wmb_set32(&o.rec, WIN_FORM, 1);
                continue;
            }
            // A space cannot be a letter, since in an image row it means the window's own
            // attribute. A colour line serves only the image rows below it.
            if (k == "colour") {
                long a = 0;
                if (t.size() != 3 || t[1].text.size() != 1 || uint8_t(t[1].text[0]) >= 128 ||
                    t[1].text[0] == ' ' || !num(2, &a))
                    return fail("colour LETTER ATTRIBUTE");
                palette[uint8_t(t[1].text[0])] = a;
                continue;
            }
            if (k != "image" || t.size() < 2 || t.size() > 3 || !t[1].quoted ||
                (t.size() == 3 && !t[2].quoted))
                return fail("image \"text\" [\"letters\"]");
            if (t[1].text.size() > size_t(w)) return fail("image row wider than the window");
            std::string letters = t.size() == 3 ? t[2].text : "";
            if (letters.size() > size_t(w)) return fail("more letters than cells");
            if (rows == h) return fail("more image rows than the height");
            // Writes w cells however short the text is, two bytes each: character, then attribute.
            // With width 4, attr 0x1f, h as 0x70, text "ab" and letters " hh", the row is a 1f, b
            // 70, space 70, space 1f.
            for (int x = 0; x < w; x++) {
                o.cells.push_back(size_t(x) < t[1].text.size() ? uint8_t(t[1].text[size_t(x)]) : ' ');
                uint8_t a = attr;
                if (size_t(x) < letters.size() && letters[size_t(x)] != ' ') {
                    uint8_t c = uint8_t(letters[size_t(x)]);
                    if (c >= 128 || palette[c] < 0) return fail(std::string("no colour ") + char(c));
                    a = uint8_t(palette[c]);
                }
                o.cells.push_back(a);
            }
            wmb_set32(&o.rec, WIN_IMAGE, 1);
            rows++;
        }
        return fail("window without end");
    }

    // wa: one form, the row's fields; wa2: two.
    bool area() {
        bool two = t[0].text == "wa2";
        std::string name = t[1].text;
        WmbObject o = named(two ? WMB_WA2 : WMB_WA, 0);
        uint8_t attr = 7;
        if (!place(&o, WA_ROW, WA_ATTR, &attr)) return false;
        size_t want = two ? 2 : 1;
        while (next()) {
            if (t[0].text == "end") {
                if (o.nested.size() != want) return fail(two ? "wa2 takes two forms" : "wa takes one form");
                return add(name, o);
            }
            if (t[0].text != "form" || o.nested.size() == want) return fail("form expected");
            WmbObject f;
            if (!form(&f)) return false;
            // Must come before the push: the still empty nested list is what tells the first form
            // from the second.
            wmb_set32(&o.rec, two ? (o.nested.empty() ? WA2_FIRST : WA2_SECOND) : WA_NESTED, 1);
            o.nested.push_back(f);
        }
        return fail(t[0].text + " without end");
    }

    bool menu() {
        if (!need(3)) return false;
        // The menu stores the window's entry number, so the window has to be defined by now.
        int win = wmb_find(*dir, t[2].text, WMB_WINDOW);
        if (win == 0) return fail("no window " + t[2].text + " above");
        std::string name = t[1].text;
        WmbObject o = named(WMB_MENU, 0);
        std::vector<long> v = {0, 0};
        std::vector<std::string> s;
        if (!options(3, {"attr", "hilite"}, &v, &s)) return false;
        if (!s.empty()) return fail("no text here");
        wmb_set16(&o.rec, MENU_ATTR, uint16_t(v[0]));
        wmb_set16(&o.rec, MENU_HILITE, uint16_t(v[1]));
        o.menu_window = uint16_t(win);
        while (next()) {
            if (t[0].text == "end") {
                return add(name, o);
            }
            long value = 0;
            if (t[0].text != "item" || t.size() != 5 || !num(1, &value) || !t[2].quoted ||
                !t[3].quoted || !t[4].quoted)
                return fail("item VALUE \"label\" \"match\" \"prompt\"");
            o.items.push_back({uint16_t(value), countstr(t[2].text), countstr(t[3].text),
                               countstr(t[4].text)});
        }
        return fail("menu without end");
    }

    bool demo() {
        WmbObject o = named(WMB_DEMO, 0);
        uint32_t mask = 0;
        if (t.size() >= 3 && !t[2].quoted && t[2].text == "cells") {
            if (t.size() == 3) return fail("demo NAME cells C ...");
            for (size_t i = 3; i < t.size(); i++) {
                long c = 0;
                if (!num(i, &c) || c < 0 || c > 17) return fail("a cell is 0 to 17");
                // Cell c is bit c: cells 3 4 5 11 12 13 make 0x38 + 0x3800 = 0x3838. The limit of
                // 17 keeps the shift within 32 bits.
                mask |= uint32_t(1) << c;
            }
        } else {
            long m = 0;
            if (t.size() != 3 || !num(2, &m)) return fail("demo NAME CELLMASK or demo NAME cells C ...");
            mask = uint32_t(m);
        }
        wmb_set32(&o.rec, DEMO_MASK, mask);
        return add(t[1].text, o);
    }

    bool directory() {
        // The statement puts a new directory in place of *dir, which would drop objects added
        // before it.
        if (started) return fail("directory comes first");
        uint16_t buckets = 10, flags = WMBD_NOCASE;
        for (size_t i = 1; i < t.size(); i++) {
            long n = 0;
            if (t[i].text == "case" && !t[i].quoted) {
                flags = 0;
            } else if (t[i].text == "buckets" && !t[i].quoted && num(i + 1, &n) && n > 0 && n < 1000) {
                buckets = uint16_t(n);
                i++;
            } else {
                return fail("directory [buckets N] [case]");
            }
        }
        *dir = wmb_new(1, buckets, flags);
        return true;
    }

    bool top() {
        const std::string& k = t[0].text;
        if (k == "directory") return directory();
        started = true;
        if (t.size() < 2 || t[1].quoted) return fail("a name expected after " + k);
        // Handled ahead of fresh(), because it needs a name that exists while the statements below
        // need a new one.
        if (k == "comment") {
            int i = wmb_find(*dir, t[1].text, 0);
            if (i == 0) return fail("no object " + t[1].text + " above");
            if (t.size() != 3 || !t[2].quoted) return fail("comment NAME \"text\"");
            dir->entries[size_t(i)].comment = countstr(t[2].text);
            return true;
        }
        // Catches a repeat on the opening line, before any body is read.
        if (!fresh(t[1].text)) return false;
        if (k == "messtab") return messtab();
        if (k == "window") return window();
        if (k == "menu") return menu();
        if (k == "wa" || k == "wa2") return area();
        if (k == "demo") return demo();
        if (k == "string") {
            if (t.size() != 3 || !t[2].quoted) return fail("string NAME \"text\"");
            WmbObject o;
            o.type = 3;
            const WmbHandlers& h = wmb_handlers(3);
            if (!h.text_load || h.text_load(t[2].text, &o) != 0) return fail("string NAME \"text\"");
            return add(t[1].text, o);
        }
        if (k == "screen") {
            if (t.size() > 3 || (t.size() == 3 && (t[2].quoted || t[2].text != "mono")))
                return fail("screen NAME [mono]");
            WmbObject o = named(WMB_SCREEN, 0);
            if (t.size() == 3) wmb_set16(&o.rec, SCR_MODE, SCR_MONO);
            return add(t[1].text, o);
        }
        return fail("unknown statement " + k);
    }
};

}  // namespace

// *dir is replaced at the start and after an error keeps what was added up to then, so use it only
// when the result is true. *error is written only on failure.
bool wmb_compile(const std::string& text, WmbDirectory* dir, std::string* error) {
    Parser p;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) p.lines.push_back(l);
    *dir = wmb_new(1);
    p.dir = dir;
    // A false from next() can be an error as well as the end, so err decides the result, not how
    // the loop ended.
    while (p.next())
        if (!p.top()) break;
    if (!p.err.empty()) {
        *error = p.err;
        return false;
    }
    return true;
}
