// The weekly summary: for each reportable station and each daypart in whose
// station list it stands, a row a flight week and a row a flight month; the
// estimates of a week are its ordered spots at the estimate's per-spot
// values.
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>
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
std::vector<FlightWeek> flight;   // the flight's weeks, the same for every group
WeekDays flight_days;
size_t weekno = 0;                 // the week being written
int16_t wkindex = 0;
const uint8_t* ordered = nullptr;   // the group's node of the week structure
// the first node of the week structure for each station and daypart
std::unordered_map<uint64_t, const uint8_t*> ordered_of;

uint64_t key8(const void* p) {
    uint64_t k = 0;
    std::memcpy(&k, p, 8);
    return k;
}

void find_ordered() {
    ordered_of.clear();
    LLSTNODE* end = llst_end(weeks);
    for (LLSTNODE* n = weeks->first; n != end; n = n->next) {
        const auto* g = static_cast<const uint8_t*>(llst_rec(n));
        ordered_of.emplace(key8(g), g);
    }
}
int16_t estrecfound = 0;
double per_cost = 0, per_grps = 0, per_imp = 0;

struct Sums {
    double spots, cost, mktimp, stnimp, espots, ecost, egrps, eimp;
    int16_t rtgadj, rtgadj_d, impadj, big_spots, big_cost, big_grps, big_imp;
};
Sums month;

// The group's spots, read once for all its weeks, in the order of the walk,
// with their air dates' day numbers, then put by week.
struct GroupSpot {
    const pbact_rec* rec;
    const SpotNums* nums;
};
std::vector<GroupSpot> group_spots;
std::vector<int32_t> group_days;
WeekOrder by_week;
// copies of the records of a walk through the file
std::deque<pbact_rec> file_recs;
std::deque<SpotNums> file_nums;

void keep_spot(const pbact_rec& r, const SpotNums& n) {
    if (group_spots.empty()) set_rtn("testdate 0.01");
    const int32_t j = air_day(r.spotdate);
    const pbact_rec* rec = &r;
    const SpotNums* nums = &n;
    if (rec == &actrec) {
        rec = &file_recs.emplace_back(r);
        nums = &file_nums.emplace_back(n);
    }
    group_spots.push_back(GroupSpot{rec, nums});
    group_days.push_back(j);
}

void read_group() {
    group_spots.clear();
    group_days.clear();
    file_recs.clear();
    file_nums.clear();
    set_rtn("actwkp 0.02");
    walk_spots(actdbc, bf.ax, key, 8, key_act_stndpt, keep_spot, "problem with dbgetrk rc = ",
               "Fell out of dbgetnr loop with problem rc = ");
    week_order(flight, flight_days, group_days, &by_week);
}

// The week's spots of the group totalled.
void actwkp() {
    set_rtn("actwkp 0.02");
    // each spot's date is tested under its own name
    if (!group_spots.empty()) set_rtn("testdate 0.01");
    for (uint32_t k = by_week.at[weekno]; k < by_week.at[weekno + 1]; ++k) {
        const GroupSpot& g = group_spots[by_week.order[k]];
        totspots_of(*g.rec, *g.nums);
    }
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
        auto at = ordered_of.find(key8(key));
        if (at != ordered_of.end()) ordered = at->second;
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
    const FlightWeek& w = flight[weekno];
    stdline(w.text, shows);

    if (w.month_row) {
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
    }
    ++weekno;
}

bool setup(const char* code, bool) {
    set_rtn("setup 0.01");
    if (build_aborted(&bf)) return true;
    if (label[0] == '\0') return false;
    std::memcpy(key, curstn, 5);
    std::memcpy(key + 5, code, 3);
    int rc = LLSTTOP(fltlist);
    if (rc != 0) log_fatal("Problem with llsttop pheadd rc = ", rc);
    month = Sums{};
    eststat();
    if (!flight.empty()) read_group();
    for (weekno = 0; weekno < flight.size();) weeks_row();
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
    flight = flight_weeks(top.fl1, top.fl2, top.fl1text);
    flight_days = week_days(flight);
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    // no G record: no estimates
    estused = stnday_start(&bf, RPT_WKP, "problem opening temp file rc = ", estflag && rec_g(schfile) == 0);
    if (estused) find_ordered();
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
