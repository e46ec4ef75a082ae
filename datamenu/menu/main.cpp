// menu, the data system menu.
#include "datamenu/menu/menu.h"

int main(int argc, char** argv) { menu_main(argc, argv); }
