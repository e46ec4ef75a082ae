// wdtco, the schedule optimiser program: the goal box, the optimisation and
// the chains back.
#pragma once

int wdtco_run();
