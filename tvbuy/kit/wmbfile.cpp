#include "tvbuy/kit/wmbfile.h"

#include <cctype>
#include <cstring>

#include "formats/bytestream.h"
#include "formats/dosfile.h"
#include "formats/le.h"

namespace {

struct TypeRow {
    const char* name;
    int size;
};

const TypeRow kTypes[26] = {
    {"int", 2},      {"long", 4},    {"double", 8}, {"string", 4},  {"ordinal", 1},
    {"name", 54},    {"array", 10},  {"record", 0}, {"recfld", 0},  {"", 0},
    {"", 0},         {"", 0},        {"screen", 40}, {"window", 42}, {"menu", 20},
    {"form", 34},    {"field", 60},  {"wa2", 66},   {"", 0},        {"field", 61},
    {"macro", 0},    {"", 0},        {"messtab", 18}, {"message", 21}, {"demo", 8},
    {"", 0},
};

bool has_load(uint16_t type) {
    switch (type) {
    case WMB_SCREEN: case WMB_WINDOW: case WMB_MENU: case WMB_FORM: case WMB_WA:
    case WMB_WA2: case WMB_FIELD: case WMB_MESSTAB: case WMB_DEMO:
        return true;
    default:
        return false;
    }
}

bool named(const std::vector<uint8_t>& rec) {
    return rec.size() >= 4 && le_get32(rec.data()) != 0;
}

bool read_object(ByteReader* r, WmbObject* o, int depth);

bool read_nested(ByteReader* r, WmbObject* o, int depth) {
    WmbObject kid;
    kid.type = rd_u16(r);
    if (!read_object(r, &kid, depth + 1)) return false;
    o->nested.push_back(std::move(kid));
    return true;
}

// The record of o->type and its trailers; false on a type without a load
// handler, a record past the end or nesting too deep for a real file.
bool read_object(ByteReader* r, WmbObject* o, int depth) {
    if (depth > 16 || !has_load(o->type)) return false;
    o->rec.assign(size_t(wmb_record_size(o->type)), 0);
    rd_bytes(r, o->rec.data(), o->rec.size());
    if (named(o->rec)) o->name_index = rd_u16(r);
    switch (o->type) {
    case WMB_WINDOW:
        if (wmb_one32(o->rec, WIN_IMAGE) != 0) {
            size_t n = size_t(wmb_one16(o->rec, WIN_WIDTH)) * wmb_one16(o->rec, WIN_HEIGHT) * 2;
            if (n > r->size - r->pos) return false;
            o->cells.resize(n);
            rd_bytes(r, o->cells.data(), n);
        }
        if (wmb_one32(o->rec, WIN_FORM) != 0 && !read_nested(r, o, depth)) return false;
        break;
    case WMB_FORM:
        if (wmb_one32(o->rec, FORM_HASFIELDS) != 0) {
            int n = wmb_one16(o->rec, FORM_COUNT);
            for (int i = 0; i < n && !r->short_read; i++)
                if (!read_nested(r, o, depth)) return false;
        }
        break;
    case WMB_FIELD: {
        o->strings.push_back(rd_countstr(r));
        uint16_t flags = wmb_one16(o->rec, FLD_FLAGS);
        if (wmb_one32(o->rec, FLD_TEXT2) != 0 && (flags & 0x780) == 0)
            o->strings.push_back(rd_countstr(r));
        uint16_t kind = wmb_one16(o->rec, FLD_KIND);
        if (kind == 15 || kind == 16) {
            if (!read_nested(r, o, depth)) return false;
        } else if (flags & 0x02) {
            o->strings.push_back(rd_countstr(r));
        }
        break;
    }
    case WMB_MENU: {
        o->menu_window = rd_u16(r);
        int n = rd_u16(r);
        for (int i = 0; i < n && !r->short_read; i++) {
            WmbMenuItem it;
            it.value = rd_u16(r);
            it.label = rd_countstr(r);
            it.match = rd_countstr(r);
            it.prompt = rd_countstr(r);
            o->items.push_back(std::move(it));
        }
        break;
    }
    case WMB_MESSTAB: {
        int n = wmb_one16(o->rec, MT_COUNT);
        for (int i = 0; i < n && !r->short_read; i++) {
            WmbMessage m;
            m.rec.assign(WMB_MESSAGE_REC, 0);
            rd_bytes(r, m.rec.data(), m.rec.size());
            m.text = rd_countstr(r);
            m.name_index = rd_u16(r);
            o->messages.push_back(std::move(m));
        }
        break;
    }
    case WMB_WA:
        if (wmb_one32(o->rec, WA_NESTED) != 0 && !read_nested(r, o, depth)) return false;
        break;
    case WMB_WA2:
        for (int off : {WA2_FIRST, WA2_SECOND})
            if (wmb_one32(o->rec, off) != 0 && !read_nested(r, o, depth)) return false;
        break;
    default:
        break;
    }
    return !r->short_read;
}

void write_object(ByteWriter* w, const WmbObject& o);

void write_nested(ByteWriter* w, const WmbObject& kid) {
    wr_u16(w, kid.type);
    write_object(w, kid);
}

// The mirror of read_object: the same trailers in the same order.
void write_object(ByteWriter* w, const WmbObject& o) {
    wr_bytes(w, o.rec.data(), o.rec.size());
    if (named(o.rec)) wr_u16(w, o.name_index);
    switch (o.type) {
    case WMB_WINDOW:
        wr_bytes(w, o.cells.data(), o.cells.size());
        for (const WmbObject& k : o.nested) write_nested(w, k);
        break;
    case WMB_FORM: case WMB_WA: case WMB_WA2:
        for (const WmbObject& k : o.nested) write_nested(w, k);
        break;
    case WMB_FIELD:
        for (const CountStr& s : o.strings) wr_countstr(w, s);
        for (const WmbObject& k : o.nested) write_nested(w, k);
        break;
    case WMB_MENU:
        wr_u16(w, o.menu_window);
        wr_u16(w, uint16_t(o.items.size()));
        for (const WmbMenuItem& it : o.items) {
            wr_u16(w, it.value);
            wr_countstr(w, it.label);
            wr_countstr(w, it.match);
            wr_countstr(w, it.prompt);
        }
        break;
    case WMB_MESSTAB:
        for (const WmbMessage& m : o.messages) {
            wr_bytes(w, m.rec.data(), m.rec.size());
            wr_countstr(w, m.text);
            wr_u16(w, m.name_index);
        }
        break;
    default:
        break;
    }
}

bool same_name(const WmbDirectory& dir, const std::string& a, const std::string& b) {
    for (size_t i = 0; i < size_t(WMB_NAME_LEN); i++) {
        char x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (dir.flags & WMBD_NOCASE) {
            x = char(std::toupper(uint8_t(x)));
            y = char(std::toupper(uint8_t(y)));
        }
        if (x != y) return false;
        if (x == 0) return true;
    }
    return true;
}

}  // namespace

