/*
 * Prints the matched and the unmatched spots of an invoice from linked lists of fixed-layout rows.
 * Both printouts take the same path: start opens the printer and writes the first page head, the
 * lines go out through spot_page_break and prt_line, and finish closes the printer and turns the
 * outcome into 0 or 1. A flag `ok` carries the first failure through the loops, so no further line
 * is printed after it. stat_prn runs both for the marked invoices and shares s_keep with the list
 * builders, so keep_invoice has to come first.
 */
#include "invoice/yx03g/printouts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/spotprint.h"
#include "invoice/yx03g/comment.h"
#include "invoice/yx03g/matched.h"
#include "invoice/yx03g/mtchio.h"
#include "invoice/yx03g/pairing.h"
#include "invoice/yx03g/splitlists.h"
#include "invoice/yx03g/status.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Gives "" when no memo file is open, the field is blank or the read fails, so callers need only
// test for empty. The text is cut to 39 characters to fit its half of the line.
std::string memo_text(const char* field) {
    if (!memo || std::string(field, DBC_MEMOFIELD).find_first_not_of(' ') == std::string::npos) return "";
    char t[DBC_MEMOTEXT + 1] = {};
    if (dbmread(memo, field, t) != 0) {
        debuglog("error reading memo = ", 1);
        return "";
    }
    std::string s = t;
    s = s.substr(0, 39);
    // For a text of blanks find_last_not_of gives npos, and npos + 1 is 0, so the result is empty.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

mtchrec read_m(int32_t r) { return read_match(r, "dbgetr error, _dbcerr"); }

// -1 when the printer cannot be used (the user has been told), else whether
// the page head was written.
int start(char type) {
    // When the printer does not open there is nothing to close, so callers return on -1 without
    // going through finish.
    if (!prt_open()) {
        qel("T200,4;");
        wr25('r', "Cannot use the printer!");
        rdcon();
        wr25(' ', " ");
        return -1;
    }
    if (dbflush(fpmtch) != 0) log_fatal("error flushing fpmtch ", _dbcerr);
    // Set before the head is written, so a printout does not carry on the page and line counts of
    // the one before.
    prt_page = 1;
    prt_lines = 0;
    return spot_hdg(type) ? 1 : 0;
}

int16_t finish(bool ok) {
    // The last page is ejected only when all went well, but the printer is closed either way, and
    // before the error is shown.
    if (ok) ok = prt_ffeed();
    prt_close();
    if (ok) return 0;
    prt_err();
    return 1;
}

}  // namespace

// A row holds the text of both spots at fixed offsets, with the record numbers of the ordered and
// the aired spot as little-endian values at 78 and 82. An empty list still gives a page with its
// head.
int16_t prt_mat(LLSTHEAD* matches) {
    set_rtn("prt_mat 0.00");
    const int head = start('m');
    if (head < 0) return 1;
    bool ok = head == 1;
    int k = 0;
    for (LLSTNODE* n = matches->first; ok && n != llst_end(matches); n = n->next) {
        const char* r = static_cast<const char*>(llst_rec(n));
        const int32_t erec = static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(r) + 78));
        const int32_t arec = static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(r) + 82));
        // Duration, cost and film number of the ordered spot are taken from its record, the rest
        // of the line from the row.
        const mtchrec e = read_m(erec);
        PrtLine l;
        char num[8];
        // This numbers the printed lines from 1; it is not the pair number kept in the records.
        std::snprintf(num, sizeof num, "%4d", ++k);
        l.put(1, num);
        l.put(8, r, 8);
        l.put(19, std::string(r + 9, 7));
        l.put(29, std::string(r + 17, 13));
        l.put(45, e.dur, 3);
        l.put(51, e.cost, 6);
        l.put(60, e.filmnum, 8);
        l.put(70, "|");
        l.put(73, std::string(r + 33, 8));
        l.put(84, std::string(r + 43, 3));
        l.put(90, std::string(r + 48, 6));
        l.put(99, std::string(r + 56, 3));
        l.put(105, std::string(r + 61, 6));
        l.put(114, std::string(r + 69, 8));
        // The page break comes first, so a line that does not fit goes under a new head; if the
        // break fails, the line is not printed.
        ok = spot_page_break('m') && prt_line(l);
        if (ok && memo) {
            // The comments get a line of their own, with its own page break, and none when both
            // are empty.
            const std::string left = memo_text(e.comment), right = memo_text(read_m(arec).comment);
            if (!left.empty() || !right.empty()) {
                PrtLine c;
                c.put(19, left);
                c.put(80, right);
                ok = spot_page_break('m') && prt_line(c);
            }
        }
    }
    return finish(ok);
}

