/*
 * Estimates the clock's own overhead by timing empty intervals on the calling thread.
 */
#include "thread_cpu_clock.h"

#include <algorithm>
#include <vector>

namespace {

const int CALIBRATION_READINGS = 2001;

} // namespace

long long Thread_Cpu_Clock::reading_cost_ns() {
    std::vector<long long> d;
    d.reserve(CALIBRATION_READINGS);
    for (int i = 0; i < CALIBRATION_READINGS; ++i) {
        const long long a = now_ns();
        const long long b = now_ns();
        d.push_back(b - a);
    }
    // Only index 1000 of the 2001 samples needs its sorted place; a few outliers barely move it.
    std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
    return d[d.size() / 2];
}
