// The sample PC's radio surveys read back through the survey readers, with
// the relations their figures are made to keep.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/combofile.h"
#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "formats/radiosurvey.h"
#include "tests/support/machine.h"

namespace {

// Checks the sample survey files by reading them with the format readers and testing how their
// figures relate, within one file and between files of the same book. The fixture points drive L:
// at the surveys folder before each test, and the table of expected surveys drives the two tests
// that go through all the books. Station counts link the files: a count taken from one file is
// passed to the reader of the next, so the order of reads inside a test matters. Other tests hand
// readers a wrong count or the wrong kind of file and expect an error code.
struct Expected {
    const char* base;
    int stations;
    const char* area;
};

// The station count and area must match the .ARB file of each book. The counts differ on purpose
// of the tests below: 72 stations pass a limit of 80 but not one of 64.
const Expected kSurveys[] = {
    {"030WI89F", 14, "METRO"}, {"030SP89F", 13, "METRO"}, {"030SU89F", 14, "METRO"}, {"030FA88F", 14, "METRO"},
    {"030FA89F", 14, "METRO"}, {"030FA89G", 14, "METRO"}, {"030FA89M", 12, "METRO"}, {"030FA89A", 13, "ADI"},
    {"030FA89T", 12, "TSA"},   {"031SP89M", 10, "METRO"}, {"031SP891", 10, "METRO"}, {"032SP89F", 72, "METRO"},
};

class SampleSurveys : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        // The readers open L: paths, so this mapping has to be in place before the first read.
        ASSERT_TRUE(machine_enter(m, "C:\\", {"KVR_DRIVE_L=" + m.root + "/variants/surveys/wdtdata"}));
    }
};

TEST_F(SampleSurveys, EverySurveyReadsBackAndKeepsItsRelations)
{
    int zeros = 0;
    for (const Expected& e : kSurveys) {
        const std::string base = std::string("L:\\") + e.base;
        ArbSurvey a;
        // The survey is read first because the rating file is read with its station count.
        ASSERT_EQ(arb_read((base + ".ARB").c_str(), 80, &a), 0) << e.base;
        EXPECT_EQ(a.station_count(), e.stations) << e.base;
        EXPECT_EQ(a.area, e.area) << e.base;
        RtgFile f;
        ASSERT_EQ(rtg_read((base + ".RTG").c_str(), a.station_count(), &f), 0) << e.base;
        // Records up to 128 are fetched below without a further check, so a shorter file has to
        // stop the test here.
        ASSERT_EQ(f.records, 128) << e.base;
        for (int b = 1; b <= f.stations; ++b)
            for (int c = 0; c < 16; ++c) {
                // Blocks count from 1 for the stations and block 0 is the total; cells run from 0
                // to 15.
                auto at = [&](int r) { return rtg_cell(rtg_record(f, r), b, c); };
                // Each record from 25 to 46 is held against an earlier one and may not be lower.
                // Record 25 goes with 2 and 42 with 19; from 43 on the distance is 22, so 43 goes
                // with 21 and 46 with 24. Record 38 has no partner in this scheme.
                for (int v = 25; v <= 46; ++v) {
                    if (v == 38)
                        continue;
                    EXPECT_GE(at(v), at(v <= 42 ? v - 23 : v - 22)) << e.base << " " << b << " " << v;
                    EXPECT_GE(at(37), at(v)) << e.base << " " << b << " " << v;
                }
                // Record 37 is the highest of the group, as checked above, so keeping it within
                // the cell's universe bounds the others as well.
                EXPECT_LE(at(37), a.universes[static_cast<size_t>(c)]);
                // Counts the empty cells of record 27 over all surveys; the check after the loop
                // wants at least one somewhere, not one per book.
                zeros += at(27) == 0;
            }
        for (int r = 1; r <= 128; ++r)
            for (int c = 0; c < 16; ++c) {
                // The sum is kept in a long because the stored total stops at 65535: stations
                // adding up to 70000 must show 65535 in block 0.
                long total = 0;
                for (int b = 1; b <= f.stations; ++b)
                    total += rtg_cell(rtg_record(f, r), b, c);
                EXPECT_EQ(rtg_cell(rtg_record(f, r), 0, c), total > 65535 ? 65535 : total) << e.base << " " << r;
                // a tie of the first two stations on record 14
                if (r == 14) {
                    EXPECT_EQ(rtg_cell(rtg_record(f, r), 1, c), rtg_cell(rtg_record(f, r), 2, c));
                }
            }
        // ABCD and WQQQ-AF carry zeros where listeners are none
        if (a.station_count() >= 5) {
            // The station list counts from 0 and the blocks from 1, so stations[4] is block 5 in
            // the next check.
            EXPECT_EQ(a.stations[4][0], "WQQQ-AF");
            EXPECT_EQ(rtg_cell(rtg_record(f, 60), 5, 0), 0);
            EXPECT_EQ(rtg_cell(rtg_record(f, 27), 3, 3), 0);
            EXPECT_GT(rtg_cell(rtg_record(f, 60), 3, 3), 0);   // the hour has listeners
        }
    }
    EXPECT_GT(zeros, 0);
    // The station the spring book lacks.
    ArbSurvey spring, winter;
    ASSERT_EQ(arb_read("L:\\030SP89F.ARB", 80, &spring), 0);
    ASSERT_EQ(arb_read("L:\\030WI89F.ARB", 80, &winter), 0);
    EXPECT_EQ(winter.stations.back()[0], "KIII-FM");
    // The winter book has 14 stations and the spring book 13; the one that drops out is the last
    // of the winter list.
    for (const auto& s : spring.stations)
        EXPECT_NE(s[0], "KIII-FM");
    EXPECT_EQ(winter.stations[0][0], "WXYZ");
    EXPECT_EQ(winter.stations[1][0], "WXYZ-FM");
    ArbSurvey adi, metro;
    ASSERT_EQ(arb_read("L:\\030FA89A.ARB", 80, &adi), 0);
    ASSERT_EQ(arb_read("L:\\030FA89M.ARB", 80, &metro), 0);
    EXPECT_NE(adi.stations.size(), metro.stations.size());
}

