// The sample PC generator: each part writes its files under a machine folder
// and returns false (after a message on stderr) when a file cannot be written.
#pragma once
#include <string>
#include <vector>

#include "formats/book.h"
#include "formats/buyfile.h"
#include "formats/pgmnames.h"
#include "tools/sampledata/sample.h"

bool write_control_files(const std::string& root);   // client.ctl, yex.app, @#$.yr, variants
bool write_market_lists(const std::string& root);
bool write_books(const std::string& root);
bool write_buy_files(const std::string& root);
bool write_backup_sets(const std::string& root);
// SIGNAL-TRACE and radio diskettes, a diskette of nothing known, the radio
// market list, and what loading them installs (sigtrace.cpp, radio.cpp).
bool write_sgt_sets(const std::string& root);
bool write_radio_diskettes(const std::string& root);

// One file as a backup set of its own, written as BACKUP writes it under
// dir/disk<n>/ (upper-case name on the diskette, the path backed up).
bool write_backup_file(const std::string& dir, const std::string& name, const std::string& backup_path,
                       const std::vector<uint8_t>& bytes);
// Application lists yex-0.app, yex-5.app, yex-12.app and yex-13.app in variants/;
// the title of a line (1-13) of them.
bool write_app_lists(const std::string& root);
const char* sample_app_title(int line);

// The screen files compiled into the folder bin: quilbex.wmb into
// C:\kvrspot\, the kit's wimal.wmb into C:\nw\.
bool write_screen_files(const std::string& root, const std::string& bin);

// The whole sample PC.
bool write_sample_pc(const std::string& root);

// The files in memory, for the writers above and for tests.
BookFile sample_book(const SampleMarket& m, int book, bool totals);
// A book worked out afresh, for a market of the sample's model that is not
// one of sample_markets().
BookFile make_sample_book(const SampleMarket& m, int book, bool totals);
// ATLANTA's December 1989 book with 21 reporting stations KAXY (5001) to
// KUXY (5021), the stations of ATL89BIG, KAXY missing from its station
// totals; written only on request, so that the sample PC stays as it is.
// False after a message on stderr.
bool write_big_book(const std::string& root);
PgmNames sample_names(const SampleMarket& m, int book);
BuyFile sample_buy(const SampleMarket& m);
// Folder of the ratings data under the machine folder, and a file of a book.
std::string sample_data_dir(const std::string& root, const SampleMarket& m);
std::string sample_book_file(const SampleMarket& m, int book, BookFileKind kind);
