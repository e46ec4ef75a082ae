/*
 * Projects ratings books into estimates for groups of spots and carries changes through to costs.
 * For a group, the HUT of each demographic is projected first; each spot's share then comes from
 * its own book ratings and is turned into rating, audience and thousands with that HUT. Records
 * are read from the spot store, changed in a local copy and written back. Hand overrides use the
 * same steps for a single demographic, but replace only the estimate and leave the projection as
 * it was.
 */
#include "tvbuy/quilbex/estproject.h"

#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/costper.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

struct BookRow {
    float v[EST_BOOKS];
    int16_t w[EST_BOOKS];
};

void universes_of(const Estimates& e, int d, float u[EST_BOOKS]) {
    // Per-book figures lie three to a book, one per demographic: book 2, demographic 1 is at 7.
    // The group's HUT table has the same order.
    for (int i = 0; i < EST_BOOKS; i++) u[i] = e.universes[size_t(i * 3 + d)];
}

void spot_block(const SpotRecord& r, int block, int d, float out[EST_BOOKS]) {
    for (int i = 0; i < EST_BOOKS; i++) out[i] = spot_f32(r, book_at(block, i, d));
}

void spot_weights(const SpotRecord& r, int16_t out[EST_BOOKS]) {
    for (int i = 0; i < EST_BOOKS; i++) out[i] = r.i16(SPOT_WEIGHTS + 2 * i);
}

SpotEst spot_est(const SpotRecord& r, int d) {
    return {spot_f32(r, SPOT_SHARE + 4 * d), spot_f32(r, SPOT_RATING + 4 * d), spot_f32(r, SPOT_AUDIENCE + 4 * d),
            spot_f32(r, SPOT_THOUSANDS + 4 * d)};
}

// From `base` on lie four runs of three floats, 12 bytes each, in the order share, rating,
// audience, thousands. The rating of demographic 1 is thus at base + 16. The projection and the
// estimate blocks both use this layout.
void put_est(SpotRecord* r, int d, const SpotEst& e, int base) {
    spot_setf32(r, base + 4 * d, e.share);
    spot_setf32(r, base + 12 + 4 * d, e.rating);
    spot_setf32(r, base + 24 + 4 * d, e.audience);
    spot_setf32(r, base + 36 + 4 * d, e.thousands);
}

float factor_said(const Session& s, const SpotRecord& r, int d, bool* said) {
    bool none = false;
    float f = spot_factor(s, r, d, &none);
    // `said` belongs to the caller and limits the message to one per run, however many spots lack
    // a factor.
    if (none && !*said) {
        wk_message(MSG_NO_FACTOR);
        *said = true;
    }
    return f;
}

// After a spot's estimate changed: the buy to compute again, and its costs
// per point and per thousand from its cost, or, before any cost was entered,
// from its daypart's goal for demographic 1.
void follow_costs(Session* s, SpotRecord* r) {
    uint8_t& flags = s->block.change_flags;
    // Set before the early returns below, so the buy is marked even when no cost can be worked
    // out.
    flags |= CHG_BUY;
    const bool hundreds = s->hundreds_mode != 0;
    float cost = spot_f32(*r, SPOT_COST);
    if (!(flags & CHG_COSTS)) {
        int dp = r->i16(SPOT_GROUP);
        if (!s->dayparts || dp < 0 || size_t(dp) >= s->dayparts->size()) return;
        const Daypart& d = (*s->dayparts)[size_t(dp)];
        float thou = spot_f32(*r, SPOT_THOUSANDS), rating = spot_f32(*r, SPOT_RATING);
        // The goal per thousand goes before the goal per point. With a goal of 5 and a thousands
        // field of 20000 the cost is 100. An estimate without a value gives a cost of -1, which is
        // stored and ends the work at the test below.
        if (d.cpm_goal > 0) cost = thou < 0 ? -1.0f : float(d.cpm_goal * thou / 1000.0);
        else if (d.cpp_goal > 0) cost = rating < 0 ? -1.0f : float(d.cpp_goal * rating);
        else return;
        spot_setf32(r, SPOT_COST, cost);
    }
    if (cost < 0) return;
    for (int d = 0; d < 3; d++) {
        float rating = spot_f32(*r, SPOT_RATING + 4 * d), thou = spot_f32(*r, SPOT_THOUSANDS + 4 * d);
        // A negative rating marks no value, and the result is -1 rather than a quotient.
        spot_setf32(r, SPOT_CPP + 4 * d, rating < 0 ? -1.0f : float(cost_per_point(cost, rating)));
        spot_setf32(r, SPOT_CPM + 4 * d, thou < 0 ? -1.0f : float(cost_per_thousand(cost, thou, hundreds)));
    }
}