// The figures of a rating file that repeat along one station's records, one
// record's stations or one station's cells, leaving out the zeros and the
// second station of the tie on record 14.
std::vector<std::string> repeats(const RtgFile& f)
{
    // One entry for each repeat, naming its place; an empty list means that the file passes.
    std::vector<std::string> out;
    // Indexed by the figure itself, so it needs a place for each value from 0 to 65535. Lines are
    // numbered from 1, which leaves 0 to mean not met yet.
    std::vector<int> seen(65536, 0);   // the last line that held the figure
    int lines = 0;
    // One line of figures: point(z) gives record, block and cell as z runs.
    auto line = [&](auto point, int from, int to) {
        ++lines;
        for (int z = from; z <= to; ++z) {
            const auto [r, b, c] = point(z);
            const int v = rtg_cell(rtg_record(f, r), b, c);
            // Zeros may repeat freely. Block 2 of record 14 equals block 1 by design and would be
            // reported in the run over stations.
            if (v == 0 || (r == 14 && b == 2))
                continue;
            if (std::exchange(seen[static_cast<size_t>(v)], lines) == lines)
                out.push_back("record " + std::to_string(r) + " block " + std::to_string(b) + " cell " + std::to_string(c));
        }
    };
    // Three directions follow: along the records, along the stations and along the cells. A file
    // of 14 stations gives 14 * 16 + 128 * 16 + 128 * 14 = 4064 lines. The station runs start at
    // block 1, which keeps the totals out.
    for (int b = 1; b <= f.stations; ++b)
        for (int c = 0; c < 16; ++c)
            line([&](int r) { return std::array<int, 3>{r, b, c}; }, 1, f.records);
    for (int r = 1; r <= f.records; ++r)
        for (int c = 0; c < 16; ++c)
            line([&](int b) { return std::array<int, 3>{r, b, c}; }, 1, f.stations);
    for (int r = 1; r <= f.records; ++r)
        for (int b = 1; b <= f.stations; ++b)
            line([&](int c) { return std::array<int, 3>{r, b, c}; }, 0, 15);
    return out;
}

