// wdtpd, the cume duplication report.
#include "planner/wdtpd/wdtpd.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdtpd_run();
    con_shutdown();
    return rc;
}
