// The data file list (state 2) and deletion (state 4) screens: they hand the
// chosen kind of data to its own screen and, after F5, ask for another kind.
// Also the small pieces the data screens share.
#include "datamenu/menu/datafiles.h"

#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"
#include "formats/dosfile.h"
#include "formats/textfile.h"
#include "platform/dos/dos.h"

int16_t toggle_colours[4] = {23, 30, 113, 126};

std::string data_drive() {
    const char* colon = std::strchr(datapath, ':');
    if (colon == nullptr) return "";
    return std::string(datapath, static_cast<size_t>(colon - datapath) + 1);
}

bool other_kinds() { return datacount > 1; }

void tell(const char* text) {
    qel("T200,2;");
    wr25('r', text);
    rdcon();
    wr25(' ', " ");
}

const int16_t* f5_keys() {
    static const int16_t with_f5[] = {KEY_F5, 0};
    static const int16_t none[] = {0};
    return other_kinds() ? with_f5 : none;
}

int16_t ask_delete() {
    int16_t answer = 0;
    int rc = brnoyes(0, &answer);
    if (rc != 0) {
        debugmsg("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
        kvrexit(rc);
    }
    return answer;
}

int marked_rows(LLSTHEAD* list, int mark) {
    int n = 0;
    if (list == nullptr) return 0;
    for (LLSTNODE* p = list->first; p != llst_end(list); p = p->next)
        if (static_cast<const char*>(llst_rec(p))[mark] == 't') ++n;
    return n;
}

bool name83_ok(const char* name) {
    static const char refused[] = "\"*+,./:;<=>?[\\]|";
    size_t base = 0, ext = 0;
    bool dot = false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '.') {
            if (dot) return false;
            dot = true;
            continue;
        }
        if (c <= ' ' || std::strchr(refused, c) != nullptr) return false;
        ++(dot ? ext : base);
    }
    return base >= 1 && base <= 8 && ext <= 3;
}

int zap_file(const std::string& path) {
    uint16_t normal = 0;
    int rc = oschmod(path.c_str(), 1, &normal);
    if (rc == 0) rc = osdelete(path.c_str());
    return rc == DOS_ENOENT ? 0 : rc;
}

int16_t TXT_OPEN(TxtFile* stream, const char* name, const char* /*mode*/) {
    stream->bytes.clear();
    stream->pos = 0;
    if (fmt_read_file(name, &stream->bytes) != 0) {
        std::string message = std::string("TXT_OPEN(): open error on ") + name + ".";
        debuglog(message.c_str(), 33);
        return 33;
    }
    return 0;
}

bool txt_line(TxtFile* stream, size_t limit, std::string* line) {
    return text_getline(stream->bytes, &stream->pos, limit, line);
}

namespace {

const char* const kind_names[] = {"KVR", "ARBTV", "SGT", "BIRCH", "B_QUAL", "ARBRAD"};

bool is(const char* name) { return std::strcmp(datatype, name) == 0; }

// After F5, or after a deletion emptied a kind: the kinds are looked for
// again. None left leads back to the main menu and a single one opens at
// once, both after a word to the user; several are offered in the pop-up.
bool next_kind() {
    datacount = whatdata(&datamask);
    if (datacount <= 1) {
        tell("Press any key to continue.");
        if (datacount == 0) {
            menu_action = ACT_MAIN;
            return false;
        }
        for (int bit = 0; bit < 6; ++bit)
            if (datamask & (1 << bit)) std::strcpy(datatype, kind_names[bit]);
        return true;
    }
    pickdata(datatype, 0, datamask);
    if (std::strcmp(datatype, " ") == 0) {
        esc_af10(&menu_action);
        return false;
    }
    return true;
}

// Runs the screens of the chosen kind until one leaves without F5.
void by_kind(int16_t (*tv)(), int16_t (*sgt)(), int16_t (*radio)()) {
    menu_action = ACT_BACK;
    for (bool first = true;; first = false) {
        if (!first && !next_kind()) return;
        lastkey = 0;
        if (is("KVR") || is("ARBTV"))
            tv();
        else if (is("SGT"))
            sgt();
        else if (is("BIRCH") || is("B_QUAL") || is("ARBRAD"))
            radio();
        if (lastkey != KEY_F5) return;
    }
}

}  // namespace

int16_t disp_fil() {
    set_rtn("disp_fil 1.00");
    by_kind(disp_pdd, disp_sgt, disp_rad);
    return ST_FILES;
}

int16_t zap_fil() {
    set_rtn("zap_fil 1.00");
    toggle_colours[0] = 23;
    toggle_colours[1] = 30;
    toggle_colours[2] = 113;
    toggle_colours[3] = 126;
    by_kind(zap_pdd, zap_sgt, zap_rad);
    return ST_DELETE;
}

int16_t disp_nam() {
    set_rtn("disp_nam 1.00");
    menu_action = ACT_BACK;
    for (bool first = true;; first = false) {
        if (!first && !next_kind()) return ST_NAMES;
        lastkey = 0;
        if (is("KVR")) tv_nam(1);
        else if (is("ARBTV")) tv_nam(2);
        else if (is("SGT")) tv_nam(4);
        else if (is("BIRCH")) radio_nam(8);
        else if (is("B_QUAL")) radio_nam(16);
        else if (is("ARBRAD")) radio_nam(32);
        if (lastkey != KEY_F5) return ST_NAMES;
    }
}
