/*
 * Collects the spots flagged as edited into display entries and orders them. overview_build walks
 * the estimate groups, reads each spot's record and works out the indexes through estimate_index.
 * It also numbers the entries as it adds them, and overview_sort relies on those numbers to undo a
 * sort by index.
 */
#include "tvbuy/quilbex/ovlist.h"

#include <algorithm>
#include <cstring>

#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

// An estimate of 3 over a projection of 4 gives 75, and an estimate of 0 gives a real index of 0.
// A negative estimate or a projection of 0 gives -1, which sorts below every real index.
float estimate_index(float estimate, float projection) {
    return projection > 0 && estimate >= 0 ? estimate / projection * 100.0f : -1.0f;
}

bool overview_build(Session* s, std::vector<OverviewEntry>* out) {
    out->clear();
    if (!s->estimates) return true;
    for (const StGroup& g : s->estimates->groups)
        for (uint16_t n : g.spots) {
            SpotRecord r;
            // A failed read leaves the entries gathered so far in out, so use the list only when
            // the result is true.
            if (!spot_read(s, n, &r)) return false;
            if (!r.b[SPOT_EDITED]) continue;
            OverviewEntry e;
            e.spot = int16_t(n);
            e.station = r.i16(SPOT_STATION);
            e.group = r.i16(SPOT_GROUP);
            const char* name = reinterpret_cast<const char*>(&r.b[SPOT_NAME]);
            // The length is capped because a name that fills the field may have no terminating
            // zero.
            e.program.assign(name, strnlen(name, SPOT_NAME_CHARS));
            e.start = r.i16(SPOT_START);
            e.end = r.i16(SPOT_END);
            e.days = r.i16(SPOT_DAYS);
            for (int d = 0; d < 3; d++) {
                const size_t k = size_t(d);
                e.prat[k] = spot_demo(r, SPOT_RATING_PROJ, d);
                e.erat[k] = spot_demo(r, SPOT_RATING, d);
                e.psh[k] = spot_demo(r, SPOT_SHARE_PROJ, d);
                e.esh[k] = spot_demo(r, SPOT_SHARE, d);
                e.pth[k] = spot_demo(r, SPOT_THOUSANDS_PROJ, d);
                e.eth[k] = spot_demo(r, SPOT_THOUSANDS, d);
                e.irat[k] = estimate_index(e.erat[k], e.prat[k]);
                e.ish[k] = estimate_index(e.esh[k], e.psh[k]);
                e.ith[k] = estimate_index(e.eth[k], e.pth[k]);
            }
            e.second = r.b[SPOT_SECOND] == '+' ? '+' : ' ';
            e.pos = int16_t(out->size());
            out->push_back(std::move(e));
        }
    return true;
}

void overview_sort(std::vector<OverviewEntry>* list, bool by_index) {
    if (by_index)
        std::stable_sort(list->begin(), list->end(),
                         [](const OverviewEntry& a, const OverviewEntry& b) { return a.irat[0] > b.irat[0]; });
    else
        std::sort(list->begin(), list->end(),
                  [](const OverviewEntry& a, const OverviewEntry& b) { return a.pos < b.pos; });
}
