// The type tables: the kit's rows, the program's tables when it hands them
// over, and the load and save handlers of the kit's own types.
#include <cstdio>

#include "formats/le.h"
#include "tvbuy/kit/wmbfile.h"

namespace {

// Bounds the recursion of wmb_read_nested: a context already at depth 16 is refused, so a file of
// objects nested without end cannot use up the stack.
constexpr int MAX_DEPTH = 16;

// The position of a row is the type number, so rows cannot be moved: "string" is at index 3, the
// row KitHandlers fills as rows[3]. The size is the number of record bytes read from the file, and
// a wrong one shifts everything after the record.
const WmbTypeName kKitNames[WMB_TYPES] = {
    {"int", 2},      {"long", 4},    {"double", 8}, {"string", 4},  {"ordinal", 1},
    {"name", 54},    {"array", 10},  {"record", 0}, {"recfld", 0},  {"", 0},
    {"", 0},         {"", 0},        {"screen", 40}, {"window", 42}, {"menu", 20},
    {"form", 34},    {"field", 60},  {"wa2", 66},   {"", 0},        {"field", 61},
    {"macro", 0},    {"", 0},        {"messtab", 18}, {"message", 21}, {"", 0},
    {"", 0},
};

// A non-zero first long means that a name index follows the record. Records shorter than 4 bytes
// have no room for it and never count as named.
bool named(const std::vector<uint8_t>& rec) { return rec.size() >= 4 && le_get32(rec.data()) != 0; }

// Handlers read several values and ask once at the end, which relies on short_read staying set
// after the first read that runs short.
bool fail_past_end(WmbReadCtx* c) { return c->r->short_read; }

int load_plain(WmbReadCtx* c, WmbObject* o) { return wmb_read_record(c, o); }
int save_plain(WmbWriteCtx* c, const WmbObject& o) {
    wmb_write_record(c, o);
    return 0;
}

// A string object is its counted string.
int load_string(WmbReadCtx* c, WmbObject* o) {
    // Replaces the list instead of adding to it, so the object holds one string even when loaded
    // again.
    o->strings.assign(1, rd_countstr(c->r));
    return fail_past_end(c) ? KIT_MSG_NOTWMB : 0;
}
int save_string(WmbWriteCtx* c, const WmbObject& o) {
    // An object without a string is saved as an absent one, so the loader still finds a counted
    // string to read.
    wr_countstr(c->w, o.strings.empty() ? countstr_none() : o.strings[0]);
    return 0;
}
int text_string(const std::string& text, WmbObject* o) {
    o->strings.assign(1, countstr(text));
    return 0;
}

// Reads the record, then the image, then the form; the longs WIN_IMAGE and WIN_FORM in the record
// tell which of the two are there.
int load_window(WmbReadCtx* c, WmbObject* o) {
    if (int rc = wmb_read_record(c, o)) return rc;
    if (wmb_one32(o->rec, WIN_IMAGE) != 0) {
        size_t n = size_t(wmb_one16(o->rec, WIN_WIDTH)) * wmb_one16(o->rec, WIN_HEIGHT) * 2;
        // Checked before the resize, since width and height come from the file and 65535 by 65535
        // would ask for more than 8 GB.
        if (n > c->r->size - c->r->pos) return KIT_MSG_NOTWMB;
        o->cells.resize(n);
        rd_bytes(c->r, o->cells.data(), n);
    }
    if (wmb_one32(o->rec, WIN_FORM) != 0) return wmb_read_nested(c, o);
    return 0;
}
// Writes the cells and nested objects the window holds without looking at WIN_IMAGE or WIN_FORM.
// Whoever adds or removes them must keep those two in step, or load_window will read the following
// bytes wrongly.
int save_window(WmbWriteCtx* c, const WmbObject& o) {
    wmb_write_record(c, o);
    wr_bytes(c->w, o.cells.data(), o.cells.size());
    for (const WmbObject& k : o.nested)
        if (int rc = wmb_write_nested(c, k)) return rc;
    return 0;
}

int load_form(WmbReadCtx* c, WmbObject* o) {
    if (int rc = wmb_read_record(c, o)) return rc;
    // Without this flag nothing follows the record, whatever FORM_COUNT says.
    if (wmb_one32(o->rec, FORM_HASFIELDS) == 0) return 0;
    int n = wmb_one16(o->rec, FORM_COUNT);
    for (int i = 0; i < n; i++)
        if (int rc = wmb_read_nested(c, o)) return rc;
    return 0;
}
// Serves the form and both wa types. The nested objects go out in the order held, and neither
// counts nor presence longs in the record are brought up to date.
int save_nested(WmbWriteCtx* c, const WmbObject& o) {
    wmb_write_record(c, o);
    for (const WmbObject& k : o.nested)
        if (int rc = wmb_write_nested(c, k)) return rc;
    return 0;
}

// The strings come in a fixed order: the text, the second text if there is one, then the picture.
// The place of the picture thus varies: strings[1] without a second text, strings[2] with one.
int load_field(WmbReadCtx* c, WmbObject* o) {
    if (int rc = wmb_read_record(c, o)) return rc;
    o->strings.push_back(rd_countstr(c->r));
    uint16_t flags = wmb_one16(o->rec, FLD_FLAGS);
    if (wmb_one32(o->rec, FLD_TEXT2) != 0 && (flags & FLDF_NO_TEXT2) == 0)
        o->strings.push_back(rd_countstr(c->r));
    uint16_t kind = wmb_one16(o->rec, FLD_KIND);
    // These kinds end in a nested object and have no picture, whatever their flags. A string cut
    // short above is still noticed, because wmb_read_nested tests short_read after reading the
    // type word.
    if (kind == FLD_KIND_CHOICE || kind == FLD_KIND_AREA) return wmb_read_nested(c, o);
    if (flags & FLDF_PICTURE) o->strings.push_back(rd_countstr(c->r));
    return fail_past_end(c) ? KIT_MSG_NOTWMB : 0;
}
// Strings first and then nested objects fits both endings load_field knows, since it never reads a
// string after a nested object.
int save_field(WmbWriteCtx* c, const WmbObject& o) {
    wmb_write_record(c, o);
    for (const CountStr& s : o.strings) wr_countstr(c->w, s);
    for (const WmbObject& k : o.nested)
        if (int rc = wmb_write_nested(c, k)) return rc;
    return 0;
}

int load_menu(WmbReadCtx* c, WmbObject* o) {
    if (int rc = wmb_read_record(c, o)) return rc;
    o->menu_window = rd_u16(c->r);
    int n = rd_u16(c->r);
    // Stopping at a short read keeps a damaged count from adding up to 65535 empty items before
    // the load fails.
    for (int i = 0; i < n && !c->r->short_read; i++) {
        WmbMenuItem it;
        it.value = rd_u16(c->r);
        it.label = rd_countstr(c->r);
        it.match = rd_countstr(c->r);
        it.prompt = rd_countstr(c->r);
        o->items.push_back(std::move(it));
    }
    return fail_past_end(c) ? KIT_MSG_NOTWMB : 0;
}
int save_menu(WmbWriteCtx* c, const WmbObject& o) {
    wmb_write_record(c, o);
    wr_u16(c->w, o.menu_window);
    // The count is taken from the items themselves, so adding or removing one needs no other
    // change.
    wr_u16(c->w, uint16_t(o.items.size()));
    for (const WmbMenuItem& it : o.items) {
        wr_u16(c->w, it.value);
        wr_countstr(c->w, it.label);
        wr_countstr(c->w, it.match);
        wr_countstr(c->w, it.prompt);
    }
    return 0;
}

// Each element is its fixed record, then its text, then a name index that is there whether or not
// the record is named.
int load_messtab(WmbReadCtx* c, WmbObject* o) {
    if (int rc = wmb_read_record(c, o)) return rc;
    int n = wmb_one16(o->rec, MT_COUNT);
    for (int i = 0; i < n && !c->r->short_read; i++) {
        WmbMessage m;
        m.rec.assign(WMB_MESSAGE_REC, 0);
        rd_bytes(c->r, m.rec.data(), m.rec.size());
        m.text = rd_countstr(c->r);
        m.name_index = rd_u16(c->r);
        o->messages.push_back(std::move(m));
    }
    return fail_past_end(c) ? KIT_MSG_NOTWMB : 0;
}
// Unlike the menu's, the count lies inside the record as MT_COUNT and is written as it stands, so
// it must already equal the number of messages.
int save_messtab(WmbWriteCtx* c, const WmbObject& o) {
    wmb_write_record(c, o);
    for (const WmbMessage& m : o.messages) {
        wr_bytes(c->w, m.rec.data(), m.rec.size());
        wr_countstr(c->w, m.text);
        wr_u16(c->w, m.name_index);
    }
    return 0;
}
// A table as text: "FIRST LAST", its messages added by the compiler.
int text_messtab(const std::string& text, WmbObject* o) {
    unsigned first = 0, last = 0;
    // Both numbers must be there and in order; the limit of 0xFFFF is there because they are
    // stored in 16-bit words.
    if (std::sscanf(text.c_str(), "%u %u", &first, &last) != 2 || last < first || last > 0xFFFF)
        return KIT_MSG_NOTWMB;
    o->rec.assign(18, 0);
    wmb_set16(&o->rec, MT_FIRST, uint16_t(first));
    wmb_set16(&o->rec, MT_LAST, uint16_t(last));
    wmb_set16(&o->rec, MT_ELEM, WMB_MESSAGE_REC);
    // One message for each number, both ends included: "26 28" gives 28 - 26 + 1 = 3.
    o->messages.assign(last - first + 1, WmbMessage{});
    for (WmbMessage& m : o->messages) m.rec.assign(WMB_MESSAGE_REC, 0);
    return 0;
}

void free_plain(WmbDirectory*, WmbObject* o, bool) { *o = WmbObject{}; }

int load_wa(WmbReadCtx* c, WmbObject* o) {
    if (int rc = wmb_read_record(c, o)) return rc;
    // One handler serves two types: WMB_WA has at most one nested object, the other type up to
    // two, each announced by its own long in the record.
    if (o->type == WMB_WA) {
        if (wmb_one32(o->rec, WA_NESTED) != 0) return wmb_read_nested(c, o);
        return 0;
    }
    // The order matters: when only one of the two is there, its place in nested does not tell
    // which it is, only the longs do.
    for (int off : {WA2_FIRST, WA2_SECOND})
        if (wmb_one32(o->rec, off) != 0)
            if (int rc = wmb_read_nested(c, o)) return rc;
    return 0;
}

struct KitHandlers {
    WmbHandlers rows[WMB_TYPES];
    KitHandlers() {
        rows[3] = {text_string, load_string, save_string, free_plain};
        rows[WMB_SCREEN] = {nullptr, load_plain, save_plain, free_plain};
        rows[WMB_WINDOW] = {nullptr, load_window, save_window, free_plain};
        rows[WMB_MENU] = {nullptr, load_menu, save_menu, free_plain};
        rows[WMB_FORM] = {nullptr, load_form, save_nested, free_plain};
        rows[WMB_WA] = {nullptr, load_wa, save_nested, free_plain};
        rows[WMB_WA2] = {nullptr, load_wa, save_nested, free_plain};
        rows[WMB_FIELD] = {nullptr, load_field, save_field, free_plain};
        rows[WMB_MESSTAB] = {text_messtab, load_messtab, save_messtab, free_plain};
    }
};

// Built on first use, so the rows are ready even when asked for during static initialisation.
// Static storage is zeroed before the constructor runs, so types it does not name have null
// handlers.
const KitHandlers& kit_rows() {
    static const KitHandlers k;
    return k;
}

// Null in either pointer means the kit's own table is used.
const WmbTypeName* g_names = nullptr;
const WmbHandlers* g_handlers = nullptr;

}  // namespace

