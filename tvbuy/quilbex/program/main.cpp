// quilbex: the television buying program.
#include "tvbuy/quilbex/mainloop.h"

int main(int argc, char** argv) { qb_main(argc, argv); }
