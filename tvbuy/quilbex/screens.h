// The screens the status word runs past the header and the time periods,
// and the routines they call in one another.
#pragma once

struct Session;

// A screen not in this version: message 495, back to the header.
void screen_not_built(const char* name);

// Status 3: the trend screen over the estimates.
void trend_screen(Session* s);
// Menu value 53 of the trend screen: the estimate overview.
void estimate_overview(Session* s);
// Status 4: the costs, by daypart or by station.
void cost_screen(Session* s);
// Statuses 5, 6, 7 and 8: the ranking set-up, its sort choice, the ranking.
void ranking_setup_screen(Session* s);
void ranking_sort_screen(Session* s);
void ranking_screen(Session* s);
// Statuses 9 and 10: the schedule input.
void schedule_screen(Session* s);
// Menu value 52 of the ranking and cost screens: the split screen; the
// status to leave with, 0 to stay.
int split_screen(Session* s);
// Drops the schedule (the header and the dayparts call it on a change).
void end_sch(Session* s);
// Status 11: the daypart summary; 12 and 14: the buy summary.
void daypart_summary_screen(Session* s);
void buy_summary_screen(Session* s);
// Menu value 150: the final save with the buy file and the post-buy export.
void final_save(Session* s);
// Status 15: the station schedule.
void station_schedule_screen(Session* s);
