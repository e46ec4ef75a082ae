// Audiences differ along every record, station and cell, and a survey's
// figures keep the relations a real one has: a cume at least the
// average quarter-hour audience of its daypart, the week's cume (record 37)
// at least every other cume, block 0 the market's total.
#include "tools/sampledata/surveys.h"

#include <algorithm>
#include <cctype>

#include "formats/combofile.h"
#include "tools/sampledata/hostfs.h"

namespace {

constexpr int kRecords = 128;

// The order matters: most surveys take a first part of this list, and a station's place in it
// feeds its figures. KIII-FM stands last, so the book that lacks it leaves the other places as
// they were. figure also knows some of these stations by their call letters.
const std::vector<std::string> kCalls = {
    "WXYZ",  "WXYZ-FM", "ABCD",  "EFGH-FM", "WQQQ-AF", "KAAA",    "KBBB-FM", "WCCC",
    "WDDD-FM", "KEEE",  "WFFF",  "KGGG-FM", "WHHH",    "KIII-FM",
};

// n must not exceed the length of kCalls.
std::vector<std::string> first(size_t n) { return {kCalls.begin(), kCalls.begin() + static_cast<long>(n)}; }

std::vector<std::string> without(std::vector<std::string> v, const std::string& call)
{
    v.erase(std::remove(v.begin(), v.end(), call), v.end());
    return v;
}

// The 14 known stations, then made-up ones up to 72. Number 14 becomes WOA4-FM and number 15 KPA5.
// The second and third letters together encode n, so no two are alike, and the digit in fourth
// place keeps them apart from kCalls.
std::vector<std::string> big_list()
{
    std::vector<std::string> v = first(kCalls.size());
    for (int n = static_cast<int>(v.size()); n < 72; ++n)
        v.push_back((n % 2 ? "K" : "W") + std::string(1, static_cast<char>('A' + n % 26)) +
                    std::string(1, static_cast<char>('A' + (n / 26) % 26)) + std::to_string(n % 10) +
                    (n % 3 ? "-FM" : ""));
    return v;
}

// Records 37 and 115 upwards count as cumes here too, so figure must test for them before it asks
// this.
bool is_cume(int r) { return (r >= 25 && r <= 46) || (r >= 50 && r <= 54) || r >= 115; }

// A station's strength in a cell, 1..23, by its name: the qualitative and
// county files scale their figures by it.
int strength(const std::string& call, int cell)
{
    unsigned h = 0;
    for (char c : call)
        h = h * 31 + static_cast<unsigned char>(c);
    // WXYZ hashes to a number that leaves 10 when divided by 23, so cell 0 gives 11 and cell 1,
    // seven further on, gives 18.
    return 1 + static_cast<int>((h + static_cast<unsigned>(cell) * 7) % 23);
}

// 0..130: a step of one record, station or cell always changes it, as 131
// is prime and above the records, stations and cells a survey holds. A
// station's place is its block less one: every survey lists a first part of
// one list, so a station keeps its place, and its figures, from book to book.
int spread(int place, int record, int cell, int book)
{
    return (record + 7 * place + 11 * cell + 3 * book) % 131;
}

// The fixed cases come first and override the general formula. They must keep the relations
// between records: where a cume is forced to 0, the average records under it have to be 0 as well.
int figure(const std::string& call, int place, int record, int cell, int book)
{
    // The "-AF" station has no listeners of 12-17.
    if (call == "WQQQ-AF" && (cell == 0 || cell == 8))
        return 0;
    // Men 50-54 (universe 3750) of 6a-10a Monday-Friday: ratings of 3.04 and
    // 2.96, which one decimal shows alike.
    if (cell == 5 && record == 4 && (call == "EFGH-FM" || call == "KAAA"))
        return call == "EFGH-FM" ? 114 : 111;
    // A group cume of 0 for one cell of ABCD (Monday-Friday groups, and
    // their average quarter-hour records).
    if (call == "ABCD" && cell == 3 &&
        (record == 26 || record == 27 || record == 29 || record == 30 || record == 3 || record == 4 ||
         record == 6 || record == 7))
        return 0;
    // Average quarter-hours 20..154 without the close pair's 111..114, hour
    // cumes 160..290, daypart cumes 300..820, the week's cume above them all.
    const int v = spread(place, record, cell, book);
    if (record == 37)
        return 900 + v;
    if (record >= 115)
        return 160 + v;
    if (is_cume(record))
        return 300 + 4 * v;
    // The jump from 20 to 24 leaves the gap: a spread of 90 gives 110 and one of 91 gives 115.
    return 20 + v < 111 ? 20 + v : 24 + v;
}

}  // namespace

