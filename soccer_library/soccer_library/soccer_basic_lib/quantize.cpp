#include "quantize.h"

#include "sserver_param.h"

#include <algorithm>
#include <cmath>

// Added by the server before taking the logarithm, so that a distance of 0
// has one.
static const double LOG_EPSILON = 1e-10;

// Step of the distances the server finally reports.
static const double REPORT_STEP = 0.1;

double quantize(double v, double q) {
    return q * std::rint(v / q);
}

void unquantize(double v, double q, double* min, double* max) {
    const double n = std::rint(v / q);
    if (min != nullptr) {
        *min = std::max(q * (n - 0.5), 0.0);
    }
    if (max != nullptr) {
        *max = q * (n + 0.5);
    }
}

double far_object_distance(const SServer_Param& param, double d, bool moving) {
    const double q = moving ? param.QUANTIZE_STEP() : param.QUANTIZE_STEP_L();
    return quantize(std::exp(quantize(std::log(d + LOG_EPSILON), q)), REPORT_STEP);
}

void far_object_unquantized_distance(const SServer_Param& param, double reported, bool moving,
                                     double* min, double* max) {
    const double q = moving ? param.QUANTIZE_STEP() : param.QUANTIZE_STEP_L();
    // The server never reports a negative distance; a garbled one is read as
    // 0 so that the logarithms below stay defined.
    if (!(reported >= 0.0)) {
        reported = 0.0;
    }

    // Values of exp(k q) that the final step reports as `reported`, widened
    // by half a logarithm step on either side.
    double low = 0.0;
    double high = 0.0;
    unquantize(std::max(reported - q / 2.0, 0.0), REPORT_STEP, &low, nullptr);
    unquantize(reported + q / 2.0, REPORT_STEP, nullptr, &high);

    // The logarithm cells around them.  The lower end is not raised to 0:
    // distances below 1 m have negative logarithms, and raising the cell's
    // lower end would put *min above the true distance.
    double log_low_end = -HUGE_VAL;
    if (low > 0.0) {
        log_low_end = q * (std::rint(std::log(low) / q) - 0.5);
    }
    const double log_high_end = q * (std::rint(std::log(high) / q) + 0.5);

    const double lower = std::max(std::exp(log_low_end) - LOG_EPSILON, 0.0);
    const double upper = std::max(std::exp(log_high_end) - LOG_EPSILON, 0.0);
    if (min != nullptr) {
        *min = lower;
    }
    if (max != nullptr) {
        *max = upper;
    }
}
