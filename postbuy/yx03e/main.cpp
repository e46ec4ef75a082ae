// yx03e, the estimates editor of a post-buy session.
#include "postbuy/yx03e/pb08m.h"

int main() { pb08m(); }
