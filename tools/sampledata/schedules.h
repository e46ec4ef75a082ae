// Saved post-buy schedules of the sample market (ATLANTA, 105) in \kvrpost\,
// written through the post-buy file and work-file writers of the system:
//   ATL89HND  set up by hand, February and March 1989, ratings to collect:
//             spots in the reported hours, outside them (a weekday morning,
//             which the books report from 3:15p only), on WGGG (not in the
//             February book) and in March (no March book: 105mar89 is missing)
//   ATL89BUY  imported from the buy file buy105 (buy 1001, revision 1),
//             November 1989: ordered spots in its match file, a few aired spots
//   ATL89RPT  May 1989, ratings collected and reports run (updstat 0)
//   ATL88YND  (written on request) November 1988 to February 1989, every month
//             with the February 1989 book; rated spots in December, January
//             (one of them deleted) and February
//   ATL89TOT  (written on request) November 1989 with station totals
#pragma once
#include <string>

#include "tools/sampledata/schedwork.h"

constexpr const char* SAMPLE_SCH_HAND = "ATL89HND";
constexpr const char* SAMPLE_SCH_BUY = "ATL89BUY";
constexpr const char* SAMPLE_SCH_DONE = "ATL89RPT";
constexpr const char* SAMPLE_SCH_YEAREND = "ATL88YND";
constexpr const char* SAMPLE_SCH_TOTALS = "ATL89TOT";
// Two more for the tests of the set-up screens, written only on demand:
//   ATL89BIG  November 1989, 21 reporting stations (as an imported buy)
//   ATL89OWN  November 1989, only stations typed by hand (codes 1000, 1001)
constexpr const char* SAMPLE_SCH_BIG = "ATL89BIG";
constexpr const char* SAMPLE_SCH_OWN = "ATL89OWN";

// Writes the schedules into <machine_root>/c/kvrpost. 0, or 1 after a message
// on stderr.
int write_sample_schedules(const std::string& machine_root);
// Writes ATL88YND and ATL89TOT beside them, for the tests of the book months
// and the ratings data files. 0, or 1 after a message on stderr.
int write_book_schedules(const std::string& machine_root);
// Writes ATL89BIG and ATL89OWN beside them, for the tests of the stations,
// dayparts and overrides screens. 0, or 1 after a message on stderr.
int write_setup_schedules(const std::string& machine_root);
