#pragma once

#include <cstdint>

// The single seeded generator behind every random decision of a match
// (movement noise, kick noise, turn noise, the omissions in visual messages).
// A small xoshiro256** generator: fast, and identical on every platform.
class Sim_Random {
public:
    explicit Sim_Random(std::uint64_t seed = 1) { seed_with(seed); }
    void seed_with(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform01() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform01(); }
    // True with probability p (p <= 0: never, p >= 1: always, drawing nothing).
    bool chance(double p) {
        if (p <= 0.0)
            return false;
        if (p >= 1.0)
            return true;
        return uniform01() < p;
    }

private:
    std::uint64_t s_[4];
};
