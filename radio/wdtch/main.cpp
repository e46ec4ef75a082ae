// wdtch, the header data program.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtch/wdtch.h"

int main()
{
    settings_check();
    const int rc = wdtch_run();
    con_shutdown();
    return rc;
}
