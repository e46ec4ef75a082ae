// The printed station orders: one station's lines through the windows of
// the variant (with or without ratings, with or without costs).
#pragma once
#include <string>
#include <vector>

#include "tvbuy/quilbex/stlines.h"

// The variant: 0 with ratings, 1 without, plus 2 without costs.
inline int st_variant(bool ratings, bool costs) { return (ratings ? 0 : 1) + (costs ? 0 : 2); }

// The text of one order for the station's lines (demographic `demo` when
// the variant has ratings): lines end with CR LF; a page longer than
// `page_lines` goes on after the form-feed code under the headings again.
std::string st_order_text(const Session& s, int station, const std::vector<SpotRecord>& lines, int variant,
                          int demo, bool rounded, int page_lines, const std::string& ffeed);
