#include "invoice/yx03g/printouts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dbc.h"
#include "common/elog.h"
#include "common/fileio.h"
#include "common/keys.h"
#include "common/msgline.h"
#include "common/printer.h"
#include "common/qel.h"
#include "formats/le.h"
#include "invoice/shared/mail.h"
#include "invoice/yx03g/comment.h"
#include "invoice/yx03g/matched.h"
#include "invoice/yx03g/mtchio.h"
#include "invoice/yx03g/pairing.h"
#include "invoice/yx03g/splitlists.h"
#include "invoice/yx03g/status.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"

namespace {

constexpr int WIDTH = 133;

int16_t prn = -1;
int lines = 0;
int page = 1;
int failure = 0;      // the DOS error of a failed write, 0 when none

// A print line of the width: blanks, then CR LF.
struct Line {
    std::string b;
    Line() : b(WIDTH, ' ') {}
    // text at the 1-based column, cut at the width
    void put(int col, const std::string& t) {
        for (size_t i = 0; i < t.size() && col - 1 + static_cast<int>(i) < WIDTH; ++i) b[col - 1 + i] = t[i];
    }
    void put(int col, const char* t, size_t n) { put(col, std::string(t, strnlen(t, n))); }
};

bool prt_open() {
    failure = 0;
    if (prnstat("prn") != 0) return false;
    return osopen("prn", DOS_O_WRITE, &prn) == 0;
}

void prt_close() {
    if (prn >= 0) osclose(prn);
    prn = -1;
}

// 1 after it has reported a failure of the printer.
int prt_err() {
    if (failure == 0) return 0;
    const char* what = failure == DOS_ENOTREADY ? "Printer select button is off"
                       : failure == DOS_EPAPER  ? "Printer is out of paper"
                       : failure == DOS_EWRFAULT ? "Printer is turned off"
                                                 : "Unknown Printer failure";
    wr25('r', (std::string(what) + " - Processing Aborted.").c_str());
    rdcon();
    wr25(' ', " ");
    return 1;
}

bool write_bytes(const std::string& s) {
    if (failure) return false;
    const int rc = oswrite(prn, s.data(), static_cast<uint16_t>(s.size()));
    if (rc != 0) {
        failure = rc > 0 ? rc : DOS_EWRFAULT;
        return false;
    }
    return true;
}

bool prt_line(const Line& l) {
    if (!write_bytes(l.b + "\r\n")) return false;
    ++lines;
    return true;
}

bool form_feed() {
    std::string ff(2, '\0');
    ff[0] = static_cast<char>(mail.ffeed & 0xFF);
    ff[1] = static_cast<char>((mail.ffeed >> 8) & 0xFF);
    return write_bytes(ff);
}

bool col_hdg(char type) {
    Line l;
    const struct { int col; const char* t; } cols[] = {{8, "Week"}, {19, "Days"}, {29, "Daypart"}, {45, "Dur"},
                                                       {51, "Cost"}, {60, "Film #"}, {70, "|"}, {73, "Date"},
                                                       {84, "Day"}, {90, "Time"}, {99, "Dur"}, {105, "Cost"},
                                                       {114, "Film #"}};
    for (const auto& c : cols) l.put(c.col, c.t);
    if (type == 'u') l.put(124, "App");
    return prt_line(l);
}

bool spot_hdg(char type) {
    set_rtn("spot_hdg 0.00");
    lines = 0;
    const int L = 20, R = 87, W = WIDTH;
    const char* title = type == 'm' ? "MATCHED SPOTS" : "UNMATCHED SPOTS";
    bool ok = prt_line(Line());
    Line t;
    t.put((W - static_cast<int>(std::strlen(title))) / 2, title);
    if (page > 1) {
        t.put(W - 10, "Page");
        char n[8];
        std::snprintf(n, sizeof n, "%3d", page);
        t.put(W - 5, n);
    }
    ok = ok && prt_line(t) && prt_line(Line()) && prt_line(Line());
    Line a, c, b, m;
    a.put(L, "Agency:");
    a.put(L + 8, mail.agency, 25);
    a.put(R + 3, "Station:");
    a.put(R + 12, mail.stncode, 5);
    c.put(L, "Client:");
    c.put(L + 8, mail.client, 25);
    c.put(R, "Flt. Dates:");
    c.put(R + 12, mail.fltdates, 19);
    b.put(L + 1, "Brand:");
    b.put(L + 8, mail.brand, 25);
    b.put(R + 1, "Invoice #:");
    b.put(R + 12, inv_num, 9);
    m.put(L, "Market:");
    m.put(L + 8, mail.mktname, 26);
    m.put(R, "Contract #:");
    m.put(R + 12, contract, 9);
    ok = ok && prt_line(a) && prt_line(c) && prt_line(b) && prt_line(m) && prt_line(Line()) && prt_line(Line());
    Line s;
    s.put(L + 8, type == 'm' ? "ORDERED SPOTS" : "SPOTS NOT AIRED");
    s.put(R, type == 'm' ? "INVOICED SPOTS" : "UNORDERED SPOTS");
    Line bar;
    bar.put(70, "|");
    return ok && prt_line(s) && prt_line(Line()) && prt_line(Line()) && col_hdg(type) && prt_line(bar);
}

bool page_break(char type) {
    if (lines < mail.plines - 2) return true;
    ++page;
    return form_feed() && spot_hdg(type);
}

std::string memo_text(const char* field) {
    if (!memo || std::string(field, DBC_MEMOFIELD).find_first_not_of(' ') == std::string::npos) return "";
    char t[DBC_MEMOTEXT + 1] = {};
    if (dbmread(memo, field, t) != 0) {
        debuglog("error reading memo = ", 1);
        return "";
    }
    std::string s = t;
    s = s.substr(0, 39);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

mtchrec read_m(int32_t r) { return read_match(r, "dbgetr error, _dbcerr"); }

bool start(char type) {
    if (!prt_open()) {
        qel("T200,4;");
        wr25('r', "Cannot use the printer!");
        rdcon();
        wr25(' ', " ");
        return false;
    }
    if (dbflush(fpmtch) != 0) log_fatal("error flushing fpmtch ", _dbcerr);
    page = 1;
    lines = 0;
    return spot_hdg(type);
}

int16_t finish(bool ok) {
    if (ok) ok = form_feed();
    prt_close();
    if (ok) return 0;
    prt_err();
    return 1;
}

}  // namespace

int16_t prt_mat(LLSTHEAD* matches) {
    set_rtn("prt_mat 0.00");
    failure = 0;
    if (!start('m')) {
        if (failure) return finish(false);
        return 1;
    }
    bool ok = true;
    int k = 0;
    for (LLSTNODE* n = matches->first; ok && n != llst_end(matches); n = n->next) {
        const char* r = static_cast<const char*>(llst_rec(n));
        const int32_t erec = static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(r) + 78));
        const int32_t arec = static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(r) + 82));
        const mtchrec e = read_m(erec);
        Line l;
        char num[8];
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
        ok = page_break('m') && prt_line(l);
        if (ok && memo) {
            const std::string left = memo_text(e.comment), right = memo_text(read_m(arec).comment);
            if (!left.empty() || !right.empty()) {
                Line c;
                c.put(19, left);
                c.put(80, right);
                ok = page_break('m') && prt_line(c);
            }
        }
    }
    return finish(ok);
}

