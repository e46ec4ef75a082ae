// The survey files of the trend report: each book's universes and the
// audiences of the daypart.
#include "planner/shared/planchain.h"
#include "planner/wdtpt/wdtpt.h"
#include "radio/shared/dptext.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// With a current demographic outside 0..3 all 16 flags are 0, so no cell counts towards a
// universe.
CellFlags flags_of(const PlanCommon& c)
{
    CellFlags f{};
    for (int j = 0; j < 16; ++j)
        f[static_cast<size_t>(j)] = c.current_demo >= 0 && c.current_demo <= 3 ? c.demo_cells(c.current_demo, j) : 0;
    return f;
}

// The path has no extension; callers add ".arb" for the survey or ".rtg" for the ratings.
std::string base_of(const PlanCommon& c, int b) { return c.data_dir + FNTRIM(c.book_files[static_cast<size_t>(b)], 0); }

}  // namespace

bool trend_universes(const PlanCommon& c, Trend* t)
{
    const CellFlags f = flags_of(c);
    for (int b = 1; b <= c.book_count; ++b) {
        const std::string name = base_of(c, b) + ".arb";
        ArbSurvey s;
        if (const int rc = arb_read(name.c_str(), PLAN_MAXSTATIONS, &s); rc != 0) {
            MESSAGE(survey_refusal(name, rc));
            return false;
        }
        // Adds up the universes of the cells whose flag is above 0: with two such cells of 1000
        // and 1500 the base is 2500. If none is flagged the base is 0 and trend_rating leaves the
        // figure blank.
        float u = 0;
        for (int j = 0; j < 16; ++j)
            if (f[static_cast<size_t>(j)] > 0)
                u += static_cast<float>(s.universes[static_cast<size_t>(j)]);
        // The array has six slots and slot 0 is unused, so the book count must not go above 5.
        t->universe[static_cast<size_t>(b)] = u;
    }
    return true;
}

bool trend_read(PlanCommon& c, Trend* t)
{
    OPENWIN(0, 1, 77, 1, 80, 0, 0);
    WAITFLAG();
    std::array<int, 25> H{};
    // Hours, slots and record list depend on the daypart and the service, not on the book, so they
    // are worked out once and used for each book below.
    DPHOURS(t->daypart.text, H);
    SlotTable D{};
    const int factor = SLOTTABLE(H, t->daypart.group, &D);
    RecordTable R{};
    RECORDLIST(STDDAYPART(t->daypart.full, t->daypart.group, c.service), &R);
    // Entries 1..S of the list are matched by call letters; the combos are left out of that and
    // handed over as pairs of numbers.
    const int S = c.n_stations_all - c.n_combos;
    std::vector<std::pair<int, int>> combos;
    for (int k = 1; k <= c.n_combos; ++k)
        combos.push_back({c.combos(k, 1), c.combos(k, 2)});
    const CellFlags f = flags_of(c);
    // Replaces whatever an earlier reading left, with slot 0 empty so that books count from 1.
    t->books.assign(static_cast<size_t>(c.book_count + 1), Audiences{});
    for (int b = 1; b <= c.book_count; ++b) {
        const std::string base = base_of(c, b);
        // Checked by itself so that a missing rating file gets its own message.
        if (!FNEXIST(base + ".rtg")) {
            MESSAGE("Rating file missing.");
            return false;
        }
        ArbSurvey s;
        // The survey must be read before the ratings, because rtg_read needs its station count.
        if (const int rc = arb_read((base + ".arb").c_str(), PLAN_MAXSTATIONS, &s); rc != 0) {
            MESSAGE(survey_refusal(base + ".arb", rc));
            return false;
        }
        RtgFile rtg;
        if (const int rc = rtg_read((base + ".rtg").c_str(), s.station_count(), &rtg); rc != 0) {
            MESSAGE(survey_refusal(base + ".rtg", rc));
            return false;
        }
        // The block of each station of the list: the first survey station of its call letters.
        std::vector<int> blocks(static_cast<size_t>(S + 1), 0);
        // A block of 0 means not found yet, which is also what stops the inner loop at the first
        // match. Blocks count from 1 and the survey's stations from 0, hence k - 1; a station not
        // in this survey keeps 0.
        for (int n = 1; n <= S; ++n)
            for (int k = 1; k <= s.station_count() && blocks[static_cast<size_t>(n)] == 0; ++k)
                if (s.stations[static_cast<size_t>(k - 1)][0] == c.call_letters[static_cast<size_t>(n)])
                    blocks[static_cast<size_t>(n)] = k;
        if (!dp_accumulate(rtg, R, D, factor, f, blocks, combos, &t->books[static_cast<size_t>(b)])) {
            MESSAGE(survey_refusal(base + ".rtg", SURVEY_DAMAGED));
            return false;
        }
    }
    // Stored only once each book has been read, so a failed reading leaves the earlier factor in
    // place.
    c.report_factor = static_cast<int16_t>(factor);
    CLOSEWIN();
    return true;
}
