/*
 * Builds sample radio survey files for the header screens' tests under variants/header/wdtdata,
 * plus a defaults file that names a book not among them. One generator of call letters feeds the
 * surveys, the combos and the county files, so their stations agree. Writing stops with false at
 * the first file that fails.
 */
#include "tools/sampledata/headersample.h"

#include <cctype>
#include <utility>

#include "radio/shared/defhead.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/surveys.h"

std::vector<std::string> header_sample_calls(int n)
{
    std::vector<std::string> calls;
    // Odd numbers begin with K and even ones with W, and every third is an FM station: K001, W002,
    // K003-FM, W004, K005, W006-FM. The padding to three digits works for n up to 999, as 3 minus
    // a longer length would wrap around.
    for (int i = 1; i <= n; ++i) {
        std::string digits = std::to_string(i);
        digits.insert(0, 3 - digits.size(), '0');
        calls.push_back((i % 2 ? "K" : "W") + digits + (i % 3 ? "" : "-FM"));
    }
    return calls;
}

std::vector<ComboEntry> header_sample_combos()
{
    // ZZZZ is not among the generated calls, so the second combo has one unknown member. K003-FM
    // belongs to two combos.
    const std::vector<std::string> c = header_sample_calls(6);
    return {{"K001+W2", c[0], c[1]}, {"ZZZZ+K3", "ZZZZ", c[2]}, {"K3+W4", c[2], c[3]}, {"K5+W6", c[4], c[5]}};
}

bool write_header_samples(const std::string& root)
{
    const std::string dir = root + "/variants/header/wdtdata/";
    std::string modesto = " 754033MODESTO";
    // Pads the 14 characters to a fixed width of 59 before the line end.
    modesto.resize(59, ' ');
    if (!host_write(dir + "zrxnames.mkt", sample_survey_markets() + modesto + "\r\n") ||
        !host_write(dir + "033combo.wdt", combo_text(header_sample_combos())))
        return false;
    // The two surveys differ by one station, 80 against 79. File names stay in lower case while
    // the base inside the survey is put in upper case.
    for (const auto& [base, n] : {std::pair<const char*, int>{"033sp89f", 80}, {"033fa89f", 79}}) {
        SampleSurvey s{base, header_sample_calls(n), true};
        for (char& ch : s.base)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        ArbSurvey arb = sample_arb(s);
        arb.market = "MODESTO";
        if (!host_write(dir + base + ".arb", arb_text(arb)) ||
            !host_write(dir + base + ".rtg", sample_rtg(s).bytes))
            return false;
    }
    // County files of 033SP89F naming 51 counties, one more than a schedule takes.
    {
        const std::vector<ScnStation> scn = sample_scn(header_sample_calls(80));
        CtrFile ctr = sample_ctr(static_cast<int>(scn.size()));
        ctr.texts[0] = "MODESTO";
        ctr.counties = 51;
        // Numbered counties fill the list up to 51, the count given in the .ctr file. The cumes
        // below need the same 51 rows, each with one value per station.
        std::vector<CcnCounty> counties = sample_ccn();
        while (counties.size() < 51)
            counties.push_back({"COUNTY " + std::to_string(counties.size() + 1), ' ', 1000.5f});
        std::vector<std::vector<float>> cumes(51, std::vector<float>(scn.size(), 10.25f));
        const std::string base = dir + "033sp89f";
        if (!host_write(base + ".ctr", ctr_text(ctr)) || !host_write(base + ".scn", scn_bytes(scn)) ||
            !host_write(base + ".ccn", ccn_bytes(counties)) ||
            !host_write(base + ".cty", cty_bytes(cumes, static_cast<int>(scn.size()))))
            return false;
    }
    // Defaults of a book no longer installed.
    BuyCommon b;
    b.service = "Birch   ";
    b.market_name = "DENVER";
    b.market_number = 751;
    b.book = "WINTER 1988";
    b.file_base = "030WI88F";
    // The second and third values are day and month, as the flight text shows. January 2 to
    // February 26 is 56 days, which makes the 8 weeks.
    b.flight_start = {0, 2, 1, 89};
    b.flight_end = {0, 26, 2, 89};
    b.flight_text = "01/02/89-02/26/89";
    b.n_weeks = 8;
    b.statistics = {0, 1, 0, 0, 0, 0, 0};
    b.primary_area = 1;
    b.demo_names[1] = "Adults 25-54 ";
    b.demo_cells(0, 0) = 1;
    for (int c : {2, 3, 4, 5, 10, 11, 12, 13})
        b.demo_cells(1, c) = 1;
    b.agency = "GONE AGENCY";
    return host_write(dir + "defheadc.fil", defhead_encode(b));
}