// Built on the first call and kept, so the reference stays good. sample_arb and sample_rtg read
// base by position: market in characters 1 to 3, season in 4 and 5, year in 6 and 7, and the kind
// of book in the eighth. A new entry needs all eight.
const std::vector<SampleSurvey>& sample_surveys()
{
    static const std::vector<SampleSurvey> all = {
        // DENVER, both services. Birch: five periods and a 2-book average.
        {"030WI89F", first(14), true},
        {"030SP89F", without(first(14), "KIII-FM"), true},   // lacking a station
        {"030SU89F", first(14), true},
        {"030FA88F", first(14), true},
        {"030FA89F", first(14), true},
        {"030FA89G", first(14), true},
        // Arbitron Metro, ADI (another list) and TSA of one period.
        {"030FA89M", first(12), false},
        {"030FA89A", first(13), false},
        {"030FA89T", first(12), false},
        // TULSA, Arbitron only: "M" and "1" books of one period.
        {"031SP89M", first(10), false},
        {"031SP891", first(10), false},
        // FRESNO, Birch only: 72 stations.
        {"032SP89F", big_list(), true},
    };
    return all;
}

// Cell 5 must stay at 3750, as the close pair of ratings in figure is worked out from it.
int sample_universe(int cell) { return 3000 + 150 * cell; }

ArbSurvey sample_arb(const SampleSurvey& s)
{
    static const char* const seasons[] = {"WINTER", "SPRING", "SUMMER", "FALL"};
    const std::string season = s.base.substr(3, 2);
    // Letters other than WI, SP and SU count as fall.
    const int si = season == "WI" ? 0 : season == "SP" ? 1 : season == "SU" ? 2 : 3;
    ArbSurvey a;
    a.first = static_cast<long>(s.calls.size()) + 1;
    a.market = s.base.rfind("030", 0) == 0 ? "DENVER" : s.base.rfind("031", 0) == 0 ? "TULSA" : "FRESNO";
    a.period = std::string(seasons[si]) + " 19" + s.base.substr(5, 2);
    const char letter = s.base[7];
    // F, G, M and 1 books all come out as METRO; 030FA89A gives DENVER, FALL 1989, ADI.
    a.area = letter == 'A' ? "ADI" : letter == 'T' ? "TSA" : "METRO";
    for (int c = 0; c < SURVEY_CELLS; ++c)
        a.universes[static_cast<size_t>(c)] = sample_universe(c);
    a.headings = {"STATION", "FORMAT", "CALL", "FREQ", "BAND", "CITY", "HOME"};
    // Only "-FM" in the call makes an FM station, so WQQQ-AF is listed as AM.
    for (const std::string& call : s.calls)
        a.stations.push_back({call, "", call.find("-FM") != std::string::npos ? "FM" : "AM", a.market, "H"});
    return a;
}