TEST_F(SampleSurveys, FiguresDifferAlongEveryRecordStationAndCell)
{
    struct Book {
        const char* variant;
        const char* base;
    };
    std::vector<Book> books;
    for (const Expected& e : kSurveys)
        books.push_back({"surveys", e.base});
    books.push_back({"header", "033SP89F"});   // 80 stations
    books.push_back({"header", "033FA89F"});
    for (const Book& k : books) {
        // The books lie in two variant folders, so L: is mapped anew for each one before its files
        // are opened.
        ASSERT_TRUE(machine_enter(m, "C:\\", {"KVR_DRIVE_L=" + m.root + "/variants/" + k.variant + "/wdtdata"}));
        const std::string base = std::string("L:\\") + k.base;
        ArbSurvey a;
        ASSERT_EQ(arb_read((base + ".ARB").c_str(), 80, &a), 0) << k.base;
        RtgFile f;
        ASSERT_EQ(rtg_read((base + ".RTG").c_str(), a.station_count(), &f), 0) << k.base;
        // repeats() passes over the tie on record 14, which is why the tie is checked by itself at
        // the end of the loop.
        const std::vector<std::string> same = repeats(f);
        EXPECT_TRUE(same.empty()) << k.base << ": " << same.size() << " repeats, the first at "
                                 << (same.empty() ? "" : same.front());
        // the deliberate ones are there
        EXPECT_EQ(rtg_cell(rtg_record(f, 14), 1, 7), rtg_cell(rtg_record(f, 14), 2, 7)) << k.base;
    }
}