int wmb_record_size(uint16_t type) { return type < 26 ? kTypes[type].size : 0; }
const char* wmb_type_name(uint16_t type) { return type < 26 ? kTypes[type].name : ""; }

uint16_t wmb_one16(const std::vector<uint8_t>& rec, int off) {
    return size_t(off) + 2 <= rec.size() ? le_get16(rec.data() + off) : 0;
}
uint32_t wmb_one32(const std::vector<uint8_t>& rec, int off) {
    return size_t(off) + 4 <= rec.size() ? le_get32(rec.data() + off) : 0;
}
void wmb_set16(std::vector<uint8_t>* rec, int off, uint16_t v) {
    if (size_t(off) + 2 <= rec->size()) le_put16(rec->data() + off, v);
}
void wmb_set32(std::vector<uint8_t>* rec, int off, uint32_t v) {
    if (size_t(off) + 4 <= rec->size()) le_put32(rec->data() + off, v);
}

int wmb_bucket(const WmbDirectory& dir, const std::string& name) {
    if (dir.buckets.empty()) return 0;
    unsigned sum = 0;
    for (size_t i = 0; i < name.size() && i < size_t(WMB_NAME_LEN); i++) {
        uint8_t c = uint8_t(name[i]);
        sum += (dir.flags & WMBD_NOCASE) ? unsigned(std::toupper(c)) : c;
    }
    return int(sum % dir.buckets.size());
}

