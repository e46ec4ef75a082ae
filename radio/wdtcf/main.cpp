// wdtcf, the frequency distribution.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcf/wdtcf.h"

int main()
{
    settings_check();
    // The result is held while the console is shut down.
    const int rc = wdtcf_run();
    con_shutdown();
    return rc;
}
