#include "tools/wmbc/wmbtext.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "formats/le.h"

namespace {

struct Tok {
    std::string text;
    bool quoted = false;
};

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

bool number(const Tok& t, long* v) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    *v = std::strtol(t.text.c_str(), &end, 0);
    return *end == 0;
}

struct Parser {
    std::vector<std::string> lines;
    size_t at = 0;
    std::vector<Tok> t;
    WmbDirectory* dir = nullptr;
    std::string err;

    bool fail(const std::string& why) {
        err = "line " + std::to_string(at) + ": " + why;
        return false;
    }
    // The next line with statements; false at the end.
    bool next() {
        while (at < lines.size()) {
            const std::string& l = lines[at++];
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
    // Keyword-value pairs from position i; quoted tokens are left in *strs.
    bool options(size_t i, const std::vector<std::string>& keys, std::vector<long>* vals,
                 std::vector<std::string>* strs) {
        for (; i < t.size(); i++) {
            if (t[i].quoted) {
                strs->push_back(t[i].text);
                continue;
            }
            size_t k = 0;
            while (k < keys.size() && keys[k] != t[i].text) k++;
            if (k == keys.size()) return fail("unknown word " + t[i].text);
            if (!num(i + 1, &(*vals)[k])) return false;
            i++;
        }
        return true;
    }
    WmbObject named(uint16_t type, uint16_t index) {
        WmbObject o;
        o.type = type;
        o.rec.assign(size_t(wmb_record_size(type)), 0);
        wmb_set32(&o.rec, 0, 1);
        o.name_index = index;
        return o;
    }
    bool need(size_t n) {
        if (t.size() < n) return fail("too few items for " + t[0].text);
        return true;
    }

    bool messtab() {
        long first = 0, last = 0;
        if (!need(4) || !num(2, &first) || !num(3, &last) || last < first)
            return fail("messtab NAME FIRST LAST");
        std::string name = t[1].text;
        WmbObject o = named(WMB_MESSTAB, 0);
        wmb_set16(&o.rec, MT_FIRST, uint16_t(first));
        wmb_set16(&o.rec, MT_LAST, uint16_t(last));
        wmb_set16(&o.rec, MT_ELEM, WMB_MESSAGE_REC);
        o.messages.resize(size_t(last - first + 1));
        for (WmbMessage& m : o.messages) m.rec.assign(WMB_MESSAGE_REC, 0);
        while (next()) {
            if (t[0].text == "end") {
                wmb_set16(&o.rec, MT_COUNT, uint16_t(o.messages.size()));
                int i = wmb_add(dir, name, o);
                dir->entries[size_t(i)].object.name_index = uint16_t(i);
                return true;
            }
            long n = 0;
            if (t[0].text != "message" || !num(1, &n)) return fail("message N ... \"text\"");
            if (n < first || n > last) return fail("message outside the table's range");
            std::vector<long> v(4, 0);
            std::vector<std::string> s;
            if (!options(2, {"flags", "attr", "level", "delay"}, &v, &s)) return false;
            if (s.size() != 1) return fail("one text per message");
            WmbMessage& m = o.messages[size_t(n - first)];
            le_put16(m.rec.data() + MSG_NUMBER, uint16_t(n));
            le_put16(m.rec.data() + MSG_DELAY, uint16_t(v[3]));
            le_put16(m.rec.data() + MSG_LEVEL, uint16_t(v[2]));
            m.rec[MSG_ATTR] = uint8_t(v[1]);
            m.rec[MSG_FLAGS] = uint8_t(v[0]);
            m.text = countstr(s[0]);
        }
        return fail("messtab without end");
    }

    bool form(WmbObject* win) {
        WmbObject f = named(WMB_FORM, 0);
        wmb_set32(&f.rec, 0, 0);   // a window's form goes by the window's name
        while (next()) {
            if (t[0].text == "end") {
                wmb_set32(&f.rec, FORM_HASFIELDS, f.nested.empty() ? 0 : 1);
                wmb_set16(&f.rec, FORM_COUNT, uint16_t(f.nested.size()));
                wmb_set32(&win->rec, WIN_FORM, 1);
                win->nested.push_back(f);
                return true;
            }
            long row = 0, col = 0, width = 0;
            if (t[0].text != "field" || !need(5) || !num(2, &row) || !num(3, &col) || !num(4, &width))
                return fail("field NAME ROW COL WIDTH ... \"text\"");
            std::vector<long> v(2, 0);
            std::vector<std::string> s;
            if (!options(5, {"kind", "flags"}, &v, &s)) return false;
            if (v[0] == 15 || v[0] == 16) return fail("field kinds 15 and 16 are not made here");
            size_t want = (v[1] & 0x02) ? 2 : 1;
            if (s.size() != want) return fail(want == 2 ? "a text and a picture" : "one text");
            WmbObject fld = named(WMB_FIELD, uint16_t(wmb_add_name(dir, t[1].text, WMB_FIELD)));
            wmb_set16(&fld.rec, FLD_ROW, uint16_t(row));
            wmb_set16(&fld.rec, FLD_COL, uint16_t(col));
            wmb_set16(&fld.rec, FLD_WIDTH, uint16_t(width));
            wmb_set16(&fld.rec, FLD_KIND, uint16_t(v[0]));
            wmb_set16(&fld.rec, FLD_FLAGS, uint16_t(v[1]));
            for (const std::string& x : s) fld.strings.push_back(countstr(x));
            f.nested.push_back(fld);
        }
        return fail("form without end");
    }

    bool window() {
        long row = 0, col = 0, w = 0, h = 0;
        if (!need(6) || !num(2, &row) || !num(3, &col) || !num(4, &w) || !num(5, &h) || w <= 0 ||
            h <= 0)
            return fail("window NAME ROW COL WIDTH HEIGHT [attr A]");
        std::vector<long> v(1, 7);
        std::vector<std::string> s;
        if (!options(6, {"attr"}, &v, &s)) return false;
        std::string name = t[1].text;
        WmbObject o = named(WMB_WINDOW, 0);
        wmb_set16(&o.rec, WIN_ROW, uint16_t(row));
        wmb_set16(&o.rec, WIN_COL, uint16_t(col));
        wmb_set16(&o.rec, WIN_WIDTH, uint16_t(w));
        wmb_set16(&o.rec, WIN_HEIGHT, uint16_t(h));
        int rows = 0;
        while (next()) {
            if (t[0].text == "end") {
                if (rows != 0 && rows != h) return fail("image rows differ from the height");
                int i = wmb_add(dir, name, o);
                dir->entries[size_t(i)].object.name_index = uint16_t(i);
                return true;
            }
            if (t[0].text == "form") {
                if (!o.nested.empty()) return fail("one form per window");
                if (!form(&o)) return false;
                continue;
            }
            if (t[0].text != "image" || t.size() != 2 || !t[1].quoted) return fail("image \"text\"");
            if (t[1].text.size() > size_t(w)) return fail("image row wider than the window");
            for (long x = 0; x < w; x++) {
                o.cells.push_back(size_t(x) < t[1].text.size() ? uint8_t(t[1].text[size_t(x)]) : ' ');
                o.cells.push_back(uint8_t(v[0]));
            }
            wmb_set32(&o.rec, WIN_IMAGE, 1);
            rows++;
        }
        return fail("window without end");
    }

    bool menu() {
        if (!need(3)) return false;
        int win = wmb_find(*dir, t[2].text, WMB_WINDOW);
        if (win == 0) return fail("no window " + t[2].text + " above");
        std::string name = t[1].text;
        WmbObject o = named(WMB_MENU, 0);
        o.menu_window = uint16_t(win);
        while (next()) {
            if (t[0].text == "end") {
                int i = wmb_add(dir, name, o);
                dir->entries[size_t(i)].object.name_index = uint16_t(i);
                return true;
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

    bool top() {
        const std::string& k = t[0].text;
        if (t.size() < 2 || t[1].quoted) return fail("a name expected after " + k);
        if (wmb_find(*dir, t[1].text, 0) != 0) return fail("name used twice: " + t[1].text);
        if (k == "messtab") return messtab();
        if (k == "window") return window();
        if (k == "menu") return menu();
        if (k == "screen" || k == "demo") {
            WmbObject o = named(k == "screen" ? WMB_SCREEN : WMB_DEMO, 0);
            if (k == "demo") {
                long mask = 0;
                if (!num(2, &mask)) return false;
                wmb_set32(&o.rec, DEMO_MASK, uint32_t(mask));
            }
            int i = wmb_add(dir, t[1].text, o);
            dir->entries[size_t(i)].object.name_index = uint16_t(i);
            return true;
        }
        return fail("unknown statement " + k);
    }
};

}  // namespace

bool wmb_compile(const std::string& text, WmbDirectory* dir, std::string* error) {
    Parser p;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) p.lines.push_back(l);
    *dir = wmb_new(1);
    p.dir = dir;
    while (p.next())
        if (!p.top()) break;
    if (!p.err.empty()) {
        *error = p.err;
        return false;
    }
    return true;
}
