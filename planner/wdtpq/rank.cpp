// The audiences of the reference book and the ranked list.
#include <string>

#include "formats/radiosurvey.h"
#include "planner/wdtpq/wdtpq.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// Gives each station and combo an audience and sorts them into the list that is shown and printed.
// pq_audiences has to run before pq_rank, which looks audiences up by station number: survey
// stations are numbered from 1 and the combos follow them. A station's audience is the sum of the
// record's cells that belong to the current demographic. A false return leaves r unchanged.
bool pq_audiences(const PlanCommon& c, Ranked* r)
{
    const int stations = c.n_stations_all - c.n_combos;
    const std::string path = c.data_dir + c.book_files[static_cast<size_t>(c.book_index)] + ".rtg";
    if (!FNEXIST(path)) {
        MESSAGE("Rating file missing.");
        return false;
    }
    RtgFile f;
    const int rc = rtg_read(path.c_str(), stations, &f);
    const uint8_t* rec = rc == 0 ? rtg_record(f, 14) : nullptr;
    if (rec == nullptr) {
        MESSAGE(survey_refusal(path, rc != 0 ? rc : SURVEY_DAMAGED));
        return false;
    }
    r->audience.assign(static_cast<size_t>(c.n_stations_all) + 1, 0.0f);
    for (int s = 1; s <= stations; ++s) {
        float sum = 0;
        for (int cell = 0; cell < 16; ++cell)
            if (c.demo_cells(c.current_demo, cell) > 0)
                sum += static_cast<float>(rtg_cell(rec, s, cell));
        r->audience[static_cast<size_t>(s)] = sum;
    }
    // Runs after the station loop because a combo adds up the finished audiences of its two parts.
    // With 40 survey stations, combo 1 is number 41.
    for (int k = 1; k <= c.n_combos; ++k)
        r->audience[static_cast<size_t>(stations + k)] =
            r->audience[static_cast<size_t>(c.combos(k, 1))] + r->audience[static_cast<size_t>(c.combos(k, 2))];
    return true;
}

void pq_rank(const PlanCommon& c, Ranked* r)
{
    const int stations = c.n_stations_all - c.n_combos;
    auto component = [&](int s) {
        for (int k = 1; k <= c.n_combos; ++k)
            if (c.combos(k, 1) == s || c.combos(k, 2) == s)
                return true;
        return false;
    };
    r->list.clear();
    for (int s = 1; s <= stations; ++s) {
        const std::string& call = c.call_letters[static_cast<size_t>(s)];
        if (call.size() >= 2 && call.compare(call.size() - 2, 2, "AF") == 0)
            continue;
        if (c.include_components == 0 && component(s))
            continue;
        r->list.push_back(s);
    }
    for (int k = 1; k <= c.n_combos; ++k)
        r->list.push_back(stations + k);
    // Neighbours swap only when the first is strictly smaller; swapping equal audiences too would
    // keep the loop from ending. Writing i + 1 < size() also copes with an empty list, where
    // size() - 1 would wrap round.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < r->list.size(); ++i)
            if (r->audience[static_cast<size_t>(r->list[i])] < r->audience[static_cast<size_t>(r->list[i + 1])]) {
                std::swap(r->list[i], r->list[i + 1]);
                swapped = true;
            }
    }
}

int pq_shown(const Ranked& r) { return static_cast<int>(std::min<size_t>(r.list.size(), RANK_SHOWN)); }
