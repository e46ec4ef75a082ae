// The sample PC: what the generator writes, as data that tests and the
// generators of later issues can use to find their way in it.
//
// Machine folder layout (drive X: is the folder <root>/<x>):
//   c/kvrmenu/   client.ctl (colour), yex.app, @#$.yr
//   c/kvrpost/   empty (the post-buy session's directory)
//   c/kvrspot/   buy files <name>.buy, one per market with books
//   c/tvbkdata/  zrxname.mkt, the KVR books; arb/ adiname.mkt and the ARB books;
//                averages files of some books and a book without names (bookextras.h)
//   c/kvrsgt/, c/wdtdata/, l/   empty, for later data
//   diskettes/<set>/disk<n>/   backup diskette sets, one folder per diskette
//                (105nov89-wrong: diskette 2 numbered 3; 105nov89-nozrx: no ZRX file;
//                105nov89-split: the ZRX file alone on diskette 1, DNM from diskette 2)
//   variants/    other versions of files, for tests to copy in (tv/; radio/ with a
//                whole \wdtdata\ of surveys in radio/wdtdata/, radiodata.h;
//                invoices/ the schedule ATL89INV with typed invoices, schedules.h)
// No a/ or b/ folder: the diskette drives start empty (not ready).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Every two-digit year is of the 1900s; the sample lies in 1989.
constexpr int SAMPLE_YEAR = 89;

// Book day slots and their quarter-hour ranges (first, last): the individual
// weekdays report from 3:15p (code 38), the Monday-to-Friday block, Saturday
// and Sunday all day.
constexpr int SAMPLE_WEEKDAY_FIRST_QH = 38;
inline int sample_first_qh(int slot) { return slot <= 4 ? SAMPLE_WEEKDAY_FIRST_QH : 1; }
inline int sample_last_qh(int /*slot*/) { return 96; }

struct SampleStation {
    uint16_t code;
    const char* name;     // five characters: call letters and marker
    const char* text;     // the five characters at +10 of the index record
    int share_permille;   // of the market total, before the variations
    uint16_t absent_books;   // bit b: not in book b of its market (market-area and totals)
    uint16_t absent_totals;  // bit b: missing from the station-total file of book b only
};

struct SampleBook {
    int month0;     // 0 = January
    int week1_day;  // day of the month on which survey week 1 starts
};

struct SampleMarket {
    int code;               // as the television buying program numbers it (ARB + 1000)
    const char* name;
    uint32_t households;
    uint8_t precision;      // header A byte 6: 1 whole thousands, 2 hundreds
    std::vector<SampleStation> stations;   // without station 5000
    std::vector<SampleBook> books;
    const char* buy_name;   // base name of its buy file in \kvrspot\ ("" none)
};

// The markets with ratings books: KVR 105 and 217 (four books each) and ARB
// 212 (market 1212, two books).
const std::vector<SampleMarket>& sample_markets();
const SampleMarket* sample_market(int code);

// Where a book of the sample refers to a missing program name: the entry of
// that program number has blanks in its number field.
struct SampleMissingName {
    int market, book;       // index into sample_markets()[..].books
    uint16_t station;
    int slot, qh;
};
const SampleMissingName& sample_missing_name();

// The records of one quarter hour of a station and day slot: one covering
// the four survey weeks (weight 4) mostly; some quarter hours have two (weeks
// 1-2 and 3-4, or weeks 1 and 4 and weeks 2-3, weight 2 each) or four (one
// per week, weight 1). The market total (station index 0) always has one.
struct SamplePart {
    uint8_t weeks;    // the week byte: high nibble, week 1 = 0x80
    uint8_t weight;
};
int sample_parts(int station_index, int slot, int qh, SamplePart out[4]);

// Pure functions of the sample's indexes, so that a test can work out any
// value the books hold. `book` indexes SampleMarket::books; `station_index`
// is 0 for the market total (5000) and i + 1 for SampleMarket::stations[i];
// `ucell` is a universe cell 0-19, `cell` a record cell 0-21, `part` the
// record's place among its quarter hour's records.
uint32_t sample_universe(const SampleMarket& m, int book, int ucell);
uint32_t sample_audience(const SampleMarket& m, int book, int station_index, int slot, int qh,
                         int cell, int part, bool totals);
// Program number of a record (0 for the market total).
uint16_t sample_program(const SampleMarket& m, int book, int station_index, int slot, int qh,
                        int part);
// The program names of every book: entry n is name n (entry 0 is blank).
const std::vector<std::string>& sample_program_names();
// Julian date (yyddd) of the start of survey week w (0-3) of a book.
uint32_t sample_week_start(const SampleMarket& m, int book, int week);
