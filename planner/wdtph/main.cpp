// wdtph, the planner's header data.
#include "planner/wdtph/wdtph.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    const int rc = wdtph_run();
    con_shutdown();
    return rc;
}
