// yx03j, the GRP analysis, started by the match menu with the mail block.
#include "invoice/shared/mail.h"
#include "invoice/yx03j/pga.h"

int main(int argc, char** argv) { child_main(argc, argv, ChildProgram{128, 8700, pga}); }
