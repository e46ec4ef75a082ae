// wdtcg, the criteria grid.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcg/wdtcg.h"

int main()
{
    settings_check();
    // The console is shut down before the run's result is returned.
    const int rc = wdtcg_run();
    con_shutdown();
    return rc;
}
