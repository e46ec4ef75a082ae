// View Market Names and Codes (state 7): the markets of a kind of data, from
// the market list that comes with it, as a scrolling list of codes and names.
#include <cstring>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"
#include "formats/mktlist.h"
#include "formats/radiomkt.h"

namespace {

// Two screens share one panel and one list runner: tv_nam gets its rows from readzrx, sorted by
// name, while radio_nam parses the radio market file itself and sorts by code. Both set
// menu_action to ACT_BACK before anything can fail, and run_view then sets it again from the key
// that ended the list. Failures of the list end in ftl_menu, so the code after such a check counts
// on a usable list.
constexpr int RADIO_ROW = 41;   // 40 characters and the end
constexpr size_t ZRX_LINE = 77;
constexpr size_t RADIO_LINE = 80;

const int16_t* view_keys() {
    // The key lists end in 0 and are static, because the caller keeps using the pointer after this
    // function returns.
    static const int16_t f10[] = {KEY_F10, 0};
    static const int16_t f10_f5[] = {KEY_F10, KEY_F5, 0};
    return other_kinds() ? f10_f5 : f10;
}

void show_f5() {
    if (other_kinds()) qel("FPSSWT.SKEY,[F5] Other Data;");
}

// The list on the screen until the user leaves it; the action by the key.
int run_view(LLSTHEAD* list) {
    char choice[80] = "";
    int rc = kvpqmenu("yxmnu03", "reports", "mkt", list, choice, &lastkey, ' ', nullptr, view_keys(),
                      nullptr, 0);
    // Only Alt-F10 quits. F5 also counts as back, and stays in lastkey for the code that runs
    // next.
    menu_action = lastkey == KEY_ALT_F10 ? ACT_QUIT : ACT_BACK;
    return rc;
}

}  // namespace

// Returns 0 with a list the caller must close, 2 when the file cannot be read, 3 when the list
// cannot be created and 4 when a row cannot be added. On 4 the partial list is closed and the
// pointer cleared, so the caller has nothing to release.
int16_t readzrx(const char* path, LLSTHEAD** head) {
    std::vector<MarketLine> lines;
    if (mkt_read(path, &lines, ZRX_LINE) != 0) return 2;
    // sorted by the blank before the name and its first 11 letters
    if (LLSTCREA(head, 'a', 'v', 0, 13, 12) != 0) return 3;
    for (const MarketLine& m : lines) {
        std::string name = m.name;
        // The sort key covers bytes 13 to 24 of the row. With a three-letter code the name starts
        // at byte 14, so padding it to 12 makes the row 26 bytes long and the key never runs past
        // its end.
        if (name.size() < 12) name.resize(12, ' ');
        std::string row = std::string(" ") + m.code + std::string(10, ' ') + name;
        if (LLSTADD(*head, row.c_str()) != 0) {
            LLSTCLOS(*head);
            *head = nullptr;
            return 4;
        }
    }
    return 0;
}

void tv_nam(int16_t kind) {
    set_rtn("tv_nam 1.01");
    menu_action = ACT_BACK;
    int rc = qel("R;PLD,yxmnu03.pnl;");
    // Unlike in radio_nam, a panel that does not load is only logged here, and the user goes back.
    if (rc != 0) {
        debugmsg("PLM error = ", static_cast<int16_t>(rc));
        return;
    }
    show_f5();
    const char* title = kind == 1   ? " KVR TELEVISION DATA:   MARKET NAMES AND CODES DISPLAY"
                        : kind == 2 ? " ARB TELEVISION DATA:   MARKET NAMES AND CODES DISPLAY"
                                    : "  SIGNAL-TRACE DATA:   MARKET NAMES AND CODES DISPLAY";
    // The file name is joined straight onto datapath, which must therefore bring its own
    // separator.
    std::string path = std::string(datapath) + (kind == 2 ? "ARB\\ADINAME.MKT" : "ZRXNAME.MKT");
    qel("FPTITLE.TITLE,$;", title);
    wr01("WAIT", 'r', 'b');

    LLSTHEAD* list = nullptr;
    int16_t result = readzrx(path.c_str(), &list);
    wr01("    ", ' ', ' ');
    // A missing market list is an ordinary case: the user is told, presses a key and returns.
    // Other results are fatal.
    if (result == 2) {
        qel("T500,4;");
        wr25('r', (path + " control file not found.").c_str());
        rdcon();
        wr25(' ', " ");
        return;
    }
    if (result != 0) {
        debugmsg("TV_NAM(): readzrx error", result);
        ftl_menu(result);
    }
    rc = run_view(list);
    // Closed before rc is looked at, so the list is released on both paths.
    LLSTCLOS(list);
    if (rc != 0) {
        debugmsg("TV_NAM(): kvpqmenu error", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
}

void radio_nam(int16_t kind) {
    set_rtn("radio_nam 1.00");
    menu_action = ACT_BACK;
    std::string drive = data_drive();
    if (drive.empty()) {
        debuglog("RADIO_NM(): error finding drive designator.", 33);
        ftl_menu(33);
    }
    std::string path = drive + "\\wdtdata\\zrxnames.mkt";
    int rc = qel("R;PLD,yxmnu03.pnl;");
    if (rc != 0) {
        debuglog("RADIO_NM(): error loading panel.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    show_f5();
    const char* title = kind == 8    ? "   BIRCH RADIO DATA:   MARKET NAMES AND CODES DISPLAY"
                        : kind == 16 ? "BIRCH QUALITATIVE DATA:   MARKET NAMES AND CODES DISPLAY"
                                     : "    ARB RADIO DATA:   MARKET NAMES AND CODES DISPLAY";
    qel("FPTITLE.TITLE,$;", title);
    wr01("WAIT", 'r', 'b');

    LLSTHEAD* list = nullptr;
    // Fixed rows of 41 bytes, ordered by the three code letters at byte 1.
    rc = LLSTCREA(&list, 'a', 'f', RADIO_ROW, 1, 3);
    if (rc != 0) {
        debuglog("RADIO_NM(): error creating linked list.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    TxtFile file;
    rc = TXT_OPEN(&file, path.c_str(), "ra");
    if (rc != 0) {
        debuglog("RADIO_NM(): error opening zrxnames.mkt.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    std::string line;
    while (txt_line(&file, RADIO_LINE, &line)) {
        RadioMarket market;
        if (!rmkt_parse_line(line, &market)) continue;
        // Kind 32 takes the Arbitron name; kinds 8 and 16 share the Birch one. A market whose name
        // is blank for the chosen service gets no row.
        const std::string& name = kind == 32 ? market.arbitron : market.birch;
        if (name.find_first_not_of(' ') == std::string::npos) continue;
        char row[RADIO_ROW];
        // Blanks first, then the code in bytes 1 to 3 and the name in bytes 14 to 39, which leaves
        // byte 40 for the terminator.
        std::memset(row, ' ', sizeof row);
        std::memcpy(row + 1, line.data() + 1, 3);
        std::memcpy(row + 14, name.data(), 26);
        row[40] = '\0';
        rc = LLSTADD(list, row);
        if (rc != 0) {
            debuglog("RADIO_NM(): error adding to llst.", static_cast<int16_t>(rc));
            ftl_menu(static_cast<int16_t>(rc));
        }
    }
    wr01("    ", ' ', ' ');
    rc = run_view(list);
    if (rc != 0) {
        debuglog("RADIO_NM(): kvpqmenu() error.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    if (lastkey == KEY_F5) qel("FV*,$;", 23);
    LLSTCLOS(list);
}
