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

// Record bytes of a type (0 for a type with no row).
int wmb_record_size(uint16_t type);
const char* wmb_type_name(uint16_t type);

// Offsets inside records that the trailers depend on.
enum : int {
    WIN_ROW = 4, WIN_COL = 6, WIN_WIDTH = 8, WIN_HEIGHT = 10, WIN_IMAGE = 28, WIN_FORM = 32,
    FORM_HASFIELDS = 8, FORM_COUNT = 10,
    FLD_ROW = 4, FLD_COL = 6, FLD_WIDTH = 8, FLD_KIND = 16, FLD_DATA = 20, FLD_TEXT2 = 24, FLD_CHECK = 42, FLD_FORMAT = 46,
    FLD_HOOK = 50, FLD_FLAGS = 54,
    WA_NESTED = 22, WA2_FIRST = 26, WA2_SECOND = 30,
    MT_FIRST = 4, MT_LAST = 6, MT_COUNT = 8, MT_ELEM = 12,
    MSG_NUMBER = 8, MSG_DELAY = 10, MSG_LEVEL = 16, MSG_ATTR = 18, MSG_FLAGS = 19,
    DEMO_MASK = 4,
};
constexpr int WMB_MESSAGE_REC = 21;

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
    std::vector<uint8_t> rec;       // the type's record bytes
    uint16_t name_index = 0;        // stored when the first four bytes are not zero
    std::vector<uint8_t> cells;     // window: character, attribute pairs
    std::vector<CountStr> strings;  // entry field: text or picture, then the others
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
};

uint16_t wmb_one16(const std::vector<uint8_t>& rec, int off);
uint32_t wmb_one32(const std::vector<uint8_t>& rec, int off);
void wmb_set16(std::vector<uint8_t>* rec, int off, uint16_t v);
void wmb_set32(std::vector<uint8_t>* rec, int off, uint32_t v);

int wmb_bucket(const WmbDirectory& dir, const std::string& name);

// Reads the header and the directory: 0, or KIT_MSG_NOTWMB.
int wmb_parse(const std::vector<uint8_t>& bytes, WmbDirectory* dir);
// Reads the file from a DOS path: 0, KIT_MSG_OPEN or KIT_MSG_NOTWMB.
int wmb_open(const char* path, WmbDirectory* dir);

// Directory index of a name of a type (type 0: any), 0 when absent.
int wmb_find(const WmbDirectory& dir, const std::string& name, uint16_t type);
// Loads the entry's object when first asked: 0, KIT_MSG_NOTFOUND (an entry
// without data), KIT_MSG_BADTYPE,
// KIT_MSG_NOHANDLER or KIT_MSG_NOTWMB (a record running past the end).
int wmb_load(WmbDirectory* dir, int index);
// Finds and loads: the object, or nullptr.
const WmbObject* wmb_object(WmbDirectory* dir, const std::string& name, uint16_t type);

// The file's bytes for a directory whose objects are all loaded: the objects
// in entry order, the directory, the header. Offsets and sizes are set.
std::vector<uint8_t> wmb_build(WmbDirectory* dir);
// Adds an entry (hashed into its bucket); returns its index.
int wmb_add(WmbDirectory* dir, const std::string& name, WmbObject obj);
// Adds an entry that only names a nested object (a field of a form): no data.
int wmb_add_name(WmbDirectory* dir, const std::string& name, uint16_t type);
WmbDirectory wmb_new(uint16_t slots, uint16_t buckets = 10, uint16_t flags = WMBD_NOCASE);

// Message n of the message tables among the directory's messtab objects.
const WmbMessage* wmb_message(WmbDirectory* dir, int n);
