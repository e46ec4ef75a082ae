// The loader's frame: start, one pass of the main loop per diskette set, the
// recognition of the diskette and the heading of the television kinds.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/lists/mempool.h"
#include "common/forms/menu.h"
#include "common/screen/qel.h"
#include "datamenu/yx02/yx02.h"
#include "formats/backupset.h"
#include "formats/ctlfile.h"

// Runs the loader's main loop: each pass asks for a diskette, works out the kind of its data,
// hands it to the matching restore or copy routine and then waits for a key. get_typ tells the
// radio kinds by a file name and answers KIND_NONE for a backup set, whose kind backup_kind then
// settles from the extensions present. The kind and the matched file travel in the globals
// load_kind and disk_file, so both must be set before a heading is drawn.
int16_t load_kind = KIND_NONE;
// Held in two forms: search stores drive and name, as in "A:\105NOV89.ZRX", while get_typ stores
// the bare name. put_hdg cuts at the last backslash and so takes either; put_hd puts the drive in
// front itself and needs the bare one.
char disk_file[DISK_FILE_LEN] = "";
int16_t next_disk = 1;
uint8_t last_disk = 0;
int16_t restore_done = 1;
char loaddrive[3] = "";
char datapath[13] = "";

namespace {

constexpr const char* unknown_data = "This diskette does not contain recognizable data";

// The first file on the load drive that matches; its name after the drive.
bool search(const char* pattern) {
    char find[FIND_LEN];
    std::string name = std::string(loaddrive) + "\\" + pattern;
    if (FMATCH(name.c_str(), 0, 0, find) != 1) return false;
    std::snprintf(disk_file, sizeof disk_file, "%s\\%s", loaddrive, find + FIND_NAME);
    return true;
}

// The kind of a backup set by the files on its first diskette.
int16_t backup_kind() {
    // Each hit of search overwrites disk_file, so with both pairs present it names a file of the
    // second. A diskette with a .ZRX and a .TOT file goes from KIND_ZRX to KIND_KVR_BOTH, and
    // disk_file ends on the .TOT file.
    int16_t kind = KIND_NONE;
    if (search("*.dnm") || search("*.zrx")) kind = KIND_ZRX;
    if (search("*.snm") || search("*.tot")) kind = kind == KIND_ZRX ? KIND_KVR_BOTH : KIND_TOT;
    if (kind != KIND_NONE) return kind;
    if (search("*.anm") || search("*.adi")) kind = KIND_ADI;
    if (search("*.tnm") || search("*.tsa")) kind = kind == KIND_ADI ? KIND_ARB_BOTH : KIND_TSA;
    if (kind != KIND_NONE) return kind;
    if (search("*.sgt")) kind = KIND_SGT;
    return kind;
}

// A file of a backup set names its market, month and year ("105NOV89.ZRX")
// before it becomes a path on the hard disk.
bool set_file_name(const char* path) {
    const char* name = std::strrchr(path, '\\');
    name = name ? name + 1 : path;
    auto digits = [](const char* p, int n) {
        for (int i = 0; i < n; ++i)
            if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
        return true;
    };
    // The length test comes first so that name[8] and the digits at 6 and 7 lie inside the string.
    // The month is compared with case, exactly as month_names spells it.
    if (std::strlen(name) < 9 || name[8] != '.' || !digits(name, 3) || !digits(name + 6, 2)) return false;
    for (const char* month : month_names)
        if (std::strncmp(month, name + 3, 3) == 0) return true;
    return false;
}

// The pairs a television kind restores, one after the other.
struct Pair {
    int16_t kind;
    const char* names;
    const char* data;
};
constexpr Pair zrx = {KIND_ZRX, "DNM", "ZRX"}, tot = {KIND_TOT, "SNM", "TOT"}, adi = {KIND_ADI, "ANM", "ADI"},
               tsa = {KIND_TSA, "TNM", "TSA"}, none = {KIND_NONE, nullptr, nullptr};
// Indexed directly by load_kind, so the rows must stay in the numeric order of the KIND_
// constants. A kind with a single pair has none in its second place, which readfil skips.
constexpr Pair pairs[KIND_ARB_BOTH + 1][2] = {
    {none, none}, {zrx, none}, {tot, none}, {zrx, tot}, {adi, none}, {tsa, none}, {adi, tsa},
};

// load_kind is narrowed to the single kind first, because put_hdg has no heading for the two BOTH
// kinds and would report an invalid type.
void restore_pair(int16_t kind, const char* names_ext, const char* data_ext, const char* target) {
    load_kind = kind;
    put_hdg();
    first_file(names_ext, data_ext);
    restor(target);
}

// The SIGNAL-TRACE kind: restored into \kvrsgt\ of the data drive, then loaded.
void restore_sgt() {
    put_hdg();
    std::string dir = sgt_directory();
    if (dir.empty()) {
        err_msg("client.ctl is corrupt. load_fil()", 33);
        end_load(33);
    }
    first_file("SGT", "@@@");
    restor(dir.c_str());
    std::string name = std::strrchr(disk_file, '\\') + 1;
    // The name is joined on with nothing between, so dir has to end in a backslash.
    load_db((dir + name).c_str());
}

void finished() {
    qel("GSinstruct;GM*,+a;FVinstruct1,112;FP*,$;",
        " Finished current restore. Press F9 to restore more or F10 to return to main menu.");
    if (qel("GSheading;GM*,+a;FVhdgs,17;GSinfo;GM*,+a;FOinfo1,32;FOinfo2,32;FOinfo3,32;") != 0)
        err_msg("Error clearing out heading and info groups", 0);
    for (;;) {
        lastkey = static_cast<int16_t>(rdcon());
        // F9 is the one key that goes back to readfil for another pass; the kind and the diskette
        // number are reset so that the next set starts afresh.
        if (lastkey == KEY_F9) {
            load_kind = KIND_NONE;
            next_disk = 1;
            return;
        }
        if (lastkey == KEY_F10 || lastkey == KEY_ESC) end_load(33);
        if (lastkey == KEY_ALT_F10)
            quit_ask();
        else
            qel("T210,5;");
    }
}

}  // namespace

