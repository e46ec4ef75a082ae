// The brand report: this schedule and the other schedules of its brand that
// the user marked, their delivery together by brand, market, daypart and
// daypart within market. Each schedule's daypart indexes are made in a
// folder of the report's own.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rpt.h"

// Totals the marked schedules by market and daypart and writes four summaries from the same set of
// nodes. The pass for the first demographic also reads the daypart definitions, maps the
// demographics and builds the indexes; later passes reuse all three, so that pass must come first.
// In each pass the schedules' spots and estimates are summed through the shared acc totals into
// lldata, and nodes with the same market and daypart are merged. The summaries then add nodes back
// into acc, one printed row at a time. brand_cleanup removes the index folder afterwards.
void brndlabel(int16_t fd, const char* label);
void brndblank(int16_t fd);
void brndline(const char* label, int16_t estimates, double universe);

namespace {

const char FOLDER[] = "brndix.tmp";
const char ESTS[] = "@#$";     // the daypart code of a file's station estimates

// Offsets in a node of the market-file list.
constexpr int MF_CODE = 0, MF_NAME = 4, MF_FILE = 31, MF_MAP = 44, MF_BOOK = 47, MF_UNIV = 54;
// In a node of the daypart definitions.
constexpr int DD_FILE = 0, DD_CODE = 13, DD_START = 17, DD_END = 23, DD_DAYS = 29;

// One daypart definition without its file name. The members are all bytes, so there is no padding
// and whole nodes can be compared with memcmp.
struct Unique {
    char code[4], start[6], end[6];
    uint8_t days;
};

// The totals of one schedule and daypart for the current demographic. The first 8 bytes are the
// list key and are compared as raw memory, so the bytes after the codes must be zero; row_of
// starts from a zeroed node for this.
struct Data {
    char mkt[4], dpt[4];    // the key
    char book[7];
    int32_t univ;
    double v[8];            // actual spots, cost, market and station impressions; the estimated four
    // Zero means not set. When nodes are combined, the first value other than zero is kept.
    int16_t flags[7];
};

BuildFiles bf;
LLSTHEAD* lldata = nullptr;
LLSTHEAD* unique = nullptr;
// Set once the folder exists; brand_cleanup does nothing without it.
bool folder_made = false;

struct FileNames {
    char pbh[16], act[16], est[16], ax[32], ex[32];
};

// Derives the related names by changing the last letter: "ABC.pbh" gives "ABC.pbS" for spots and
// "ABC.pbE" for estimates. The base keeps its dot, so the indexes become "brndix.tmp\ABC.ax" and
// "brndix.tmp\ABC.ex".
FileNames names_of(const uint8_t* node) {
    FileNames f;
    std::memcpy(f.pbh, node + MF_FILE, 13);
    f.pbh[13] = '\0';
    size_t n = std::strlen(f.pbh);
    std::strcpy(f.act, f.pbh);
    std::strcpy(f.est, f.pbh);
    if (n > 0) {
        f.act[n - 1] = 'S';
        f.est[n - 1] = 'E';
    }
    std::string base(f.pbh, n >= 3 ? n - 3 : 0);
    std::snprintf(f.ax, sizeof f.ax, "%s\\%sax", FOLDER, base.c_str());
    std::snprintf(f.ex, sizeof f.ex, "%s\\%sex", FOLDER, base.c_str());
    return f;
}

// True for an empty string too.
bool blank_name(const char* s) { return std::strspn(s, " ") == std::strlen(s); }

// This file's F records into the daypart definitions; its demographic mapping.
void dpdef(uint8_t* node, const FileNames& f, bool first) {
    // Reads the file record by record: a type byte first, then as many bytes as that type has. The
    // lengths include the type byte, hence the minus 1.
    set_rtn("dpdef 0.01");
    int16_t fd = open_reg(f.pbh, DOS_O_READ, 0, "problem reading .pbh file rc = ");
    char demos[3][7] = {};
    for (;;) {
        uint8_t rec[600];
        uint16_t got = 0;
        int rc = osread(fd, rec, 1, &got);
        // End of file where a type byte was due is the normal end.
        if (rc == -1) break;
        if (rc != 0) log_fatal("problem reading .pbh file rc = ", rc);
        int len = 0;
        switch (rec[0]) {
        case 'A': len = RECA_LEN - 1; break;
        case 'B': len = RECB_LEN - 1; break;
        case 'C': len = RECC_LEN - 1; break;
        case 'D': len = RECD_LEN - 1; break;
        case 'E': len = RECE_LEN - 1; break;
        case 'F': len = RECF_LEN - 1; break;
        // This record carries its own 2-byte length. The limit of 512 keeps the body, stored after
        // the type byte, inside the 600-byte buffer.
        case 'S': {
            uint8_t n2[2];
            rc = osread(fd, n2, 2, &got);
            if (rc != 0 || got != 2) log_fatal("problem reading .pbh file rc = ", rc);
            len = le_geti16(n2);
            if (len < 0 || len > 512) log_fatal("problem reading .pbh file rc = ", len);
            break;
        }
        default: len = -1;
        }
        // An unknown type has no known length, so reading cannot go on past it; what was gathered
        // so far is used.
        if (len < 0) break;
        rc = osread(fd, rec + 1, static_cast<uint16_t>(len), &got);
        if (rc != 0 || got != len) log_fatal("problem reading .pbh file rc = ", rc);
        if (rec[0] == 'A') {
            pbreca a;
            get_reca(rec, &a);
            for (int k = 0; k < 3; ++k) {
                std::memcpy(demos[k], a.demo[k], 6);
                demos[k][6] = '\0';
            }
        } else if (rec[0] == 'F') {
            // The zeroed node leaves a NUL after each of the text fields, which the string
            // compares in collect_file and the 4- and 6-byte copies in unique_dayparts depend on.
            uint8_t d[30] = {};
            std::memcpy(d + DD_FILE, f.pbh, 12);
            std::memcpy(d + DD_CODE, rec + 1, 3);
            std::memcpy(d + DD_START, rec + 18, 5);
            std::memcpy(d + DD_END, rec + 23, 5);
            d[DD_DAYS] = rec[28];
            rc = LLSTADD(dptdefs, d);
            // A failed add is logged and the reading goes on, unlike the other list errors here.
            if (rc != 0) debuglog("llstadd rc = ", static_cast<int16_t>(rc));
        }
    }
    cl_file(fd, FK_PLAIN, 0);
    // Records where this file keeps each of the current demographics. If the current order is A,
    // B, blank and the file has B, A, blank, the map is 1, 0, 2.
    for (int p = 0; p < 3; ++p) {
        if (first) {
            node[MF_MAP + p] = static_cast<uint8_t>(top.slot[p]);
            continue;
        }
        bool found = false;
        for (int k = 0; k < 3 && !found; ++k) {
            // A blank demographic matches any blank one, whether it is empty or filled with
            // spaces.
            bool same = std::strcmp(demos[k], top.demo[p]) == 0 || (blank_name(demos[k]) && blank_name(top.demo[p]));
            if (same) {
                node[MF_MAP + p] = static_cast<uint8_t>(k);
                found = true;
            }
        }
        if (!found) log_fatal("Problem finding match on demographics rc =", p + 1);
    }
}

// A schedule without spots or estimates has no such file.
// The file's spots file, or null when it has none.
dbcfile* open_act(const FileNames& f) {
    // The current schedule's spots file is already open as actdbc, so that handle is shared
    // instead of opening the file again.
    if (strcasecmp(f.act, actfile) == 0) return actdbc;
    return file_present(f.act) ? open_dbc(f.act) : nullptr;
}

dbcfile* open_est(const FileNames& f) { return estflag && file_present(f.est) ? open_dbc(f.est) : nullptr; }

// cl_file takes list and index handles from curdbc, not from its first argument, so curdbc must be
// set just before the call.
void close_dbc(void* handle, int16_t kind) {
    curdbc = handle;
    cl_file(0, kind, 0);
}

// Leaves the shared actdbc open, since the rest of the program still holds it.
void close_act(dbcfile* act) {
    if (act != nullptr && act != actdbc) close_dbc(act, FK_DBC);
}

// Builds the daypart indexes that collect_file opens in this pass and the later ones. The data
// files are closed again here. Estimates are indexed only when they are kept by daypart, kind 'D'.
void indexes(const FileNames& f) {
    set_rtn("indexes 0.01");
    if (!folder_made) {
        int rc = dos_mkdir(FOLDER);
        // DOS returns 5, access denied, also when the folder already exists, so one left from an
        // earlier run is used again.
        if (rc != 0 && rc != 5) log_fatal("can't create actfile.ax index file ", rc);
        folder_made = true;
    }
    dbcfile* act = open_act(f);
    if (act) dpt_index(f.ax, act, false);
    close_act(act);
    dbcfile* est = top.estkind == 'D' ? open_est(f) : nullptr;
    if (est) {
        dpt_index(f.ex, est, true);
        close_dbc(est, FK_DBC);
    }
}

// Takes a snapshot of acc, so it must be called before the next clear. The slot selects one of the
// 4-byte universes in the node: slot 1 is read at offset 58.
Data row_of(const uint8_t* node, const char* dpt, int slot) {
    Data d{};
    std::memcpy(d.mkt, node + MF_CODE, 3);
    std::memcpy(d.dpt, dpt, 3);
    std::memcpy(d.book, node + MF_BOOK, 6);
    d.univ = le_geti32(node + MF_UNIV + 4 * slot);
    const double v[8] = {acc.spots, acc.cost, acc.mktimp, acc.stnimp, acc.espots, acc.ecost, acc.egrps, acc.eimp};
    std::memcpy(d.v, v, sizeof v);
    const int16_t fl[7] = {acc.rtgadj, acc.rtgadj_d, acc.impadj, acc.big_spots, acc.big_cost, acc.big_grps, acc.big_imp};
    std::memcpy(d.flags, fl, sizeof fl);
    return d;
}

void add_data(const Data& d) {
    int rc = LLSTADD(lldata, &d);
    if (rc != 0) log_fatal("problem with llstadd for lldata rc = ", rc);
}

// The code and handles of the file being collected, shared between collect_file and collect. The
// handles are null where the file has no spots, no estimates or no estimate index.
char curcode[4];
dbcfile* cur_act = nullptr;
dbcfile* cur_est = nullptr;
dbcindex* cur_ax = nullptr;
dbcindex* cur_ex = nullptr;

// Sums the spots and estimates of curcode into acc, which is cleared first. With neither index
// open the totals stay zero, and collect_file still adds a row for the daypart.
void collect() {
    set_rtn("collect 0.01");
    clear_actual();
    clear_estimated();
    if (cur_ax)
        walk_spots(cur_act, cur_ax, curcode, 3, key_act_dpt, totspots_of, "problem with dbgetrk rc = ",
             "Fell out of dbgetnr loop with problem rc = ");
    if (cur_ex)
        walk_key(cur_est, cur_ex, true, curcode, 3, key_est_dpt, totest, "problem with dbgetrk rc = ",
                 "Fell out of dbgetnr loop with problem rc = ");
}

// Adds a node for each daypart code this file defines, plus one for station estimates. The slot is
// the file's own position of the current demographic, not the current schedule's.
void collect_file(const uint8_t* node, const FileNames& f, int slot) {
    cur_act = open_act(f);
    cur_ax = cur_act ? open_index(f.ax) : nullptr;
    cur_est = open_est(f);
    cur_ex = cur_est && top.estkind == 'D' ? open_index(f.ex) : nullptr;
    bool any = false;
    LLSTNODE* end = llst_end(dptdefs);
    for (LLSTNODE* n = dptdefs->first; n != end; n = n->next) {
        const auto* d = static_cast<const uint8_t*>(llst_rec(n));
        if (std::strcmp(reinterpret_cast<const char*>(d + DD_FILE), f.pbh) != 0) continue;
        // A daypart made of several time ranges has several definitions under one code, and its
        // spots must be summed once. The any flag matters because curcode still holds the last
        // code of the previous file, which may equal this file's first.
        if (any && std::memcmp(d + DD_CODE, curcode, 3) == 0) continue;
        any = true;
        std::memcpy(curcode, d + DD_CODE, 4);
        collect();
        add_data(row_of(node, curcode, slot));
    }
    // Station estimates have no daypart, so the whole file is summed into one node under ESTS.
    // That code does not come from the daypart definitions, so these figures reach the brand and
    // market rows through the plain node loops and not through a code match.
    if (cur_est && top.estkind == 'S') {
        clear_actual();
        clear_estimated();
        each_held(cur_est, true, "fell through switch looking for act recs ", [] {
            estfound = 1;
            totest();
        });
        add_data(row_of(node, ESTS, slot));
    }
    // The indexes are closed before the data files they belong to.
    if (cur_ex) close_dbc(cur_ex, FK_INDEX);
    if (cur_est) close_dbc(cur_est, FK_DBC);
    if (cur_ax) close_dbc(cur_ax, FK_INDEX);
    close_act(cur_act);
}

// Reduces the definitions of all the files to the different ones. Two files with the same code,
// times and days give one entry; the same code with other times stays as a further part. The order
// of dptdefs is kept.
void unique_dayparts() {
    if (unique) LLSTCLOS(unique);
    int rc = LLSTCREA(&unique, 'b', 'f', sizeof(Unique), 0, 0);
    if (rc != 0) log_fatal("Error in llstcrea for unique daypart definitions ", rc);
    LLSTNODE* end = llst_end(dptdefs);
    for (LLSTNODE* n = dptdefs->first; n != end; n = n->next) {
        const auto* d = static_cast<const uint8_t*>(llst_rec(n));
        // Zeroed so that equal definitions are equal in all bytes for the memcmp below.
        Unique u{};
        std::memcpy(u.code, d + DD_CODE, 4);
        std::memcpy(u.start, d + DD_START, 6);
        std::memcpy(u.end, d + DD_END, 6);
        u.days = d[DD_DAYS];
        bool seen = false;
        LLSTNODE* uend = llst_end(unique);
        for (LLSTNODE* m = unique->first; m != uend && !seen; m = m->next)
            seen = std::memcmp(llst_rec(m), &u, sizeof u) == 0;
        if (seen) continue;
        rc = LLSTADD(unique, &u);
        if (rc != 0) log_fatal("Problem building final llst for dayparts rc = ", rc);
    }
}

// Nodes of one market and daypart (two files of one market) become one.
void merge() {
    LLSTNODE* end = llst_end(lldata);
    // Only neighbours are compared, which is enough because lldata is keyed on market and daypart.
    // After a merge n stays where it is, so a third node with the same key is folded in too.
    for (LLSTNODE* n = lldata->first; n != end && n->next != end;) {
        auto* a = static_cast<Data*>(llst_rec(n));
        auto* b = static_cast<Data*>(llst_rec(n->next));
        if (std::memcmp(a, b, 8) != 0) {
            n = n->next;
            continue;
        }
        for (int i = 0; i < 8; ++i) a->v[i] += b->v[i];
        for (int i = 0; i < 7; ++i)
            if (a->flags[i] == 0) a->flags[i] = b->flags[i];
        // Universes are not added, since both files describe the same market; the later book's
        // value replaces the other. Station estimate nodes keep the one they have.
        if (std::strcmp(a->dpt, ESTS) != 0 && later_book(b->book, a->book)) {
            std::memcpy(a->book, b->book, 7);
            a->univ = b->univ;
        }
        int rc = llst_delnode(lldata, n->next);
        if (rc != 0) log_fatal("problem with llstadd for lldata rc = ", rc);
    }
}

// The sums of one row. Its universe counts each market once, with the
// universe of the market's latest book among the row's nodes.
struct RowSums {
    double universe;
    char lastmkt[4];
    char book[7];
    int32_t univ;
};
// The running state between row_start, row_add and row_write. univ is the part of the universe sum
// that came from lastmkt, so it can be replaced.
RowSums sums;

void row_start() {
    clear_actual();
    clear_estimated();
    // The empty market code makes the first node with a daypart count as a new market.
    sums = RowSums{0, "", "", 0};
}

// Nodes of one market must arrive one after another, because only the last market is remembered;
// otherwise its universe would be counted again.
void row_add(const Data& d) {
    if (std::strcmp(d.dpt, ESTS) != 0) {
        if (std::strcmp(d.mkt, sums.lastmkt) != 0) {
            sums.universe += d.univ;
            std::strcpy(sums.lastmkt, d.mkt);
            std::strcpy(sums.book, d.book);
            sums.univ = d.univ;
        } else if (later_book(d.book, sums.book)) {
            // Swaps the market's share for the later book's: with 1000 already counted and 1200 in
            // the later book, 200 is added.
            sums.universe += d.univ - sums.univ;
            std::strcpy(sums.book, d.book);
            sums.univ = d.univ;
        }
    }
    acc.spots += d.v[0];
    acc.cost += d.v[1];
    acc.mktimp += d.v[2];
    acc.stnimp += d.v[3];
    acc.espots += d.v[4];
    acc.ecost += d.v[5];
    acc.egrps += d.v[6];
    acc.eimp += d.v[7];
    int16_t* fl[7] = {&acc.rtgadj, &acc.rtgadj_d, &acc.impadj, &acc.big_spots, &acc.big_cost, &acc.big_grps,
                      &acc.big_imp};
    for (int i = 0; i < 7; ++i)
        if (*fl[i] == 0) *fl[i] = d.flags[i];
    // Recomputed after each node from the running sums; estimates count as present once the four
    // together reach 1.
    estfound = acc.espots + acc.ecost + acc.egrps + acc.eimp >= 1.0 ? 1 : 0;
}

void row_write(const char* label) { brndline(label, estfound, sums.universe); }

// Takes the first file of the market and cuts the name to 22 characters. Running off the list is
// fatal, as the codes in lldata were copied from these same nodes.
void market_name(const char* code, char* out) {
    LLSTNODE* end = llst_end(mktfiles);
    for (LLSTNODE* n = mktfiles->first; n != end; n = n->next) {
        const auto* node = static_cast<const uint8_t*>(llst_rec(n));
        if (std::memcmp(node + MF_CODE, code, 3) == 0) {
            std::snprintf(out, 23, "%s", reinterpret_cast<const char*>(node + MF_NAME));
            return;
        }
    }
    log_fatal("couldn't find market name in linked list rc = ", LLST_END);
}

void dpleft(const Unique& u, char* out) {
    set_rtn("dpleft 0.01");
    // time_range reads its times out of a daypart record, so a scratch one is filled with just the
    // start at 19 and the end at 25.
    uint8_t dpt[32] = {};
    std::memcpy(dpt + 19, u.start, 5);
    std::memcpy(dpt + 25, u.end, 5);
    char d[8], range[14];
    formdays(u.days, d);
    time_range(dpt, range);
    std::snprintf(out, 24, "%s %s", d, range);
}

void section(const char* title) {
    brndblank(rptfh);
    brndlabel(rptfh, title);
    brndblank(rptfh);
}

// One row over all nodes. Because the list is in market order, row_add counts each market's
// universe once.
void brand_summary() {
    row_start();
    LLSTNODE* end = llst_end(lldata);
    for (LLSTNODE* n = lldata->first; n != end; n = n->next) row_add(*static_cast<const Data*>(llst_rec(n)));
    row_write("BRAND SUMMARY");
    brndruler(rptfh);
}

void market_summary() {
    section("MARKET SUMMARY");
    LLSTNODE* end = llst_end(lldata);
    for (LLSTNODE* n = lldata->first; n != end;) {
        const auto* first = static_cast<const Data*>(llst_rec(n));
        row_start();
        char code[4];
        // Copied so that the code stays at hand while the inner loop moves through the market's
        // nodes; that loop leaves n at the next market or the end.
        std::strcpy(code, first->mkt);
        for (; n != end && std::strcmp(static_cast<const Data*>(llst_rec(n))->mkt, code) == 0; n = n->next)
            row_add(*static_cast<const Data*>(llst_rec(n)));
        char name[24];
        market_name(code, name);
        row_write(name);
    }
    brndruler(rptfh);
}

// Each daypart code of the unique list: `each` with its parts, first to last.
template <typename F>
void each_code(F each) {
    // Parts of one code are neighbours because the unique list keeps the order of dptdefs, which
    // is keyed on the code first. The callback gets at least one part.
    LLSTNODE* end = llst_end(unique);
    for (LLSTNODE* n = unique->first; n != end;) {
        const Unique* parts[64];
        int np = 0;
        const char* code = static_cast<const Unique*>(llst_rec(n))->code;
        // Parts beyond 64 are passed over but still consumed, so the next group starts at a new
        // code.
        for (; n != end && std::strcmp(static_cast<const Unique*>(llst_rec(n))->code, code) == 0; n = n->next)
            if (np < 64) parts[np++] = static_cast<const Unique*>(llst_rec(n));
        each(code, parts, np);
    }
}

void daypart_summary() {
    section("DAYPART SUMMARY");
    each_code([](const char* code, const Unique* const* parts, int np) {
        char label[24];
        // All parts but the last get a line of their own, and the last shares its line with the
        // figures: three parts make two label lines and one full row.
        for (int i = 0; i + 1 < np; ++i) {
            dpleft(*parts[i], label);
            brndlabel(rptfh, label);
        }
        row_start();
        LLSTNODE* end = llst_end(lldata);
        for (LLSTNODE* n = lldata->first; n != end; n = n->next) {
            const auto* d = static_cast<const Data*>(llst_rec(n));
            if (std::strcmp(d->dpt, code) == 0) row_add(*d);
        }
        dpleft(*parts[np - 1], label);
        row_write(label);
    });
    brndruler(rptfh);
}

void daypart_market_summary() {
    section("DAYPART/MARKET SUMMARY");
    each_code([](const char* code, const Unique* const* parts, int np) {
        char label[24];
        // Here the labels stand alone, since the figures follow on the market rows below them.
        for (int i = 0; i < np; ++i) {
            dpleft(*parts[i], label);
            brndlabel(rptfh, label);
        }
        LLSTNODE* end = llst_end(lldata);
        for (LLSTNODE* n = lldata->first; n != end; n = n->next) {
            const auto* d = static_cast<const Data*>(llst_rec(n));
            if (std::strcmp(d->dpt, code) != 0) continue;
            // merge has left one node per market and daypart, so one node makes a whole row.
            row_start();
            row_add(*d);
            char name[24];
            market_name(d->mkt, name);
            row_write(name);
        }
    });
    brndruler(rptfh);
}

}  // namespace

