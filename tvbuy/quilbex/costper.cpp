#include "tvbuy/quilbex/costper.h"

double cost_per_point(double cost, double rating) {
    return rating >= 0.45 ? cost / rating : 0.0;
}

double cost_per_thousand(double cost, double persons, bool hundreds_mode) {
    return persons >= (hundreds_mode ? 50.0 : 500.0) ? cost / persons * 1000.0 : 0.0;
}
