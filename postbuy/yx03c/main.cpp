// yx03c, the report program of a post-buy session.
#include "postbuy/yx03c/rpt.h"

int main() { PBRMAIN(); }