// Runs once per demographic, with demopos giving its position from 1. Node pointers into mktfiles
// are written to in the first pass, so that list must stay the same between passes.
void brndfile() {
    set_rtn("brndfile 0.02");
    estfound = 0;
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    build_start(&bf, RPT_BRAND, "problem opening temp file rc = ");
    bf.open = 1;
    bf.list = &lldata;
    if (build_aborted(&bf)) return;
    // A run that returned early may have left its list behind.
    if (lldata) LLSTCLOS(lldata);
    // The 8 key bytes are the market and daypart codes at the start of Data; merge and the
    // summaries depend on nodes with the same market being together.
    int rc = LLSTCREA(&lldata, 'a', 'f', sizeof(Data), 0, 8);
    if (rc != 0) log_fatal("Error in llstcrea for daypart data ", rc);
    rc = LLSTTOP(mktfiles);
    if (rc != 0) log_fatal("problem with going to top of pheadfle ", rc);
    bool first = true;
    // data_rec is switched for each file in the loop and put back right after it, before any of
    // the later returns.
    const int16_t keep_slot = data_rec;
    for (LLSTNODE* n = mktfiles->first; n != llst_end(mktfiles); n = n->next) {
        auto* node = static_cast<uint8_t*>(llst_rec(n));
        FileNames f = names_of(node);
        if (demopos == 1) {
            dpdef(node, f, first);
            indexes(f);
        }
        first = false;
        // The map is indexed by demographic, from 0: with demopos 2 this reads byte 45 of the
        // node, the file's own slot for the second demographic.
        data_rec = node[MF_MAP + demopos - 1];
        collect_file(node, f, data_rec);
    }
    data_rec = keep_slot;
    // The definitions are complete only after the loop has read all the files. Later passes use
    // the same unique list.
    if (demopos == 1) unique_dayparts();
    if (build_aborted(&bf)) return;
    merge();
    if (build_aborted(&bf)) return;
    brand_summary();
    if (build_aborted(&bf)) return;
    market_summary();
    if (build_aborted(&bf)) return;
    daypart_summary();
    if (build_aborted(&bf)) return;
    daypart_market_summary();
    if (build_aborted(&bf)) return;
    LLSTCLOS(lldata);
    // Cleared so that the next pass does not close the list a second time.
    lldata = nullptr;
    build_end(&bf);
}

// Empties the folder first, because DOS removes only empty directories. The search starts afresh
// after each delete instead of continuing through a directory that has just changed.
void brand_cleanup() {
    if (!folder_made) return;
    DosFind f;
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%s\\*.*", FOLDER);
    for (int rc = dos_findfirst(pattern, 0, &f); rc == 0; rc = dos_findfirst(pattern, 0, &f)) {
        char name[48];
        std::snprintf(name, sizeof name, "%s\\%s", FOLDER, f.name);
        // A file that cannot be deleted would be found again by the next search, and the loop
        // would never end.
        if (osdelete(name) != 0) break;
    }
    dos_rmdir(FOLDER);
    folder_made = false;
}
