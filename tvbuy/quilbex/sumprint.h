// Printing the summaries through the report output: the daypart summary of
// the chosen demographics, and the buy summary with or without costs.
#pragma once
#include <string>
#include <vector>

struct Session;

// The printed lines of the buy summary (flowchart when under 15 weeks,
// stations, spot lines, the daypart summary of demographic 1).
std::vector<std::string> buy_summary_lines(Session* s, bool costs);
// The printed lines of the daypart summary of demographic d.
std::vector<std::string> daypart_summary_lines(Session* s, int d, bool costs);

// Menu value 28 of the daypart summary: the demographics asked, then printed.
void print_daypart_summary(Session* s);
// Menu value 28 of the buy summary: "st_costmenu", then printed.
void print_buy_summary(Session* s);