const WmbTypeName* wmb_kit_names() { return kKitNames; }
const WmbHandlers* wmb_kit_handlers() { return kit_rows().rows; }

// The tables are neither copied nor owned: each needs WMB_TYPES rows and has to outlive its use.
void wmb_set_types(const WmbTypeName* names, const WmbHandlers* handlers) {
    g_names = names;
    g_handlers = handlers;
}

// An unknown type gives a row of null handlers, so callers holding a type word from a file need
// only test the pointer they want.
const WmbHandlers& wmb_handlers(uint16_t type) {
    static const WmbHandlers none{};
    if (type >= WMB_TYPES) return none;
    return (g_handlers ? g_handlers : wmb_kit_handlers())[type];
}

int wmb_record_size(uint16_t type) {
    // Size 0 gives an empty record, which named() then takes as having no name index.
    if (type >= WMB_TYPES) return 0;
    return (g_names ? g_names : kKitNames)[type].size;
}

const char* wmb_type_name(uint16_t type) {
    if (type >= WMB_TYPES) return "";
    const char* n = (g_names ? g_names : kKitNames)[type].name;
    return n ? n : "";
}

int wmb_read_record(WmbReadCtx* c, WmbObject* o) {
    o->rec.assign(size_t(wmb_record_size(o->type)), 0);
    rd_bytes(c->r, o->rec.data(), o->rec.size());
    // The decision rests on the bytes just read, so the record has to be read first;
    // wmb_write_record applies the same test when saving.
    if (named(o->rec)) o->name_index = rd_u16(c->r);
    return fail_past_end(c) ? KIT_MSG_NOTWMB : 0;
}

