// The brand schedules screen: the other schedules of the same brand that the
// brand report may combine with this one.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Collects the schedule files that could be reported together with the current one, lets the user
// mark some of them, and turns the marks into the market-file list the brand report reads. Rows
// are fixed-width text, and later steps read market, dates, file name and mark back out of them by
// column, so the row format and the column constants must change together. The marks live in the
// rows, and the row list is built once, so they are still there when the screen is entered again.
constexpr int ROW_LEN = 65;
constexpr int MARK_AT = 64;   // past the 64 columns shown
constexpr int CODE_AT = 61;
constexpr int NAME_AT = 48;
constexpr int MKTNODE = 66;

// Null until the first visit to the screen; pbr02z builds the list only then.
LLSTHEAD* candidates = nullptr;
const int16_t toggle_colours[4] = {0x17, 0x1E, 0x71, 0x7E};

// The menu under the list: modify the marks, save and quit, or go on.
const char MENU_DEF[] =
    "PDpbr02zm1,23,0,23,79;HP*,;"
    "GDMENU;GM*,+aw;GB*,23;GH*,113;HG*,;"
    "FDMODIFY,0,20,0,27;HF*,;FM*,+;"
    "FDSAVEQT,0,32,0,47;HF*,;FM*,+;"
    "FDPROCEED,0,52,0,59;HF*,;FM*,+;"
    "Z\x01\x17\x05\x17\x00\x02\x50 \x05\x17\x14MODIFY    SAVE & QUIT     PROCEED;";

// Stops at n characters or at a NUL and drops trailing blanks, so a blank-padded field and a short
// string compare equal: "Abc  " and "ABC" both give "ABC".
std::string upper(const char* s, size_t n) {
    std::string u;
    for (size_t i = 0; i < n && s[i]; ++i) u += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    while (!u.empty() && u.back() == ' ') u.pop_back();
    return u;
}

// JTOC gives yymmdd, which is rearranged here: "990315" becomes "03/15/99". The result is always 8
// characters, which the row columns count on.
std::string mdy(int32_t julian) {
    char ymd[8] = "000000";
    JTOC(julian, ymd);
    char out[9];
    std::snprintf(out, sizeof out, "%c%c/%c%c/%c%c", ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]);
    return out;
}

// The reverse of mdy: picks the digits out of mm/dd/yy by position and skips the slashes at 2 and
// 5, so the text need not end after the date.
int32_t julian_of(const char* mdy_text) {
    char ymd[7] = {mdy_text[6], mdy_text[7], mdy_text[0], mdy_text[1], mdy_text[3], mdy_text[4], 0};
    int32_t j = 0;
    ctoj(ymd, &j);
    return j;
}

// The schedule's demographics, each one of the current schedule's, as many.
bool same_demos(const pbreca& a) {
    // Order does not matter, since the brand report maps demographics by name later. Blank entries
    // are not counted on either side.
    int mine = 0, theirs = 0;
    for (int k = 0; k < 3; ++k) {
        std::string d = upper(a.demo[k], 6);
        if (d.empty()) continue;
        ++theirs;
        bool found = false;
        for (int p = 0; p < 3; ++p) found = found || upper(top.demo[p], 6) == d;
        if (!found) return false;
    }
    for (int p = 0; p < 3; ++p) mine += upper(top.demo[p], 6).empty() ? 0 : 1;
    return mine == theirs;
}

bool this_schedule(const char* name) {
    char own[16];
    std::snprintf(own, sizeof own, "%s.PBH", rptname);
    return strcasecmp(name, schfile) == 0 || strcasecmp(name, own) == 0 || strcasecmp(name, "WORK.PBH") == 0;
}

