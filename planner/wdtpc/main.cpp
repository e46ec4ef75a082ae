// wdtpc, the audience composition report.
#include "planner/wdtpc/wdtpc.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdtpc_run();
    con_shutdown();
    return rc;
}
