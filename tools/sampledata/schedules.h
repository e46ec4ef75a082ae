// Saved post-buy schedules of the sample market (ATLANTA, 105) in \kvrpost\,
// written through the post-buy file and work-file writers of the system:
//   ATL89HND  set up by hand, February and March 1989, ratings to collect:
//             spots in the reported hours, outside them (a weekday morning,
//             which the books report from 3:15p only), on WGGG (not in the
//             February book) and in March (no March book: 105mar89 is missing)
//   ATL89BUY  imported from the buy file buy105 (buy 1001, revision 1),
//             November 1989: ordered spots in its match file, a few aired spots
//   ATL89RPT  May 1989, ratings collected and reports run (updstat 0)
#pragma once
#include <string>

constexpr const char* SAMPLE_SCH_HAND = "ATL89HND";
constexpr const char* SAMPLE_SCH_BUY = "ATL89BUY";
constexpr const char* SAMPLE_SCH_DONE = "ATL89RPT";

// Writes the schedules into <machine_root>/c/kvrpost. 0, or 1 after a message
// on stderr.
int write_sample_schedules(const std::string& machine_root);