void project_group(Session* s, int k, bool* said) {
    Estimates& e = *s->estimates;
    StGroup& g = e.groups[size_t(k)];
    const Header& h = *s->head;
    for (int d = 0; d < 3; d++) {
        if (h.demos[size_t(d)].empty()) continue;
        float u[EST_BOOKS], v[EST_BOOKS];
        universes_of(e, d, u);
        for (int i = 0; i < EST_BOOKS; i++) v[i] = g.hut[size_t(i * 3 + d)];
        g.hut_proj[size_t(d)] = est_project(u, v, g.weights.data(), e.hut_mask);
        // The estimate is set anew from the projection and the index, so a HUT typed by hand is
        // lost when the group is projected again. Both must be ready before the spot loop, which
        // reads them.
        g.hut_est[size_t(d)] = est_hut(g.hut_proj[size_t(d)], g.index);
    }
    g.hut_edited = g.index != 100;
    for (uint16_t n : g.spots) {
        SpotRecord r;
        if (!spot_read(s, n, &r)) continue;
        for (int d = 0; d < 3; d++) {
            if (h.demos[size_t(d)].empty()) continue;
            float u[EST_BOOKS], hut[EST_BOOKS], ratings[EST_BOOKS];
            int16_t w[EST_BOOKS];
            universes_of(e, d, u);
            for (int i = 0; i < EST_BOOKS; i++) hut[i] = g.hut[size_t(i * 3 + d)];
            spot_block(r, SPOT_RATING_BK, d, ratings);
            spot_weights(r, w);
            // Rating and HUT are projected over the same books, those of share_mask, so that their
            // quotient is a true share. The group's HUT above uses hut_mask, which may pick other
            // books.
            float sp = est_project(u, ratings, w, e.share_mask);
            float hp = est_project(u, hut, g.weights.data(), e.share_mask);
            // A rating of 5 on a HUT of 50 is a share of 10. Either one missing means no share; a
            // HUT of 0 gives 0 instead of a division by zero.
            float share = (sp < 0 || hp < 0) ? EST_NONE : hp == 0 ? 0.0f : float(sp / double(hp) * 100.0);
            float factor = factor_said(*s, r, d, said);
            float univ = h.universes[size_t(d)];
            // Both start from the same share and differ only in the HUT applied: projected for
            // one, adjusted by the index for the other.
            SpotEst proj{share}, est{share};
            est_by_share(g.hut_proj[size_t(d)], univ, factor, &proj);
            est_by_share(g.hut_est[size_t(d)], univ, factor, &est);
            put_est(&r, d, proj, SPOT_SHARE_PROJ);
            put_est(&r, d, est, SPOT_SHARE);
        }
        // Spot overrides have just been replaced, so the mark now tells only whether the group's
        // index differs from 100.
        r.b[SPOT_EDITED] = g.hut_edited ? 1 : 0;
        follow_costs(s, &r);
        spot_write(s, n, r);
    }
    g.reproject = 0;
}

}  // namespace

float spot_factor(const Session& s, const SpotRecord& r, int d, bool* no_sum) {
    *no_sum = false;
    // Only the AREA_TOTALS area needs a factor; elsewhere 1 leaves the audience figures unscaled.
    if (!s.head || s.head->area != AREA_TOTALS || !s.estimates) return 1.0f;
    float totals[EST_BOOKS], book[EST_BOOKS];
    spot_block(r, SPOT_TOTALS_BK, d, totals);
    spot_block(r, SPOT_AUDIENCE_BK, d, book);
    return est_factor(totals, book, s.estimates->hut_mask, no_sum);
}

void est_project_group(Session* s, int k) {
    if (!s->estimates || !s->head || k < 0 || size_t(k) >= s->estimates->groups.size()) return;
    // The flush has to come before the first spot_read, here and in the other functions that walk
    // a group's spots.
    spot_flush(s);
    bool said = false;
    project_group(s, k, &said);
}

void est_project_marked(Session* s) {
    if (!s->estimates || !s->head) return;
    spot_flush(s);
    std::vector<StGroup>& groups = s->estimates->groups;
    const int count = int(groups.size());
    // Shared by the groups of this run, so a missing factor is reported once and not per group.
    bool said = false;
    for (int k = 0; k < count; k++) {
        if (!groups[size_t(k)].reproject) continue;
        wk_message(MSG_RECOMPUTING, k + 1, count);
        project_group(s, k, &said);
    }
    wk_message_off();
}

// The typed figure is fixed and the others are derived from it through the group's current HUT
// estimate. Nothing is checked here: the session must have its head and estimates, and k and d
// must be in range. A missing factor raises no message.
void est_override(Session* s, int k, SpotRecord* r, int d, EstOverride what, float v) {
    const StGroup& g = s->estimates->groups[size_t(k)];
    float hut = g.hut_est[size_t(d)], univ = s->head->universes[size_t(d)];
    bool none = false;
    float factor = spot_factor(*s, *r, d, &none);
    SpotEst e = spot_est(*r, d);
    if (what == OVR_SHARE) {
        e.share = v;
        est_by_share(hut, univ, factor, &e);
    } else if (what == OVR_RATING) {
        e.rating = v;
        est_by_rating(hut, univ, factor, &e);
    } else {
        e.thousands = v;
        est_by_thousands(hut, univ, factor, &e);
    }
    // Only the estimate block is written; the one at SPOT_SHARE_PROJ keeps the projected figures.
    put_est(r, d, e, SPOT_SHARE);
    r->b[SPOT_FLAGS] |= SPOT_CHANGED;
    r->b[SPOT_EDITED] = 1;
    follow_costs(s, r);
    spot_write(s, r->number(), *r);
}

void est_override_hut(Session* s, int k, int d, float hut) {
    StGroup& g = s->estimates->groups[size_t(k)];
    // Stored before the loop because est_override reads it from the group.
    g.hut_est[size_t(d)] = hut;
    g.hut_edited = 1;
    spot_flush(s);
    for (uint16_t n : g.spots) {
        SpotRecord r;
        if (!spot_read(s, n, &r)) continue;
        // Passing a spot's own share back keeps that share and recomputes the rest with the new
        // HUT. It also marks the spot as changed and edited.
        est_override(s, k, &r, d, OVR_SHARE, spot_f32(r, SPOT_SHARE + 4 * d));
    }
}

void est_set_index(Session* s, int k, int index) {
    s->estimates->groups[size_t(k)].index = int16_t(index);
    // Projects the group at once, whether or not it is marked, and replaces estimates that were
    // overridden by hand.
    est_project_group(s, k);
}
