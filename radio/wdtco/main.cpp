// wdtco, the schedule optimiser.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtco/run.h"

int main()
{
    settings_check();
    const int rc = wdtco_run();
    // The console is shut down before returning, whatever code the run gave.
    con_shutdown();
    return rc;
}
