// Writing a saved schedule as the post-buy main program leaves it: the work
// files made first, then (after the caller filled the records, the lists and
// the work files) the post-buy file through filesav and the named copies of
// the work files.
#pragma once
#include <functional>
#include <string>

// Runs the writers in \kvrpost\ of the machine (a folder relative to the
// current directory taken as given), with the PC's clock of the sample, and
// puts the settings and the directory back. 0, or 1 after a message on stderr.
int write_in_machine(const std::string& folder, const std::function<bool()>& write);

// Empty lists, new work.pbe (with work.pex) and work.pbs, the schedule name
// set. False after a message on stderr.
bool sched_begin(const char* name);
// With `totals` the station totals of the estimates are made first (est_ttl).
bool sched_finish(bool totals);