bool tv_data_path(const char* path) {
    std::string p = path;
    for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p.find("\\tvbkdata") != std::string::npos;
}

int16_t get_typ(int16_t* kind, const char* drive) {
    set_rtn("get_typ 1.00");
    char find[FIND_LEN];
    std::string root = std::string(drive) + "\\";
    // The *.arb test has to precede *.ctr, since a radio survey may include files of both
    // extensions. An .arb file whose letter is in neither list ends the search with an error; the
    // later patterns are not tried.
    if (FMATCH((root + "*.arb").c_str(), 0, 0, find) == 1) {
        std::snprintf(disk_file, sizeof disk_file, "%s", find + FIND_NAME);
        const char* dot = std::strchr(disk_file, '.');
        // The character just before the dot decides the service: F gives KIND_BIRCH, A gives
        // KIND_ARBRAD. It is '\0' when there is no dot or nothing before it, and that must be
        // tested apart, because strchr would find '\0' at the end of the list and report a match.
        char last = dot && dot > disk_file ? dot[-1] : '\0';
        if (last && std::strchr("FGHI", last)) {
            *kind = KIND_BIRCH;
            return 0;
        }
        if (last && std::strchr("12346789ABCDMNOPTUVW", last)) {
            *kind = KIND_ARBRAD;
            return 0;
        }
        err_msg(unknown_data, 0);
        return 1;
    }
    if (FMATCH((root + "*.ctr").c_str(), 0, 0, find) == 1) {
        std::snprintf(disk_file, sizeof disk_file, "%s", find + FIND_NAME);
        *kind = KIND_B_QUAL;
        return 0;
    }
    if (FMATCH((root + BACKUP_ID_FILE).c_str(), 0, 0, find) == 1) {
        *kind = KIND_NONE;
        return 0;
    }
    err_msg(unknown_data, 0);
    return 1;
}

