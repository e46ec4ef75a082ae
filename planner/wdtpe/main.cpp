// wdtpe, the hour-by-hour report.
#include "planner/shared/ratinggrid.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    // The result is kept so that con_shutdown runs before main returns it.
    const int rc = grid_run(HOUR_GRID);
    con_shutdown();
    return rc;
}
