// The numbers of the sample PC. Everything is integer arithmetic on the
// indexes, so the files come out the same on every run and every machine.
#include <cstring>

#include "formats/book.h"
#include "tools/sampledata/sample.h"

namespace {

// The order counts: missing_name refers to a market by its index here, and sample_audience() and
// sample_program() take station 1 as the first in a market's list.
const std::vector<SampleMarket> markets = {
    {105, "ATLANTA", 1470000, 2,
     {
         {5011, "WAAA ", "A----", 220, 0, 0},
         {5023, "WBBB ", "C----", 200, 0, 0},
         {5037, "WCCC ", "N----", 180, 0, 0},
         {5042, "WDDD+", "I----", 60, 0, 0},
         {5056, "WEEE ", "F----", 70, 0, 0},
         {5068, "WFFF ", "AC---", 40, 0, 0},
         {5071, "WGGG ", "I----", 30, 0x1, 0},   // new in May: not in the February book
     },
     {{1, 2}, {4, 4}, {6, 6}, {10, 2}},
     "buy105"},
    {217, "BOSTON", 2150000, 1,
     {
         {5102, "WKAA ", "C----", 210, 0, 0},
         {5115, "WKBB ", "N----", 200, 0, 0},
         {5129, "WKCC ", "A----", 190, 0, 0},
         {5134, "WKDD ", "F----", 80, 0, 0},
         {5147, "WKEE+", "I----", 50, 0, 0},
         {5153, "WKFF ", "I-S--", 40, 0, 0x2},   // missing from the May station totals
     },
     {{1, 2}, {4, 4}, {6, 6}, {10, 2}},
     "buy217"},
    {1212, "CHARLOTTE", 680000, 1,
     {
         {5201, "WCAA ", "A----", 230, 0, 0},
         {5214, "WCBB ", "C----", 210, 0, 0},
         {5226, "WCCC ", "N----", 190, 0, 0},
         {5238, "WCDD ", "F----", 90, 0, 0},
         {5245, "WCEE ", "I----", 50, 0, 0},
         {5259, "WCFF ", "I----", 30, 0, 0},
     },
     {{1, 2}, {4, 4}},
     "buy212"},
};

// WKFF of BOSTON in one quarter hour; sample_program() gives it a number that the name list does
// not reach.
const SampleMissingName missing_name = {1, 0, 5153, 6, 1};

// Persons per thousand households in each record cell 1-17 (cell 0 is the
// households themselves).
const int cell_per_mille[18] = {1000, 247, 572, 117, 234, 65, 221, 156, 130,
                                182, 70, 156, 112, 286, 117, 151, 273, 130};

// Program pools by block of the day, and the quarter hours of one program.
struct Block {
    // Quarter hours count from 1 and both ends belong to the block.
    int first, last, length;
    std::vector<const char*> titles;
};

// The blocks cover 1 to 96 without a gap. Their order is shared with level[] in hut_per_mille(),
// and the order of the titles sets the program numbers, so a title put in the middle renumbers
// those after it.
const std::vector<Block> blocks = {
    {1, 12, 4, {"MORNING SHOW", "GOOD MORNING", "EARLY TODAY", "FARM REPORT", "CARTOON CLUB"}},
    {13, 36, 8, {"GAME TIME", "SOAP STORIES", "MIDDAY NEWS", "TALK OF TOWN", "DAYTIME DRAMA",
                 "PRICE QUIZ", "LOVE OF LIFE", "KITCHEN HOUR"}},
    {37, 48, 4, {"KIDS KORNER", "AFTERNOON FILM", "TALK SHOW", "COURT TODAY", "ROCK VIDEOS",
                 "OLD WESTERN"}},
    {49, 56, 2, {"EVENING NEWS", "NETWORK NEWS", "QUIZ WHEEL", "MONEY GAME", "SITCOM REPEAT",
                 "ENTERTAINMENT"}},
    {57, 68, 2, {"FAMILY TIES", "DETECTIVES", "HOSPITAL 9", "NIGHT COURT", "WESTERN TRAIL",
                 "SPORTS SPECIAL", "MOVIE OF WEEK", "CITY COPS", "LAW FIRM", "COMEDY HOUR",
                 "LOVE BOAT", "MYSTERY HOUR"}},
    {69, 76, 4, {"LATE NEWS", "LATE TALK", "LATE MOVIE", "COMEDY CLUB"}},
    {77, 96, 8, {"NIGHT MOVIE", "NEWS OVERNIGHT", "SIGN OFF", "INFOMERCIAL"}},
};

int block_of(int qh) {
    for (size_t b = 0; b < blocks.size(); ++b)
        if (qh >= blocks[b].first && qh <= blocks[b].last) return static_cast<int>(b);
    // A quarter hour outside 1 to 96 counts as the first block.
    return 0;
}

// First program number of each block's pool.
int pool_base(int block) {
    // Program 0 means none, so numbers start at 1. Block 2 follows pools of 5 and 8 titles, which
    // makes KIDS KORNER number 14.
    int n = 1;
    for (int b = 0; b < block; ++b) n += static_cast<int>(blocks[b].titles.size());
    return n;
}

// Households using television, per mille, by day slot and quarter hour.
uint64_t hut_per_mille(int slot, int qh) {
    // One level for each entry of blocks, in the same order.
    static const int level[7] = {180, 220, 320, 480, 620, 380, 90};
    int v = level[block_of(qh)];
    if (slot == 5 && qh <= 24) v += 60;          // Saturday morning
    if (slot == 6 && qh >= 49 && qh <= 68) v += 30;   // Sunday evening
    // Shifts the level by -10 to +10. The lowest level is 90, so the result stays positive for the
    // cast. Slot 0 at quarter hour 57 gives 620 + 6 - 10 = 616.
    v += (qh * 13 + slot * 7) % 21 - 10;
    return static_cast<uint64_t>(v);
}

int day_of_year(int month0, int day, int yy) {
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // With month0 counted from 0, November 2 of a common year is 304 + 2 = 306. The leap day is
    // added from March on.
    int d = before[month0] + day;
    if (month0 > 1 && yy % 4 == 0) ++d;
    return d;
}

}  // namespace

