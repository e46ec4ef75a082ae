/*
 * Holds the built-in panel definitions of three menu bars as constant strings. Each gives the
 * panel and its selectable fields first, then the shared background, then the captions, so the
 * captions are drawn over the background.
 */
#include "postbuy/yx03a/popmenus.h"

// The bar's background: rows 20 to 23 in white on blue, then the help line.
#define BAR_IMAGE                                                                            \
    "\x05" "\x14" "\x00" "\x01" "\x17" "\x02" "\xA0" " " "\x02" "\xA0" " "                  \
    "\x05" "\x16" "\x02" "\x01" "\x1E" "Use the arrows to choose, then press Enter.  Esc returns."

// Trailing blanks pad a caption to its field: columns 8 to 16 are nine cells, as is "Proceed  ".
const char PB03ZM3_DEF[] =
    "PDPB03ZM3,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;"
    "FDPROCEED,1,8,1,16;HF*,;FM*,+;FDSCH_OPT,1,54,1,71;HF*,;FM*,+;Z" BAR_IMAGE
    "\x05" "\x15" "\x08" "\x01" "\x17" "Proceed  "
    "\x05" "\x15" "\x36" "Schedule Options  "
    ";";

// Keep the literals split: joined to "Edit", the escape before it would take the E as another hex
// digit.
const char PB04ZM1_DEF[] =
    "PDPB04ZM1,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;"
    "FDF1131,1,8,1,16;HF*,;FM*,+;FDF2131,1,35,1,42;HF*,;FM*,+;"
    "FDF3131,1,59,1,71;HF*,;FM*,+;Z" BAR_IMAGE
    "\x05" "\x15" "\x08" "\x01" "\x17" "Proceed  "
    "\x05" "\x15" "\x23" "Edit    "
    "\x05" "\x15" "\x3B" "Save and Quit"
    ";";

const char PB05ZM1_DEF[] =
    "PDPB05ZM1,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;"
    "FDPROCEED,1,8,1,16;HF*,;FM*,+;FDSAVEQT,1,58,1,70;HF*,;FM*,+;Z" BAR_IMAGE
    "\x05" "\x15" "\x08" "\x01" "\x17" "Proceed  "
    "\x05" "\x15" "\x3A" "Save and Quit"
    ";";
