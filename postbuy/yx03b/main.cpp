// yx03b, the ratings collection program.
#include "common/screen/elog.h"
#include "postbuy/yx03b/dcmain.h"

int main() { kvrexit(dcmain()); }
