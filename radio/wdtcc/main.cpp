// wdtcc, the cost analysis.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcc/wdtcc.h"

// Runs the cost analysis between the settings check and the console shutdown.
int main()
{
    settings_check();
    const int rc = wdtcc_run();
    con_shutdown();
    return rc;
}