// Reads a type word and lets that type's handler load the rest, which may come back here one level
// deeper. The child joins its parent only after loading whole, so a failed one leaves no half-read
// object behind.
int wmb_read_nested(WmbReadCtx* c, WmbObject* parent) {
    if (c->depth >= MAX_DEPTH) return KIT_MSG_NOTWMB;
    WmbObject kid;
    kid.type = rd_u16(c->r);
    // Tested before the handler lookup, so that a cut file is reported as bad and not as a type
    // without a handler.
    if (c->r->short_read) return KIT_MSG_NOTWMB;
    const WmbHandlers& h = wmb_handlers(kid.type);
    if (!h.load) {
        c->dir->failed_type = kid.type;
        c->dir->failed_op = "load";
        return KIT_MSG_NOHANDLER;
    }
    // The reader is shared, so the parent goes on right after the child's last byte; only the
    // depth differs.
    WmbReadCtx inner{c->r, c->dir, c->depth + 1};
    if (int rc = h.load(&inner, &kid)) return rc;
    parent->nested.push_back(std::move(kid));
    return 0;
}

void wmb_write_record(WmbWriteCtx* c, const WmbObject& o) {
    wr_bytes(c->w, o.rec.data(), o.rec.size());
    if (named(o.rec)) wr_u16(c->w, o.name_index);
}

int wmb_write_nested(WmbWriteCtx* c, const WmbObject& kid) {
    const WmbHandlers& h = wmb_handlers(kid.type);
    // Tested before the type word is written, so a child that cannot be saved adds no bytes of its
    // own.
    if (!h.save) {
        c->dir->failed_type = kid.type;
        c->dir->failed_op = "save";
        return KIT_MSG_NOHANDLER;
    }
    wr_u16(c->w, kid.type);
    return h.save(c, kid);
}
