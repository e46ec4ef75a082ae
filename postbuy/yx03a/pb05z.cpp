// The ratings data files screen: the book files the schedule needs, the
// missing ones listed with the offer to restore them from diskettes, and the
// books' headers and stations read once all are there.
#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/bookid.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/bookmonths.h"
#include "postbuy/yx03a/datafiles.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/popmenus.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

namespace {

const char* const book_exts[4] = {".ZRX", ".DNM", ".TOT", ".SNM"};
constexpr int ROW_LEN = 79;

void must(int rc, const char* message) {
    if (rc != 0) log_fatal(message, rc);
}

void new_list(LLSTHEAD** list) {
    if (*list != nullptr) LLSTCLOS(*list);
    *list = nullptr;
    must(LLSTCREA(list, 'b', 'v', 0, 0, 0), "error from llstcrea ");
}

void close_list(LLSTHEAD** list) {
    if (*list != nullptr) LLSTCLOS(*list);
    *list = nullptr;
}

// The book id of each flight month into its D record, and the book's files
// into pfiles. A month without a book month gets blanks for the month: its
// files are reported missing.
void name_books(LLSTHEAD* books) {
    must(LLSTTOP(pbook), "error from llsttop ");
    if (flthead->count != 0) must(LLSTTOP(flthead), "error going to top of flthead llst, rc = ");
    LLSTNODE* d = flthead->first;
    for (LLSTNODE* row = pbook->first; row != llst_end(pbook); row = row->next) {
        const char* text = static_cast<const char*>(llst_rec(row));
        const char* book = text + BOOK_COL;
        char id[9];
        std::memset(id, ' ', 8);
        id[8] = '\0';
        std::memcpy(id, reca.mktcode, 3);
        size_t len = std::strlen(book);
        while (len > 0 && book[len - 1] == ' ') --len;
        if (len >= 5 && book[0] != ' ') {
            std::memcpy(id + 3, book, 3);
            std::memcpy(id + 6, book + len - 2, 2);
        }
        if (d != llst_end(flthead)) {
            std::memcpy(static_cast<char*>(llst_rec(d)) + 13, id, 8);
            d = d->next;
        }
        must(LLSTADD(books, id), "error in llstadd ");
    }
    for (LLSTNODE* b = books->first; b != llst_end(books); b = b->next) {
        const char* id = static_cast<const char*>(llst_rec(b));
        for (int k = 0; k < files_per_book(); ++k) {
            char name[40];
            std::snprintf(name, sizeof name, "%s%s%s", ctl_datapath, id, book_exts[k]);
            must(LLSTADD(pfiles, name), "error in llstadd ");
        }
    }
}

const char* base_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':') base = p + 1;
    return base;
}

bool listed(LLSTHEAD* list, const char* text) {
    for (LLSTNODE* n = list->first; n != llst_end(list); n = n->next)
        if (std::strcmp(static_cast<const char*>(llst_rec(n)), text) == 0) return true;
    return false;
}

// The ZRX and TOT files that are not there, each once. A name that is no
// book's (a month without a book) is never there.
void find_missing(LLSTHEAD* missing) {
    must(LLSTTOP(pfiles), "error from llsttop(pfiles), rc = ");
    for (LLSTNODE* n = pfiles->first; n != llst_end(pfiles); n = n->next) {
        const char* path = static_cast<const char*>(llst_rec(n));
        const char* name = base_name(path);
        const char* dot = std::strrchr(name, '.');
        if (dot == nullptr || (std::strcmp(dot, ".ZRX") != 0 && std::strcmp(dot, ".TOT") != 0)) continue;
        char find[FIND_LEN];
        bool there = bookid_ok(name) && FMATCH(path, 0, 0, find) == 1;
        if (!there && !listed(missing, name)) must(LLSTADD(missing, name), "error in llstadd ");
    }
}

