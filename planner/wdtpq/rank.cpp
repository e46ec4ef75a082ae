// The audiences of the reference book and the ranked list.
#include <algorithm>
#include <array>
#include <string>

#include "formats/radiosurvey.h"
#include "planner/wdtpq/wdtpq.h"
#include "radio/shared/stationrank.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

RankStations pq_stations(const PlanCommon& c)
{
    return {c.n_stations_all - c.n_combos, c.n_combos, &c.combos, c.call_letters.data(), c.include_components != 0};
}

}  // namespace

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
    std::array<bool, 16> cells{};
    for (int cell = 0; cell < 16; ++cell)
        cells[static_cast<size_t>(cell)] = c.demo_cells(c.current_demo, cell) > 0;
    r->audience = rank_audiences(pq_stations(c), rec, cells);
    return true;
}

void pq_rank(const PlanCommon& c, Ranked* r) { r->list = rank_list(pq_stations(c), r->audience); }

int pq_shown(const Ranked& r) { return static_cast<int>(std::min<size_t>(r.list.size(), RANK_SHOWN)); }
