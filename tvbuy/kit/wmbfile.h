// The screen file (.wmb): header, objects and directory, read and written
// field by field. An object keeps the record bytes of its type as stored
// (the kit's own bytes) and the trailers that follow it, nested objects
// included, so that writing a file read gives the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/countstr.h"

constexpr uint16_t WMB_MAGIC = 0x8501;
constexpr uint16_t WMB_VERSION = 17;
constexpr int WMB_DIR_REC = 22;
constexpr int WMB_SLOT = 54;
constexpr int WMB_NAME_LEN = 15;   // characters compared of a name
constexpr uint16_t WMB_NONE = 0xFFFF;

// Object types.
enum : uint16_t {
    WMB_SCREEN = 12, WMB_WINDOW = 13, WMB_MENU = 14, WMB_FORM = 15, WMB_WA = 16,
    WMB_WA2 = 17, WMB_FIELD = 19, WMB_MESSTAB = 22, WMB_MESSAGE = 23, WMB_DEMO = 24,
};

// Kit message numbers of the screen file.
enum : int {
    KIT_MSG_WRITE = 26, KIT_MSG_OPEN = 30, KIT_MSG_NOTWMB = 31, KIT_MSG_ZEROALLOC = 35,
    KIT_MSG_NOMEM = 36, KIT_MSG_NOHANDLER = 39, KIT_MSG_NOTFOUND = 41, KIT_MSG_BADTYPE = 42,
};

// Record bytes of a type in the type table in force (0 for a type with no row).
int wmb_record_size(uint16_t type);
const char* wmb_type_name(uint16_t type);

// Offsets inside records that the trailers depend on.
enum : int {
    // window: place and size, normal and highlight colours, image, value slot (its form)
    WIN_ROW = 4, WIN_COL = 6, WIN_WIDTH = 8, WIN_HEIGHT = 10, WIN_ATTR = 12, WIN_HILITE = 14,
    WIN_IMAGE = 28, WIN_FORM = 32,
    FORM_HASFIELDS = 8, FORM_COUNT = 10,
    // entry field: place inside its window, colours, edit mode, kind, run-time slots
    FLD_ROW = 4, FLD_COL = 6, FLD_WIDTH = 8, FLD_ATTR = 10, FLD_HILITE = 12, FLD_MODE = 14,
    FLD_KIND = 16, FLD_DATA = 20, FLD_TEXT2 = 24, FLD_CHECK = 42, FLD_FORMAT = 46,
    FLD_HOOK = 50, FLD_FLAGS = 54,
    // menu: colours of the items and of the current one
    MENU_ATTR = 4, MENU_HILITE = 6,
    // scroll areas: place, rows shown, colours, nested objects, run-time slots
    WA_ROW = 4, WA_COL = 6, WA_WIDTH = 8, WA_HEIGHT = 10, WA_ATTR = 12, WA_HILITE = 14,
    WA_NESTED = 22, WA2_FIRST = 26, WA2_SECOND = 30, WA_FORMAT = 46, WA_HOOK = 50,
    MT_FIRST = 4, MT_LAST = 6, MT_COUNT = 8, MT_ELEM = 12,
    MSG_NUMBER = 8, MSG_DELAY = 10, MSG_LEVEL = 16, MSG_ATTR = 18, MSG_FLAGS = 19,
    DEMO_MASK = 4,
};
constexpr int WMB_MESSAGE_REC = 21;

// Field kinds that carry a nested object: a choice field (its texts as a
// menu) and a field holding a scroll area.
enum : uint16_t { FLD_KIND_CHOICE = 15, FLD_KIND_AREA = 16 };
// Field flags: a picture follows; the bits that leave the second text out.
enum : uint16_t { FLDF_PICTURE = 0x02, FLDF_NO_TEXT2 = 0x780 };
// Edit modes of an entry field.
enum : uint16_t { FLD_MODE_TEXT = 0, FLD_MODE_NUMBER = 1, FLD_MODE_CHOICE = 2 };

