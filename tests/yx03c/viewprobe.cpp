// Runs the report viewer alone over a file of the current directory, for the
// viewer's tests: viewprobe FILE. Exit code 0 after Esc or F10, 1 after
// Alt-F10, 10 + the viewer's result when it could not show the file.
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"
#include "postbuy/yx03c/rpt.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    bldmem(100);
    int rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    int16_t key = 0;
    int16_t result = queview("pbr04zd2.pnl", "viewgrp", "fld", nullptr, &key, argv[1], "Postbuy Viewdesk",
                             "  ATL89MKT");
    kvrexit(result != 0 ? 10 + result : key == KEY_ALT_F10 ? 1 : 0);
}
