// The television books on the disk: the files of a kind, the books among
// them that have their program names, the display rows by market, and the
// deletion of a book's files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "common/ctl/drive.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/lists/llst.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"
#include "formats/mktlist.h"
#include "platform/dos/dos.h"

// Television book files go from directory search to deletion here, driven by the shared tv_kind.
// tv_choose fills it with the directory, extensions and market file of one kind, and has to run
// before the others, which read it. bld_llst turns matching files into fixed-column entries, and
// bld_rec joins these with the list from read_mkt into display rows. A row carries its file name
// behind a separator, and zap_book reads it back from there to delete the files. The lists handed
// back belong to the caller, who closes them.
TvKind tv_kind;

// datapath is read at the moment of the call, so it has to be set first. File names are appended
// to dir without a separator, so a non-empty path must already end in a backslash.
void tv_choose(bool arb) {
    if (arb) {
        tv_kind = {"ARB", "ADI", "ANM", "APG", "TSA", "TNM", "SPG", "ADINAME.MKT", datapath};
        // Only a path that is not optical has the ARB files one directory further down.
        if (!optical_path) tv_kind.dir += "ARB\\";
    } else {
        tv_kind = {"KVR", "ZRX", "DNM", "DPG", "TOT", "SNM", "TPG", "ZRXNAME.MKT", datapath};
    }
}

namespace {

// The file name of an entry (columns 3-16), without its padding.
std::string entry_name(const char* entry) {
    // Exactly 14 characters are copied, so the entry must be at least 17 long. With no blank among
    // them, find gives npos and the whole piece is the name.
    std::string name(entry + 3, 14);
    return name.substr(0, name.find(' '));
}

// The name blank-padded to the 12 characters of the entries' key.
std::string entry_key(const std::string& name) {
    // An 8.3 name has at most 8 + 1 + 3 = 12 characters, so the resize pads and does not cut.
    std::string key = name;
    key.resize(12, ' ');
    return key;
}

}  // namespace

// The list is created before the search, so no match gives an empty list, a count of 0 and result
// 0. After a failed add the list stays in *head for the caller to close.
int16_t getfiles(const char* pattern, LLSTHEAD** head, int16_t* count) {
    *count = 0;
    int rc = LLSTCREA(head, 'a', 'v', 0, 3, 12);
    if (rc != 0) return static_cast<int16_t>(rc);
    char find[FIND_LEN];
    // The third argument is 0 for the first search and 1 to go on with the same find buffer. A
    // result other than 1 ends the list.
    for (int more = FMATCH(pattern, 0, 0, find); more == 1; more = FMATCH(pattern, 0, 1, find)) {
        const char* name = find + FIND_NAME;
        if (!name83_ok(name)) continue;
        // The low byte comes first: bytes 21 and 58 hex give 5821 hex. Without the uint8_t casts a
        // byte of 80 hex or more could be sign-extended and spoil the high byte.
        uint16_t date = static_cast<uint16_t>(static_cast<uint8_t>(find[FIND_DATE]) |
                                              static_cast<uint8_t>(find[FIND_DATE + 1]) << 8);
        uint16_t time = static_cast<uint16_t>(static_cast<uint8_t>(find[FIND_TIME]) |
                                              static_cast<uint8_t>(find[FIND_TIME + 1]) << 8);
        uint32_t size = 0;
        // Starting at the highest byte, 00 10 00 00 hex becomes 1000 hex, 4096 bytes.
        for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<uint8_t>(find[FIND_SIZE + i]);
        char entry[TV_ENTRY_LEN + 1];
        // The name starts in column 3, where the list's key begins. Column 2 stays blank here for
        // the averages mark that bld_llst may put there.
        std::snprintf(entry, sizeof entry, "   %-14.14s%-10.10s%-8.8s%7lu   ", name, dateconv(date),
                      timeconv(time), static_cast<unsigned long>(size));
        rc = LLSTADD(*head, entry);
        if (rc != 0) return static_cast<int16_t>(rc);
        ++*count;
    }
    return 0;
}