// Message flags.
enum : uint8_t {
    MSGF_WINDOW = 0x01, MSGF_BEEP = 0x02, MSGF_WAIT = 0x04, MSGF_LOG = 0x08,
    MSGF_END = 0x10, MSGF_REMOVE = 0x20,
};

struct WmbMenuItem {
    uint16_t value = 0;
    CountStr label, match, prompt;
};

struct WmbMessage {
    std::vector<uint8_t> rec;   // 21 bytes
    CountStr text;
    uint16_t name_index = 0;
};

struct WmbObject {
    uint16_t type = 0;
    // A kit type's record as stored; the reference slots only say whether
    // something follows (4 bytes, 0 or not).
    std::vector<uint8_t> rec;       // the type's record bytes
    uint16_t name_index = 0;        // stored when the first four bytes are not zero
    std::vector<uint8_t> cells;     // window: character, attribute pairs
    std::vector<CountStr> strings;  // entry field: text, then the second text, the picture;
                                    // string object: its text
    std::vector<WmbObject> nested;  // form, fields, scroll area objects
    uint16_t menu_window = 0;       // menu: index of its window's name
    std::vector<WmbMenuItem> items;
    std::vector<WmbMessage> messages;
};

struct WmbEntry {
    std::string name;
    uint16_t type = 0;
    CountStr comment;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint16_t next = WMB_NONE;
    uint16_t flags = 0;
    bool loaded = false;
    WmbObject object;
    WmbObject* data = nullptr;   // the record a demo's load binds to its name
};

// Entry flags.
enum : uint16_t { WMBE_LOADED = 0x01, WMBE_DATA = 0x02, WMBE_WRITE = 0x04, WMBE_EMPTY = 0x10 };
// Directory flags.
enum : uint16_t { WMBD_CHANGED = 0x01, WMBD_NOCASE = 0x02 };

struct WmbDirectory {
    uint16_t flags = 0;
    std::vector<uint16_t> buckets;   // first entry of each bucket
    std::vector<WmbEntry> entries;   // slot 0 is not used
    std::vector<uint8_t> bytes;      // the whole file, for loading on demand
    // The last failure: the type and the operation of a missing handler.
    uint16_t failed_type = 0;
    const char* failed_op = "";

    WmbDirectory() = default;
    WmbDirectory(const WmbDirectory&) = default;
    WmbDirectory(WmbDirectory&&) = default;
    WmbDirectory& operator=(const WmbDirectory&) = default;
    WmbDirectory& operator=(WmbDirectory&&) = default;
    ~WmbDirectory();   // leaves the list of open directories
};

// The program's two type tables, indexed by type number 0..25.
struct WmbTypeName {
    const char* name;
    int size;   // record bytes
};
struct WmbReadCtx {
    ByteReader* r;
    WmbDirectory* dir;
    int depth;
};
struct WmbWriteCtx {
    ByteWriter* w;
    WmbDirectory* dir;
};
struct WmbHandlers {
    // Builds the object from a text definition (the kit's tools only).
    int (*text_load)(const std::string& text, WmbObject* o) = nullptr;
    // Reads the record and its trailers after the type word: 0 or a kit message.
    int (*load)(WmbReadCtx* c, WmbObject* o) = nullptr;
    int (*save)(WmbWriteCtx* c, const WmbObject& o) = nullptr;
    void (*free)(WmbDirectory* dir, WmbObject* o, bool memory) = nullptr;
};
constexpr int WMB_TYPES = 26;

// The kit's rows of both tables (every type but the program's own).
const WmbTypeName* wmb_kit_names();
const WmbHandlers* wmb_kit_handlers();
// Hands the kit the tables (arrays of WMB_TYPES rows, kept by the caller);
// null for either puts the kit's rows back.
void wmb_set_types(const WmbTypeName* names, const WmbHandlers* handlers);
const WmbHandlers& wmb_handlers(uint16_t type);

