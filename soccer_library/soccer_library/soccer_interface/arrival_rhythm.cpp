/*
 * Each arrival adds one interval to a sliding window and at once re-judges the steadiness from the
 * median change, so the irregular flag is stored state, while both medians are recomputed from the
 * window on every call.
 */
#include "arrival_rhythm.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The median of v[0 .. n) (the upper one of an even count); reorders v.
long median(long* v, std::size_t n) {
    const std::size_t mid = n / 2;
    std::nth_element(v, v + mid, v + n);
    return v[mid];
}

} // namespace

const unsigned Arrival_Rhythm::WINDOW;
const unsigned Arrival_Rhythm::MIN_INTERVALS;
const long Arrival_Rhythm::DEFAULT_INTERVAL_USEC;
const long Arrival_Rhythm::MAX_STEADY_VARIATION_USEC;
const long Arrival_Rhythm::STEADY_AGAIN_VARIATION_USEC;

Arrival_Rhythm::Arrival_Rhythm() : have_last(false), last(0, 0), unsteady(false) {}

void Arrival_Rhythm::add(const Time_Stamp& stamp) {
    if (have_last) {
        // A stamp earlier than the last one counts as an interval of 0, not a negative one.
        intervals.push_back(std::max(0L, (stamp - last).usec()));
        if (intervals.size() > WINDOW) {
            intervals.pop_front();
        }
    }
    have_last = true;
    last = stamp;
    const long variation = variation_usec();
    // A variation of 6000 sets the flag, 4000 then leaves it set, and 2500 clears it.
    if (variation > MAX_STEADY_VARIATION_USEC) {
        unsteady = true;
    } else if (variation <= STEADY_AGAIN_VARIATION_USEC) {
        unsteady = false;
    }
}

long Arrival_Rhythm::usual_interval_usec() const {
    if (!known()) {
        return DEFAULT_INTERVAL_USEC;
    }
    // The median reorders its input, and variation_usec() needs the intervals in order of arrival,
    // so it works on a copy.
    long copy[WINDOW];
    const std::size_t n = std::copy(intervals.begin(), intervals.end(), copy) - copy;
    return median(copy, n);
}

long Arrival_Rhythm::variation_usec() const {
    if (!known()) {
        return 0;
    }
    long changes[WINDOW];
    std::size_t n = 0;
    for (std::size_t i = 1; i < intervals.size(); ++i) {
        changes[n++] = std::labs(intervals[i] - intervals[i - 1]);
    }
    return median(changes, n);
}
