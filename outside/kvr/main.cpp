// kvr, the batch procedure.
#include "outside/kvr/kvr.h"

int main(int argc, char** argv) { kvr_run(argc, argv); }
