// The report tests' schedules, made as the post-buy main program leaves them
// (the post-buy file through filesav, the work files under the schedule's
// name), with figures in the forms the ratings collection writes: whole
// persons in the projections, thousands with one implied decimal.
#include "tools/sampledata/rptsched.h"
#include "tools/sampledata/schedwork.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/fileio.h"
#include "common/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/thsnds.h"

namespace {

struct Sched {
    const char* name;
    const char* brand;
    const char* mktcode;
    const char* mktname;
    int32_t fl1, fl2;          // julian flight
    int16_t updstat;
};

void right(char* field, int width, long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%*ld", width, v);
    std::memcpy(field, buf + std::strlen(buf) - width, width);
}

bool begin(const Sched& s) {
    if (!sched_begin(s.name)) return false;
    blank_reca(&reca);
    reca.updstat = s.updstat;
    set_field(reca.brand, 25, s.brand);
    const char* demos[3] = {"HH", "W25-54", "A18-49"};
    for (int k = 0; k < 3; ++k) set_field(reca.demo[k], 6, demos[k]);
    reca.imptype = 'D';
    reca.avgtype = 'P';
    reca.progress = 8;
    set_field(reca.mktname, 26, s.mktname);
    set_field(reca.mktcode, 3, s.mktcode);
    blank_recb(&recb);
    set_field(recb.agency, 25, "SMITH & JONES ADVERTISING");
    set_field(recb.client, 25, "ACME FOODS");
    blank_recc(&recc);
    set_field(recc.grp, 4, "100");
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = s.fl1;
    recc.fldate2 = s.fl2;
    blank_recz(&recz);
    blank_recg(&recg);

    pbrecd d;
    blank_recd(&d);
    char ymd[8] = "000000";
    JTOC(s.fl1, ymd);
    char month[8] = {ymd[2], ymd[3], '1', '9', ymd[0], ymd[1], 0};
    set_field(d.fltmonth, 6, month);
    set_field(d.bkmonth, 6, month);
    std::string id = std::string(s.mktcode) + "may89";
    set_field(d.bookid, 8, id.c_str());
    d.univ[0] = 100000;
    d.univ[1] = 50000;
    d.univ[2] = 40000;
    uint8_t node[FLT_NODE] = {};
    put_recd(d, node);
    LLSTADD(flthead, node);
    return true;
}

void station(int code, const char* calls) {
    pbrece e;
    blank_rece(&e);
    right(e.stncode, 5, code);
    set_field(e.calls, 5, calls);
    e.rptable = 'Y';
    uint8_t node[STN_NODE] = {};
    put_rece(e, node);
    LLSTADD(stnhead, node);
}

void prime_daypart() {
    pbrecf f;
    blank_recf(&f);
    set_field(f.dptcode, 3, "PR");
    set_field(f.dptname, 14, "PRIME");
    set_field(f.sthour, 2, " 8");
    set_field(f.stmin, 3, "00p");
    set_field(f.endhour, 2, "11");
    set_field(f.endmin, 3, "00p");
    f.days = 0x7F;
    uint8_t node[RECF_LEN + 1] = {};
    put_recf(f, node);
    LLSTADD(dpthead, node);
    LLSTADD(dpthead, "SWAAA  WBBB  ");
}

// An estimate of the station's prime daypart, or (total) the station's total
// record that follows its dayparts' records.
void estimate(int stn, int spots, long cost, const long grps[3], const double thousands[3], bool total = false) {
    pbest_rec e;
    blank_pbest(&e);
    right(e.stncode, 5, stn);
    set_field(e.dptcode, 3, total ? "" : "PR");
    e.stn_day = total ? 'S' : 'D';
    right(e.nospots, 4, spots);
    right(e.cost, 7, cost);
    for (int k = 0; k < 3; ++k) {
        right(e.grps[k], 4, grps[k]);
        thsnds_put(thousands[k], e.thsnds[k]);
    }
    uint8_t b[EST_RECLEN];
    put_pbest(e, b);
    int32_t n = 0;
    dbsize(pbest, &n);
    dbputr(pbest, n + 1, b);
}

struct Spot {
    int stn;
    const char* date;        // MMDDYY
    long cost;
    long zrx[3], stnproj[3];
    char bdar;
    bool deleted;
};

void spot(const Spot& s) {
    pbact_rec r;
    blank_pbact(&r);
    set_field(r.bkmnth, 6, "051989");
    right(r.stncode, 5, s.stn);
    r.daycode = '2';
    std::memcpy(r.qhcode, "57", 2);
    set_field(r.dptcode, 3, "PR");
    set_field(r.duratn, 3, " 30");
    r.bdar = s.bdar;
    set_field(r.spotdate, 6, s.date);
    set_field(r.spottime, 5, "0800p");
    right(r.cost, 6, s.cost);
    set_field(r.pgmname, 14, "EVENING NEWS");
    for (int k = 0; k < 3; ++k) {
        right(r.demo[k].zrxproj, 8, s.zrx[k]);
        right(r.demo[k].stnproj, 9, s.stnproj[k]);
        right(r.demo[k].zrxrtg, 3, s.zrx[k] < 0 ? -1 : s.zrx[k] * 1000 / (k == 0 ? 100000 : k == 1 ? 50000 : 40000));
        r.demo[k].ovind = 0;
    }
    r.newval = 2;
    int32_t n = 0;
    dbsize(pbact, &n);
    r.pbsnum = static_cast<uint32_t>(n + 1);
    uint8_t b[ACT_RECLEN];
    put_pbact(r, b);
    dbputr(pbact, n + 1, b);
    if (s.deleted) dbdelete(pbact, n + 1);
}

// The estimates carry their own station totals.
bool finish() { return sched_finish(false); }

bool market_schedule() {
    const Sched s = {SAMPLE_SCH_MKT, "Crunchy Oats", "105", "ATLANTA", 89121, 89148, 0};
    if (!begin(s)) return false;
    station(5011, "WAAA");
    station(5023, "WBBB");
    prime_daypart();
    const long g1[3] = {20, 10, 8}, g2[3] = {10, 6, 5};
    const double t1[3] = {15.0, 8.0, 6.0}, t2[3] = {10.0, 5.0, 4.0};
    // one daypart a station: its total holds the same figures
    for (bool total : {false, true}) {
        estimate(5011, 4, 2000, g1, t1, total);
        estimate(5023, 2, 1000, g2, t2, total);
    }
    spot({5011, "050289", 1000, {12000, 6000, 5000}, {14000, 7000, 6000}, ' ', false});
    spot({5023, "050389", 500, {8000, 4000, 3000}, {9000, 5000, 4000}, ' ', false});
    spot({5023, "050489", 700, {9000, 9000, 9000}, {9000, 9000, 9000}, ' ', true});    // deleted
    spot({5011, "050589", 300, {9000, 9000, 9000}, {9000, 9000, 9000}, 'D', false});   // disapproved
    spot({5011, "050889", 200, {-1, -1, -1}, {-1, -1, -1}, ' ', false});               // no data
    return finish();
}

bool brand_schedules() {
    const Sched others[] = {
        {"ATL89JUL", "Crunchy Oats", "105", "ATLANTA", 89184, 89211, 0},
        {"ATL89LOW", "crunchy oats", "105", "ATLANTA", 89247, 89274, 0},
        {"ATL89SUM", "Crunchy Oats", "105", "ATLANTA", 89177, 89239, 0},
        {"ATL89OVL", "Crunchy Oats", "105", "ATLANTA", 89142, 89169, 0},
        {"ATL89ENC", "Crunchy Oats", "105", "ATLANTA", 89114, 89155, 0},
        {"BOS89MAY", "Crunchy Oats", "217", "BOSTON", 89121, 89148, 0},
        {"ATL89OTH", "Other Flakes", "105", "ATLANTA", 89215, 89242, 0},
        {"ATL89NEW", "Crunchy Oats", "105", "ATLANTA", 89282, 89309, 1},
    };
    for (const Sched& s : others) {
        if (!begin(s)) return false;
        station(5011, "WAAA");
        if (!finish()) return false;
    }
    return true;
}

}  // namespace

