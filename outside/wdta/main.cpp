// wdta, the radio main menu.
#include "outside/wdta/wdta.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdta_run();
    con_shutdown();
    return rc;
}
