#pragma once

#include <string>

// Number formatting for outgoing messages, appended in place without
// temporary strings.  Reals are written as a C++ stream writes them by
// default (six significant digits, no trailing zeros, "-0" kept).
void sim_append_int(std::string& out, long value);
void sim_append_real(std::string& out, double value);

// q * rint(value / q): the server's quantisation.
double sim_quantize(double value, double q);
// The reported distance of an object at true distance d with log step q.
double sim_quantize_distance(double d, double log_step);

// Writes a real with at most `decimals` decimals, trailing zeros removed
// (ground-truth precision without the cost of printf).
void sim_append_fixed(std::string& out, double value, int decimals);