RtgFile sample_rtg(const SampleSurvey& s)
{
    const int n = static_cast<int>(s.calls.size());
    // The season letters and the last digit of the year give 0 to 4: FA89 adds up to 192, so 2,
    // and its F, M, A and T books show the same figures for a station. The average book takes 3
    // and so differs from them.
    const int book = s.base[7] == 'G' ? 3 : (s.base[3] + s.base[4] + s.base[6]) % 5;
    RtgFile f = rtg_make(n, kRecords);
    for (int r = 1; r <= kRecords; ++r)
        for (int c = 0; c < SURVEY_CELLS; ++c) {
            long total = 0;
            for (int b = 1; b <= n; ++b) {
                int v = figure(s.calls[static_cast<size_t>(b - 1)], b - 1, r, c, book);
                // A tie of the first two stations on record 14.
                if (r == 14 && b == 2)
                    v = figure(s.calls[0], 0, r, c, book);
                rtg_set(&f, r, b, c, static_cast<uint16_t>(v));
                // Added after the tie is made, so block 0 is the sum of what the other blocks
                // really hold.
                total += v;
            }
            // The cells are 16 bits wide. In the week's cume 72 stations of 900 to 1030 can add up
            // to more than 65535, which would wrap without the cap.
            rtg_set(&f, r, 0, c, static_cast<uint16_t>(std::min(total, 65535L)));
        }
    return f;
}

std::string sample_survey_markets()
{
    // Each line has 61 bytes: a space, two codes of three, two names padded to 26, and the line
    // end. A blank name marks a service without that market.
    auto line = [](const char* code, const char* file, const std::string& birch, const std::string& arb) {
        std::string b = birch, a = arb;
        b.resize(26, ' ');
        a.resize(26, ' ');
        return std::string(" ") + code + file + b + a + "\r\n";
    };
    return line("751", "030", "DENVER", "DENVER") + line("752", "031", "", "TULSA") +
           line("753", "032", "FRESNO", "");
}

// Formats go by place in the sorted list, so every fifth station has a blank one.
std::vector<ScnStation> sample_scn(const std::vector<std::string>& stations)
{
    static const char* const formats[] = {"ADULT CONTEMPORARY", "COUNTRY", "NEWS/TALK", "CLASSIC ROCK", ""};
    std::vector<std::string> calls = stations;
    std::sort(calls.begin(), calls.end());
    std::vector<ScnStation> out;
    for (size_t i = 0; i < calls.size(); ++i)
        out.push_back({calls[i], formats[i % 5]});
    return out;
}

std::vector<CcnCounty> sample_ccn()
{
    static const char* const names[] = {"DENVER", "ADAMS", "ARAPAHOE", "BOULDER", "DOUGLAS", "JEFFERSON", "BROOMFIELD",
                                        "ELBERT", "GILPIN", "CLEAR CREEK", "PARK", "WELD", "LARIMER"};
    static const char ethnic[] = {'B', 'S', 'A', ' '};
    std::vector<CcnCounty> out;
    for (int c = 0; c < 13; ++c)
        out.push_back({names[c], ethnic[c % 4], static_cast<float>(900 + 130 * c) + 0.5f});
    return out;
}

// One row per county, with a value for each station in the order of scn. WXYZ has strength 11 in
// county 0, which gives 11 * 3 + 0.25 = 33.25.
std::vector<std::vector<float>> sample_cty(const std::vector<ScnStation>& scn)
{
    std::vector<std::vector<float>> out;
    for (int c = 0; c < 13; ++c) {
        std::vector<float> county;
        for (const ScnStation& s : scn)
            county.push_back(static_cast<float>(strength(s.call, c) * (c + 3)) + 0.25f);
        out.push_back(county);
    }
    return out;
}