void put_hdg() {
    const char* type = nullptr;
    switch (load_kind) {
    case KIND_ZRX: type = "ZRX"; break;
    case KIND_TOT: type = "Station Totals"; break;
    case KIND_ADI: type = "ADI"; break;
    case KIND_TSA: type = "TSA"; break;
    case KIND_SGT: type = "Signal-Trace"; break;
    default: err_msg("invalid data type in put_hdg(). ", 0); return;
    }
    const char* slash = std::strrchr(disk_file, '\\');
    const char* name = slash ? slash + 1 : disk_file;
    // "105NOV89.ZRX" gives the market "105" and the period "NOV 89"; the length tests below keep a
    // shorter name from being read past its end.
    char market[4] = {}, period[8] = {};
    std::snprintf(market, sizeof market, "%.3s", name);
    std::snprintf(period, sizeof period, "%.3s %.2s", std::strlen(name) > 3 ? name + 3 : "",
                  std::strlen(name) > 6 ? name + 6 : "");
    int rc = qel("GSheading;FShdgs;GSinfo;FPinfo1,$;FPinfo2,$;FPinfo3,$;", type, market, period);
    if (rc != 0) err_msg("Error in information group. RC = ", static_cast<int16_t>(rc));
    qel("GSinstruct; GM*,+a;FVinstruct1,17;FO*,32;");
}

void readfil() {
    set_rtn("readfil(yx02.c) 2.01");
    set_eoj(yx02_eoj);
    bldmem(40);
    int rc = qel("M-c;");
    if (rc != 0) {
        err_msg("Error turning cursor on. Rc = ", static_cast<int16_t>(rc));
        kvrexit(rc);
    }
    rc = qel("R;PLD,restore.pnl;");
    if (rc != 0) {
        err_msg("Error loading panel. Rc = ", static_cast<int16_t>(rc));
        kvrexit(rc);
    }
    CtlView ctl;
    if (ctl_read("client.ctl", &ctl) != 0) {
        err_msg("Client control file not found - routine aborted.", 0);
        kvrexit(33);
    }
    // The arrays are copied whole, so the terminating null must already lie within these bytes;
    // both are used as C strings from here on.
    std::memcpy(loaddrive, ctl.loaddrive, sizeof loaddrive);
    std::memcpy(datapath, ctl.datapath, sizeof datapath);
    // Drive number counted from zero: "A:" or "a:" gives 0, "B:" gives 1.
    int16_t drive = static_cast<int16_t>(std::toupper(static_cast<unsigned char>(loaddrive[0])) - 'A');
    next_disk = 1;
    load_kind = KIND_NONE;
    restore_done = 1;

    for (;;) {
        load_kind = KIND_NONE;
        while (ask_diskette(drive) != 0) {
        }
        if (load_kind == KIND_NONE) {
            load_kind = backup_kind();
            // A backup file without market, month and year in its name is refused here, before any
            // restore begins; finished still offers another diskette or the way out.
            if (load_kind != KIND_NONE && !set_file_name(disk_file)) {
                err_msg(unknown_data, 0);
                load_kind = KIND_NONE;
                finished();
                continue;
            }
        }
        switch (load_kind) {
        case KIND_ZRX:
        case KIND_TOT:
        case KIND_KVR_BOTH:
        case KIND_ADI:
        case KIND_TSA:
        case KIND_ARB_BOTH:
            // The row is chosen once, when the loop starts, so restore_pair may change load_kind
            // meanwhile: for KIND_KVR_BOTH it becomes KIND_ZRX, then KIND_TOT, and both pairs are
            // still restored.
            for (const Pair& p : pairs[load_kind])
                if (p.kind != KIND_NONE) restore_pair(p.kind, p.names, p.data, datapath);
            break;
        case KIND_SGT: restore_sgt(); break;
        case KIND_BIRCH:
        case KIND_B_QUAL:
        case KIND_ARBRAD:
            // A nonzero result from put_hd has already been reported there, so the copy is just
            // left out.
            if (put_hd(loaddrive, datapath, load_kind) == 0) load_fil(loaddrive, datapath, load_kind);
            break;
        default: err_msg("error determining data type on restore. ", 0); break;
        }
        finished();
    }
}
