// Radio data as the loader leaves it in \wdtdata\, under variants/radio/ for
// tests to copy in: the radio market list, surveys of both services (control
// file .arb and ratings .rtg) and Birch qualitative data (.ctr with the
// county, station and qualitative files of its survey) in wdtdata/, and
// beside it control files that are damaged or carry an odd letter.
#include "tools/sampledata/radiodata.h"

#include <cstdio>
#include <string>
#include <vector>

#include "formats/radiosurvey.h"
#include "tools/sampledata/hostfs.h"

namespace {

struct RadioMarket {
    int code;
    const char* file_code;   // begins the names of the market's survey files
    const char* birch;       // "" when Birch has no survey of the market
    const char* arb;
};

const RadioMarket markets[] = {
    {105, "013", "ATLANTA", "ATLANTA"},
    {217, "047", "BOSTON", "BOSTON"},
    {212, "061", "", "CHARLOTTE"},        // ARB only
    {330, "072", "RALEIGH-DURHAM", ""},   // Birch only
};

const char* const stations[] = {"WAAA-FM", "WBBB-AM", "WCCC-FM"};
constexpr int STATION_COUNT = 3;
constexpr int RATING_RECORDS = 128;

const RadioSurvey surveys[] = {
    {"013wi89f", "ATLANTA", "WINTER 1989", "Metro"},
    {"013wi89g", "ATLANTA", "WINTER 1989", "Metro"},
    {"047sp89f", "BOSTON", "SPRING 1989", "Metro"},
    {"072fa88f", "RALEIGH-DURHAM", "FALL 1988", "Metro"},
    {"013wi89m", "ATLANTA", "WINTER 1989", "Metro"},
    {"013wi89a", "ATLANTA", "WINTER 1989", "ADI"},
    {"061su89n", "CHARLOTTE", "SUMMER 1989", "Metro"},
    {"013wi895", "ATLANTA", "WINTER 1989", "Metro"},   // a letter of neither service
};

const RadioSurvey qualitative[] = {
    {"013wi89f", "ATLANTA", "WINTER 1989", "Metro"},
    {"047sp89f", "BOSTON", "SPRING 1989", "Metro"},
};

std::string pad(const std::string& s, size_t n) {
    std::string out = s.substr(0, n);
    out.resize(n, ' ');
    return out;
}

std::string market_list() {
    std::string text;
    for (const RadioMarket& m : markets) {
        char code[8];
        std::snprintf(code, sizeof code, "%03d", m.code);
        text += " " + std::string(code) + m.file_code + pad(m.birch, 26) + pad(m.arb, 26) + "\r\n";
    }
    return text;
}

std::string q(const std::string& s) { return "\"" + s + "\""; }

// The ratings of a survey: 16 cells a station, the market total left 0.
std::vector<uint8_t> ratings(int seed) {
    RtgFile f = rtg_make(STATION_COUNT, RATING_RECORDS);
    for (int r = 0; r < RATING_RECORDS; ++r)
        for (int s = 1; s <= STATION_COUNT; ++s)
            for (int c = 0; c < SURVEY_CELLS; ++c)
                rtg_set(&f, r + 1, s, c, static_cast<uint16_t>((seed * 7 + r * 11 + s * 37 + c * 5) % 500 + 10));
    return f.bytes;
}

// Station control records: call letters, three unused, the format text.
std::vector<uint8_t> station_control() {
    static const char* const formats[] = {"ADULT CONTEMPORARY", "NEWS/TALK", "COUNTRY"};
    std::string text;
    for (int s = 0; s < STATION_COUNT; ++s)
        text += pad(stations[s], 7) + "   " + pad(formats[s], 24) + std::string(66, ' ');
    return std::vector<uint8_t>(text.begin(), text.end());
}

// County control records: the county name at 6, the rest blank, the universe
// left 0.
std::vector<uint8_t> county_control() {
    static const char* const counties[] = {"FULTON", "DE KALB"};
    std::vector<uint8_t> bytes;
    for (const char* c : counties) {
        std::string rec = std::string(6, ' ') + pad(c, 21) + std::string(73, ' ');
        bytes.insert(bytes.end(), rec.begin(), rec.end());
        bytes.insert(bytes.end(), 36, 0);
    }
    return bytes;
}

bool write_survey(const std::string& dir, const RadioSurvey& s, int seed) {
    std::vector<uint8_t> rtg = ratings(seed);
    return host_write(dir + s.base + ".arb", radio_control_text(s)) && host_write(dir + s.base + ".rtg", rtg);
}

bool write_qualitative(const std::string& dir, const RadioSurvey& s, bool full) {
    std::string base = dir + s.base;
    if (!host_write(base + ".ctr", qualitative_control_text(s)) || !host_write(base + ".scn", station_control()) ||
        !host_write(base + ".ccn", county_control()) ||
        !host_write(base + ".cty", std::vector<uint8_t>(2 * 16 * (STATION_COUNT + 1), 0)))
        return false;
    if (!full) return true;
    for (const char* ext : {".qcn", ".qdf", ".wld", ".edf"})
        if (!host_write(base + ext, std::string())) return false;
    return true;
}

}  // namespace

std::string radio_control_text(const RadioSurvey& s) {
    ArbSurvey a;
    a.first = STATION_COUNT + 1;
    a.market = s.market;
    a.period = s.survey;
    a.area = s.geography;
    for (int c = 0; c < SURVEY_CELLS; ++c) a.universes[static_cast<size_t>(c)] = 1200 + 37 * c;
    a.headings = {"STATION", "FORMAT", "CALL", "FREQ", "BAND", "CITY", "HOME"};
    for (const char* st : stations) a.stations.push_back({st, "", "", s.market, "H"});
    return arb_text(a);
}

std::string qualitative_control_text(const RadioSurvey& s) {
    std::string text = q(s.market) + "\r\n" + q("BIRCH QUALITATIVE") + "\r\n" + q(s.survey) + "\r\n" + q(s.geography) + "\r\n";
    text += std::to_string(STATION_COUNT) + ",2,4\r\n";
    text += q("24500") + "," + q("18800") + "," + q("9000") + "," + q("9800") + "\r\n";
    return text;
}

bool write_radio_data(const std::string& root) {
    std::string var = root + "/variants/radio/";
    std::string dir = var + "wdtdata/";
    if (!host_write(dir + "zrxnames.mkt", market_list())) return false;
    int seed = 0;
    for (const RadioSurvey& s : surveys)
        if (!write_survey(dir, s, ++seed)) return false;
    for (size_t i = 0; i < sizeof qualitative / sizeof qualitative[0]; ++i)
        if (!write_qualitative(dir, qualitative[i], i == 0)) return false;

    // A survey whose market line has no quotes, a qualitative file with a
    // letter outside the book table, and an empty market list.
    RadioSurvey odd = {"099wi89k", "PEORIA", "WINTER 1989", "Metro"};
    std::string damaged = radio_control_text({"099wi89f", "PEORIA", "WINTER 1989", "Metro"});
    damaged.replace(damaged.find("\"PEORIA\""), 8, "PEORIA");
    return host_write(var + "099wi89f.arb", damaged) && host_write(var + "099wi89f.rtg", ratings(99)) &&
           host_write(var + "099wi89k.ctr", qualitative_control_text(odd)) && host_write(var + "zrxnames-empty.mkt", std::string());
}