// One row of the missing list: market name, code, month, year and kind.
void display_row(const char* name, char* row) {
    std::memset(row, ' ', ROW_LEN);
    row[ROW_LEN] = '\0';
    auto put = [&](int col, const char* text, size_t n) {
        size_t len = strnlen(text, n);
        std::memcpy(row + col, text, len);
    };
    put(0, mktname_text, 26);
    put(34, name, 3);
    put(47, name + 3, 3);
    put(57, name + 6, 2);
    const char* dot = std::strrchr(name, '.');
    if (dot != nullptr && std::strcmp(dot, ".TOT") == 0) put(62, "Station Tot", 11);
    else put(66, dot != nullptr ? dot + 1 : "", 3);
}

enum Outcome { LEAVE, SAVEQT, READ };

// Shows the missing files and the menu; restores them when the user
// proceeds. READ once nothing is missing any more.
Outcome offer_restore(LLSTHEAD* missing) {
    LLSTHEAD* rows = nullptr;
    new_list(&rows);
    for (LLSTNODE* n = missing->first; n != llst_end(missing); n = n->next) {
        char row[ROW_LEN + 1];
        display_row(static_cast<const char*>(llst_rec(n)), row);
        must(LLSTADD(rows, row), "error in llsttop ");
    }
    wr01("WAIT", 'r', 'b');
    must(qel("R;PLD,pb05zd2.pnl;"), "error in PLD ");
    wr01(schname, 'w', ' ');
    char item[ROW_LEN + 1] = "";
    must(kvpqmenu("pb05zd2", "files", "FIL00", rows, item, &key, ' ', nullptr, nullptr, nullptr, 0),
         "error from kvpqmenu ");
    close_list(&rows);
    if (direct()) return LEAVE;
    must(qel("PLMP;", PB05ZM1_DEF), "error in PLMP ");
    char choice[17] = "";
    must(kvrcmenu("pb05zm1", "menu", nullptr, choice, ' ', nullptr, &key, nullptr, ' '), "error in kvrcmenu ");
    if (direct()) return LEAVE;
    if (std::strcmp(choice, "SAVEQT") == 0) {
        reca.progress = 5;
        tabrow = ROW_SAVE;
        jumpflag = 0;
        reca.updstat = 5;
        rtgflag = 0;
        namesave = 1;
        return SAVEQT;
    }
    tabrow = ROW_NEXT;
    must(readfil(missing), "error from readfil ");
    if (key == KEY_ESC || key == KEY_ALT_F10) {
        direct();
        return LEAVE;
    }
    return tabrow == ROW_NEXT ? READ : SAVEQT;
}

}  // namespace

int16_t pb05z() {
    set_rtn("pb05z 1.00");
    wr01("WAIT", 'r', 'b');
    qel("M-c;");
    must(qel("R;PLD,pb05zd1.pnl;"), "error in PLD ");
    if (reca.updstat == 5) {
        rtgflag = 1;
        reca.updstat = 1;
    }
    must(ctlpath(), "error in ctlpath ");
    if (pbook == nullptr) bldbook();
    LLSTHEAD* books = nullptr;
    LLSTHEAD* missing = nullptr;
    new_list(&pfiles);
    new_list(&books);
    name_books(books);

    key = 0;
    for (;;) {
        new_list(&missing);
        find_missing(missing);
        if (missing->count == 0) {
            tabrow = ROW_NEXT;
            bldstns();
            break;
        }
        // after a restore the list comes again with what is still missing
        Outcome o = offer_restore(missing);
        if (o != READ) break;
    }

    if (imported && tabrow == ROW_NEXT && left == ROW_IMPORTED) tabrow = ROW_RESUME;
    if (tabrow == ROW_NEXT && (lastrc == ST_HEADER || (lastrc == ST_BOOKS && bkquit == 1))) tabrow = ROW_SAVE;
    if (tabrow == ROW_QUIT) jumpflag = 0;
    if (tabrow == ROW_ESC_MARK) {
        jumpflag = 0;
        tabrow = left;
    }
    if (pbook != nullptr) LLSTCLOS(pbook);
    pbook = nullptr;
    close_list(&pfiles);
    close_list(&missing);
    close_list(&books);
    return ST_DATAFILES;
}
