#include "arrival_rhythm.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

long median(std::vector<long> v) {
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(mid), v.end());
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
        intervals.push_back(std::max(0L, (stamp - last).usec()));
        if (intervals.size() > WINDOW) {
            intervals.pop_front();
        }
    }
    have_last = true;
    last = stamp;
    const long variation = variation_usec();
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
    return median(std::vector<long>(intervals.begin(), intervals.end()));
}

long Arrival_Rhythm::variation_usec() const {
    if (!known()) {
        return 0;
    }
    std::vector<long> changes;
    for (std::size_t i = 1; i < intervals.size(); ++i) {
        changes.push_back(std::labs(intervals[i] - intervals[i - 1]));
    }
    return median(changes);
}