TEST_F(SampleSurveys, TheMarketListHoldsBothServicesOneEachAndTheReadersTakeTheBigSurvey)
{
    // Opened by its host path and in binary, so a carriage return would stay at the end of a line.
    std::ifstream in(m.root + "/variants/surveys/wdtdata/zrxnames.mkt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The lambdas index the three lines directly, so the count has to be right before they run.
    ASSERT_EQ(lines.size(), 3u);
    // One service's name takes columns 7 to 32 and the other's columns 33 to 58, counted from 0. A
    // field of blanks means that the service has no survey for the market.
    auto birch = [&](int i) { return lines[static_cast<size_t>(i)].substr(7, 26).find_first_not_of(' ') != std::string::npos; };
    auto arb = [&](int i) { return lines[static_cast<size_t>(i)].substr(33, 26).find_first_not_of(' ') != std::string::npos; };
    EXPECT_TRUE(birch(0) && arb(0));
    EXPECT_TRUE(!birch(1) && arb(1));
    EXPECT_TRUE(birch(2) && !arb(2));
    ArbSurvey big;
    EXPECT_EQ(arb_read("L:\\032SP89F.ARB", 80, &big), 0);
    EXPECT_EQ(big.station_count(), 72);
    // The second argument is the most stations the caller can take: 72 fit into 80 and are refused
    // at 64.
    EXPECT_EQ(arb_read("L:\\032SP89F.ARB", 64, &big), SURVEY_TOOMANY);
}

TEST_F(SampleSurveys, TheCountyAndStationFilesOfTheBirchBookReadBack)
{
    CtrFile ctr;
    ASSERT_EQ(ctr_read("L:\\030FA89F.CTR", &ctr), 0);
    std::vector<ScnStation> scn;
    ASSERT_EQ(scn_read("L:\\030FA89F.SCN", &scn), 0);
    std::vector<CcnCounty> ccn;
    ASSERT_EQ(ccn_read("L:\\030FA89F.CCN", &ccn), 0);
    ArbSurvey arb;
    ASSERT_EQ(arb_read("L:\\030FA89F.ARB", 80, &arb), 0);
    std::vector<std::vector<float>> cty;
    // The county file is read for a given number of stations, here the 14 of the survey and not
    // the count of the station file, which is one less.
    ASSERT_EQ(cty_read("L:\\030FA89F.CTY", arb.station_count(), &cty), 0);
    EXPECT_EQ(ctr.stations, static_cast<long>(scn.size()));
    EXPECT_EQ(ctr.counties, 13);
    EXPECT_EQ(ccn.size(), 13u);
    EXPECT_EQ(cty.size(), 13u);
    EXPECT_EQ(ctr.categories, 3);
    long all = 0;
    for (long u : arb.universes)
        all += u;
    // The control file keeps the universe as text, so the sum of the survey's cells is compared as
    // a plain decimal without padding.
    EXPECT_EQ(ctr.universes[0], std::to_string(all));
    // the station files in ascending call letters, one survey station missing
    EXPECT_EQ(scn.size() + 1, arb.stations.size());
    // The comparison is strict, so two equal call letters fail as well as a wrong order.
    for (size_t i = 1; i < scn.size(); ++i)
        EXPECT_LT(scn[i - 1].call, scn[i].call);
    for (const ScnStation& s : scn)
        EXPECT_NE(s.call, "WQQQ-AF");
    std::string types;
    for (const CcnCounty& c : ccn) {
        types += c.ethnic;
        EXPECT_GT(c.universe, 0);
        EXPECT_FALSE(c.name.empty());
    }
    // Each of the four marks, the blank included, has to occur in at least one county; their order
    // is free.
    for (char t : {'B', 'S', 'A', ' '})
        EXPECT_NE(types.find(t), std::string::npos) << t;
    // Rows count from 0, so row 12 is the last of the 13 counties.
    EXPECT_GT(cty[12][0], 0);
    // a county file of another station count is refused
    EXPECT_EQ(cty_read("L:\\030FA89F.CTY", 13, &cty), SURVEY_DAMAGED);
    EXPECT_EQ(scn_read("L:\\030FA89F.CCN", &scn), SURVEY_DAMAGED);   // 136-byte records
}

TEST_F(SampleSurveys, TheQualitativeFilesReadBackAndOneBookLacksItsLocationFile)
{
    CtrFile ctr;
    ASSERT_EQ(ctr_read("L:\\030FA89F.CTR", &ctr), 0);
    // Both counts come from the control file and serve below to find records in the qualitative
    // and location files.
    const int n = static_cast<int>(ctr.stations), q = static_cast<int>(ctr.categories);
    std::vector<QcnCategory> qcn;
    ASSERT_EQ(qcn_read("L:\\030FA89F.QCN", &qcn), 0);
    ASSERT_EQ(static_cast<int>(qcn.size()), q);
    EXPECT_EQ(qcn[0].name, "HOUSEHOLD INCOME");
    EXPECT_EQ(qcn[1].name, "EDUCATIONAL ATTAINMENT");
    EXPECT_EQ(qcn[2].name, "OCCUPATION");
    EXPECT_EQ(qcn[0].data, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(qcn[1].data, (std::array<bool, 4>{false, true, false, false}));   // adults only
    EXPECT_EQ(qcn[2].data, (std::array<bool, 4>{false, false, false, false}));  // empty
    std::vector<QdfRecord> qdf;
    ASSERT_EQ(qdf_read("L:\\030FA89F.QDF", &qdf), 0);
    ASSERT_EQ(static_cast<int>(qdf.size()), n * q);
    // qdf_record() counts records from 1, hence the - 1 for the vector. This is station 2 and
    // category 2, the one with adult figures alone.
    const QdfRecord& adults = qdf[static_cast<size_t>(qdf_record(2, q, 2) - 1)];
    EXPECT_GT(adults[7], 0);          // adults 18+ of education
    EXPECT_EQ(adults[14], 0);         // no men's data
    // The last station's record for category 3, which has no data, is there but holds zero.
    EXPECT_EQ(qdf[static_cast<size_t>(qdf_record(n, q, 3) - 1)][7], 0);
    std::vector<WldRecord> wld;
    ASSERT_EQ(wld_read("L:\\030FA89F.WLD", &wld), 0);
    // The highest record looked at below must exist before the vector is indexed.
    ASSERT_GE(static_cast<int>(wld.size()), wld_record(11, n, n));
    EXPECT_GT(wld[static_cast<size_t>(wld_record(11, n, n) - 1)][0], 0);
    EXPECT_EQ(wld[static_cast<size_t>(wld_record(1, n, 0) - 1)][0], 0);   // control index 0
    std::vector<EdfRecord> edf;
    ASSERT_EQ(edf_read("L:\\030FA89F.EDF", &edf), 0);
    ASSERT_EQ(static_cast<int>(edf.size()), n);
    for (const EdfRecord& e : edf) {
        EXPECT_GT(e.black, 0);
        // The two figures share one scale of 1000, so 600 and 500 together would fail.
        EXPECT_LE(e.black + e.spanish, 1000);
    }
    // The missing file gives 2 while the same book's .QCN file still reads. The wrong kind of file
    // gives -1 further down, so callers can tell the two cases apart.
    EXPECT_EQ(wld_read("L:\\030SU89F.WLD", &wld), 2);
    EXPECT_EQ(qcn_read("L:\\030SU89F.QCN", &qcn), 0);
    EXPECT_EQ(qcn_read("L:\\030FA89F.QDF", &qcn), -1);   // 112-byte records
}

TEST_F(SampleSurveys, TheBigSurveyAndTheFallBookCarryTheirDuplicationTables)
{
    for (const char* base : {"L:\\032SP89F", "L:\\030FA89F"}) {
        const std::string b = base;
        CtrFile ctr;
        ASSERT_EQ(ctr_read((b + ".CTR").c_str(), &ctr), 0) << b;
        std::vector<ScnStation> scn;
        ASSERT_EQ(scn_read((b + ".SCN").c_str(), &scn), 0) << b;
        ASSERT_EQ(static_cast<long>(scn.size()), ctr.stations);
        std::vector<QcnCategory> qcn;
        ASSERT_EQ(qcn_read((b + ".QCN").c_str(), &qcn), 0);
        std::vector<QdfRecord> qdf;
        ASSERT_EQ(qdf_read((b + ".QDF").c_str(), &qdf), 0);
        EXPECT_EQ(qdf.size(), scn.size() * qcn.size());
        const int n = static_cast<int>(scn.size());
        DdfTable dup;
        // The table is read for the station count of the .SCN file, since its size depends on it.
        ASSERT_EQ(ddf_read((b + ".DDF").c_str(), n, &dup), 0);
        ASSERT_EQ(static_cast<int>(dup.size()), 12 * n);
        // The table is 12 groups of n rows, with row g * n + a for station a. With the 13 stations
        // of the fall book that is 156 rows, the last at 11 * 13 + 12 = 155. A station against
        // itself is 1000, and no pair goes above that.
        for (int g = 0; g < 12; ++g)
            for (int a = 0; a < n; ++a) {
                EXPECT_EQ(dup[static_cast<size_t>(g * n + a)][static_cast<size_t>(a)], 1000);
                for (int x = 0; x < n; ++x)
                    EXPECT_LE(dup[static_cast<size_t>(g * n + a)][static_cast<size_t>(x)], 1000);
            }
    }
    std::vector<ScnStation> scn;
    ASSERT_EQ(scn_read("L:\\032SP89F.SCN", &scn), 0);
    // More than 64 stations but within 80, so the book really tries the larger size.
    EXPECT_GE(scn.size(), 65u);
    EXPECT_LE(scn.size(), 80u);
    DdfTable dup;
    EXPECT_EQ(ddf_read("L:\\032SP89F.DDF", 71, &dup), -1);   // another station count
}

TEST_F(SampleSurveys, TheCombosFileNamesAStationNoSurveyHas)
{
    std::vector<ComboEntry> combos;
    ASSERT_EQ(combo_read("L:\\030COMBO.WDT", &combos), 0);
    ASSERT_EQ(combos.size(), 3u);
    EXPECT_EQ(combos[0], (ComboEntry{"WXYZ-AF", "WXYZ", "WXYZ-FM"}));
    ArbSurvey arb;
    ASSERT_EQ(arb_read("L:\\030FA89F.ARB", 80, &arb), 0);
    // Compares call letters exactly and against the fall book alone.
    auto listed = [&](const std::string& call) {
        for (const auto& s : arb.stations)
            if (s[0] == call)
                return true;
        return false;
    };
    // The second combo has both its parts in the book, while the first part of the third is
    // absent.
    EXPECT_TRUE(listed(combos[1][1]) && listed(combos[1][2]));
    EXPECT_FALSE(listed(combos[2][1]));
}

TEST_F(SampleSurveys, TwoStationsRateThreePointZeroFourAndTwoPointNineSix)
{
    ArbSurvey a;
    ASSERT_EQ(arb_read("L:\\030FA89F.ARB", 80, &a), 0);
    RtgFile f;
    ASSERT_EQ(rtg_read("L:\\030FA89F.RTG", a.station_count(), &f), 0);
    auto block = [&](const std::string& call) {
        for (size_t i = 0; i < a.stations.size(); ++i)
            if (a.stations[i][0] == call)
                return static_cast<int>(i) + 1;
        // Block 0 holds the totals, so an unknown station would be compared with those and not
        // with a station's figures.
        return 0;
    };
    ASSERT_EQ(a.universes[5], 3750);
    // Ratings in hundredths of a percent, cut to whole numbers. Of 3750 people, 114 give 1140000 /
    // 3750 = 304 and 111 give 296; no other whole count gives either figure. Both show as 3.0 with
    // one decimal, so a sort by the shown figure would take them for equal.
    EXPECT_EQ(rtg_cell(rtg_record(f, 4), block("EFGH-FM"), 5) * 10000 / 3750, 304);
    EXPECT_EQ(rtg_cell(rtg_record(f, 4), block("KAAA"), 5) * 10000 / 3750, 296);
}

}  // namespace
