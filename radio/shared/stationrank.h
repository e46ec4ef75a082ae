// What the two station rankers (the buyer's and the planner's) share beside
// the list's layout: the audiences of record 14, the ranked list, the
// STATION RANKER print-out and the All/Top 20 choice before it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/arrays.h"

// The stations of a block as the rankers see them.
struct RankStations {
    int stations = 0;                                // survey stations
    int n_combos = 0;
    const Arr2<int16_t, 16, 3>* combos = nullptr;    // (k, 1) and (k, 2) the components
    const std::string* calls = nullptr;              // calls[1..stations + n_combos]
    bool include_components = false;
};

// Audience by station number (1..stations + n_combos, entry 0 unused): a
// station's the sum of the chosen cells of its block of `record`, a combo's
// the sum of its two stations'.
std::vector<float> rank_audiences(const RankStations& s, const uint8_t* record, const std::array<bool, 16>& cells);
// The list: survey stations whose call letters do not end in "AF" (those in
// a combo only with the components included), then the combos; highest
// audience first, equal audiences in list order.
std::vector<int> rank_list(const RankStations& s, const std::vector<float>& audience);

// One entry of the print-out.
struct RankerLine {
    std::string call;
    float audience = 0;
    bool chosen = false;
};
// The print-out of the first `lines` entries, 50 a page: `title` on the
// first line (with "Page n" at tab 74 when more than one page is printed),
// then `head`, each line ended by CR LF; a page ends with an empty line, the
// note of the chosen stations and `eject`, the last page's note only when
// `note`.
std::string ranker_text(const std::string& title, const std::vector<std::string>& head,
                        const std::vector<RankerLine>& entries, int lines, bool note, const std::string& eject);
// TAB(column) on a line being built.
void ranker_tab(std::string* line, size_t column);
// The All Stations / Top 20 box: the entries to print (the list or at most
// 20 of it), -1 on Esc.
int ranker_choice(int colour_set, int list_length);
// A print-out's text on the printer, the WAIT flag shown meanwhile.
void ranker_send(const std::string& text);
