// wdtcr, the station ranking program.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcr/wdtcr.h"

int main()
{
    settings_check();
    const int rc = wdtcr_run();
    con_shutdown();
    return rc;
}
