#include "radio/wdtcd/wdtcd.h"

int wdtcd_run() { return 0; }
