/*
 * Checks that survey control, rating, county, station and combo files come back as they were
 * written, and that files of another layout are refused. The file tests build a structure in
 * memory, encode it, put the bytes on a test machine and read them back by bare name, which works
 * because the fixture first enters C:\WDTDATA. The item reader and the rating cells are tested on
 * memory alone.
 */
#include "formats/radiosurvey.h"

#include <gtest/gtest.h>

#include "formats/combofile.h"
#include "formats/countyfiles.h"
#include "formats/textitems.h"
#include "tests/support/machine.h"

namespace {

// Builds a complete survey of the given size. The first number is the count plus one, so 3
// stations store 4 and station_count() gives 3 again. The city holds a comma and the second item
// is empty, so a round trip has to keep both.
ArbSurvey survey_of(int stations)
{
    ArbSurvey s;
    s.first = stations + 1;
    s.market = "ATLANTA";
    s.period = "WINTER 1989";
    s.area = "Metro";
    // The cells run from 1200 to 1755, all different, so a dropped or swapped cell shows in the
    // comparison.
    for (int c = 0; c < SURVEY_CELLS; ++c)
        s.universes[static_cast<size_t>(c)] = 1200 + 37 * c;
    s.headings = {"STATION", "FORMAT", "CALL", "FREQ", "BAND", "CITY", "HOME"};
    for (int n = 0; n < stations; ++n)
        s.stations.push_back({"W" + std::to_string(n), "", "FM", "ATLANTA, GA", "H"});
    return s;
}

class RadioSurvey : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override { ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA")); }
};

TEST(TextItems, ItemsAreReadAsTheyWereWritten)
{
    const std::string text = "12, -7\r\n\"a, b\",plain text ,\"\"\r\n\"x\"junk,3\n  \r\n";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    ItemReader r = item_reader(bytes);
    long n = 0;
    std::string t;
    ASSERT_TRUE(item_int(&r, &n));
    EXPECT_EQ(n, 12);
    // The blank after the comma is not part of the number.
    ASSERT_TRUE(item_int(&r, &n));
    EXPECT_EQ(n, -7);
    ASSERT_TRUE(item_text(&r, &t));
    EXPECT_EQ(t, "a, b");
    // An unquoted text loses the blank before its comma, while the comma inside the quoted item
    // above stays.
    ASSERT_TRUE(item_text(&r, &t));
    EXPECT_EQ(t, "plain text");
    ASSERT_TRUE(item_text(&r, &t));
    EXPECT_EQ(t, "");
    // Whatever stands between a closing quote and the next comma is dropped, and the item after it
    // is still found.
    ASSERT_TRUE(item_text(&r, &t));
    EXPECT_EQ(t, "x");
    EXPECT_FALSE(item_end(&r));
    ASSERT_TRUE(item_int(&r, &n));
    EXPECT_EQ(n, 3);
    // Only blanks and a line end are left, which counts as the end, so the next item_text must
    // fail.
    EXPECT_TRUE(item_end(&r));
    EXPECT_FALSE(item_text(&r, &t));
    EXPECT_EQ(item_line({item_quoted("A"), "5"}), "\"A\",5\r\n");
}

TEST_F(RadioSurvey, AControlFileComesBackItemByItem)
{
    const ArbSurvey s = survey_of(3);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\013WI89F.ARB", arb_text(s)));
    ArbSurvey back;
    // Written in capitals and read in small letters: the name must match without regard to case.
    ASSERT_EQ(arb_read("013wi89f.arb", 80, &back), 0);
    EXPECT_EQ(back.station_count(), 3);
    EXPECT_EQ(back.market, "ATLANTA");
    EXPECT_EQ(back.area, "Metro");
    EXPECT_EQ(back.universes, s.universes);
    EXPECT_EQ(back.stations, s.stations);
    // Comparing the texts also covers fields without a check of their own, such as the period and
    // the headings, as far as arb_text writes them.
    EXPECT_EQ(arb_text(back), arb_text(s));
}

TEST_F(RadioSurvey, TooManyStationsOrAnotherLayoutIsRefusedWithTheFileNamed)
{
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\BIG.ARB", arb_text(survey_of(81))));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\EIGHTY.ARB", arb_text(survey_of(80))));
    ArbSurvey s;
    // The limit is inclusive: 81 stations fail against 80, while EIGHTY.ARB with exactly 80 passes
    // below.
    EXPECT_EQ(arb_read("BIG.ARB", 80, &s), SURVEY_TOOMANY);
    EXPECT_TRUE(s.stations.empty());
    EXPECT_EQ(arb_read("BIG.ARB", 100, &s), 0);   // the planner's limit
    EXPECT_EQ(arb_read("EIGHTY.ARB", 80, &s), 0);
    EXPECT_EQ(survey_refusal("BIG.ARB", SURVEY_TOOMANY), "BIG.ARB holds more stations than a schedule can take.");

    std::string cut = arb_text(survey_of(5));
    cut.resize(cut.rfind("\"W4\""));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\CUT.ARB", cut));
    EXPECT_EQ(arb_read("CUT.ARB", 80, &s), SURVEY_DAMAGED);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WORDS.ARB", "four,0\r\n"));
    EXPECT_EQ(arb_read("WORDS.ARB", 80, &s), SURVEY_DAMAGED);
    EXPECT_EQ(arb_read("NONE.ARB", 80, &s), 2);

    // With 3 stations a record is 32 x 4 = 128 bytes, so 128 records make 16384 bytes. That is no
    // multiple of 160, and 32 bytes more is no multiple of 128.
    RtgFile f = rtg_make(3, 128);
    std::string bytes(f.bytes.begin(), f.bytes.end());
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\S.RTG", bytes));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\LONG.RTG", bytes + std::string(32, '\0')));
    RtgFile back;
    EXPECT_EQ(rtg_read("S.RTG", 3, &back), 0);
    EXPECT_EQ(back.records, 128);
    EXPECT_EQ(rtg_read("S.RTG", 4, &back), SURVEY_DAMAGED);    // 160-byte records do not fit
    EXPECT_EQ(rtg_read("LONG.RTG", 3, &back), SURVEY_DAMAGED);
    // The earlier good read left 128 records here; a refused read must not leave them standing.
    EXPECT_EQ(back.records, 0);
    EXPECT_EQ(survey_refusal("LONG.RTG", SURVEY_DAMAGED), "LONG.RTG is damaged: its layout is not that of a survey file.");
}