// Walks two lists of different length in step, a null `l` or `r` standing for a side that has run
// out. Two spots not aired and five unordered ones give five lines, the last three with the left
// half empty.
int16_t prt_umat(LLSTHEAD* not_aired, LLSTHEAD* unordered) {
    set_rtn("prt_umat 1.00");
    const int head = start('u');
    if (head < 0) return 1;
    char code[3];
    std::memcpy(code, PAIR_CODE_START, 3);
    LLSTNODE* left = not_aired->first;
    // build_split_lists puts ten blank rows ahead of the spots; a list of one row is the message
    // that all are matched and has none.
    if (not_aired->count != 1)
        for (int i = 0; i < 10 && left != llst_end(not_aired); ++i) left = left->next;
    LLSTNODE* right = unordered->first;
    bool ok = head == 1;
    while (ok) {
        const char* l = left != llst_end(not_aired) ? static_cast<const char*>(llst_rec(left)) : nullptr;
        // A spot's row has its code in the first ten characters, so blanks there mean the blank
        // rows after the last spot.
        if (l && std::string(l, 10) == std::string(10, ' ')) l = nullptr;
        const char* r = right != llst_end(unordered) ? static_cast<const char*>(llst_rec(right)) : nullptr;
        if (!l && !r) break;
        PrtLine p;
        const bool all = l && std::memcmp(l + 3, "All", 3) == 0;
        const bool none = r && std::memcmp(r + 1, "No ", 3) == 0;
        if (all) {
            p.put(8, "All ordered spots have been matched");
        } else if (l) {
            // The code is made again instead of read from the row. It agrees with the screen
            // because both start at PAIR_CODE_START and take one code per spot in list order.
            next_code(code);
            p.put(1, std::string("  ") + code[0] + code[1]);
            p.put(8, std::string(l + 3, 8));
            p.put(19, std::string(l + 12, 7));
            p.put(29, std::string(l + 20, 13));
            p.put(45, std::string(l + 51, 3));
            p.put(51, std::string(l + 34, 6));
            p.put(60, std::string(l + 42, 8));
        }
        if (r) {
            p.put(70, "|");
            if (none) {
                p.put(73, "No unordered spots.");
            } else {
                p.put(73, std::string(r + 1, 8));
                p.put(84, std::string(r + 10, 3));
                p.put(90, std::string(r + 15, 6));
                p.put(99, std::string(r + 43, 3));
                p.put(105, std::string(r + 22, 6));
                p.put(114, std::string(r + 34, 8));
                p.put(125, std::string(1, r[UOS_APPR] ? r[UOS_APPR] : ' '));
            }
        }
        ok = spot_page_break('u') && prt_line(p);
        if (ok && memo) {
            std::string lt, rt;
            if (l && !all) lt = memo_text(read_m(static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(l) + SNA_RECNR))).comment);
            if (r && !none) rt = memo_text(read_m(static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(r) + UOS_RECNR))).comment);
            if (!lt.empty() || !rt.empty()) {
                PrtLine c;
                c.put(19, lt);
                if (!rt.empty()) {
                    c.put(70, "|");
                    c.put(89, rt);
                }
                ok = spot_page_break('u') && prt_line(c);
            }
        }
        if (l) left = left->next;
        if (r) right = right->next;
        // Ends the left side for good at the first blank row, while the right side may go on.
        if (!l) left = llst_end(not_aired);
    }
    return finish(ok);
}

// Stops at the first printout that fails, leaving the later marked invoices unprinted. s_keep
// stays on the last invoice taken.
void stat_prn() {
    for (LLSTNODE* n = stat_lst->first; n != llst_end(stat_lst); n = n->next) {
        const char* line = static_cast<const char*>(llst_rec(n));
        if (line[STAT_MARK] != 't') continue;
        keep_invoice(std::atol(line + STAT_RECNR));
        std::memcpy(mail.stncode, line + 1, 5);
        memo_open();
        int16_t rc = 0;
        if (s_keep.days != 0) {
            build_split_lists();
            rc = prt_umat(sna_lst, uos_lst);
            free_split_lists();
        }
        // Skipped when the unmatched printout failed, and when the S record's count of pairs is
        // zero.
        if (rc == 0 && std::string(s_keep.m_status, 4) != "   0") {
            bld_mtch_ll();
            rc = prt_mat(mtch_lst);
            LLSTCLOS(mtch_lst);
            mtch_lst = nullptr;
        }
        // Closed ahead of the return below, so a failed printout does not leave the memo file
        // open.
        memo_close();
        if (rc != 0) return;
    }
}
