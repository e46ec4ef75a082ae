// Cost per point and cost per thousand of one spot, the one rule the cost
// screens and the buy computation share.
#pragma once

// cost / rating for a rating of at least 0.45, else 0.
double cost_per_point(double cost, double rating);
// cost / thousands x 1000 for at least 500 persons (50 in hundreds mode),
// else 0.
double cost_per_thousand(double cost, double persons, bool hundreds_mode);
