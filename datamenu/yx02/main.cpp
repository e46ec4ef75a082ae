// yx02, the diskette loader.
#include "datamenu/yx02/yx02.h"

int main() { readfil(); }