// Adds a row for the file unless one of the tests rules it out. The records are blanked first,
// then filled from the file by reca_c.
void candidate(const char* name) {
    if (this_schedule(name)) return;
    std::string base(name, std::strchr(name, '.') ? std::strchr(name, '.') - name : std::strlen(name));
    if (!schname_ok(base.c_str())) return;
    pbreca a;
    pbrecb b;
    pbrecc c;
    blank_reca(&a);
    blank_recb(&b);
    blank_recc(&c);
    std::string path = std::string("\\KVRPOST\\") + name;
    reca_c(path.c_str(), &a, &b, &c);
    if (a.updstat != 0 || c.estkind != recc.estkind || a.imptype != reca.imptype) return;
    if (upper(a.brand, 25) != upper(reca.brand, 25) || !same_demos(a)) return;
    // Within the current schedule's own market the flights must not overlap; a schedule of another
    // market is accepted whatever its dates.
    if (std::memcmp(a.mktcode, reca.mktcode, 3) == 0 && flights_overlap(c.fldate1, c.fldate2, top.fl1, top.fl2))
        return;
    char mkt[27], code[4];
    std::memcpy(mkt, a.mktname, 26);
    mkt[26] = '\0';
    std::memcpy(code, a.mktcode, 3);
    code[3] = '\0';
    char row[ROW_LEN + 8];
    // Columns: blank 0, market 1-28, first date 29-36, dash 37, last date 38-45, file name 48-55,
    // market code 61-63, mark 64. That makes 65 characters, and the list node has one more for the
    // NUL.
    std::snprintf(row, sizeof row, "%1s%-28s%8s%1s%8s%2s%-8s%5s%3s%1s", " ", mkt, mdy(c.fldate1).c_str(), "-",
                  mdy(c.fldate2).c_str(), "", base.c_str(), "", code, "");
    int rc = LLSTADD(candidates, row);
    if (rc != 0) log_fatal("Error in llstadd ", rc);
}

// The list is keyed on the 3-character market code in the row.
void build_candidates() {
    int rc = LLSTCREA(&candidates, 'a', 'f', ROW_LEN + 1, CODE_AT, 3);
    if (rc != 0) log_fatal("Error in llstcrea for display on screen", rc);
    DosFind f;
    for (rc = dos_findfirst("*.pbh", 0, &f); rc == 0; rc = dos_findnext(&f)) candidate(f.name);
}

// Marking a row: refused when another marked row of its market has a flight
// that overlaps its own.
int16_t mark_check(char* text, PQUE*) {
    // Columns 29 and 38 are where candidate printed the first and last flight dates.
    int32_t s1 = julian_of(text + 29), e1 = julian_of(text + 38);
    LLSTNODE* end = llst_end(candidates);
    for (LLSTNODE* n = candidates->first; n != end; n = n->next) {
        const char* row = static_cast<const char*>(llst_rec(n));
        if (row[MARK_AT] != 't' || std::memcmp(row + CODE_AT, text + CODE_AT, 3) != 0) continue;
        // The row being checked may itself be in the list as marked, and it would always overlap
        // itself.
        if (std::memcmp(row, text, ROW_LEN) == 0) continue;
        if (!flights_overlap(s1, e1, julian_of(row + 29), julian_of(row + 38))) continue;
        char msg[48];
        std::snprintf(msg, sizeof msg, "Flight dates conflict with %-8.8s file", row + NAME_AT);
        msg25(msg);
        return 1;
    }
    return 0;
}

// Node layout: code at 0, name at 4, file name at 31. An 8.3 name with its NUL ends at byte 43,
// just before the demographic map that the brand report writes at 44. The remaining bytes start as
// zero.
void add_market_file(const char* code, const char* name, const char* file) {
    uint8_t node[MKTNODE] = {};
    std::memcpy(node, code, 3);
    std::snprintf(reinterpret_cast<char*>(node + 4), 27, "%s", name);
    std::snprintf(reinterpret_cast<char*>(node + 31), 16, "%s", file);
    int rc = LLSTADD(mktfiles, node);
    if (rc != 0) log_fatal("Error in llstadd to filenames", rc);
}

