// Reports that later work brings. Until then building one ends the program
// through fatal, naming the report in the error log; the report choice shows
// them all.
#include <cstdio>

#include "common/elog.h"
#include "postbuy/yx03c/rpt.h"

namespace {

[[noreturn]] void not_built(const char* name) {
    char message[78];
    std::snprintf(message, sizeof message, "%s is not available in this version. ", name);
    log_fatal(message, curidx);
}

}  // namespace

void dppfile() { not_built("daypart summary report dppfile"); }
void stpfile() { not_built("station summary report stpfile"); }
void dspfile() { not_built("daypart within station report dspfile"); }
void cdpfile() { not_built("commercial duration report cdpfile"); }
void wkpfile() { not_built("weekly summary report wkpfile"); }
void spotfile() { not_built("station spot detail report spotfile"); }
void brndfile() { not_built("brand report brndfile"); }
void brndtop() { not_built("brand report top brndtop"); }
void spothead(int16_t, int16_t) { not_built("station spot detail heading spothead"); }
void brndhead(int16_t, int16_t) { not_built("brand report heading brndhead"); }
void brndruler(int16_t) { not_built("brand report ruler"); }
