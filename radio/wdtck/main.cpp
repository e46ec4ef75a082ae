// wdtck, the saved schedules.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtck/wdtck.h"

int main()
{
    settings_check();
    // The result is held so the console shuts down before it is returned.
    const int rc = wdtck_run();
    con_shutdown();
    return rc;
}
