// The audiences of record 14, the ranked list and the selection stored.
#include <algorithm>

#include "formats/radiosurvey.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcq/wdtcq.h"

// Splits the station count into survey stations and combos, the combos being counted within
// n_stations_all: 50 with 6 combos gives 44 and 6. The limits keep both from going negative. The
// result points into b, which must outlive it.
RankStations cq_stations(const BuyCommon& b)
{
    const int combos = std::clamp<int>(b.n_combos, 0, BUY_MAXCOMBOS);
    const int all = std::clamp<int>(b.n_stations_all, 0, BUY_MAXSTATIONS);
    return {std::max(0, all - combos), std::min(combos, all), &b.combos, b.call_letters.data(),
            b.include_components != 0};
}

// The audience and list are written only once the record has been read, so a failure leaves r as
// it was. The chosen stations are left to the caller.
bool cq_rank(const BuyCommon& b, QRanked* r)
{
    const RankStations s = cq_stations(b);
    const std::string path = b.data_dir + b.file_base + ".rtg";
    if (!FNEXIST(path)) {
        MESSAGE("Rating file missing.");
        return false;
    }
    RtgFile f;
    const int rc = rtg_read(path.c_str(), s.stations, &f);
    // A file that reads well but lacks record 14 is reported as damaged.
    const uint8_t* rec = rc == 0 ? rtg_record(f, 14) : nullptr;
    if (rec == nullptr) {
        MESSAGE(survey_refusal(path, rc != 0 ? rc : SURVEY_DAMAGED));
        return false;
    }
    std::array<bool, 16> cells{};
    const int demo = std::clamp<int>(b.current_demo, 0, BUY_MAXDEMOS);
    for (int cell = 0; cell < 16; ++cell)
        cells[static_cast<size_t>(cell)] = b.demo_cells(demo, cell) > 0;
    r->audience = rank_audiences(s, rec, cells);
    r->list = rank_list(s, r->audience);
    return true;
}

std::vector<std::string> cq_chosen(const BuyCommon& b)
{
    std::vector<std::string> v;
    const int n = std::clamp<int>(b.n_selected, 0, CQ_MAXCHOSEN);
    for (int k = 1; k <= n; ++k) {
        const int s = b.selection(0, k);
        // Numbers outside the station table are skipped, so the result can be shorter than
        // n_selected.
        if (s >= 1 && s <= b.n_stations_all && s <= BUY_MAXSTATIONS)
            v.push_back(b.call_letters[static_cast<size_t>(s)]);
    }
    return v;
}

void cq_store(BuyCommon* b, const std::vector<std::string>& chosen)
{
    int n = 0;
    for (const std::string& call : chosen) {
        // Call letters that match no station take no place, and the later ones close up.
        for (int s = 1; s <= b->n_stations_all && s <= BUY_MAXSTATIONS; ++s)
            if (b->call_letters[static_cast<size_t>(s)] == call) {
                b->selection(0, ++n) = static_cast<int16_t>(s);
                break;
            }
        if (n == CQ_MAXCHOSEN)
            break;
    }
    // Places left over from a longer earlier selection are cleared.
    for (int k = n + 1; k <= CQ_MAXCHOSEN; ++k)
        b->selection(0, k) = 0;
    b->n_selected = static_cast<int16_t>(n);
    if (b->progress < PRG_WDTCQ)
        b->progress = PRG_WDTCQ;
}