// For load handlers: the record of o->type (and the name index when its
// first four bytes are not zero); then a nested object with its own type word.
int wmb_read_record(WmbReadCtx* c, WmbObject* o);
int wmb_read_nested(WmbReadCtx* c, WmbObject* parent);
// For save handlers: the record (and name index), a nested object.
void wmb_write_record(WmbWriteCtx* c, const WmbObject& o);
int wmb_write_nested(WmbWriteCtx* c, const WmbObject& kid);

uint16_t wmb_one16(const std::vector<uint8_t>& rec, int off);
uint32_t wmb_one32(const std::vector<uint8_t>& rec, int off);
void wmb_set16(std::vector<uint8_t>* rec, int off, uint16_t v);
void wmb_set32(std::vector<uint8_t>* rec, int off, uint32_t v);

int wmb_bucket(const WmbDirectory& dir, const std::string& name);

// Reads the header and the directory: 0, or KIT_MSG_NOTWMB.
int wmb_parse(const std::vector<uint8_t>& bytes, WmbDirectory* dir);
// Reads the file from a DOS path: 0, KIT_MSG_OPEN or KIT_MSG_NOTWMB.
int wmb_open(const char* path, WmbDirectory* dir);
// Frees the loaded objects through their free handlers, empties the
// directory and takes it out of the list of open directories.
void wmb_free(WmbDirectory* dir);

// The kit's one list of open directories, searched most recent first.
void wk_add_directory(WmbDirectory* dir);
void wk_remove_directory(WmbDirectory* dir);
void wk_clear_directories();
const std::vector<WmbDirectory*>& wk_directories();
// The open directory that holds a loaded object (a top-level one), or null.
WmbDirectory* wk_owner(const WmbObject* o);
// The name of a nested object by its name index in that directory ("" when none).
std::string wk_name_of(const WmbObject* owner, const WmbObject& nested);

// Directory index of a name of a type (type 0: any), 0 when absent.
int wmb_find(const WmbDirectory& dir, const std::string& name, uint16_t type);
// Loads the entry's object when first asked: 0, KIT_MSG_NOTFOUND (an entry
// without data), KIT_MSG_BADTYPE (checked first), KIT_MSG_NOHANDLER (the
// type, or a nested object's, has no load handler: failed_type, failed_op)
// or KIT_MSG_NOTWMB (a record running past the end).
int wmb_load(WmbDirectory* dir, int index);
// Finds and loads: the object, or nullptr.
const WmbObject* wmb_object(WmbDirectory* dir, const std::string& name, uint16_t type);

// The file's bytes: the objects in entry order (those flagged to be written
// or loaded through their save handlers, the others copied from the file
// read), the directory, the header. Offsets and sizes are set. 0, or
// KIT_MSG_NOHANDLER for a type without a save handler.
int wmb_build(WmbDirectory* dir, std::vector<uint8_t>* out);
std::vector<uint8_t> wmb_build(WmbDirectory* dir);
// Writes the file at a host path through "TEMP.$$$" in its folder and a
// rename; a failed write leaves the old file as it was. 0, or a kit message
// (KIT_MSG_WRITE, KIT_MSG_NOHANDLER).
int wmb_write(WmbDirectory* dir, const std::string& host_path);
// Adds an entry (hashed into its bucket), flagged to be written; returns its index.
int wmb_add(WmbDirectory* dir, const std::string& name, WmbObject obj);
// Adds an entry that only names a nested object (a field of a form): no data.
int wmb_add_name(WmbDirectory* dir, const std::string& name, uint16_t type);
WmbDirectory wmb_new(uint16_t slots, uint16_t buckets = 10, uint16_t flags = WMBD_NOCASE);

// Message n of the message tables among the directory's messtab objects.
const WmbMessage* wmb_message(WmbDirectory* dir, int n);
