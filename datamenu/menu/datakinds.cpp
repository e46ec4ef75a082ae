// The kinds of ratings data on the data drive, and the pop-up that asks
// which kind a screen is to show.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"

namespace {

// Works out which kinds of ratings data exist by probing the drive of the data path for file
// patterns, and lets the user pick one of them. whatdata fills a bit mask and returns how many
// kinds it found; callers hand that mask to pickdata, which loads a pop-up panel, has killpick
// deal with the fields of absent kinds, and copies the choice out. The kinds table ties each bit
// to its field name for both the count and the pop-up.
struct Kind {
    uint8_t bit;
    const char* field;   // the pop-up's field, the data type's name
};

const Kind kinds[] = {
    {DATA_KVR, "KVR"},     {DATA_ARBTV, "ARBTV"},   {DATA_SGT, "SGT"},
    {DATA_BIRCH, "BIRCH"}, {DATA_B_QUAL, "B_QUAL"}, {DATA_ARBRAD, "ARBRAD"},
};

// A file on the data drive: in its directory, or in the optical layout in the
// drive's current directory.
bool found(const std::string& drive, const char* dir, const char* pattern) {
    char find[FIND_LEN];
    std::string name = drive + (optical_path ? "" : dir) + pattern;
    return FMATCH(name.c_str(), 0, 0, find) == 1;
}

// The services of the radio surveys present, as data bits.
uint8_t surveys(const std::string& drive) {
    char find[FIND_LEN];
    std::string name = drive + (optical_path ? "" : "\\wdtdata\\") + "*.arb";
    uint8_t seen = 0;
    // The third FMATCH argument is 0 for the first search and 1 for each later one. The loop also
    // ends once both services are seen, since further files could add no bit.
    for (int more = FMATCH(name.c_str(), 0, 0, find); more == 1 && seen != (DATA_BIRCH | DATA_ARBRAD);
         more = FMATCH(name.c_str(), 0, 1, find))
        seen |= survey_service(find + FIND_NAME);
    return seen;
}

}  // namespace

// Only the character before the first dot counts, in either case: ab12g.arb has len 5, name[4] is
// g, and G gives DATA_BIRCH. An empty stem or a character in neither set gives 0.
uint8_t survey_service(const char* name) {
    const char* dot = std::strchr(name, '.');
    size_t len = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    if (len == 0) return 0;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[len - 1])));
    if (c && std::strchr("FGHI", c)) return DATA_BIRCH;
    if (c && std::strchr("12346789ABCDMNOPTUVW", c)) return DATA_ARBRAD;
    return 0;
}

int16_t whatdata(uint8_t* mask) {
    set_rtn("whatdata 1.00");
    *mask = 0;
    // Keeps at most two characters, so C:\data gives C:; a shorter path is taken whole rather than
    // read past its end.
    std::string drive(datapath, std::min<size_t>(2, std::strlen(datapath)));
    if (found(drive, "\\tvbkdata\\", "*.zrx") || found(drive, "\\tvbkdata\\", "*.tot")) *mask |= DATA_KVR;
    if (found(drive, "\\tvbkdata\\arb\\", "*.adi") || found(drive, "\\tvbkdata\\arb\\", "*.tsa"))
        *mask |= DATA_ARBTV;
    if (found(drive, "\\kvrsgt\\", "*.sgt")) *mask |= DATA_SGT;
    *mask |= surveys(drive);
    if (found(drive, "\\wdtdata\\", "*.ctr")) *mask |= DATA_B_QUAL;
    int16_t count = 0;
    for (const Kind& k : kinds)
        if (*mask & k.bit) ++count;
    return count;
}

void killpick(uint8_t mask) {
    for (const Kind& k : kinds) {
        // A mask of 0x05 skips KVR and SGT; the other four fields get both driver calls.
        if (mask & k.bit) continue;
        qel("FP$,$;", k.field, " ");
        qel("FK$;", k.field);
    }
}

void pickdata(char* name, int16_t position, uint8_t mask) {
    set_rtn("pickdata 1.00");
    const char* panel;
    const char* failure;
    switch (position) {
    case 0: panel = "seltyp"; failure = "kvrcmenu() error; pickdata(); case 0. , rc = "; break;
    case 3: panel = "seltyp_l"; failure = "kvrcmenu() error; pickdata(); case 3. , rc = "; break;
    case 4: panel = "seltyp_r"; failure = "kvrcmenu() error; pickdata(); case 4. , rc = "; break;
    case 6: panel = "sltyp_r1"; failure = "kvrcmenu() error; pickdata(); case 6. , rc = "; break;
    default:
        // ftl_menu does not return, so panel and failure are set wherever they are used below.
        debuglog("Undefined [field] value in pickdata().", position);
        ftl_menu(position);
    }
    std::string file = std::string(panel) + ".pnl";
    int rc = qel("PLDP,$;", file.c_str());
    if (rc != 0) {
        debuglog("PICKDATA(): panel load error from QEL, rc = ", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    rc = qel("PS$;", panel);
    if (rc != 0) {
        debuglog("PICKDATA(): panel select error from QEL, rc = ", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    killpick(mask);
    qel("GSPICKS;FS*,H;");
    char choice[42] = "";
    rc = kvrcmenu(panel, "picks", nullptr, choice, 'o', nullptr, &lastkey, nullptr, 'c');
    if (rc != 0) {
        debuglog(failure, static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    qel("PK$;", panel);
    qel("SR;");
    if (lastkey == KEY_ESC || lastkey == KEY_ALT_F10) {
        // A single blank tells the callers that nothing was chosen; they compare with it and then
        // read lastkey through esc_af10.
        std::strcpy(name, " ");
        return;
    }
    std::strcpy(name, choice);
    wr01("WAIT", 'r', 'b');
}
