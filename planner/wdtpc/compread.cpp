// The composition report's reading of the reference book's rating file.
#include "planner/wdtpc/wdtpc.h"
#include "radio/shared/dptext.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

bool comp_read(PlanCommon& c, Composition* k)
{
    WAITFLAG();
    const std::string name =
        c.data_dir + FNTRIM(c.book_files[static_cast<size_t>(c.book_index)], 0) + ".rtg";
    if (!FNEXIST(name)) {
        MESSAGE("Rating file missing.");
        return false;
    }
    // The rating file is read for the survey's own stations only; combos are worked out from their
    // two members further down.
    const int S = c.n_stations_all - c.n_combos;
    RtgFile rtg;
    if (const int rc = rtg_read(name.c_str(), S, &rtg); rc != 0) {
        MESSAGE(survey_refusal(name, rc));
        return false;
    }
    k->mask = sex_mask(c);
    const ColumnFlags cf = column_flags(k->mask);
    std::array<int, 25> H{};
    // The daypart is used in two ways: its text gives the hours, which with the group become the
    // slot table and the factor, while its full name selects the records to read.
    DPHOURS(k->daypart.text, H);
    SlotTable D{};
    const int factor = SLOTTABLE(H, k->daypart.group, &D);
    c.report_factor = static_cast<int16_t>(factor);
    RecordTable R{};
    RECORDLIST(STDDAYPART(k->daypart.full, k->daypart.group, c.service), &R);
    // Every station of the list is its block of the record; the entries
    // after them are the combos.
    std::vector<int> blocks(static_cast<size_t>(S + 1));
    for (int n = 1; n <= S; ++n)
        blocks[static_cast<size_t>(n)] = n;
    std::vector<std::pair<int, int>> combos;
    for (int j = 1; j <= c.n_combos; ++j)
        combos.push_back({c.combos(j, 1), c.combos(j, 2)});
    CellFlags demo{};
    for (int cell = 0; cell < 16; ++cell)
        demo[static_cast<size_t>(cell)] = c.demo_cells(c.current_demo, cell);
    // Entries count from 1, so one extra row is needed. Assigning afresh also clears the figures
    // of an earlier daypart or demographic.
    k->rows.assign(static_cast<size_t>(c.n_stations_all + 1), CompRow{});
    // The accumulation runs nine times: pass -1 takes the demographic's own cells into t, passes 0
    // to 7 take the report columns into v.
    for (int col = -1; col <= 7; ++col) {
        Audiences a;
        if (!dp_accumulate(rtg, R, D, factor, col < 0 ? demo : cf[static_cast<size_t>(col)], blocks, combos, &a)) {
            MESSAGE(survey_refusal(name, SURVEY_DAMAGED));
            // Rows may be partly filled at this point, so the caller must not show them after
            // false.
            return false;
        }
        for (int n = 1; n <= c.n_stations_all; ++n) {
            // Negative audiences are raised to 0, so no rating or share can come out below zero.
            const float v = std::max(0.0f, a.value[static_cast<size_t>(n)]);
            if (col < 0)
                k->rows[static_cast<size_t>(n)].t = v;
            else
                k->rows[static_cast<size_t>(n)].v[static_cast<size_t>(col)] = v;
        }
    }
    // Blanks out row 1 from column 76 to 80 once the reading has succeeded.
    ul_printat("     ", 1, 76, 0);
    return true;
}