int16_t prt_umat(LLSTHEAD* not_aired, LLSTHEAD* unordered) {
    set_rtn("prt_umat 1.00");
    failure = 0;
    if (!start('u')) {
        if (failure) return finish(false);
        return 1;
    }
    char code[3];
    std::memcpy(code, PAIR_CODE_START, 3);
    LLSTNODE* left = not_aired->first;
    if (not_aired->count != 1)
        for (int i = 0; i < 10 && left != llst_end(not_aired); ++i) left = left->next;
    LLSTNODE* right = unordered->first;
    bool ok = true;
    while (ok) {
        const char* l = left != llst_end(not_aired) ? static_cast<const char*>(llst_rec(left)) : nullptr;
        if (l && std::string(l, 10) == std::string(10, ' ')) l = nullptr;
        const char* r = right != llst_end(unordered) ? static_cast<const char*>(llst_rec(right)) : nullptr;
        if (!l && !r) break;
        Line p;
        const bool all = l && std::memcmp(l + 3, "All", 3) == 0;
        const bool none = r && std::memcmp(r + 1, "No ", 3) == 0;
        if (all) {
            p.put(8, "All ordered spots have been matched");
        } else if (l) {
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
        ok = page_break('u') && prt_line(p);
        if (ok && memo) {
            std::string lt, rt;
            if (l && !all) lt = memo_text(read_m(static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(l) + SNA_RECNR))).comment);
            if (r && !none) rt = memo_text(read_m(static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(r) + UOS_RECNR))).comment);
            if (!lt.empty() || !rt.empty()) {
                Line c;
                c.put(19, lt);
                if (!rt.empty()) {
                    c.put(70, "|");
                    c.put(89, rt);
                }
                ok = page_break('u') && prt_line(c);
            }
        }
        if (l) left = left->next;
        if (r) right = right->next;
        if (!l) left = llst_end(not_aired);
    }
    return finish(ok);
}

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
        if (rc == 0 && std::string(s_keep.m_status, 4) != "   0") {
            bld_mtch_ll();
            rc = prt_mat(mtch_lst);
            LLSTCLOS(mtch_lst);
            mtch_lst = nullptr;
        }
        memo_close();
        if (rc != 0) return;
    }
}
