// wdtcd, the daypart selection program.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcd/wdtcd.h"

int main()
{
    settings_check();
    const int rc = wdtcd_run();
    con_shutdown();
    return rc;
}