// Rebuilds the file list from scratch, so marks changed since an earlier pass leave nothing
// behind.
void proceed() {
    if (mktfiles) LLSTCLOS(mktfiles);
    int rc = LLSTCREA(&mktfiles, 'b', 'f', MKTNODE, 0, 0);
    if (rc != 0) log_fatal("Error in llstcrea for filenames", rc);
    char code[4], name[27];
    std::memcpy(code, reca.mktcode, 3);
    code[3] = '\0';
    std::memcpy(name, reca.mktname, 26);
    name[26] = '\0';
    // The current schedule goes in first, because the brand report takes the first node's
    // demographic slots from the current state instead of matching them by name.
    add_market_file(code, name, schfile);
    std::vector<std::string> codes = {code};
    LLSTNODE* end = llst_end(candidates);
    for (LLSTNODE* n = candidates->first; n != end; n = n->next) {
        const char* row = static_cast<const char*>(llst_rec(n));
        if (row[MARK_AT] != 't') continue;
        std::string base(row + NAME_AT, 8);
        while (!base.empty() && base.back() == ' ') base.pop_back();
        // The name column is 28 wide, but add_market_file keeps 26 characters of it.
        std::string c(row + CODE_AT, 3), m(row + 1, 28);
        add_market_file(c.c_str(), m.c_str(), (base + ".pbh").c_str());
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    }
    // Counts distinct markets, not files: a current schedule in market 001 with picks in 001 and
    // 002 gives 2, though the list has three files.
    mktcnt = static_cast<int16_t>(codes.size());
    // Only a notice; the report still goes ahead with the current schedule alone.
    if (mktfiles->count < 2) msg25("No additional schedules were picked. Press any key to continue.");
    if (dptdefs) LLSTCLOS(dptdefs);
    // The 15 key bytes from offset 13 cover daypart code, start time and end time. The brand
    // report needs definitions with the same code to be neighbours.
    rc = LLSTCREA(&dptdefs, 'a', 'f', 30, 13, 15);
    if (rc != 0) log_fatal("Error in llstcrea for daypart definitions ", rc);
    nextact = NA_FORWARD;
}

}  // namespace

// Both ends count as flight days: 1-10 and 10-20 overlap, 1-10 and 11-20 do not.
bool flights_overlap(int32_t s1, int32_t e1, int32_t s2, int32_t e2) { return s1 <= e2 && s2 <= e1; }

// Alternates between the list and the menu until rptdir reports a way out or the user picks SAVEQT
// or PROCEED. The outcome is left in nextact; the return value is always 1.
int16_t pbr02z() {
    set_rtn(" pbr02z 0.03");
    nextact = NA_STAY;
    wr01("WAIT", 'r', 'b');
    int rc = qel("PLD,pbr02zd1.pnl;");
    if (rc != 0) log_fatal("Error in panel load ", rc);
    rc = qel("FVpbr02zd1.brand.bx1,15;FPpbr02zd1.brand.bx1,$;", top.brand);
    if (rc != 0) log_fatal("Error from FP. ", rc);
    wr01(rptname, 'w', ' ');
    if (candidates == nullptr) build_candidates();
    for (;;) {
        if (candidates->count == 0) {
            qel("T200,2;");
            wr25('r', "No other schedule files for this brand.");
            // No list ran to set a key, so an earlier one must not be left for the rptdir test
            // below.
            lastkey = 0;
        } else {
            kvpqtogl("pbr02zd1", "reports", "rpt1", candidates, &lastkey, ' ', nullptr, nullptr, nullptr, 0,
                     toggle_colours, MARK_AT, nullptr, mark_check, nullptr);
        }
        if (rptdir()) break;
        rc = qel("PLMP;", MENU_DEF);
        if (rc != 0) log_fatal("Error in panel load ", rc);
        rc = kvrcmenu("pbr02zm1", "MENU", nullptr, command, ' ', nullptr, &lastkey, nullptr, 'r');
        if (rc != 0) log_fatal("Error in qtoggle ", rc);
        if (rptdir()) break;
        if (std::strcmp(command, "SAVEQT") == 0) {
            nextact = NA_SAVEQUIT;
            break;
        }
        if (std::strcmp(command, "PROCEED") == 0) {
            proceed();
            break;
        }
        // MODIFY, or any other command, ends up here: the menu is taken down and the list is shown
        // again with its marks kept.
        qel("PKpbr02zm1;");
        qel("SR;");
    }
    return 1;
}
