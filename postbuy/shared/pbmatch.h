// The match file of a schedule: \kvrpost\work.pbm with its index work.pmx
// while the schedule is open, <name>.PBM (without an index) when saved.
#pragma once
#include <cstdint>

// exits bit: the match file was dropped while the schedule is open (a new
// market, a change in the estimates editor). The schedule's saved copy stays
// as it is until the save under its name removes it, and is never read back
// into the session.
constexpr uint8_t PBM_DROPPED = 16;

// Brings the match file up to date before a hand-over or a save: with
// namesave set, copies work.pbm into <name>.PBM (record numbers and delete
// marks kept); in ENTER mode the ordered spots get their week dates and, at
// the first hand-over, work.pmx is built. A schedule saved without work.pbm
// loses its old <name>.PBM; a hand-over keeps it. Returns 0.
int16_t sav_pbm();

// Sets up the match file when a schedule is opened: in ENTER mode opens the
// work files that exist; in MODIFY, VIEW and CONTINUE copies <name>.PBM into
// work.pbm with its index (or only rebuilds a missing index), unless the
// match file was dropped in this session (PBM_DROPPED, set here when the
// estimates editor hands back without it).
void read_pbm();

// Fills the week dates of the ordered spot (E record) in mtchbuf from its week
// number in NEWVAL; a non-zero build flag first builds the table of the 14
// flight weeks from the flight start. A week number outside 1-14 is fatal.
int16_t spot_wk(int16_t build);

// Moves a julian date forward (forward non-zero) or back by up to a year of
// days, across year ends (the year after 99 is 0 and before 0 is 99).
void jul_add(int32_t* date, int16_t forward, int16_t days);

// Flushes and closes work.pbm and work.pmx when they are open.
void close_pbm();
