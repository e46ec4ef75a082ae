/*
 * Puts a command bar over the current screen, takes the user's choice and clears the bar away, in
 * the order pop_show, pop_run, pop_close. A load or menu failure ends the program; pop_close
 * ignores qel's results.
 */
#include "postbuy/yx03a/popmenu.h"

#include "common/screen/elog.h"
#include "common/forms/menu.h"
#include "common/screen/qel.h"
#include "postbuy/yx03a/pbmain.h"

void pop_show(const char* definition, const char* message) {
    int rc = qel("PLMP;", definition);
    if (rc != 0) log_fatal(message, rc);
}

void pop_run(const char* name, const char* start, char* choice, const char* message) {
    int rc = kvrcmenu(name, "menu", start, choice, ' ', nullptr, &key, nullptr, 'r');
    if (rc != 0) log_fatal(message, rc);
}

void pop_close(const char* name) {
    qel("PK$;", name);
    qel("SR;");
}

// Each caption fills its field: PROCEED spans columns 2 to 10, nine cells.
const char PB03ZM3[] =
    "PDPB03ZM3,23,0,23,79;HP*,;GDMENU;GM*,+AW;GB*,112;GH*,31;HG*,;"
    "FDPROCEED,0,2,0,10;HF*,;FM*,+;FDSCH_OPT,0,13,0,21;HF*,;FM*,+;Z"
    "\x05" "\x17" "\x00" "\x01" "\x70" "\x02" "\x50" " "
    "\x05" "\x17" "\x02" " PROCEED "
    "\x05" "\x17" "\x0d" " SCH_OPT "
    ";";
