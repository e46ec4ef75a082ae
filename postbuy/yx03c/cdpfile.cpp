// The commercial duration report: each reportable station's actual delivery
// by spot length, then the totals of each length over all stations.
#include <cstring>

#include "common/screen/elog.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Crosses two lists: for each station in stnlist and each length in durats, key is set to the
// pair, durdata walks the matching spots into acc, and stdline prints them as a row. The same
// figures are added to the length's DurNode, from which acc is filled again for the closing Totals
// rows. The nodes must therefore be zeroed before the first station and read back only after the
// last.
BuildFiles bf;
int16_t found = 0;
char key[9];

void durdata() {
    set_rtn("durdata 0.02");
    walk_spots(actdbc, bf.ax, key, 8, key_act_stndur, [](const pbact_rec& r, const SpotNums& n) {
        found = 1;
        totspots_of(r, n);
    }, "problem with dbgetrk rc = ", "Fell out of dbgetnr loop with problem rc = ");
}

// Writes 14 bytes with the NUL, so out must hold at least that many: 8 blanks, the 3 characters of
// duratn, then 's, as in 030's.
void duration_label(const DurNode& d, char* out) {
    std::memcpy(out, "        ", 8);
    std::memcpy(out + 8, d.duratn, 3);
    std::strcpy(out + 11, "'s");
}

}  // namespace

void cdpfile() {
    set_rtn("cdpfile 0.03");
    found = 0;
    bf = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    if (build_aborted(&bf)) return;
    set_slot();
    build_start(&bf, RPT_CDP, "problem opening the temporary file rc = ");
    rec_e(schfile);
    int16_t rc = astndurx();
    if (rc != 0) log_fatal("bad return from astndurx() rc = ", rc);
    bf.ax = open_index("fstndur.pax");
    bf.open = 1;
    if (build_aborted(&bf)) return;

    // the totals are of this demographic alone
    LLSTNODE* dend = llst_end(durats);
    for (LLSTNODE* d = durats->first; d != dend; d = d->next) {
        auto* node = static_cast<DurNode*>(llst_rec(d));
        node->spots = node->cost = node->mktimp = node->stnimp = 0;
        node->rtgadj = node->rtgadj_d = node->impadj = 0;
    }

    LLSTNODE* end = llst_end(stnlist);
    for (LLSTNODE* n = stnlist->first; n != end; n = n->next) {
        const auto* stn = static_cast<const uint8_t*>(llst_rec(n));
        bool header = false;
        for (LLSTNODE* d = durats->first; d != dend; d = d->next) {
            auto* node = static_cast<DurNode*>(llst_rec(d));
            // Station first, then length, 5 and 3 bytes, the layout the index is walked by: WBBB
            // with its blank and 060 give WBBB 060.
            std::memcpy(key, stn, 5);
            std::memcpy(key + 5, node->duratn, 3);
            if (build_aborted(&bf)) return;
            // Written before the walk, so a station without spots still gets its calls, and gets
            // them once however many lengths follow.
            if (!header) {
                char calls[8];
                stn_calls(stn, calls);
                ruled_line(rptfh, calls);
                header = true;
            }
            clear_actual();
            clear_estimated();
            found = 0;
            durdata();
            // A length without spots at this station prints no row and adds nothing to the totals.
            if (!found) continue;
            node->spots += acc.spots;
            node->cost += acc.cost;
            node->mktimp += acc.mktimp;
            node->stnimp += acc.stnimp;
            // Flags are not summed: one station that sets a flag marks the length's total, and
            // later stations cannot unset it.
            if (acc.rtgadj) node->rtgadj = 1.0;
            if (acc.rtgadj_d) node->rtgadj_d = 1.0;
            if (acc.impadj) node->impadj = 1.0;
            char label[16];
            duration_label(*node, label);
            stdline(label, 0);
        }
    }

    ruled_line(rptfh, " ");
    ruled_line(rptfh, "Totals");
    for (LLSTNODE* d = durats->first; d != dend; d = d->next) {
        const auto* node = static_cast<const DurNode*>(llst_rec(d));
        clear_actual();
        clear_estimated();
        // The row is printed from acc, so the totals are put back there. Each length gets a row
        // here, even with no spots.
        acc.spots = node->spots;
        acc.cost = node->cost;
        acc.mktimp = node->mktimp;
        acc.stnimp = node->stnimp;
        acc.rtgadj = node->rtgadj != 0;
        acc.rtgadj_d = node->rtgadj_d != 0;
        acc.impadj = node->impadj != 0;
        char label[16];
        duration_label(*node, label);
        stdline(label, 0);
    }
    if (build_aborted(&bf)) return;
    build_end(&bf);
}
