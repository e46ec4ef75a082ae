// The running totals of one report row: a spot record or an estimates
// record of the current demographic added into the accumulators.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/forms/fldchk.h"
#include "common/screen/elog.h"
#include "postbuy/shared/thsnds.h"
#include "postbuy/yx03c/rpt.h"

Acc acc;
int16_t estfound = 0;
pbact_rec actrec;
pbest_rec estrec;

namespace {

// A field as text; all blanks become "0".
void field_text(const char* field, int len, char* out) {
    // The output needs len + 1 bytes. Four blanks give "0", while "  12" keeps its leading blanks.
    std::memcpy(out, field, len);
    out[len] = '\0';
    bool blank = true;
    for (int i = 0; i < len; ++i) blank = blank && field[i] == ' ';
    if (blank) std::strcpy(out, "0");
}

void check_slot(const char* message) {
    if (data_rec < 0 || data_rec > 2) log_fatal(message, demopos);
}

}  // namespace

// The big_ flags that totest sets are cleared here and not in clear_estimated, so a row needs this
// call before its estimates are added.
void clear_actual() {
    acc.spots = acc.cost = acc.mktimp = acc.stnimp = 0;
    acc.rtgadj = acc.rtgadj_d = acc.impadj = 0;
    acc.big_spots = acc.big_cost = acc.big_grps = acc.big_imp = 0;
}

void clear_estimated() {
    acc.espots = acc.ecost = acc.egrps = acc.eimp = 0;
    estfound = 0;
}

uint8_t ovind_of(const pbact_rec& r) {
    if (data_rec < 0 || data_rec > 2) std::printf("data_rec = %d\n", data_rec);
    check_slot("fell through dataseq switch - demo = ");
    return static_cast<uint8_t>(r.demo[data_rec].ovind);
}

uint8_t demo_ovind() { return ovind_of(actrec); }

// demo_ovind checks data_rec, so it has to run before the record is indexed with it. The buffers
// need 9, 10 and 4 bytes for zrx, stn and rtg.
void dataseq(char* zrx, char* stn, char* rtg, uint8_t* ovind, char* universe) {
    *ovind = demo_ovind();
    const pbact_demo& d = actrec.demo[data_rec];
    field_text(d.zrxproj, 8, zrx);
    field_text(d.stnproj, 9, stn);
    field_text(d.zrxrtg, 3, rtg);
    std::strcpy(universe, univ[data_rec]);
}

void estseq(char* spots, char* cost, char* grps, char* thsnds) {
    check_slot("fell through switch data_rec = ");
    field_text(estrec.nospots, 4, spots);
    field_text(estrec.cost, 7, cost);
    field_text(estrec.grps[data_rec], 4, grps);
    field_text(estrec.thsnds[data_rec], 7, thsnds);
}

// An unknown value is logged and counts as no override, so its projections are adjusted like those
// of a plain spot.
int override_marks(uint8_t ovind) {
    switch (ovind) {
    case 0:
    case 'O': return 0;
    // 1: a rating given, with its market projection; 2: a station projection given
    case 1: return OV_RTG | OV_ZRX;
    case 2: return OV_STN;
    case 3: return OV_RTG | OV_ZRX | OV_STN;
    default: debuglog("Override symbol not in file case = ", ovind); return 0;
    }
}

void override(uint8_t ovind, char* rtgsym, char* zrxsym, char* stnsym) {
    const int m = override_marks(ovind);
    std::strcpy(rtgsym, m & OV_RTG ? "V" : " ");
    std::strcpy(zrxsym, m & OV_ZRX ? "V" : " ");
    std::strcpy(stnsym, m & OV_STN ? "V" : " ");
}

// A record and the figures worked out from it, not owned here. The two are set as a pair:
// actrec_nums tests only held_rec before it follows held_nums.
const pbact_rec* held_rec = nullptr;
const SpotNums* held_nums = nullptr;

// All three demographics are worked out, so the figures serve whichever slot data_rec picks later.
// An adjustment of "110" gives the factor 1.1.
void spot_nums(const pbact_rec& r, SpotNums* n) {
    n->cost = field_to_double(r.cost, 6);
    // A blank adjustment leaves the figures as they are.
    n->factor = std::memcmp(r.adjust, "   ", 3) == 0 ? 1.0 : field_to_double(r.adjust, 3) / 100.0;
    for (int k = 0; k < 3; ++k) {
        n->zrx[k] = field_to_double(r.demo[k].zrxproj, 8);
        n->stn[k] = field_to_double(r.demo[k].stnproj, 9);
        n->rtg[k] = field_to_double(r.demo[k].zrxrtg, 3);
    }
}

namespace {

// Whether two records give the same figures: the fields spot_nums reads.
bool same_figures(const pbact_rec& a, const pbact_rec& b) {
    // Bytes are compared, not numbers: the same amount padded differently counts as a change and
    // is just worked out again.
    return std::memcmp(a.adjust, b.adjust, sizeof a.adjust) == 0 && std::memcmp(a.cost, b.cost, sizeof a.cost) == 0 &&
           std::memcmp(a.demo, b.demo, sizeof a.demo) == 0;
}

}  // namespace

// The result refers either to the held figures or to own, so own must live as long as the result
// is used. When the held figures serve, own is left unfilled.
const SpotNums& actrec_nums(SpotNums* own) {
    if (held_rec != nullptr && same_figures(*held_rec, actrec)) return *held_nums;
    spot_nums(actrec, own);
    return *own;
}

void totspots_of(const pbact_rec& r, const SpotNums& n) {
    acc.spots += 1.0;
    acc.cost += n.cost;
    const double factor = n.factor;
    const int m = override_marks(ovind_of(r));
    const bool adjusted = factor != 1.0;
    if ((m & OV_RTG) || adjusted) {
        acc.rtgadj = 1;
        if (top.imptype == 'D') acc.rtgadj_d = 1;
    }
    if ((m & OV_ZRX) || adjusted) acc.impadj = 1;
    if ((m & OV_STN) || adjusted) acc.rtgadj = acc.impadj = 1;
    // -1 stands for no projection and is tested before the factor is applied, or -1.1 could be
    // added to the total. With a factor of 1.1 a projection of 45000 adds 49500, but 45000 when an
    // override gave it.
    const double z = n.zrx[data_rec], s = n.stn[data_rec];
    if (z != -1.0) acc.mktimp += (m & OV_ZRX) ? z : z * factor;
    if (s != -1.0) acc.stnimp += (m & OV_STN) ? s : s * factor;
}

void totspots() {
    SpotNums own;
    totspots_of(actrec, actrec_nums(&own));
}

// A field that starts with '*' has no number to add: its big_ flag is set and its sum stays as it
// was, while the other figures are still added. The text in th serves only this test; the amount
// comes from the record through thsnds_get.
void totest() {
    char spots[5], cost[8], grps[5], th[8];
    estseq(spots, cost, grps, th);
    if (spots[0] == '*') acc.big_spots = 1; else acc.espots += text_to_double(spots);
    if (cost[0] == '*') acc.big_cost = 1; else acc.ecost += text_to_double(cost);
    if (grps[0] == '*') acc.big_grps = 1; else acc.egrps += text_to_double(grps);
    if (th[0] == '*') {
        acc.big_imp = 1;
    } else {
        // "-1" (no estimate for the demographic) adds nothing
        double v = 0;
        if (thsnds_get(estrec.thsnds[data_rec], &v)) acc.eimp += v;
    }
}
