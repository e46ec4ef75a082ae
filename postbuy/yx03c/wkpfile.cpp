// The weekly summary: for each reportable station and each daypart in whose
// station list it stands, a row a flight week and a row a flight month; the
// estimates of a week are its ordered spots at the estimate's per-spot
// values.
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

namespace {

BuildFiles bf;
int16_t estused = 0;
const uint8_t* curstn = nullptr;
bool header = false;
char label[14];
char key[9];
int32_t wkstart = 0, wkend = 0;
int16_t wkindex = 0;
char curmonth[3];
const uint8_t* ordered = nullptr;   // the group's node of the week structure
int16_t estrecfound = 0;
double per_cost = 0, per_grps = 0, per_imp = 0;

struct Sums {
    double spots, cost, mktimp, stnimp, espots, ecost, egrps, eimp;
    int16_t rtgadj, rtgadj_d, impadj, big_spots, big_cost, big_grps, big_imp;
};
Sums month;

// The group's spots, read once for all its weeks: each with its air date's
// day number, and the spot record the walk ended on.
struct GroupSpot {
    pbact_rec rec;
    int32_t julian;
    const pbact_rec* held;      // as the walk left them
    const SpotNums* nums;
};
std::vector<GroupSpot> group_spots;
pbact_rec walk_end{};

void month_of(int32_t julian, char* mm) {
    char ymd[8] = "000000";
    JTOC(julian, ymd);
    mm[0] = ymd[2];
    mm[1] = ymd[3];
    mm[2] = '\0';
}

void keep_spot() {
    set_rtn("testdate 0.01");
    char ymd[7];
    mdy_ymds(actrec.spotdate, ymd);
    int32_t j = 0;
    ctoj(ymd, &j);
    group_spots.push_back(GroupSpot{actrec, j, held_rec, held_nums});
}

void read_group() {
    group_spots.clear();
    set_rtn("actwkp 0.02");
    walk_key(actdbc, bf.ax, false, key, 8, key_act_stndpt, keep_spot, "problem with dbgetrk rc = ",
             "Fell out of dbgetnr loop with problem rc = ");
    walk_end = actrec;
}

// The week's spots of the group totalled.
void actwkp() {
    set_rtn("actwkp 0.02");
    // each spot's date is tested under its own name
    if (!group_spots.empty()) set_rtn("testdate 0.01");
    for (const GroupSpot& g : group_spots) {
        if (g.julian >= wkstart && g.julian <= wkend) {
            actrec = g.rec;
            held_rec = g.held;
            held_nums = g.nums;
            totspots();
        }
    }
    actrec = walk_end;
}

void estwkp() {
    set_rtn("estwkp 0.02");
    if (!first_with_key(bf.est, bf.ex, true, key, "problem with dbgetrk rc = ")) return;
    estrecfound = 1;
    totest();
    // an estimate of no spots has no per-spot values
    const double n = acc.espots;
    per_cost = n != 0 ? acc.ecost / n : 0;
    per_grps = n != 0 ? acc.egrps / n : 0;
    per_imp = n != 0 ? acc.eimp / n : 0;
}

void eststat() {
    set_rtn(" eststat 0.01");
    estfound = 0;
    ordered = nullptr;
    if (estused) {
        estrecfound = 0;
        clear_estimated();
        LLSTNODE* end = llst_end(weeks);
        for (LLSTNODE* n = weeks->first; n != end && ordered == nullptr; n = n->next) {
            const auto* g = static_cast<const uint8_t*>(llst_rec(n));
            if (std::memcmp(g, key, 5) == 0 && std::memcmp(g + 5, key + 5, 3) == 0) ordered = g;
        }
        if (ordered) {
            estfound = 1;
            estwkp();
            if (!estrecfound) estfound = 0;
        }
    }
    wkindex = 0;
}

void add_flags(int16_t* to, int16_t from) {
    if (from) *to = 1;
}

void weeks_row() {
    set_rtn("weeks 0.01");
    clear_actual();
    acc.espots = acc.ecost = acc.egrps = acc.eimp = 0;
    actwkp();
    month.spots += acc.spots;
    month.cost += acc.cost;
    month.mktimp += acc.mktimp;
    month.stnimp += acc.stnimp;
    add_flags(&month.rtgadj, acc.rtgadj);
    add_flags(&month.rtgadj_d, acc.rtgadj_d);
    add_flags(&month.impadj, acc.impadj);
    int16_t shows = 0;
    if (estfound && wkindex < FLT_WEEKS) {
        int16_t spots = static_cast<int16_t>(ordered[9 + 2 * wkindex] | ordered[10 + 2 * wkindex] << 8);
        acc.espots = spots;
        acc.ecost = spots * per_cost;
        acc.egrps = spots * per_grps;
        acc.eimp = spots * per_imp;
        shows = estused && acc.ecost + acc.egrps + acc.eimp > 0 ? 1 : 0;
        month.espots += acc.espots;
        month.ecost += acc.ecost;
        month.egrps += acc.egrps;
        month.eimp += acc.eimp;
    }
    ++wkindex;
    char ws[8] = "000000", we[8] = "000000", text[16];
    JTOC(wkstart, ws);
    JTOC(wkend, we);
    RowWriter(text, sizeof text).put("  ").first(ws + 2, 2).put("/").first(ws + 4, 2).put("-").first(we + 2, 2)
        .put("/").first(we + 4, 2).end();
    stdline(text, shows);

    wkstart = wkend + 1;
    calcday(&wkstart);
    char next[3];
    month_of(wkstart, next);
    if (wkstart > top.fl2 || std::strcmp(next, curmonth) != 0) {
        int rc = LLSTNEXT(fltlist);
        if (rc != 0) log_fatal("problem with llstnext(pheadd) rc = ", rc);
        uint8_t node[16];
        rc = LLSTDATA(fltlist, node);
        if (rc != 0) log_fatal("problem with llstdata(pheadd,&fltbk) rc = ", rc);
        char mlabel[16];
        std::memcpy(mlabel, node, 8);
        mlabel[7] = '\0';
        formdate(mlabel);
        clear_actual();
        acc.spots = month.spots;
        acc.cost = month.cost;
        acc.mktimp = month.mktimp;
        acc.stnimp = month.stnimp;
        acc.rtgadj = month.rtgadj;
        acc.rtgadj_d = month.rtgadj_d;
        acc.impadj = month.impadj;
        acc.espots = month.espots;
        acc.ecost = month.ecost;
        acc.egrps = month.egrps;
        acc.eimp = month.eimp;
        acc.big_spots = month.big_spots;
        acc.big_cost = month.big_cost;
        acc.big_grps = month.big_grps;
        acc.big_imp = month.big_imp;
        shows = estused && month.ecost + month.egrps + month.eimp > 0 ? 1 : 0;
        stdline(mlabel, shows);
        month = Sums{};
        std::strcpy(curmonth, next);
    }
    wkend = wkstart + 6;
    calcday(&wkend);
    if (wkend > top.fl2) wkend = top.fl2;
}

bool setup(const char* code, bool) {
    set_rtn("setup 0.01");
    if (build_aborted(&bf)) return true;
    if (label[0] == '\0') return false;
    std::memcpy(key, curstn, 5);
    std::memcpy(key + 5, code, 3);
    int rc = LLSTTOP(fltlist);
    if (rc != 0) log_fatal("Problem with llsttop pheadd rc = ", rc);
    wkstart = top.fl1;
    wkend = wkstart + 6;
    calcday(&wkend);
    std::memcpy(curmonth, top.fl1text, 2);
    curmonth[2] = '\0';
    month = Sums{};
    eststat();
    if (wkstart <= top.fl2) read_group();
    while (wkstart <= top.fl2) weeks_row();
    label[0] = '\0';
    return false;
}

bool part(const uint8_t* dpt, bool) {
    if (build_aborted(&bf)) return true;
    if (!header) {
        wrtstn(rptfh, curstn);
        header = true;
    }
    days(rptfh, dpt, label);
    ruled_line(rptfh, label);
    return false;
}

}  // namespace

void wkpfile() {
    set_rtn("wkpfile 0.06");
    estfound = 0;
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    // no G record: no estimates
    estused = stnday_start(&bf, RPT_WKP, "problem opening temp file rc = ", estflag && rec_g(schfile) == 0);
    if (build_aborted(&bf)) return;
    if (each_station([](const uint8_t* stn) {
            curstn = stn;
            header = false;
            label[0] = '\0';
        }, part, setup, true))
        return;
    if (build_aborted(&bf)) return;
    build_end(&bf);
}
