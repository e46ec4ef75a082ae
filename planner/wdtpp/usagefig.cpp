// The product usage report's figures: indexes, penetrations, compositions.
#include "planner/wdtpp/wdtpp.h"
#include "radio/shared/fnfmt.h"

// Turns the records of one category and demographic into figures and formats them as fixed-width
// text. usage_figures fills u->figs and u->market; the index, penetration and composition
// functions read them, and usage_part and comp_part join the results into the line pieces used by
// both screen and print. After a change of category or demo usage_figures must run again, or the
// text still shows the old choice.
std::string usage_demo_item(int demo)
{
    static const char* const kItems[] = {" Persons 12+ ", " Adults 18+  ", " Men 18+     ", " Women 18+   "};
    return demo >= 1 && demo <= 4 ? kItems[demo - 1] : "";
}

std::string usage_demo_name(int demo) { return FNTRIM(usage_demo_item(demo), 0); }

std::vector<int> usage_demos(const QcnCategory& q)
{
    std::vector<int> out;
    for (int d = 1; d <= 4; ++d)
        if (q.data[static_cast<size_t>(d - 1)])
            out.push_back(d);
    return out;
}

void usage_figures(Usage* u)
{
    const int n = u->stations, q = u->categories, c = u->category;
    // A demographic takes seven values in a record: the base, three AQH and three cume. Demo 2
    // therefore starts at index 7.
    const size_t g = static_cast<size_t>(7 * (u->demo - 1));
    // One entry more than stations, so that station numbers index directly and slot 0 stays empty.
    u->figs.assign(static_cast<size_t>(n + 1), UsageFig{});
    for (int s = 1; s <= n; ++s) {
        const QdfRecord& r = u->qdf[static_cast<size_t>(qdf_record(s, q, c) - 1)];
        UsageFig& f = u->figs[static_cast<size_t>(s)];
        // A demographic with a zero base falls back on the base of the first one.
        f.base = r[g] != 0 ? r[g] : r[0];
        for (size_t k = 1; k <= 3; ++k) {
            f.aqh[k] = r[g + k];
            f.cume[k] = r[g + 3 + k];
            // Slot 0 gathers the total of the three classes, the divisor for compositions and
            // index.
            f.aqh[0] += f.aqh[k];
            f.cume[0] += f.cume[k];
        }
    }
    // The market's two records per category follow those of the stations: with 40 stations, 10
    // categories and category 3 they are at indexes 402 and 412.
    const QdfRecord& first = u->qdf[static_cast<size_t>(n * q + c - 1)];
    const QdfRecord& second = u->qdf[static_cast<size_t>((n + 1) * q + c - 1)];
    u->market = UsageMarket{};
    for (size_t k = 1; k <= 3; ++k) {
        u->market.m[k] = first[g + 3 + k];
        u->market.m[0] += u->market.m[k];
        u->market.pa[k] = second[g + k];
        u->market.pc[k] = second[g + 3 + k];
    }
}

namespace {

// A number outside the stations gives an empty figure with base 0, which prints as asterisks
// instead of reading past the table.
const UsageFig& fig(const Usage& u, int s)
{
    static const UsageFig kNone;
    return s >= 1 && s < static_cast<int>(u.figs.size()) ? u.figs[static_cast<size_t>(s)] : kNone;
}

}  // namespace

// Compares the class's share of the station's cume with its share of the market. With 30 of 100 at
// the station and 200 of 1000 in the market, 30 percent against 20 gives 150. A base under 10
// shows an asterisk, and a zero result stays blank.
std::string usage_index(const Usage& u, int s, int k)
{
    const UsageFig& f = fig(u, s);
    if (f.base < 10)
        return "  *";
    const float mk = u.market.m[static_cast<size_t>(k)];
    const double index = f.cume[0] == 0 || mk == 0
                             ? 0.0
                             : static_cast<double>(f.cume[static_cast<size_t>(k)]) /
                                   (static_cast<double>(f.cume[0]) * static_cast<double>(mk)) *
                                   static_cast<double>(u.market.m[0]) * 100.0;
    return index == 0 ? "   " : FNMASK(index, "###");
}

// The station's share of the market's cume in this class: 30 out of 400 gives 7.5.
std::string usage_pen(const Usage& u, int s, int k)
{
    const UsageFig& f = fig(u, s);
    if (f.base < 10)
        return "   *";
    const float pc = u.market.pc[static_cast<size_t>(k)];
    const double pen = pc == 0 ? 0.0 : static_cast<double>(f.cume[static_cast<size_t>(k)]) / static_cast<double>(pc) * 100.0;
    return pen == 0 ? "    " : FNMASK(pen, "##.#");
}

std::string usage_comp(const Usage& u, int s, int k, bool cume)
{
    const UsageFig& f = fig(u, s);
    if (f.base < 10)
        return "   *";
    const std::array<float, 4>& v = cume ? f.cume : f.aqh;
    const double comp = v[0] == 0 ? 0.0 : static_cast<double>(v[static_cast<size_t>(k)]) / static_cast<double>(v[0]) * 100.0;
    // From 99.95 on, rounding to one decimal would give 100.0, which does not fit the four places.
    if (comp >= 99.95)
        return " 100";
    return comp == 0 ? "    " : FNMASK(comp, "##.#");
}

std::string usage_part(const Usage& u, int s)
{
    const UsageFig& f = fig(u, s);
    std::string t = "    " + FNMASK(f.aqh[0], "####") + "     " + FNMASK(f.cume[0], "#####") + "   ";
    // Each class takes 15 columns, 5 + 3 + 3 + 4, the step at which the headings place the labels.
    for (int k = 1; k <= 3; ++k)
        t += "     " + usage_index(u, s, k) + "   " + usage_pen(u, s, k);
    return t;
}

// Each class takes 10 columns. The cume block starts 33 after the AQH block, 30 plus the gap of 3,
// which matches screen headings at columns 14 and 47.
std::string comp_part(const Usage& u, int s)
{
    std::string t;
    for (int k = 1; k <= 3; ++k)
        t += "      " + usage_comp(u, s, k, false);
    t += "   ";
    for (int k = 1; k <= 3; ++k)
        t += "      " + usage_comp(u, s, k, true);
    return t;
}
