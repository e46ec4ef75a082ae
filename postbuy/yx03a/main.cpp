// yx03a, the post-buy main program.
#include "postbuy/yx03a/pbmain.h"

int main(int argc, char** argv) { PBMAIN(argc, argv); }