const std::vector<SampleMarket>& sample_markets() { return markets; }

// Null when no market has the code.
const SampleMarket* sample_market(int code) {
    for (const SampleMarket& m : markets)
        if (m.code == code) return &m;
    return nullptr;
}

const SampleMissingName& sample_missing_name() { return missing_name; }

// Fills out[] with the parts of a quarter hour and returns how many; the entries after them stay
// untouched. The masks of one answer do not overlap and together make 0xF0, and the number beside
// each mask counts its bits. Any new case must keep both rules.
int sample_parts(int station_index, int slot, int qh, SamplePart out[4]) {
    if (station_index == 0) {
        out[0] = {0xF0, 4};
        return 1;
    }
    // Splits three of the 41 remainders. Station 1, slot 0, quarter hour 11 gives 77 + 5 = 82,
    // remainder 0, so two parts.
    switch ((qh * 7 + slot * 13 + station_index * 5) % 41) {
        case 0:
            out[0] = {0xC0, 2};
            out[1] = {0x30, 2};
            return 2;
        case 1:
            out[0] = {0x80, 1};
            out[1] = {0x40, 1};
            out[2] = {0x20, 1};
            out[3] = {0x10, 1};
            return 4;
        case 2:
            out[0] = {0x90, 2};
            out[1] = {0x60, 2};
            return 2;
        default:
            out[0] = {0xF0, 4};
            return 1;
    }
}

uint32_t sample_universe(const SampleMarket& m, int book, int ucell) {
    // Each later book has 3 per mille more households: ATLANTA's 1470000 become 1474410 in book 1.
    uint64_t hh = static_cast<uint64_t>(m.households) * (1000 + 3 * book) / 1000;
    if (ucell == BOOK_UNIV_HH_ALT) return static_cast<uint32_t>(hh * 985 / 1000);
    if (ucell == 15) return static_cast<uint32_t>(hh * 26 / 10);   // persons 2+
    // The first stored cell that uses this universe decides its size. One that no cell uses is 0,
    // and so is an audience worked out from it.
    for (int c = 0; c < BOOK_STORED_CELLS; ++c)
        if (book_cell_univ[c] == ucell) return static_cast<uint32_t>(hh * cell_per_mille[c] / 1000);
    return 0;
}

