// wdtcq, the station ranker program.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcq/wdtcq.h"

int main()
{
    settings_check();
    const int rc = wdtcq_run();
    con_shutdown();
    return rc;
}