int wmb_parse(const std::vector<uint8_t>& bytes, WmbDirectory* dir) {
    *dir = WmbDirectory{};
    if (bytes.size() < 8 || le_get16(bytes.data()) != WMB_MAGIC ||
        le_get16(bytes.data() + 2) != WMB_VERSION)
        return KIT_MSG_NOTWMB;
    uint32_t at = le_get32(bytes.data() + 4);
    if (at > bytes.size()) return KIT_MSG_NOTWMB;
    ByteReader r = byte_reader(bytes.data() + at, bytes.size() - at);
    uint8_t head[WMB_DIR_REC];
    rd_bytes(&r, head, sizeof head);
    uint16_t slots = le_get16(head + 4);
    uint16_t nbuckets = le_get16(head + 18);
    dir->flags = le_get16(head + 20);
    for (int i = 0; i < nbuckets; i++) dir->buckets.push_back(rd_u16(&r));
    if (r.short_read || size_t(slots) * WMB_SLOT > r.size - r.pos) return KIT_MSG_NOTWMB;
    std::vector<bool> commented;
    for (int i = 0; i < slots; i++) {
        uint8_t s[WMB_SLOT];
        rd_bytes(&r, s, sizeof s);
        WmbEntry e;
        e.name.assign(reinterpret_cast<const char*>(s), strnlen(reinterpret_cast<const char*>(s), 16));
        e.type = le_get16(s + 16);
        commented.push_back(le_get16(s + 24) != 0);
        e.offset = le_get32(s + 30);
        e.size = le_get32(s + 34);
        e.next = le_get16(s + 46);
        e.flags = le_get16(s + 52);
        dir->entries.push_back(std::move(e));
    }
    for (int i = 0; i < slots; i++)
        if (commented[size_t(i)]) dir->entries[size_t(i)].comment = rd_countstr(&r);
    if (r.short_read) return KIT_MSG_NOTWMB;
    dir->bytes = bytes;
    return 0;
}

int wmb_open(const char* path, WmbDirectory* dir) {
    std::vector<uint8_t> bytes;
    if (fmt_read_file(path, &bytes) != 0) return KIT_MSG_OPEN;
    return wmb_parse(bytes, dir);
}

int wmb_find(const WmbDirectory& dir, const std::string& name, uint16_t type) {
    if (dir.buckets.empty()) return 0;
    uint16_t i = dir.buckets[size_t(wmb_bucket(dir, name))];
    for (size_t guard = 0; i != WMB_NONE && i < dir.entries.size() && guard < dir.entries.size();
         guard++) {
        const WmbEntry& e = dir.entries[i];
        if (i != 0 && !(e.flags & WMBE_EMPTY) && same_name(dir, e.name, name) &&
            (type == 0 || e.type == type))
            return i;
        i = e.next;
    }
    return 0;
}

int wmb_load(WmbDirectory* dir, int index) {
    if (index <= 0 || size_t(index) >= dir->entries.size()) return KIT_MSG_NOTFOUND;
    WmbEntry& e = dir->entries[size_t(index)];
    if (e.loaded) return 0;
    if (!(e.flags & WMBE_DATA) || (e.flags & WMBE_EMPTY)) return KIT_MSG_NOTFOUND;
    if (!has_load(e.type)) return KIT_MSG_NOHANDLER;
    if (e.offset > dir->bytes.size()) return KIT_MSG_NOTWMB;
    ByteReader r = byte_reader(dir->bytes.data() + e.offset, dir->bytes.size() - e.offset);
    WmbObject o;
    o.type = rd_u16(&r);
    if (o.type != e.type) return KIT_MSG_BADTYPE;
    if (!read_object(&r, &o, 0)) return KIT_MSG_NOTWMB;
    e.object = std::move(o);
    e.loaded = true;
    return 0;
}

const WmbObject* wmb_object(WmbDirectory* dir, const std::string& name, uint16_t type) {
    int i = wmb_find(*dir, name, type);
    if (i == 0 || wmb_load(dir, i) != 0) return nullptr;
    return &dir->entries[size_t(i)].object;
}

