// yx03g, the invoice matching program.
#include "invoice/shared/mail.h"
#include "invoice/yx03g/invmat.h"

int main(int argc, char** argv) { child_main(argc, argv, ChildProgram{50, 6960, invmat}); }
