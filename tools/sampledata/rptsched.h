// Schedules for the tests of the report program, written on request (they
// are not part of the sample PC): one schedule with round figures whose
// reports can be worked out by hand, and schedules of the same brand around
// its flight for the brand schedules list.
//
//   ATL89MKT  ATLANTA (105), May 1-28 1989, brand "Crunchy Oats", ratings
//             collected; universes 100000, 50000, 40000; five spots (one
//             deleted, one disapproved, one without data) and the estimates
//             of two stations
//   ATL89JUL  Jul 3-30 1989             ATL89LOW  brand "crunchy oats", Sep 4 - Oct 1
//   ATL89SUM  Jun 26 - Aug 27 (holds ATL89JUL's flight)
//   ATL89OVL  May 22 - Jun 18 (overlaps) ATL89ENC  Apr 24 - Jun 4 (holds the flight)
//   BOS89MAY  BOSTON (217), May 1-28    ATL89OTH  brand "Other Flakes"
//   ATL89NEW  ratings not collected (updstat 1)
//   ATL89DEC  brand "Golden Bran", ATLANTA, Nov 29 1989 - Jan 10 1990: four
//             stations, dayparts of one and two parts, weekly estimates,
//             overrides, ADJUST 50, ratings of -1; with ATL90FEB (ATLANTA,
//             February 1990) and BOS89DEC (BOSTON) for the brand report
// All but ATL89OTH and the Golden Bran schedules have ATL89MKT's brand (up to case), demographics, kind of
// estimates and kind of impressions.
#pragma once
#include <string>

constexpr const char* SAMPLE_SCH_MKT = "ATL89MKT";
constexpr const char* SAMPLE_SCH_GOLD = "ATL89DEC";
constexpr const char* SAMPLE_SCH_BENCH = "BIG89DEC";

// Writes the schedules into <machine_root>/c/kvrpost. 0, or 1 after a message
// on stderr.
int write_report_schedules(const std::string& machine_root);
// The benchmark's schedules: BIG89DEC (brand "Golden Bran", ATLANTA) of
// `spots` spots over 20 stations and 30 dayparts, and BIG89BOS of the brand in
// BOSTON. 0, or 1 after a message on stderr.
int write_bench_schedules(const std::string& machine_root, int spots);
