// wdtcb, the county selection program.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcb/wdtcb.h"

int main()
{
    settings_check();
    const int rc = wdtcb_run();
    con_shutdown();
    return rc;
}
