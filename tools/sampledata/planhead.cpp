/*
 * Writes a radio data folder with four markets: LAKEVIEW without a survey, RIVERTON with seven,
 * ELMWOOD with one and BIGTOWN with two large ones. The market list goes first, then
 * write_survey() makes an .arb and an .rtg for each survey from a list of calls and a function
 * that gives each station its figure. The first failed write ends the run, leaving the files
 * before it in place.
 */
#include "tools/sampledata/planhead.h"

#include "formats/combofile.h"
#include "formats/countyfiles.h"
#include "formats/radiosurvey.h"
#include "tools/sampledata/headersample.h"
#include "tools/sampledata/hostfs.h"

namespace {

// write_survey() puts its figures at number 14, so this cannot go below 14.
constexpr int kRecords = 14;

std::string period(const std::string& base)
{
    // Takes the season from the two letters after the market number and the year from the next two
    // digits: 040SP88M gives "SPRING 1988". Letters other than WI, SP and SU count as FALL.
    const std::string s = base.substr(3, 2);
    const char* season = s == "WI" ? "WINTER" : s == "SP" ? "SPRING" : s == "SU" ? "SUMMER" : "FALL";
    return std::string(season) + " 19" + base.substr(5, 2);
}

std::string market_line(const char* number, const char* code, std::string birch, std::string arb)
{
    // The names fill fixed columns of 26, so a longer one is cut and an empty one leaves blanks.
    birch.resize(26, ' ');
    arb.resize(26, ' ');
    return std::string(" ") + number + code + birch + arb + "\r\n";
}

bool write_survey(const std::string& dir, const std::string& base, const std::string& market,
                  const std::vector<std::string>& calls, long universe, int (*figure)(const std::string&, int))
{
    ArbSurvey a;
    a.first = static_cast<long>(calls.size()) + 1;
    a.market = market;
    a.period = period(base);
    a.area = "METRO";
    a.universes.fill(universe);
    a.headings = {"STATION", "FORMAT", "CALL", "FREQ", "BAND", "CITY", "HOME"};
    // The band comes from the call alone: KEEE-FM is FM, while KCCC-AF, without "-FM", is AM.
    for (const std::string& call : calls)
        a.stations.push_back({call, "", call.find("-FM") != std::string::npos ? "FM" : "AM", market, "H"});
    RtgFile f = rtg_make(static_cast<int>(calls.size()), kRecords);
    // Stations count from 1 in the .rtg and from 0 in calls. Every cell of a station gets the same
    // figure.
    for (size_t s = 1; s <= calls.size(); ++s)
        for (int c = 0; c < SURVEY_CELLS; ++c)
            rtg_set(&f, 14, static_cast<int>(s), c, static_cast<uint16_t>(figure(calls[s - 1], static_cast<int>(s))));
    // Only the file name is put in lower case; period() needs the capitals of base.
    std::string lower = base;
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return host_write(dir + lower + ".arb", arb_text(a)) && host_write(dir + lower + ".rtg", f.bytes);
}

int riverton_figure(const std::string& call, int) { return riverton_audience(call); }
// Falls by one with each place, from 199 for station 1 to 100 for station 100, so no two stations
// tie.
int bigtown_figure(const std::string&, int s) { return 200 - s; }

}  // namespace

// WOLD is in the Fall 87 list alone, as a station gone from the later surveys.
std::vector<std::string> riverton_calls(bool fall87)
{
    std::vector<std::string> calls = {"KAAA", "WBBB", "KCCC-AF", "WDDD", "KEEE-FM", "WFFF", "WGGG"};
    if (fall87)
        calls.push_back("WOLD");
    return calls;
}

// WDDD and KEEE-FM tie at 7. A call missing from the table gets 0, so a new call in
// riverton_calls() needs an entry here.
int riverton_audience(const std::string& call)
{
    static const std::vector<std::pair<std::string, int>> figures = {
        {"KAAA", 5}, {"WBBB", 9}, {"KCCC-AF", 20}, {"WDDD", 7}, {"KEEE-FM", 7}, {"WFFF", 3}, {"WGGG", 4}, {"WOLD", 6}};
    for (const auto& [c, v] : figures)
        if (c == call)
            return v;
    return 0;
}

bool write_planhead_samples(const std::string& root)
{
    const std::string dir = root + "/variants/planhead/wdtdata/";
    if (!host_write(dir + "zrxnames.mkt", market_line("760", "033", "", "LAKEVIEW") +
                                              market_line("761", "040", "", "RIVERTON") +
                                              market_line("762", "041", "ELMWOOD", "") +
                                              market_line("763", "042", "BIGTOWN", "")))
        return false;
    // 040FA88N gets the same contents as 040FA88M; just the last letter of the name differs.
    for (const char* base : {"040FA87M", "040SP88M", "040FA88M", "040WI89M", "040SP89M", "040SU89M", "040FA88N"}) {
        const bool fall87 = std::string(base) == "040FA87M";
        if (!write_survey(dir, base, "RIVERTON", riverton_calls(fall87), fall87 ? 900 : 1000, riverton_figure))
            return false;
    }
    std::vector<ScnStation> scn;
    // WGGG stays in this survey's .arb and .rtg but not in its .scn, and the .ctr counts the six
    // stations left.
    for (const std::string& call : riverton_calls(false))
        if (call != "WGGG")
            scn.push_back({call, "FORMAT OF " + call});
    CtrFile ctr;
    ctr.texts = {"RIVERTON", "ARBITRON RADIO", "SPRING 1988", "METRO"};
    ctr.stations = static_cast<long>(scn.size());
    ctr.universes = {"14000", "14000", "7000", "7000"};
    if (!host_write(dir + "040sp88m.ctr", ctr_text(ctr)) || !host_write(dir + "040sp88m.scn", scn_bytes(scn)) ||
        !host_write(dir + "040combo.wdt", combo_text({{"KAAA/WBBB", "KAAA", "WBBB"}, {"WOLD/KAAA", "WOLD", "KAAA"}})))
        return false;
    // riverton_figure() knows none of these calls, so all of ELMWOOD's figures are 0.
    if (!write_survey(dir, "041FA88F", "ELMWOOD", {"KELM", "WELM-FM", "KOAK"}, 500, riverton_figure))
        return false;
    if (!write_survey(dir, "042SP89F", "BIGTOWN", header_sample_calls(100), 2000, bigtown_figure) ||
        !write_survey(dir, "042FA89F", "BIGTOWN", header_sample_calls(98), 2000, bigtown_figure))
        return false;
    // The combo names count places from 1 and c from 0, so K5+W6 joins c[4] and c[5].
    const std::vector<std::string> c = header_sample_calls(8);
    return host_write(dir + "042combo.wdt", combo_text({{"K001+W2", c[0], c[1]},
                                                        {"ZZZZ+K3", "ZZZZ", c[2]},
                                                        {"K5+W6", c[4], c[5]},
                                                        {"K7+W8", c[6], c[7]}}));
}
