// The projection of the books to the estimate book: per group the projected
// and estimated HUT, per spot the projected share and what follows from it
// (rating, audience, thousands with the thousands factor), and the
// overrides of the trend screen.
#pragma once
#include "tvbuy/quilbex/stgcalc.h"

struct Session;
struct SpotRecord;

constexpr int MSG_RECOMPUTING = 514;

// Group k and its spots projected again for every named demographic; the
// share estimates start equal to their projections.
void est_project_group(Session* s, int k);
// Every group marked for it (message 514 with the group and the count).
void est_project_marked(Session* s);

// The thousands factor of a spot for demographic d: station totals over
// book audiences over the HUT books in the area "STATION TOTAL", else 1.
float spot_factor(const Session& s, const SpotRecord& r, int d, bool* no_sum);

enum EstOverride { OVR_SHARE, OVR_RATING, OVR_THOUSANDS };
// A typed share, rating or thousands (persons) of spot r of group k for
// demographic d: the others follow; the spot is marked changed and edited
// and written.
void est_override(Session* s, int k, SpotRecord* r, int d, EstOverride what, float v);
// A typed HUT estimate of group k: every spot of the group follows.
void est_override_hut(Session* s, int k, int d, float hut);
// A typed HUT index in percent: the group projected again.
void est_set_index(Session* s, int k, int index);