CtrFile sample_ctr(int scn_stations)
{
    CtrFile c;
    c.texts = {"DENVER", "BIRCH RADIO", "FALL 1989", "METRO"};
    c.stations = scn_stations;
    // These two must agree with the 13 counties of sample_ccn and sample_cty and the three
    // categories of sample_qcn.
    c.counties = 13;
    c.categories = 3;
    long all = 0, teens = 0, men = 0, women = 0;
    for (int cell = 0; cell < SURVEY_CELLS; ++cell) {
        all += sample_universe(cell);
        // Cells 0 and 8 are the 12-17s, the first cell of the men and of the women. The second
        // universe leaves them out, so it equals men and women together; the men's cells 1 to 7
        // make 25200.
        if (cell == 0 || cell == 8)
            teens += sample_universe(cell);
        else if (cell < 8)
            men += sample_universe(cell);
        else
            women += sample_universe(cell);
    }
    c.universes = {std::to_string(all), std::to_string(all - teens), std::to_string(men), std::to_string(women)};
    return c;
}

std::vector<QcnCategory> sample_qcn()
{
    QcnCategory income{"101", "HOUSEHOLD INCOME", {true, true, true, true}, {"UNDER25K", "25K-50K", "50K+"},
                       {"HOUSEHOLD INCOME UNDER $25,000", "$25,000 TO $49,999", "$50,000 AND OVER"}};
    QcnCategory education{"102", "EDUCATIONAL ATTAINMENT", {false, true, false, false}, {"ELEM", "HIGH SCH", "COLLEGE"},
                          {"ELEMENTARY", "HIGH SCHOOL", "COLLEGE"}};
    QcnCategory occupation{"103", "OCCUPATION", {false, false, false, false}, {"NILF", "COLLAR", "PROF"},
                           {"NOT IN LABOUR FORCE", "BLUE OR WHITE COLLAR", "PROFESSIONAL"}};
    return {income, education, occupation};
}

// One record for each station and category, placed by qdf_record, which counts from 1. Each holds
// four groups of seven values, and a group whose data flag is off in sample_qcn is not filled in.
std::vector<QdfRecord> sample_qdf(const std::vector<ScnStation>& scn)
{
    const std::vector<QcnCategory> qcn = sample_qcn();
    std::vector<QdfRecord> out(scn.size() * qcn.size());
    for (size_t i = 1; i <= scn.size(); ++i)
        for (size_t k = 1; k <= qcn.size(); ++k) {
            QdfRecord& r = out[static_cast<size_t>(qdf_record(static_cast<int>(i), static_cast<int>(qcn.size()),
                                                              static_cast<int>(k))) - 1];
            for (size_t g = 0; g < 4; ++g) {
                if (!qcn[k - 1].data[g])
                    continue;
                const float base = static_cast<float>(strength(scn[i - 1].call, static_cast<int>(g + k)) * 40);
                r[7 * g] = base;
                for (size_t c = 1; c <= 3; ++c) {
                    // Each run of three adds up to the group's first value: 240 splits into 40,
                    // 80, 120 and then 120, 80, 40.
                    r[7 * g + c] = base * static_cast<float>(c) / 6.0f;
                    r[7 * g + 3 + c] = base * static_cast<float>(4 - c) / 6.0f;
                }
            }
        }
    return out;
}

std::vector<WldRecord> sample_wld(const std::vector<ScnStation>& scn)
{
    const int n = static_cast<int>(scn.size());
    // Each of the 12 parts has room for one record more than there are stations; the loop fills
    // only those of stations 1 to n.
    std::vector<WldRecord> out(static_cast<size_t>(12 * (n + 1)));
    for (int q = 0; q < 12; ++q)
        for (int i = 1; i <= n; ++i) {
            WldRecord& r = out[static_cast<size_t>(wld_record(q, n, i) - 1)];
            // Three falling runs of five: strength 10 gives 30 to 34, 20 to 24 and 10 to 14.
            for (size_t k = 0; k < 15; ++k)
                r[k] = static_cast<float>(strength(scn[static_cast<size_t>(i - 1)].call, q) * (3 - static_cast<int>(k) / 5) +
                                          static_cast<int>(k % 5));
        }
    return out;
}

