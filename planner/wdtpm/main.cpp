// wdtpm, the major-dayparts report.
#include "planner/shared/ratinggrid.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

// Runs the shared rating grid with the daypart layout and returns its result.
int main()
{
    settings_check();
    const int rc = grid_run(DAYPART_GRID);
    con_shutdown();
    return rc;
}
