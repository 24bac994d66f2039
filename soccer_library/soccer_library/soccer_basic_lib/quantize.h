// How the server coarsens the numbers it reports, and the intervals of true
// values behind a reported number.
#pragma once

class SServer_Param;

// q times the nearest integer of v / q (ties to even).
double quantize(double v, double q);

// The cell of true values that quantize to the same value as v with step q:
// *min (raised to 0 if negative) and *max; either pointer may be null.
void unquantize(double v, double q, double* min, double* max);

// The distance the server reports for a true distance d; moving selects the
// step for moving objects, otherwise the one for landmarks.
double far_object_distance(const SServer_Param& param, double d, bool moving);

// The interval [*min, *max] of true distances that the server reports as
// reported; both ends are at least 0.
void far_object_unquantized_distance(const SServer_Param& param, double reported, bool moving,
                                     double* min, double* max);
