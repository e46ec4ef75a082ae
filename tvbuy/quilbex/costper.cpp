#include "tvbuy/quilbex/costper.h"

// Ratings are held in single-precision reals: the limit is compared there,
// so that a rating of 0.45 as stored passes it.
double cost_per_point(double cost, double rating) {
    return float(rating) >= 0.45f ? cost / rating : 0.0;
}

double cost_per_thousand(double cost, double persons, bool hundreds_mode) {
    return persons >= (hundreds_mode ? 50.0 : 500.0) ? cost / persons * 1000.0 : 0.0;
}
