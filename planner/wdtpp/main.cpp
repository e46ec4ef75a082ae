// wdtpp, the product usage report.
#include "planner/wdtpp/wdtpp.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdtpp_run();
    con_shutdown();
    return rc;
}