std::vector<EdfRecord> sample_edf(const std::vector<ScnStation>& scn)
{
    std::vector<EdfRecord> out;
    for (const ScnStation& s : scn)
        out.push_back({0, static_cast<int16_t>(strength(s.call, 1) * 30), static_cast<int16_t>(strength(s.call, 2) * 10)});
    return out;
}

// Twelve tables of n rows, one below the other: with 13 stations, table 2 and station 4 meet in
// row 30. The diagonal is 1000. The rest lies between 10 and 236 and follows mostly the column's
// station, so a pair can differ by direction.
DdfTable sample_ddf(const std::vector<ScnStation>& scn)
{
    const size_t n = scn.size();
    DdfTable out(12 * n, std::vector<int16_t>(n, 0));
    for (size_t g = 0; g < 12; ++g)
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                out[g * n + a][b] = a == b ? 1000
                                           : static_cast<int16_t>(10 * strength(scn[b].call, static_cast<int>(g)) +
                                                                  static_cast<int>(a % 7));
    return out;
}

// Stops at the first file that cannot be written; those written before it stay.
bool write_sample_surveys(const std::string& root)
{
    const std::string dir = root + "/variants/surveys/wdtdata/";
    if (!host_write(dir + "zrxnames.mkt", sample_survey_markets()))
        return false;
    for (const SampleSurvey& s : sample_surveys()) {
        std::string lower = s.base;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!host_write(dir + lower + ".arb", arb_text(sample_arb(s))) ||
            !host_write(dir + lower + ".rtg", sample_rtg(s).bytes))
            return false;
    }
    // 13 stations, one fewer than the surveys of these two books list, so a reader must match
    // stations by call letters and not by position.
    const std::vector<ScnStation> scn = sample_scn(without(first(14), "WQQQ-AF"));
    // The .cty is built with the survey's own count, not that of the .scn, so this must follow
    // first(14) in sample_surveys.
    const int survey_stations = 14;
    for (const char* book : {"030fa89f", "030su89f"}) {
        const std::string base = dir + book;
        if (!host_write(base + ".ctr", ctr_text(sample_ctr(static_cast<int>(scn.size())))) ||
            !host_write(base + ".scn", scn_bytes(scn)) || !host_write(base + ".ccn", ccn_bytes(sample_ccn())) ||
            !host_write(base + ".cty", cty_bytes(sample_cty(scn), survey_stations)) ||
            !host_write(base + ".edf", edf_bytes(sample_edf(scn))) || !host_write(base + ".qcn", qcn_bytes(sample_qcn())) ||
            !host_write(base + ".qdf", qdf_bytes(sample_qdf(scn))) ||
            !host_write(base + ".ddf", ddf_bytes(sample_ddf(scn), static_cast<int>(scn.size()))))
            return false;
    }
    // DENVER's combos; the last names a station no survey has.
    const std::vector<ComboEntry> combos = {
        {"WXYZ-AF", "WXYZ", "WXYZ-FM"}, {"ABCD+EF", "ABCD", "EFGH-FM"}, {"WNNN-AF", "WNNN", "WXYZ-FM"}};
    if (!host_write(dir + "030combo.wdt", combo_text(combos)))
        return false;
    // The same list as the 032SP89F survey, but sorted, so a station's position here is not its
    // block number.
    const std::vector<ScnStation> big = sample_scn(big_list());
    const std::string base = dir + "032sp89f";
    return host_write(dir + "030fa89f.wld", wld_bytes(sample_wld(scn))) &&
           host_write(base + ".ctr", ctr_text(sample_ctr(static_cast<int>(big.size())))) &&
           host_write(base + ".scn", scn_bytes(big)) && host_write(base + ".qcn", qcn_bytes(sample_qcn())) &&
           host_write(base + ".qdf", qdf_bytes(sample_qdf(big))) &&
           host_write(base + ".ddf", ddf_bytes(sample_ddf(big), static_cast<int>(big.size())));
}
