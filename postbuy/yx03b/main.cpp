// yx03b, the ratings collection program.
#include "common/elog.h"
#include "postbuy/yx03b/dcmain.h"

int main() { kvrexit(dcmain()); }
