#pragma once

#include <cstdint>

namespace tavrel::engine {

// The one random source of a game: xoshiro256** seeded by splitmix64. Written out here
// (not <random> distributions) so that a seed replays the same game on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Next();

    // Uniform integer in lo..hi inclusive (lo <= hi).
    int Uniform(int lo, int hi);
    // True with probability one half.
    bool Coin() { return (Next() >> 63) != 0; }

private:
    std::uint64_t s_[4] = {};
};

}  // namespace tavrel::engine