// Station index 0 is the viewing of the whole market, without share, part, book or totals factors;
// the stations start at 1. Each division drops its fraction, so changing the order of the steps
// changes the files.
uint32_t sample_audience(const SampleMarket& m, int book, int station_index, int slot, int qh,
                         int cell, int part, bool totals) {
    if (cell >= BOOK_STORED_CELLS) {
        // The packed cells: small numbers derived from the household audience.
        uint32_t hh = sample_audience(m, book, station_index, slot, qh, 0, part, totals);
        // The recursion asks for cell 0, a stored cell, so it goes one level deep. The divisor is
        // 30 for the first packed cell and grows by 10 for each next one.
        uint32_t v = hh / static_cast<uint32_t>(30 + 10 * (cell - BOOK_STORED_CELLS));
        return v > 16383 ? 16383 : v;
    }
    uint64_t univ = sample_universe(m, book, book_cell_univ[cell]);
    uint64_t mix = cell == 0 ? 100 : 60 + (cell * 29 + qh * 7 + slot * 11) % 81;
    // Per mille times percent, hence 100000. The product needs 64 bits: 1470000 * 616 * 100 is
    // over 90 billion, and gives 905520.
    uint64_t v = univ * hut_per_mille(slot, qh) * mix / 100000;
    if (station_index > 0) {
        const SampleStation& s = m.stations[station_index - 1];
        uint64_t vary = 85 + (station_index * 17 + qh * 5 + slot * 3 + cell * 7) % 31;
        // From 905520, station 1 with a share of 220 and vary 108 gets 215151. Part 0 (94 percent)
        // then makes it 202241, and book 0 (97 percent) 196173.
        v = v * static_cast<uint64_t>(s.share_permille) * vary / 100000;
        v = v * static_cast<uint64_t>(94 + 4 * part) / 100;
        v = v * static_cast<uint64_t>(96 + (book * 5 + station_index) % 9) / 100;
        // Totals come out 10 to 34 percent above the plain audience.
        if (totals) v = v * static_cast<uint64_t>(110 + (station_index * 7 + cell * 3) % 25) / 100;
    }
    return static_cast<uint32_t>(v);
}

uint16_t sample_program(const SampleMarket& m, int book, int station_index, int slot, int qh,
                        int part) {
    if (station_index == 0) return 0;
    const SampleMissingName& mn = missing_name;
    // Compares addresses, so m has to be the entry from sample_markets() or sample_market(); a
    // copy would never match.
    if (&m == &markets[mn.market] && book == mn.book &&
        m.stations[station_index - 1].code == mn.station && slot == mn.slot && qh == mn.qh)
        return static_cast<uint16_t>(sample_program_names().size());
    int b = block_of(qh);
    const Block& blk = blocks[b];
    int sub = (qh - blk.first) / blk.length;
    int n = static_cast<int>(blk.titles.size());
    // Station 1, slot 0, book 0 at quarter hour 57 picks 3, NIGHT COURT, which is program 26 + 3 =
    // 29. At 59 the next program begins and the pick is 8, LAW FIRM.
    int pick = (station_index * 3 + sub * 5 + slot * 7 + book) % n;
    // Neighbouring parts of a split quarter hour get different titles; parts 0 and 2 share one.
    if (part % 2 == 1) pick = (pick + 1) % n;
    return static_cast<uint16_t>(pool_base(b) + pick);
}

const std::vector<std::string>& sample_program_names() {
    static const std::vector<std::string> names = [] {
        // The empty entry at 0 makes the index equal the program number, as pool_base() counts it.
        std::vector<std::string> v = {""};
        for (const Block& b : blocks)
            for (const char* t : b.titles) v.push_back(t);
        return v;
    }();
    return names;
}

// Packs year and day of the year into one number, with week counted from 0. The weeks are plainly
// added, with no carry into a next year.
uint32_t sample_week_start(const SampleMarket& m, int book, int week) {
    const SampleBook& b = m.books[book];
    return static_cast<uint32_t>(SAMPLE_YEAR * 1000 +
                                 day_of_year(b.month0, b.week1_day, SAMPLE_YEAR) + 7 * week);
}
