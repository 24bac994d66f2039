/*
 * Expands a seed into four state words, then advances them with integer operations alone, so equal
 * seeds replay equal draws.
 */
#include "core/sim_random.h"

namespace {

// Needs k from 1 to 63; a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Spreads one seed over the four state words.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

void Sim_Random::seed_with(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s_)
        word = splitmix(x);
}

std::uint64_t Sim_Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes below; the order of the xors matters, as later ones read words
    // already updated.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}
