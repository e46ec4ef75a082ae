// The optimiser's goals: the goal bits, the targets derived from them and the
// saturation the stations can reach.
#pragma once

enum GoalBit { GOAL_FREQ = 1, GOAL_REACH = 2, GOAL_GRPS = 4, GOAL_BUDGET = 8 };

struct OptTargets {
    int bits = 0;
    float grps = 0;    // G, the GRPs aimed at
    float reach = 0;   // R*, percent
    float freq = 0;    // F*
    float budget = 0;  // B
};

// Station band: 1 for one active station, 2 for 2-5, 3 for 6 or more.
int station_band(int active_stations);
// Maximum saturation 96.5 x (1 - (1 - X/b)^b), X the combined cume as a
// fraction of the universe.
float max_saturation(float x, int band);

// Fills in the reach and frequency targets a GRP or budget goal leaves open.
// Returns 0, or 1 when the reach target passes the saturation *m.
int derive_targets(OptTargets* t, float x, int band, float* m);

// Whether a goal field may be edited: it holds a goal, or fewer than two are set.
bool goal_editable(int bits, int field_bit);
// The goal bits after a field's value changed from old_value to new_value.
int goal_bits_after(int bits, int field_bit, float old_value, float new_value);