TEST(RatingFile, CellsAreBigEndianPerBlockAndRecord)
{
    RtgFile f = rtg_make(2, 3);
    rtg_set(&f, 2, 1, 15, 0xfffe);
    rtg_set(&f, 3, 2, 0, 0x0102);
    rtg_set(&f, 4, 1, 0, 9);    // no such record: nothing
    // A record is 32 x 3 = 96 bytes, so record 2 starts at 96, block 1 lies 32 further and cell 15
    // at 15 x 2 = 30 within it.
    EXPECT_EQ(f.bytes[96 + 32 + 30], 0xff);
    EXPECT_EQ(f.bytes[96 + 32 + 31], 0xfe);
    EXPECT_EQ(f.bytes[192 + 64], 1);
    EXPECT_EQ(rtg_cell(rtg_record(f, 2), 1, 15), 0xfffe);
    EXPECT_EQ(rtg_cell(rtg_record(f, 3), 2, 0), 0x0102);
    EXPECT_EQ(rtg_record(f, 0), nullptr);
    EXPECT_EQ(rtg_record(f, 4), nullptr);
}

TEST_F(RadioSurvey, CountyAndStationFilesComeBackFieldByField)
{
    CtrFile c;
    c.texts = {"A", "B", "C", "D"};
    c.stations = 2;
    c.counties = 1;
    c.categories = 0;
    c.universes = {"100", "90", "40", "50"};
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\X.CTR", ctr_text(c)));
    CtrFile back;
    ASSERT_EQ(ctr_read("X.CTR", &back), 0);
    EXPECT_EQ(back.universes, c.universes);
    EXPECT_EQ(back.stations, 2);

    const std::vector<uint8_t> scn = scn_bytes({{"WXYZ-FM", "NEWS/TALK"}, {"KAAA", ""}});
    // Each station takes 100 bytes, the call letters in the first 10 and padded with blanks.
    ASSERT_EQ(scn.size(), 200u);
    EXPECT_EQ(std::string(scn.begin(), scn.begin() + 10), "WXYZ-FM   ");
    EXPECT_EQ(std::string(scn.begin() + 10, scn.begin() + 19), "NEWS/TALK");
    const std::vector<uint8_t> ccn = ccn_bytes({{"FULTON", 'S', 1.0f}});
    ASSERT_EQ(ccn.size(), 136u);
    EXPECT_EQ(ccn[29], 'S');
    EXPECT_EQ(ccn[103], 0x81);   // 1.0 as a radio real
    const std::vector<uint8_t> cty = cty_bytes({{0.5f, 1.0f}}, 2);
    ASSERT_EQ(cty.size(), 48u);
    // The last byte of a real goes up by one when the value doubles: 0.5 has 0x80 and 1.0 has
    // 0x81.
    EXPECT_EQ(cty[3], 0x80);
    EXPECT_EQ(cty[19], 0x81);
    // One byte more makes 201, which is not whole 100-byte records.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\X.SCN", std::string(scn.begin(), scn.end()) + "x"));
    std::vector<ScnStation> stations;
    EXPECT_EQ(scn_read("X.SCN", &stations), SURVEY_DAMAGED);
}

TEST_F(RadioSurvey, TheCombosFileAsWrittenAndRead)
{
    const std::vector<ComboEntry> combos = {{"KAB", "KA", "KB-FM"}};
    EXPECT_EQ(combo_text(combos), " 1 \r\nKAB\r\nKA\r\nKB-FM\r\n");
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\123COMBO.WDT", combo_text(combos)));
    std::vector<ComboEntry> back;
    ASSERT_EQ(combo_read("123combo.wdt", &back), 0);
    EXPECT_EQ(back, combos);
    // The count promises two combos of three lines each, but only two lines follow; the entry read
    // before must be gone as well.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\BAD.WDT", " 2 \r\nKAB\r\nKA\r\n"));
    EXPECT_EQ(combo_read("BAD.WDT", &back), -1);
    EXPECT_TRUE(back.empty());
}

}  // namespace
