// wdtpb, the planner's criteria grid.
#include "planner/wdtpb/wdtpb.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdtpb_run();
    con_shutdown();
    return rc;
}
