/*
 * Reads a screen file into a directory of hashed names, loads its objects on demand and writes the
 * whole back. wmb_parse fills the slots and buckets and keeps the file's bytes; wmb_load later
 * hands one record to its type's load handler, and wmb_build copies objects never loaded straight
 * from those bytes. Entry indexes link the bucket chains, with 0 meaning absent. A separate list
 * of directory pointers, shared by the whole program, lets wk_owner trace a loaded object back to
 * its directory.
 */
#include "tvbuy/kit/wmbfile.h"

#include <cctype>
#include <cstring>

#include "formats/bytestream.h"
#include "formats/dosfile.h"
#include "formats/le.h"

namespace {

// Never destroyed: directories that outlive it (statics) still leave it.
std::vector<WmbDirectory*>& g_open = *new std::vector<WmbDirectory*>;

// The end of a shorter name counts as a zero, so "AB" and "ABC" differ at the third character,
// while names that differ only from the 16th on are equal.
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

WmbDirectory::~WmbDirectory() { wk_remove_directory(this); }

void wk_add_directory(WmbDirectory* dir) {
    // Taking it out first keeps a directory from being listed twice and moves one added again to
    // the front. The list holds addresses, so dir must stay where it is while listed.
    wk_remove_directory(dir);
    g_open.insert(g_open.begin(), dir);
}
void wk_remove_directory(WmbDirectory* dir) {
    for (size_t i = 0; i < g_open.size();)
        if (g_open[i] == dir) g_open.erase(g_open.begin() + long(i));
        else i++;
}
void wk_clear_directories() { g_open.clear(); }
const std::vector<WmbDirectory*>& wk_directories() { return g_open; }

// Matches by address, so a copy of an object, or one nested in another, finds no owner.
WmbDirectory* wk_owner(const WmbObject* o) {
    for (WmbDirectory* d : g_open)
        for (const WmbEntry& e : d->entries)
            if (e.loaded && &e.object == o) return d;
    return nullptr;
}

std::string wk_name_of(const WmbObject* owner, const WmbObject& nested) {
    WmbDirectory* d = wk_owner(owner);
    if (!d || nested.name_index == 0 || nested.name_index >= d->entries.size()) return "";
    return d->entries[nested.name_index].name;
}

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

// Sums the codes of the characters same_name compares, folding case under the same flag; otherwise
// equal names could land in different buckets. With WMBD_NOCASE and 10 buckets, "ab" sums to 65 +
// 66 = 131 and goes to bucket 1.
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
    // The whole slot table must fit in what is left before any slot is read: 10 slots need 540
    // bytes.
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
    // The comments follow the complete slot table, in slot order and only for slots marked as
    // having one, so the marks are gathered first.
    for (int i = 0; i < slots; i++)
        if (commented[size_t(i)]) dir->entries[size_t(i)].comment = rd_countstr(&r);
    if (r.short_read) return KIT_MSG_NOTWMB;
    // Entry offsets count from the start of the file, so the whole of it is kept for wmb_load and
    // wmb_build.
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
    // The guard allows as many steps as there are entries, so a chain that loops back on itself
    // still ends.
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
    if (e.offset > dir->bytes.size()) return KIT_MSG_NOTWMB;
    ByteReader r = byte_reader(dir->bytes.data() + e.offset, dir->bytes.size() - e.offset);
    uint16_t type = rd_u16(&r);
    if (r.short_read) return KIT_MSG_NOTWMB;
    if (type != e.type) return KIT_MSG_BADTYPE;
    const WmbHandlers& h = wmb_handlers(type);
    if (!h.load) {
        dir->failed_type = type;
        dir->failed_op = "load";
        return KIT_MSG_NOHANDLER;
    }
    e.object = WmbObject{};
    e.object.type = type;
    WmbReadCtx c{&r, dir, 0};
    if (int rc = h.load(&c, &dir->entries[size_t(index)].object)) {
        // A failed load leaves an empty object and loaded unset, so a later call tries again.
        dir->entries[size_t(index)].object = WmbObject{};
        return rc;
    }
    dir->entries[size_t(index)].loaded = true;
    return 0;
}

// The pointer leads into dir->entries, so adding an entry, which can move them all, may leave it
// dangling.
const WmbObject* wmb_object(WmbDirectory* dir, const std::string& name, uint16_t type) {
    int i = wmb_find(*dir, name, type);
    if (i == 0 || wmb_load(dir, i) != 0) return nullptr;
    return &dir->entries[size_t(i)].object;
}

