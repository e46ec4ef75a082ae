// The book-month list of the flight.
#include "postbuy/yx03a/bookmonths.h"

#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/header.h"
#include "postbuy/yx03a/screens.h"

LLSTHEAD* pbook = nullptr;
int16_t bkquit = 0;

namespace {

void top(LLSTHEAD* list, const char* message) {
    int rc = LLSTTOP(list);
    if (rc != 0) log_fatal(message, rc);
}

// Month and two-digit year of a julian date.
void month_year(int32_t julian, int* month, int* yy) {
    // JTOC writes yymmdd, so 871115 gives month 11 and year 87.
    char ymd[8];
    JTOC(julian, ymd);
    *yy = (ymd[0] - '0') * 10 + (ymd[1] - '0');
    *month = (ymd[2] - '0') * 10 + (ymd[3] - '0');
}

}  // namespace

void addmonth(int first, int last, int yy) {
    for (int m = first; m <= last; ++m) {
        // The zeroed node leaves the book month at BOOK_COL an empty string until bldbook fills
        // it.
        char node[PBOOK_NODE] = {};
        std::snprintf(node, PBOOK_TEXT, "%d/%02d", m, yy);
        moyr_check(node);
        int rc = LLSTADD(pbook, node);
        if (rc != 0) {
            LLSTCLOS(pbook);
            pbook = nullptr;
            log_fatal("llstadd error. rc = ", rc);
        }
    }
}

int bldbook() {
    wr01("WAIT", 'r', 'b');
    qel("M-c;");
    if (pbook != nullptr) LLSTCLOS(pbook);
    pbook = nullptr;
    int rc = LLSTCREA(&pbook, 'b', 'f', PBOOK_NODE, 0, 0);
    if (rc != 0) log_fatal("List create error. rc = ", rc);

    int m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    month_year(recc.fldate1, &m1, &y1);
    month_year(recc.fldate2, &m2, &y2);
    if (y1 == y2) {
        // Within one year a single run does. Otherwise the rest of the first year, the full years
        // between and the start of the last are added: November 87 to February 89 gives 11-12,
        // 1-12 and 1-2.
        addmonth(m1, m2, y1);
    } else if (y1 < y2) {
        addmonth(m1, 12, y1);
        for (int y = y1 + 1; y < y2; ++y) addmonth(1, 12, y);
        addmonth(1, m2, y2);
    }

    top(pbook, "error moving pbook llst to top, rc = ");
    // Without D records the book months stay empty.
    if (flthead->count != 0) {
        top(flthead, "error moving flthead llst to top, rc = ");
        for (LLSTNODE* row = pbook->first; row != llst_end(pbook); row = row->next) {
            char* text = static_cast<char*>(llst_rec(row));
            char* book = text + BOOK_COL;
            if (lead_month[0] != '\0') {
                // Rows before lead_month get blanks and use up no D record. The matching row
                // clears lead_month, so from there on each row takes the next D record.
                if (std::strcmp(lead_month, text) != 0) {
                    std::strcpy(book, "     ");
                    continue;
                }
                lead_month[0] = '\0';
            }
            if (LLSTNEXT(flthead) != 0) {
                std::strcpy(book, "     ");
                continue;
            }
            const char* d = static_cast<const char*>(llst_rec(flthead->current));
            // The book month follows the type byte and the six-character flight month.
            const char* bk = d + 7;
            if (bk[0] == ' ') {
                std::strcpy(book, "     ");
                continue;
            }
            // 051989 becomes 05-1989 for moyr_check; a text it rejects is replaced by blanks.
            std::snprintf(book, PBOOK_TEXT, "%.2s-%.4s", bk, bk + 2);
            if (moyr_check(book) != 0) std::strcpy(book, "     ");
        }
    }
    // Cleared here too, in case no row matched, so that it cannot affect the next build.
    lead_month[0] = '\0';
    return 0;
}

void bld_bkmnth() { bldbook(); }
