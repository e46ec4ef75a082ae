// yx03f, the match menu of the post-buy session.
#include "invoice/shared/mail.h"
#include "invoice/yx03f/mom.h"

int main() { parent_main(mom); }
