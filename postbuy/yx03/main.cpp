#include "postbuy/yx03/yx03.h"

int main(int argc, char** argv)
{
    run_chain(argc, argv);
}