int write_report_schedules(const std::string& machine_root) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';
    const char* old_root = std::getenv("KVR_ROOT");
    const char* old_today = std::getenv("KVR_TODAY");
    const char* old_time = std::getenv("KVR_TIME");
    std::string keep_root = old_root ? old_root : "", keep_today = old_today ? old_today : "";
    std::string keep_time = old_time ? old_time : "";
    setenv("KVR_ROOT", machine_root.c_str(), 1);
    // the PC's clock: the files' header dates
    setenv("KVR_TODAY", "1989-12-15", 1);
    setenv("KVR_TIME", "09:00:00", 1);
    std::string dir = machine_root + "/c/kvrpost";
    bool ok = chdir(dir.c_str()) == 0;
    dos_reload();
    if (!ok) std::fprintf(stderr, "sampledata: no folder %s\n", dir.c_str());
    ok = ok && market_schedule() && brand_schedules();
    if (old_root) setenv("KVR_ROOT", keep_root.c_str(), 1); else unsetenv("KVR_ROOT");
    if (old_today) setenv("KVR_TODAY", keep_today.c_str(), 1); else unsetenv("KVR_TODAY");
    if (old_time) setenv("KVR_TIME", keep_time.c_str(), 1); else unsetenv("KVR_TIME");
    if (cwd[0] && chdir(cwd) != 0) ok = false;
    dos_reload();
    return ok ? 0 : 1;
}
