#include "platform/console/settings.h"
#include "postbuy/yx03/yx03.h"

int main(int argc, char** argv)
{
    // yx03 draws nothing itself; it refuses bad settings before a child does.
    settings_check();
    run_chain(argc, argv);
}
