// The figures of the two grids, row by row; a combo is the sum of its two
// components, its compositions their average weighted by their cumes.
#include <algorithm>

#include "radio/shared/rtgsource.h"
#include "radio/wdtcg/wdtcg.h"

namespace {

// Keeps the rating file open for one run over the rows and closes it on each return. `ok` has to
// be tested first: with the file not open, sum() gives 0, just as for a station without listening.
struct Reader {
    RecordSource src;
    bool ok = false;
    Reader(const GridBlock& g)
    {
        const std::string name = g.data_dir + g.file_base + ".rtg";
        ok = source_open(&src, name.c_str(), g.survey) == 0;
    }
    ~Reader() { source_close(&src); }
    // The demographic sum of survey station p in record r.
    float sum(const GridBlock& g, int r, int p)
    {
        // A combo's list position lies above g.survey and would give 0 here, so callers split it
        // with parts() first.
        const uint8_t* rec = ok && p >= 1 && p <= g.survey ? source_read(&src, r) : nullptr;
        return rec ? RTGSUM(p, g.cells, rec, src.reclen) : 0.0f;
    }
};

// The survey stations of list position p: itself, or a combo's two.
std::vector<int> parts(const GridBlock& g, int p)
{
    if (p <= g.survey)
        return {p};
    // Combos count from 1: with 20 survey stations, position 22 is combos[2]. A position past the
    // combos has no parts, and its row stays at zero.
    const size_t k = static_cast<size_t>(p - g.survey);
    if (k >= g.combos.size())
        return {};
    return {g.combos[k][0], g.combos[k][1]};
}

// A percentage of the universe, 0 when there is none: 5 of 200 gives 2.5.
float ratio(float v, float u) { return u > 0 ? v / u * 100.0f : 0.0f; }

const std::string& call_of(const GridBlock& g, int p)
{
    // Static, because the result is a reference that must outlive the call.
    static const std::string none;
    return p >= 0 && static_cast<size_t>(p) < g.calls.size() ? g.calls[static_cast<size_t>(p)] : none;
}

}  // namespace

std::string grid1_values(const GridBlock& g, const GridData& d, const Grid1Dayparts& dp, GridValues* out)
{
    Reader rd(g);
    if (!rd.ok)
        return "Rating file missing.";
    const StdDemo sd = std_demo(g.cells, g.demo_name, g.age_len);
    const float su = d.std_universe[static_cast<size_t>(sd.q())];
    const int n = static_cast<int>(d.scn.size());
    // Entry k belongs to g.rows[k] and is row number k + 1 in the ranking. The figures start at
    // zero so that components can be added up.
    out->v.assign(g.rows.size(), {});
    for (size_t k = 0; k < g.rows.size(); ++k) {
        std::array<float, 13>& v = out->v[k];
        for (int s : parts(g, g.rows[k])) {
            v[1] += rd.sum(g, kAqhRecords[dp.metro], s);
            v[2] += rd.sum(g, kExclRecords[dp.metro], s);
            if (!d.location) {
                if (!g.birch())
                    v[3] += rd.sum(g, kAwayRecords[dp.away], s);
                continue;
            }
            const int idx = control_index(d, call_of(g, s));
            // Record numbers count from 1, hence r - 1 below; a negative one becomes huge as
            // size_t and fails the upper bound.
            const size_t r = static_cast<size_t>(wld_record(sd.q(), n, idx));
            // A record holds five dayparts for each place: place 2 with daypart 4 reads field 14,
            // for column 5.
            if (idx > 0 && r >= 1 && r <= d.wld.size())
                for (int loc = 0; loc < 3; ++loc)
                    v[static_cast<size_t>(3 + loc)] += d.wld[r - 1][static_cast<size_t>(5 * loc + dp.location)];
        }
        // The division comes after the sum, so a combo is rated on its components together.
        v[1] = ratio(v[1], g.metro_universe);
        v[2] = ratio(v[2], g.metro_universe);
        if (d.location)
            for (size_t c = 3; c <= 5; ++c)
                v[c] = ratio(v[c], su);
        else
            v[3] = ratio(v[3], g.metro_universe);
    }
    return "";
}

