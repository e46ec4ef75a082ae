// The rows of the daypart summary and of the buy summary's pages, as texts
// keyed by column ("cost", "grp", "s3" ...), from the figures the buy
// computation left: the schedule record, the group heads, the stations'
// totals and the spot records of the lines.
#pragma once
#include <map>
#include <string>
#include <vector>

struct Session;

using SumRow = std::map<std::string, std::string>;

// Figures of a station entry's image that the computation fills.
constexpr int STE_SPOTS = 28, STE_COST = 34, STE_GRP = 62, STE_CPM = 74, STE_CPP = 86, STE_COSTP = 98,
              STE_WEEKS = 102;

// Daypart summary of demographic d (0 to 2): a row per group head, then the
// totals; the goal columns for demographic 1 only.
std::vector<SumRow> daypart_rows(Session* s, int d);
SumRow daypart_totals(const Session& s, int d);
// The heading's goals label, for demographic 1 only.
SumRow daypart_heading(int d);
// Page 0: every scheduled spot, station by station in start order.
std::vector<SumRow> flowchart_rows(Session* s);
// Its footer: the weekly spots ("s1" .. "s14").
SumRow flowchart_spots(const Session& s);
// A footer row per named demographic: "grp0" its name, "grp1".."grp14".
std::vector<SumRow> flowchart_grps(const Session& s);
// Page 1: each station with spots; the footer.
std::vector<SumRow> station_rows(const Session& s, int d);
SumRow schedule_totals(const Session& s, int d);
// Page 2: each line of the schedule.
std::vector<SumRow> line_rows(Session* s, int d);
// A demographic has a name in the header.
bool demo_named(const Session& s, int d);
// The cost columns that printing without costs leaves out.
bool cost_column(const std::string& key);