WmbDirectory wmb_new(uint16_t slots, uint16_t buckets, uint16_t flags) {
    WmbDirectory d;
    d.flags = flags;
    d.buckets.assign(buckets ? buckets : 10, WMB_NONE);
    d.entries.resize(1);
    d.entries[0].flags = WMBE_EMPTY;
    while (d.entries.size() < slots) {
        WmbEntry e;
        e.flags = WMBE_EMPTY;
        d.entries.push_back(e);
    }
    return d;
}

namespace {

size_t new_slot(WmbDirectory* dir, const std::string& name, uint16_t type) {
    size_t i = 1;
    while (i < dir->entries.size() && !(dir->entries[i].flags & WMBE_EMPTY)) i++;
    if (i == dir->entries.size()) dir->entries.emplace_back();
    WmbEntry& e = dir->entries[i];
    e.name = name.substr(0, WMB_NAME_LEN);
    e.type = type;
    e.flags = 0;
    uint16_t& head = dir->buckets[size_t(wmb_bucket(*dir, e.name))];
    e.next = head;
    head = uint16_t(i);
    return i;
}

}  // namespace

int wmb_add_name(WmbDirectory* dir, const std::string& name, uint16_t type) {
    return int(new_slot(dir, name, type));
}

int wmb_add(WmbDirectory* dir, const std::string& name, WmbObject obj) {
    size_t i = new_slot(dir, name, obj.type);
    WmbEntry& e = dir->entries[i];
    e.flags = WMBE_DATA;
    e.object = std::move(obj);
    e.loaded = true;
    return int(i);
}

std::vector<uint8_t> wmb_build(WmbDirectory* dir) {
    ByteWriter w;
    wr_u16(&w, WMB_MAGIC);
    wr_u16(&w, WMB_VERSION);
    wr_u32(&w, 0);
    for (size_t i = 1; i < dir->entries.size(); i++) {
        WmbEntry& e = dir->entries[i];
        if (!e.loaded) continue;
        e.offset = uint32_t(w.out.size());
        wr_u16(&w, e.object.type);
        write_object(&w, e.object);
        e.size = uint32_t(w.out.size()) - e.offset;
    }
    uint32_t at = uint32_t(w.out.size());
    uint8_t head[WMB_DIR_REC] = {};
    le_put16(head + 4, uint16_t(dir->entries.size()));
    le_put16(head + 18, uint16_t(dir->buckets.size()));
    le_put16(head + 20, uint16_t(dir->flags & ~WMBD_CHANGED));
    wr_bytes(&w, head, sizeof head);
    for (uint16_t b : dir->buckets) wr_u16(&w, b);
    for (size_t i = 0; i < dir->entries.size(); i++) {
        const WmbEntry& e = dir->entries[i];
        uint8_t s[WMB_SLOT] = {};
        std::memcpy(s, e.name.data(), std::min<size_t>(e.name.size(), WMB_NAME_LEN));
        le_put16(s + 16, e.type);
        le_put16(s + 24, e.comment.present ? 1 : 0);
        le_put16(s + 28, uint16_t(i));
        le_put32(s + 30, e.offset);
        le_put32(s + 34, e.size);
        le_put16(s + 46, e.next);
        le_put16(s + 52, uint16_t(e.flags & (WMBE_DATA | WMBE_EMPTY)));
        wr_bytes(&w, s, sizeof s);
    }
    for (const WmbEntry& e : dir->entries)
        if (e.comment.present) wr_countstr(&w, e.comment);
    le_put32(w.out.data() + 4, at);
    dir->bytes = w.out;
    return w.out;
}

const WmbMessage* wmb_message(WmbDirectory* dir, int n) {
    for (size_t i = 1; i < dir->entries.size(); i++) {
        if (dir->entries[i].type != WMB_MESSTAB || (dir->entries[i].flags & WMBE_EMPTY)) continue;
        if (wmb_load(dir, int(i)) != 0) continue;
        const WmbObject& t = dir->entries[i].object;
        int first = wmb_one16(t.rec, MT_FIRST), last = wmb_one16(t.rec, MT_LAST);
        if (n < first || n > last) continue;
        size_t k = size_t(n - first);
        if (k < t.messages.size() && wmb_one16(t.messages[k].rec, MSG_NUMBER) == n)
            return &t.messages[k];
    }
    return nullptr;
}