// slots includes the unused slot 0, so 8 gives 7 free ones. Zero buckets becomes 10, since
// new_slot needs a bucket to hash into.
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

// Takes the first empty slot from 1 up, or grows the table. Slot 0 and at least one bucket must
// already exist. The new entry goes to the head of its chain: if the bucket held 5 and the slot is
// 7, the bucket becomes 7 and its next 5. Names are not checked for duplicates, so wmb_find meets
// the newer one first.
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
    // Flags stay 0, so wmb_load answers KIT_MSG_NOTFOUND for this entry and wmb_build writes its
    // slot but no object.
    return int(new_slot(dir, name, type));
}

int wmb_add(WmbDirectory* dir, const std::string& name, WmbObject obj) {
    size_t i = new_slot(dir, name, obj.type);
    WmbEntry& e = dir->entries[i];
    e.flags = WMBE_DATA | WMBE_WRITE;
    e.object = std::move(obj);
    // Marks the object as present, so wmb_load returns at once instead of looking for it in
    // dir->bytes.
    e.loaded = true;
    return int(i);
}

int wmb_build(WmbDirectory* dir, std::vector<uint8_t>* out) {
    ByteWriter w;
    wr_u16(&w, WMB_MAGIC);
    wr_u16(&w, WMB_VERSION);
    // Holds the place of the directory's offset, which is known only once the objects are written.
    wr_u32(&w, 0);
    WmbWriteCtx c{&w, dir};
    for (size_t i = 1; i < dir->entries.size(); i++) {
        WmbEntry& e = dir->entries[i];
        if (!(e.flags & WMBE_DATA) || (e.flags & WMBE_EMPTY)) continue;
        uint32_t at = uint32_t(w.out.size());
        // A loaded object is written from memory even without WMBE_WRITE, so changes made to it
        // reach the file.
        if ((e.flags & WMBE_WRITE) || e.loaded) {
            if (int rc = wmb_write_nested(&c, e.object)) return rc;
        } else {
            // Not loaded: its bytes as they stand in the file read.
            if (e.offset > dir->bytes.size() || e.size > dir->bytes.size() - e.offset)
                return KIT_MSG_NOTWMB;
            wr_bytes(&w, dir->bytes.data() + e.offset, e.size);
        }
        // The header takes 8 bytes, so a first object of 40 bytes gets offset 8 and size 40, and
        // the next starts at 48.
        e.offset = at;
        e.size = uint32_t(w.out.size()) - at;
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
    for (WmbEntry& e : dir->entries) e.flags &= uint16_t(~WMBE_WRITE);
    // Offsets now refer to the new bytes, so these must replace the old ones for later loads. The
    // copy comes before the move, which gives w.out away.
    dir->bytes = w.out;
    *out = std::move(w.out);
    return 0;
}

std::vector<uint8_t> wmb_build(WmbDirectory* dir) {
    std::vector<uint8_t> out;
    // The code is dropped here; a failed build shows as an empty vector, since out is filled only
    // at the end.
    wmb_build(dir, &out);
    return out;
}

void wmb_free(WmbDirectory* dir) {
    for (WmbEntry& e : dir->entries) {
        if (!e.loaded) continue;
        const WmbHandlers& h = wmb_handlers(e.type);
        // The handler is given the directory, so it runs while the entries still stand.
        if (h.free) h.free(dir, &e.object, true);
        e.loaded = false;
    }
    // The assignment below does not run dir's own destructor, so it has to leave the list here.
    wk_remove_directory(dir);
    *dir = WmbDirectory{};
}

const WmbMessage* wmb_message(WmbDirectory* dir, int n) {
    for (size_t i = 1; i < dir->entries.size(); i++) {
        if (dir->entries[i].type != WMB_MESSTAB || (dir->entries[i].flags & WMBE_EMPTY)) continue;
        if (wmb_load(dir, int(i)) != 0) continue;
        const WmbObject& t = dir->entries[i].object;
        int first = wmb_one16(t.rec, MT_FIRST), last = wmb_one16(t.rec, MT_LAST);
        if (n < first || n > last) continue;
        size_t k = size_t(n - first);
        // The position must also carry the number asked for: with first 100, message 104 is looked
        // for at index 4 and must be numbered 104. If not, the search goes on to the next table.
        if (k < t.messages.size() && wmb_one16(t.messages[k].rec, MSG_NUMBER) == n)
            return &t.messages[k];
    }
    return nullptr;
}
