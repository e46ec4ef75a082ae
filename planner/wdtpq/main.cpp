// wdtpq, the planner's station selection.
#include "planner/wdtpq/wdtpq.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdtpq_run();
    con_shutdown();
    return rc;
}