// Returns 0 with *head still null when there are no books or no names files, so callers must go by
// the count. 2 means that a search or the creation of the list failed, 3 that an entry could not
// be added.
int16_t bld_llst(LLSTHEAD** head, char kind, int16_t* count) {
    *head = nullptr;
    *count = 0;
    bool books = kind == 'd';
    std::string dir = tv_kind.dir;
    const char* ext = books ? tv_kind.book : tv_kind.totals;
    const char* names_ext = books ? tv_kind.book_names : tv_kind.totals_names;
    const char* avg_ext = books ? tv_kind.book_avg : tv_kind.totals_avg;

    LLSTHEAD* files = nullptr;
    LLSTHEAD* names = nullptr;
    int16_t nfiles = 0, nnames = 0;
    int16_t result = 0;
    // When the first search fails the second is not run and names stays null, hence the tests
    // before the closes at the end.
    if (getfiles((dir + "*." + ext).c_str(), &files, &nfiles) != 0 ||
        getfiles((dir + "*." + names_ext).c_str(), &names, &nnames) != 0) {
        result = 2;
    } else if (nfiles > 0 && nnames > 0) {
        if (LLSTCREA(head, 'a', 'v', 0, 3, 12) != 0) {
            result = 2;
        } else {
            for (LLSTNODE* n = files->first; n != llst_end(files); n = n->next) {
                std::string entry = static_cast<const char*>(llst_rec(n));
                std::string name = entry_name(entry.c_str());
                std::string base = name.substr(0, name.find('.'));
                // A search moves the list's current position, so it is put back to the top before
                // the next one.
                LLSTTOP(names);
                // A book without a names file of the same base name is left out and not counted.
                if (LLSTKFND(names, entry_key(base + "." + names_ext).c_str()) != 0) continue;
                char find[FIND_LEN];
                if (FMATCH((dir + base + "." + avg_ext).c_str(), 0, 0, find) == 1) entry[2] = '*';
                if (LLSTADD(*head, entry.c_str()) != 0) {
                    // A partly built list is not handed out: the caller gets null and a count of
                    // 0.
                    LLSTCLOS(*head);
                    *head = nullptr;
                    *count = 0;
                    result = 3;
                    break;
                }
                ++*count;
            }
        }
    }
    if (files) LLSTCLOS(files);
    if (names) LLSTCLOS(names);
    return result;
}

// Result 1 is kept for a market file that cannot be read, because build_rows has its own message
// for it. After a 3 the partly filled list is still the caller's to close.
int16_t read_mkt(LLSTHEAD** head) {
    std::vector<MarketLine> lines;
    if (mkt_read((tv_kind.dir + tv_kind.market_file).c_str(), &lines) != 0) return 1;
    // The key is the market code, three characters behind the kind letter; the name follows from
    // column 4.
    if (LLSTCREA(head, 'a', 'v', 0, 1, 3) != 0) return 2;
    for (const MarketLine& m : lines) {
        std::string line = std::string(1, m.kind) + m.code + m.name;
        if (LLSTADD(*head, line.c_str()) != 0) return 3;
    }
    return 0;
}

// Rows keep the order of the files. Files of unknown markets are skipped, so a count below the
// number of files tells the caller that there were some.
int16_t bld_rec(LLSTHEAD* markets, LLSTHEAD* files, LLSTHEAD** rows, int16_t* count) {
    *count = 0;
    if (LLSTCREA(rows, 'b', 'v', 0, 0, 0) != 0) return 2;
    for (LLSTNODE* n = files->first; n != llst_end(files); n = n->next) {
        const char* entry = static_cast<const char*>(llst_rec(n));
        std::string name = entry_name(entry);
        if (LLSTTOP(markets) != 0) return 3;
        if (LLSTKFND(markets, name.c_str()) != 0) continue;   // a market the list does not name
        std::string market = static_cast<const char*>(llst_rec(markets->current));
        char row[TV_ROW_LEN + 1];
        std::memset(row, ' ', TV_ROW_LEN);
        row[TV_ROW_LEN] = '\0';
        row[0] = entry[2];
        // The market name fills at most columns 1 to 29, just short of the book's columns. For
        // 501F9112.ADI the market is 501, columns 30-32 show F91 and columns 34-35 show 12.
        std::string shown = market.size() > 4 ? market.substr(4, 29) : "";
        std::memcpy(row + 1, shown.data(), shown.size());
        std::memcpy(row + 30, name.data() + 3, std::min<size_t>(3, name.size() - 3));
        if (name.size() > 6) std::memcpy(row + 34, name.data() + 6, std::min<size_t>(2, name.size() - 6));
        row[TV_ROW_SEP] = TV_SEPARATOR;
        std::memcpy(row + TV_ROW_SEP + 1, name.data(), std::min<size_t>(12, name.size()));
        if (LLSTADD(*rows, row) != 0) return 4;
        ++*count;
    }
    return 0;
}

// *gone tells whether the book file itself was deleted, even when a later file fails. On failure
// *failed names the file concerned, except when the row has no separator.
int zap_book(const char* row, char kind, std::string* failed, bool* gone) {
    *gone = false;
    const char* sep = std::strchr(row, TV_SEPARATOR);
    if (sep == nullptr) return DOS_ENOENT;
    std::string name(sep + 1, std::min<size_t>(12, std::strlen(sep + 1)));
    name = name.substr(0, name.find(' '));
    *failed = name;
    // The name comes out of a display row and is about to be deleted, so it has to pass the 8.3
    // check before it is joined to the directory.
    if (!name83_ok(name.c_str())) return DOS_ENOPATH;
    // The book file goes first: if it cannot be deleted, its names and averages files are left
    // alone and the book stays whole.
    int rc = zap_file(tv_kind.dir + name);
    if (rc != 0) return rc;
    *gone = true;
    std::string base = name.substr(0, name.find('.'));
    bool books = kind == 'd';
    for (const char* ext : {books ? tv_kind.book_names : tv_kind.totals_names, books ? tv_kind.book_avg : tv_kind.totals_avg}) {
        *failed = base + "." + ext;
        rc = zap_file(tv_kind.dir + *failed);
        if (rc != 0) return rc;
    }
    return 0;
}