std::string grid2_values(const GridBlock& g, const GridData& d, GridValues* out)
{
    Reader rd(g);
    if (!rd.ok)
        return "Rating file missing.";
    const StdDemo sd = std_demo(g.cells, g.demo_name, g.age_len);
    const bool persons = g.demo_name.rfind("Persons 12+", 0) == 0;
    std::array<int, 3> group{};
    for (size_t c = 0; c < 3; ++c) {
        // Group 0 leaves the category without figures: its name is empty, nothing is added and its
        // ratios are 0.
        group[c] = qual_group(sd, d.category_data[c], persons);
        const std::string age = std_demo_label(sd).substr(std_demo_label(sd).find(' ') + 1);
        out->group_names[c] = persons && group[c] == 1 ? " Persons 12+ "
                              : group[c] == 3          ? "M" + age
                              : group[c] == 4          ? "W" + age
                              : group[c] == 2 && sd.sex == 3 ? "A" + age
                              : group[c] == 2          ? "A18+"
                              : group[c] == 1          ? "P12+"
                                                       : "";
    }
    // Weights of the compositions: the persons 12+ cume of the selected rows.
    CellFlags all{};
    all.fill(1);
    GridBlock persons_block = g;
    persons_block.cells = all;
    // A component that is not itself among the rows weighs 0. If both weigh 0, the combo's
    // compositions come out as 0, which comp_text() shows as blanks.
    auto weight = [&](int s) {
        if (std::find(g.rows.begin(), g.rows.end(), s) == g.rows.end())
            return 0.0f;
        return rd.sum(persons_block, 37, s);
    };
    const size_t q = static_cast<size_t>(std::max(d.categories, 0));
    out->v.assign(g.rows.size(), {});
    for (size_t k = 0; k < g.rows.size(); ++k) {
        std::array<float, 13>& v = out->v[k];
        const std::vector<int> ps = parts(g, g.rows[k]);
        float wsum = 0, black = 0, spanish = 0;
        for (int s : ps) {
            v[1] += rd.sum(g, 14, s);
            const int idx = control_index(d, call_of(g, s));
            // The rating added above stays; only the compositions and category figures are skipped
            // for this station.
            if (idx <= 0)
                continue;
            float b = 0, sp = 0;
            if (static_cast<size_t>(idx) <= d.edf.size()) {
                // The stored numbers are in tenths: 123 becomes 12.3.
                b = static_cast<float>(d.edf[static_cast<size_t>(idx - 1)].black) / 10.0f;
                sp = static_cast<float>(d.edf[static_cast<size_t>(idx - 1)].spanish) / 10.0f;
            }
            if (ps.size() == 1) {
                black = b, spanish = sp;
            } else {
                // Weights 300 and 100 with shares 20 and 40 give (6000 + 4000) / 400 = 25 after
                // the loop.
                const float w = weight(s);
                wsum += w, black += w * b, spanish += w * sp;
            }
            for (size_t c = 0; c < 3; ++c) {
                const size_t r = static_cast<size_t>(qdf_record(idx, static_cast<int>(q), d.category[c]));
                if (group[c] == 0 || r < 1 || r > d.qdf.size())
                    continue;
                // Each group has seven fields, of which the second to fourth are taken: group 2
                // reads 8, 9 and 10. For category 1 they go to columns 7 to 9.
                for (size_t j = 0; j < 3; ++j)
                    v[4 + 3 * c + j] += d.qdf[r - 1][static_cast<size_t>(7 * (group[c] - 1)) + 1 + j];
            }
        }
        if (ps.size() > 1) {
            black = wsum > 0 ? black / wsum : 0.0f;
            spanish = wsum > 0 ? spanish / wsum : 0.0f;
        }
        v[1] = ratio(v[1], g.metro_universe);
        v[2] = black;
        v[3] = spanish;
        for (size_t c = 0; c < 3; ++c)
            for (size_t j = 0; j < 3; ++j) {
                const float u = group[c] >= 1 ? d.ctr_universe[static_cast<size_t>(group[c] - 1)] : 0.0f;
                v[4 + 3 * c + j] = ratio(v[4 + 3 * c + j], u);
            }
    }
    return "";
}
